#pragma once
// One skin on sale: its identifier, picture and price in premium currency, and how the scene
// draws it (colours, rim shape, eyes, pattern; the body shape for a pet).
#include <string>

#include <glm/glm.hpp>

struct SkinLook {
  glm::vec4 color{1.0f};        ///< the hole's rim, or the pet's body
  glm::vec4 accentColor{1.0f};  ///< the pattern's colour
  glm::vec4 eyeColor{0.1f, 0.1f, 0.15f, 1.0f};
  /// Hole rims: "ring", "studs", "petals", "square". Pets: "round", "tall", "wide", "blocky".
  std::string shape = "ring";
  /// "none", "dots", "stripes", "spikes".
  std::string pattern = "none";
};

struct SkinShopItemData {
  std::string ItemID;
  std::string Sprite;
  int Price = 0;
  SkinLook Look;
};
