#pragma once
// A tiny scene for physics tests: a world with the physics service, a ground whose top is
// at y = 0, and helpers that make bodies, triggers and a component that records callbacks.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"

namespace engine::physics_test {

/// Records every contact callback of its object; optional hooks act inside the callback.
class ContactRecorder : public Component {
 public:
  struct Call {
    enum Kind { Enter, Exit, Collide } kind;
    Collider* other;
    Collision collision;
  };
  void OnTriggerEnter(Collider& other) override {
    calls.push_back({Call::Enter, &other, {}});
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit(Collider& other) override { calls.push_back({Call::Exit, &other, {}}); }
  void OnCollisionEnter(const Collision& collision) override {
    calls.push_back({Call::Collide, collision.collider, collision});
  }
  int Count(Call::Kind kind) const {
    int n = 0;
    for (const Call& c : calls) n += c.kind == kind;
    return n;
  }
  int Enters() const { return Count(Call::Enter); }
  int Exits() const { return Count(Call::Exit); }
  int Collisions() const { return Count(Call::Collide); }

  std::vector<Call> calls;
  std::function<void(Collider&)> onEnter;
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() : physics(world.Install(std::make_unique<PhysicsWorld>(world))) {}

  /// A static ground box, `size` wide and 1 deep, with its top at `top`; marked as ground.
  BoxCollider& MakeGround(float size = 20.0f, float top = 0.0f) {
    Object& o = world.CreateObject("Ground");
    o.GetTransform().SetPosition({0.0f, top - 0.5f, 0.0f});
    auto& box = o.AddComponent<BoxCollider>();
    box.SetSize({size, 1.0f, size});
    box.SetGround(true);
    return box;
  }
  /// A dynamic box of edge `size` centred at `position`.
  Rigidbody& MakeBox(const std::string& name, const glm::vec3& position, float size = 0.2f, float mass = 1.0f) {
    Object& o = world.CreateObject(name);
    o.GetTransform().SetPosition(position);
    o.AddComponent<BoxCollider>().SetSize(glm::vec3(size));
    auto& rb = o.AddComponent<Rigidbody>();
    rb.SetMass(mass);
    return rb;
  }
  /// A static trigger box of the given size centred at `position`.
  BoxCollider& MakeTrigger(const std::string& name, const glm::vec3& position, const glm::vec3& size) {
    Object& o = world.CreateObject(name);
    o.GetTransform().SetPosition(position);
    auto& box = o.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetTrigger(true);
    return box;
  }
  static glm::vec3 PositionOf(const Component& c) { return c.GetTransform().Position(); }
  static glm::vec3 PositionOf(const Object& o) { return o.GetTransform().Position(); }

  World world;
  PhysicsWorld& physics;
};

}  // namespace engine::physics_test
