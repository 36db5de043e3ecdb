#pragma once
// The nearest hit of a ray cast.
#include <glm/glm.hpp>

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
  Collider* collider = nullptr;    ///< the collider hit
  Rigidbody* rigidbody = nullptr;  ///< its body, or nullptr when static
  glm::vec3 point{0.0f};           ///< world position of the hit
  glm::vec3 normal{0.0f};          ///< surface normal at the hit, in world space
  float distance = 0.0f;           ///< distance from the ray's origin
};

}  // namespace engine
