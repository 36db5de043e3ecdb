/*
 * Converts between Euler angles and quaternions, and between local and world placement along the
 * parent chain. Only local values are set: a world setter first turns its value into the parent's
 * space. Setters end in Touch, which bumps the version that LocalToWorld compares to decide
 * whether its kept matrix still holds. Rotation and LossyScale keep nothing and walk up the
 * parents on each call.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace engine {

glm::quat EulerToQuat(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  // The rightmost factor turns a vector first, so this product applies z, then x, then y.
  // QuatToEuler depends on the same order.
  return glm::normalize(qy * qx * qz);
}

glm::vec3 QuatToEuler(const glm::quat& qIn) {
  // Inverse of y * x * z: read x from the rotated forward's height, then y and z. In
  // double: near the poles y and z come from small matrix entries, where float rounding
  // alone would turn the result by a tenth of a degree.
  const glm::dquat q = glm::normalize(glm::dquat(qIn));
  const glm::dmat3 m = glm::mat3_cast(q);  // m[col][row]
  const double sx = -m[2][1];
  // This is the size of cos x, never negative, so x stays within -90 to 90 before wrapping. Angles
  // of (100, 0, 0) therefore come back as (80, 180, 180), the same rotation.
  const double cx = std::sqrt(m[2][0] * m[2][0] + m[2][2] * m[2][2]);
  const double x = std::atan2(sx, cx);
  double y, z;
  if (cx > 1e-7) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Straight up or down: only y - z (or y + z) is defined; put it all in y.
    y = std::atan2(-m[0][2], m[0][0]);
    // At x = 90, a y of 30 and a z of 10 come back here as 20 and 0.
    z = 0.0;
  }
  auto wrap = [](double rad) {
    double deg = std::fmod(glm::degrees(rad), 360.0);
    if (deg < 0) deg += 360.0;
    // Values a hair below a full turn become 0, so rounding noise around zero does not show as
    // 360; -10 still gives 350.
    if (deg >= 359.9995) deg = 0.0;
    return static_cast<float>(deg);
  };
  return {wrap(x), wrap(y), wrap(z)};
}

void Transform::Journal() { _owner->GetWorld().JournalTransform(*this); }

glm::vec3 Transform::LocalEulerAngles() const { return QuatToEuler(_localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  _localRotation = EulerToQuat(degrees);
  Touch();
}

// Scales a point first, then rotates it, then moves it.
glm::mat4 Transform::LocalMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), _localPosition);
  m *= glm::mat4_cast(_localRotation);
  return glm::scale(m, _localScale);
}

const glm::mat4& Transform::LocalToWorld() const {
  std::uint64_t parentStamp = 0;
  if (_parent) {
    // Brings the whole chain above up to date first, so the stamp read next is current.
    _parent->LocalToWorld();
    parentStamp = _parent->_worldStamp;
  }
  // The parent pointer is compared too, since two parents may carry equal stamps. _version starts
  // at 1 and _worldVersion at 0, so the first call builds the matrix.
  if (_worldVersion != _version || _worldParent != _parent || _worldParentStamp != parentStamp) {
    _world = _parent ? _parent->_world * LocalMatrix() : LocalMatrix();
    _worldVersion = _version;
    _worldParent = _parent;
    _worldParentStamp = parentStamp;
    // Tells children their matrices are stale: when a grandparent moves, each level's new stamp
    // makes the next rebuild, though their own versions stay the same.
    ++_worldStamp;
  }
  return _world;
}

glm::vec3 Transform::Position() const {
  if (!_parent) return _localPosition;
  // The local position is already in the parent's space, so this transform's own matrix is not
  // needed.
  return glm::vec3(_parent->LocalToWorld() * glm::vec4(_localPosition, 1.0f));
}

void Transform::SetPosition(const glm::vec3& p) {
  if (!_parent) {
    _localPosition = p;
  } else {
    _localPosition = glm::vec3(_parent->WorldToLocal() * glm::vec4(p, 1.0f));
  }
  Touch();
}

glm::quat Transform::Rotation() const {
  glm::quat q = _localRotation;
  for (const Transform* p = _parent; p; p = p->_parent) q = p->_localRotation * q;
  return q;
}

void Transform::SetRotation(const glm::quat& q) {
  if (!_parent) {
    SetLocalRotation(q);
    return;
  }
  // Solves parent * local = q for the local rotation.
  SetLocalRotation(glm::inverse(_parent->Rotation()) * q);
}

glm::vec3 Transform::EulerAngles() const { return QuatToEuler(Rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

glm::vec3 Transform::LossyScale() const {
  glm::vec3 s = _localScale;
  for (const Transform* p = _parent; p; p = p->_parent) s *= p->_localScale;
  return s;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
  const glm::vec3 offset = target - Position();
  // A target at the object's own position gives no direction, so the rotation stays.
  if (glm::length(offset) < 1e-6f) return;
  const glm::vec3 dir = glm::normalize(offset);
  // Careful: looking along the up axis (a camera straight down at the ground) leaves the
  // roll undefined and the plain formula returns NaN. Keep the current heading as "up".
  glm::vec3 hint = up;
  if (glm::length(glm::cross(dir, hint)) < 1e-4f) {
    hint = Forward();
    // If the object already faces along dir, its forward is parallel too; its own up is at right
    // angles to that and can serve.
    if (glm::length(glm::cross(dir, hint)) < 1e-4f) hint = Up();
  }
  // The left-handed form points +z at the target, matching Forward().
  SetRotation(glm::quatLookAtLH(dir, hint));
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
  if (parent == _parent || parent == this) return;
  if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
  glm::vec3 worldPos{};
  glm::quat worldRot{};
  glm::vec3 worldScale{};
  // World values must be read before the links change, because the getters go through _parent.
  if (keepWorld) {
    worldPos = Position();
    worldRot = Rotation();
    worldScale = LossyScale();
  }
  if (_parent) std::erase(_parent->_children, this);
  _parent = parent;
  if (_parent) _parent->_children.push_back(this);
  if (keepWorld) {
    // The setters now work against the new parent, so _parent must already be replaced.
    SetPosition(worldPos);
    SetRotation(worldRot);
    const glm::vec3 ps = _parent ? _parent->LossyScale() : glm::vec3(1.0f);
    // A world scale of 2 under a parent scale of 4 gives 0.5; under a zero parent scale the world
    // value is kept as the local one.
    auto safeDiv = [](float a, float b) { return std::abs(b) < 1e-12f ? a : a / b; };
    _localScale = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
  }
  // Covers the scale written directly above, and the change of parent when keepWorld is false.
  Touch();
  // Comes after relinking because it reads the new parent to work out the active state.
  _owner->OnParentChanged();
}

std::size_t Transform::SiblingIndex() const {
  // Roots all report 0, whatever their number.
  if (!_parent) return 0;
  auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
  return static_cast<std::size_t>(it - _parent->_children.begin());
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  // The walk starts at this transform, so it counts as a child of itself.
  for (const Transform* p = this; p; p = p->_parent)
    if (p == &ancestor) return true;
  return false;
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->_parent) t = t->_parent;
  return *t;
}

}  // namespace engine
