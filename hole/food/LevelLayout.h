#pragma once
// The layout of one level (assets/levels/level_<n>.json): the ground, where the hole starts,
// the base time and every food item. The level scene builds its objects from it.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Status.h"
#include "hole/food/CollectableData.h"
#include "hole/food/CollectableType.h"

struct LevelItem {
  CollectableType Type = CollectableType::Apple;
  /// The item's origin (its bottom centre) in world units; y above 0 sits on other food.
  glm::vec3 Position{0.0f};
  /// Turn about the vertical axis, degrees.
  float RotationY = 0.0f;
  /// Held in place until an activator releases it.
  bool Unstable = false;
};

/// A box around a held pile: its items come loose together when the hole first reaches it.
struct UnstableActivatorBox {
  glm::vec3 Position{0.0f};  ///< centre
  glm::vec3 Size{1.0f};      ///< full extents
};

struct LevelLayout {
  std::string Name;
  std::string Theme;
  /// Width (x) and depth (z) of the ground, centred on the world origin.
  glm::vec2 GroundSize{1.0f};
  glm::vec4 GroundColor{1.0f};
  /// Start of the hole on the ground (x, z).
  glm::vec2 HoleStart{0.0f};
  /// Base countdown in seconds, before the time-limit upgrade.
  float Time = 60.0f;
  std::vector<LevelItem> Items;
  std::vector<UnstableActivatorBox> UnstableActivators;

  /// Reads and checks a layout: every item must name a kind the catalog holds and lie on the
  /// ground. On failure `out` is left as it was and the error names the file, the item's
  /// index and the field.
  static engine::Status Load(const std::string& path, const CollectableCatalog& catalog, LevelLayout& out);

  /// Sum of the reward of every item: the level's collection points.
  float TotalReward(const CollectableCatalog& catalog) const;
};
