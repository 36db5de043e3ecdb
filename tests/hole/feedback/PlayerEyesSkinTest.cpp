// The skin's eyes look the way the joystick points, and keep looking there at rest.
#include <gtest/gtest.h>

#include "hole/feedback/PlayerEyesSkin.h"
#include "tests/support/WorldFixture.h"

namespace {

class PlayerEyesSkinTest : public testing_support::WorldFixture {
 protected:
  PlayerEyesSkinTest() {
    engine::Object& skin = world.CreateObject("Skin");
    eyes = &skin.AddComponent<PlayerEyesSkin>();
    for (const char* name : {"LeftEye", "RightEye"}) {
      engine::Object& eye = world.CreateObject(name, &skin.GetTransform());
      // Each eye hangs under the skin, and the checks read its local rotation, so a turn of the
      // skin itself would not count.
      eyes->_eyes.push_back(engine::RefOf(&eye.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Sphere)));
    }
  }
  void Stick(float h, float v) {
    world.GetInput().SetJoystick({h, v});
    world.Step(1.0f / 60.0f);
  }
  /// Whether every eye is turned by `degrees` about z.
  bool EyesAt(float degrees) const {
    // q and -q are the same rotation, hence the absolute value of the dot product. It is 1 for
    // equal rotations and falls as they part.
    const glm::quat expected = engine::EulerToQuat({0.0f, 0.0f, degrees});
    for (const auto& eye : eyes->_eyes)
      if (std::abs(glm::dot(eye->GetTransform().LocalRotation(), expected)) < 1.0f - 1e-5f) return false;
    return true;
  }
  PlayerEyesSkin* eyes = nullptr;
};

TEST_F(PlayerEyesSkinTest, TheEyesTurnToTheStickAndKeepTheirLookWhenItBarelyMoves) {
  struct Case {
    float h, v, expected;
  };
  // The order matters, as the rows run on one skin. (0.05, 0.05) has length 0.07 and must keep the
  // 90 degrees of the row before; 0.09 is still held, while 0.2 is followed. (1, -1) gives
  // atan2(-1, 1), which is -45 degrees.
  const Case cases[] = {{0.0f, 1.0f, 90.0f},   {0.05f, 0.05f, 90.0f}, {-1.0f, 0.0f, 180.0f}, {0.0f, 0.0f, 180.0f},
                        {1.0f, -1.0f, -45.0f}, {0.09f, 0.0f, -45.0f}, {0.2f, 0.0f, 0.0f}};
  for (const Case& c : cases) {
    Stick(c.h, c.v);
    EXPECT_TRUE(EyesAt(c.expected)) << "stick (" << c.h << ", " << c.v << ")";
  }
}

TEST_F(PlayerEyesSkinTest, AnOnScreenJoystickIsReadWhenSet) {
  engine::Object& o = world.CreateObject("Joystick");
  auto& stick = o.AddComponent<engine::FloatingJoystick>();
  eyes->_joystick = engine::RefOf(&stick);
  Stick(0.0f, -1.0f);  // fed to the joystick as a gamepad stick
  // A second step gives the skin an update after the joystick first received the input.
  Stick(0.0f, -1.0f);
  EXPECT_TRUE(EyesAt(-90.0f));
  // 270 and -90 degrees give quaternions of opposite sign, which EyesAt treats as equal.
  EXPECT_TRUE(EyesAt(270.0f));
}

}  // namespace
