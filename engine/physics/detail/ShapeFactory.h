#pragma once
// Internal: the Bullet shape of a collider at a given lossy scale.
#include <memory>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

namespace engine {
class Collider;
class Log;
}  // namespace engine

namespace engine::detail {

/// Shape in the collider's frame (its centre is applied by the caller). Negative scale
/// counts as positive; sizes are kept above a tiny minimum so that Bullet stays sane.
std::unique_ptr<btCollisionShape> CreateShape(const Collider& collider, const glm::vec3& lossyScale, Log& log);

}  // namespace engine::detail
