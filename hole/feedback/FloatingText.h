#pragma once
// A text that fades in where it was spawned, then floats up and removes itself.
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
  engine::Ref<engine::Label> textLabel;
  glm::vec4 textColor{1.0f};

 private:
  engine::Sequence FadeInAndFloat();
};
