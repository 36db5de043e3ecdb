#pragma once
// What a component learns in OnCollisionEnter: the other side of a new contact.
#include <glm/glm.hpp>

namespace engine {

class Collider;
class Rigidbody;
class Object;

struct Collision {
  Collider* collider = nullptr;      ///< the other collider
  Rigidbody* rigidbody = nullptr;    ///< the other collider's body; nullptr when it is static
  Object* object = nullptr;          ///< the other body's object, or the other collider's object when static
  glm::vec3 point{0.0f};             ///< world position of the deepest contact point at the start
  glm::vec3 normal{0.0f};            ///< contact normal, pointing from the other collider towards this one
  glm::vec3 relativeVelocity{0.0f};  ///< this side's velocity minus the other's, as the contact began
};

}  // namespace engine
