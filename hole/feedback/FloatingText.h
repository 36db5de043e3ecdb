#pragma once
// A text that fades in where it was spawned, then floats up and removes itself. Optionally it
// fades out over the end of its rise, and steps aside from texts of its kind still rising,
// so a burst of them reads as separate texts instead of one smudge.
#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Widgets.h"

class FloatingText : public engine::Component {
 public:
  void Awake() override;
  void Start() override;

  float _fadeInTime = 0.5f;
  float _duration = 1.0f;        ///< seconds of the rise
  float _floatDistance = 40.0f;  ///< local units of the rise
  /// Seconds at the end of the rise over which it fades out; 0 keeps it opaque to the end.
  float _fadeOutTime = 0.0f;
  /// Sideways step from a text of the same name still rising, as a share of the distance to
  /// the live camera (so the step looks the same at every zoom); 0 stacks them in place.
  float _fanOut = 0.0f;
  /// Moves along the ground with the live camera, so it keeps its place in the view (and in
  /// its burst) while the view follows what spawned it.
  bool _followView = false;
  engine::Ref<engine::Label> textLabel;
  glm::vec4 textColor{1.0f};

 private:
  engine::Sequence FadeInAndFloat();
  engine::Sequence FadeOut();
  engine::Sequence FollowView();
  void StepAside();

  double _spawnedAt = 0.0;
  int _slot = -1;  ///< its place in a burst, once it stepped aside
};
