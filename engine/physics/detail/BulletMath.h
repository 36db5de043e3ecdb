/*
 * Copies vectors and quaternions component by component between the two libraries, with no
 * rescaling or normalising.
 */
#pragma once
// Conversions between glm and Bullet values.
#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::detail {

inline btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// glm's constructor takes w first, Bullet's takes it last.
inline glm::quat ToGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform MakeTransform(const glm::vec3& position, const glm::quat& rotation) {
  // The rotation must not be zero: Bullet divides by its squared length.
  return btTransform(ToBt(rotation), ToBt(position));
}

}  // namespace engine::detail
