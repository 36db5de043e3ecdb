#pragma once
// Turns the eyes of a hole skin towards the joystick's direction; with the stick at rest
// they keep looking the last way.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/ui/FloatingJoystick.h"

class PlayerEyesSkin : public engine::Component {
 public:
  /// The stick must be pushed further than 0.1 (this, squared) for the eyes to turn.
  static constexpr float kMinStickSquared = 0.01f;

  void Update() override;

  /// Without a joystick the input's joystick axes are read.
  engine::Ref<engine::FloatingJoystick> _joystick;
  /// The eye pictures: flat meshes turned about their own z axis.
  std::vector<engine::Ref<engine::MeshRenderer>> _eyes;
};
