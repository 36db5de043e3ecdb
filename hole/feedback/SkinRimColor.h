#pragma once
// Gives the hole's flat rim (its HoleCutout's ring, drawn round the opening) the colour of
// the skin it sits in, whenever that skin is shown: the rim then changes with the skin the
// player picks in the shop, as the skin's beads do.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

class SkinRimColor : public engine::Component {
 public:
  void OnEnable() override;

  // Editor data.
  glm::vec4 _rimColor{1.0f};
};
