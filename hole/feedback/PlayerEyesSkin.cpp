/*
 * Each update turns the stick's direction into one angle shared by all the eyes.
 */
#include "hole/feedback/PlayerEyesSkin.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/input/Input.h"
#include "engine/scene/Object.h"

void PlayerEyesSkin::Update() {
  const glm::vec2 stick = _joystick ? _joystick->Direction() : GetInput().Joystick();
  if (stick.x * stick.x + stick.y * stick.y <= kMinStickSquared) return;
  // Degrees from +x towards +y: (0, 1) gives 90, (-1, 0) gives 180.
  const float angle = std::atan2(stick.y, stick.x) * 180.0f / glm::pi<float>();
  for (const auto& eye : _eyes)
    if (eye) eye->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, angle});
}
