#pragma once
// One food kind (reward, colour, and how the scene builds it from primitive parts with one
// collider) and the catalog of all 64 kinds read from assets/food/kinds.json.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Status.h"
#include "engine/scene/World.h"
#include "hole/food/CollectableType.h"

enum class FoodPartShape : std::uint8_t {
  Box,
  Sphere,
  Cylinder,
  Capsule,
  Cone,
  Torus,
  Wedge,
  Dome,
  RoundedBox,
  Frustum
};
enum class FoodColliderShape : std::uint8_t { Box, Sphere, Cylinder, Capsule };

/// A visible part. `size` is the part's full extent on its own axes before `rotation`, so
/// the primitive's scale is size ÷ the primitive's unit extent (engine/render/PrimitiveMesh.h).
struct FoodPart {
  FoodPartShape Shape = FoodPartShape::Box;
  glm::vec3 Size{1.0f};
  /// Centre of the part, from the item's origin at its bottom centre.
  glm::vec3 Offset{0.0f};
  /// Euler angles in degrees about the part's centre; zero when the asset gives none.
  glm::vec3 Rotation{0.0f};
  glm::vec4 Color{1.0f};
};

/// The one collider of an item, unrotated, in the item's frame. Size is the full extent:
/// a sphere's radius is half the largest component; a cylinder stands along y with the
/// radius half the larger of x and z; a capsule runs along its longest component, with the
/// radius half the larger of the other two.
struct FoodCollider {
  FoodColliderShape Shape = FoodColliderShape::Box;
  glm::vec3 Size{1.0f};
  glm::vec3 Center{0.0f};
};

class CollectableData {
 public:
  /// The model the finishing scene drops; filled by the scene code, empty after loading.
  engine::Template BonusGameModel;
  glm::vec4 ApproxColor{1.0f};
  CollectableType Type = CollectableType::Apple;
  float RewardAmount = 0.0f;
  /// Body mass in kilograms.
  float Mass = 1.0f;
  std::vector<FoodPart> Parts;
  FoodCollider Collider;
};

class CollectableCatalog {
 public:
  /// Smallest collider extent the physics handles reliably (world units).
  static constexpr float kMinColliderExtent = 0.1f;
  /// Parts of one item: a level holds hundreds of items, each part is drawn on its own.
  static constexpr std::size_t kMaxParts = 10;
  /// The most points one item is worth: a level's sum stays a count a float holds exactly.
  static constexpr float kMaxReward = 10'000.0f;

  /// Reads the kinds file: every kind exactly once. On failure `out` is left as it was and
  /// the error names the file, the kind's position and name, and the field.
  static engine::Status Load(const std::string& path, CollectableCatalog& out);

  /// The kind's data, or nullptr when the catalog is empty (not loaded).
  const CollectableData* Find(CollectableType type) const;
  CollectableData* Find(CollectableType type);
  /// All kinds in the order of the enumeration.
  const std::vector<CollectableData>& All() const { return _kinds; }

 private:
  std::vector<CollectableData> _kinds;
};

const char* ToString(FoodPartShape shape);
const char* ToString(FoodColliderShape shape);
