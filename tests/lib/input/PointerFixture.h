#pragma once
// A tiny scene for pointer tests: physics, a 40 x 40 ground on layer 8 with its top at y = 0,
// and a camera 20 units above the origin looking straight down, so the middle of the
// 1280 x 720 screen is the world origin, screen right is world +x and screen up is world +z.
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "tests/support/WorldFixture.h"

namespace testing_support {

class PointerFixture : public WorldFixture {
 protected:
  static constexpr int kGroundLayer = 8;
  static constexpr glm::vec2 kScreen{1280.0f, 720.0f};

  PointerFixture() {
    world.Install(std::make_unique<engine::PhysicsWorld>(world));
    world.GetInput().SetScreenSize(kScreen);
    engine::Object& ground = world.CreateObject("Ground");
    ground.SetLayer(kGroundLayer);
    ground.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    ground.AddComponent<engine::BoxCollider>().SetSize({40.0f, 1.0f, 40.0f});
    engine::Object& cam = world.CreateObject("Main Camera");
    cam.GetTransform().SetPosition({0.0f, 20.0f, 0.0f});
    cam.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    camera = &cam.AddComponent<engine::Camera>();
  }

  /// The screen point over a world point of the ground.
  glm::vec2 ScreenOf(const glm::vec3& worldPoint) const {
    return glm::vec2(camera->WorldToScreenPoint(worldPoint, kScreen));
  }

  // One frame each: the mouse goes down, moves while held, goes up.
  void MouseDown(glm::vec2 at) {
    world.GetInput().SetMousePosition(at);
    world.GetInput().SetMouseButton(0, true);
    Frames(1);
  }
  void MouseMove(glm::vec2 to) {
    world.GetInput().SetMousePosition(to);
    Frames(1);
  }
  void MouseUp(glm::vec2 at) {
    world.GetInput().SetMousePosition(at);
    world.GetInput().SetMouseButton(0, false);
    Frames(1);
  }
  /// One frame with these touches present.
  void TouchFrame(std::vector<engine::Touch> touches) {
    world.GetInput().SetTouches(std::move(touches));
    Frames(1);
  }
  static engine::Touch Finger(int id, glm::vec2 at, engine::TouchPhase phase) {
    engine::Touch t;
    t.fingerId = id;
    t.position = at;
    t.phase = phase;
    return t;
  }

  engine::Camera* camera = nullptr;
};

}  // namespace testing_support
