#pragma once
// An effect that plays each time its object is switched on again (the hole restarts its
// upgrade effects that way): a ring of glowing beads wells up from deep in the hole and
// vanishes just under the opening. The first switch-on, with the scene, plays nothing.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

class EffectBurst : public engine::Component {
 public:
  void OnEnable() override;

  /// One bead; it carries a FloatingObject, which this sets to the rise.
  engine::Template _bead;
  /// Whose scale the burst takes (the hole); its own object's when empty.
  engine::Ref<engine::Object> _sizeSource;
  int _count = 6;
  /// In units of the size source's scale: the ring around the centre, where the beads
  /// start below it and how far they rise.
  float _ringRadius = 0.3f;
  float _startDepth = 2.4f;
  float _rise = 2.2f;

 private:
  bool _sceneStarted = false;
};
