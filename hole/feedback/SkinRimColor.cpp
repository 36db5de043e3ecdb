#include "hole/feedback/SkinRimColor.h"

#include "engine/render/HoleCutout.h"
#include "engine/scene/Object.h"

void SkinRimColor::OnEnable() {
  // The skin is a child of the hole: the nearest cutout up the hierarchy is its opening.
  if (auto* cut = GetObject().GetComponentInParent<engine::HoleCutout>()) cut->rimColor = _rimColor;
}
