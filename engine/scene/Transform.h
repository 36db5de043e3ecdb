#pragma once
// Placement of a scene object: local position, rotation and scale under an optional
// parent; world values are derived through the parent chain.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Object;

class Transform {
 public:
  explicit Transform(Object& owner) : _owner(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Object& GetObject() const { return *_owner; }

  // Local placement.
  const glm::vec3& LocalPosition() const { return _localPosition; }
  void SetLocalPosition(const glm::vec3& p) {
    _localPosition = p;
    Touch();
  }
  const glm::quat& LocalRotation() const { return _localRotation; }
  void SetLocalRotation(const glm::quat& q) {
    _localRotation = glm::normalize(q);
    Touch();
  }
  /// Euler angles in degrees (x, y, z), applied z, then x, then y.
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);
  const glm::vec3& LocalScale() const { return _localScale; }
  void SetLocalScale(const glm::vec3& s) {
    _localScale = s;
    Touch();
  }

  // World placement.
  glm::vec3 Position() const;
  void SetPosition(const glm::vec3& p);
  glm::quat Rotation() const;
  void SetRotation(const glm::quat& q);
  glm::vec3 EulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  /// World scale ignoring skew from rotated, non-uniformly scaled parents.
  glm::vec3 LossyScale() const;

  glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

  glm::mat4 LocalMatrix() const;
  /// Kept from the last call until this transform or one above it changes: a frame pays
  /// for the transforms that moved, not for every one it looks at.
  const glm::mat4& LocalToWorld() const;
  glm::mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

  void Translate(const glm::vec3& worldDelta) { SetPosition(Position() + worldDelta); }
  /// Turns the object so its forward axis points at the target.
  void LookAt(const glm::vec3& target, const glm::vec3& up = {0, 1, 0});

  // Hierarchy.
  Transform* Parent() const { return _parent; }
  /// Re-parents; keepWorld keeps the world placement, otherwise the local values stay.
  void SetParent(Transform* parent, bool keepWorld = true);
  std::size_t ChildCount() const { return _children.size(); }
  Transform& Child(std::size_t i) const { return *_children[i]; }
  const std::vector<Transform*>& Children() const { return _children; }
  std::size_t SiblingIndex() const;
  bool IsChildOf(const Transform& ancestor) const;
  Transform& Root();
  /// Counts the changes to the local placement and the parent: the same number means an
  /// unmoved transform, as far as its own values go (a parent's move does not count).
  std::uint64_t Version() const { return _version; }

 private:
  friend class World;
  /// A local change: the cached world matrices below go stale, and the world's change
  /// journal hears of it (once until it is read).
  void Touch() {
    ++_version;
    if (!_journaled) Journal();
  }
  void Journal();

  Object* _owner;
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  glm::vec3 _localPosition{0.0f};
  glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 _localScale{1.0f};
  // The world matrix as last made, and what it was made from: this transform's version
  // (bumped by every local change), the parent and the parent's matrix stamp.
  std::uint64_t _version = 1;
  bool _journaled = false;  ///< listed in the world's change journal since it was last read
  mutable std::uint64_t _worldVersion = 0;
  mutable const Transform* _worldParent = nullptr;
  mutable std::uint64_t _worldParentStamp = 0;
  mutable std::uint64_t _worldStamp = 0;  ///< bumped each time the matrix is made again
  mutable glm::mat4 _world{1.0f};
};

/// Quaternion from Euler degrees, in the engine's z-x-y order.
glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& q);

}  // namespace engine
