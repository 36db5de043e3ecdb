#pragma once
// One item of a stack: its model flies into the slot it was given, or the item chases the
// item below it like the next link of a chain.
#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class StackableBase : public engine::Component {
 public:
  void SetFollowTarget(engine::Object* target) { _currentTarget = engine::RefOf(target); }
  void Drop() { _currentTarget = {}; }
  engine::Object* CurrentTarget() const { return _currentTarget.Get(); }
  /// Starts the fly-in: the model starts at `position` (unless it is zero) and settles on the item.
  void SetPosition(const glm::vec3& position);

  void Update() override;

  // Editor data.
  engine::Ref<engine::Object> _model;
  float _moveDuration = 0.3f;
  float _forwardMoveSpeed = 10.0f;
  float _horizontalMoveSpeed = 10.0f;
  glm::vec3 _followOffset{0.0f};

 private:
  engine::Ref<engine::Object> _currentTarget;
};
