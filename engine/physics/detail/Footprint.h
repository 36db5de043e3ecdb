#pragma once
// Internal: how wide a body is seen from above, for the hole openings.
//
// The world bounding box grows when a body turns about the vertical (a square turned 45° is
// √2 wider, a round cake likewise), so an item that plainly fits the opening would bridge it.
// The footprint used instead is the smallest square, turned freely about the vertical, that
// holds the body's box seen from above: turning about the vertical leaves it unchanged, while
// an item lying on its side shows its length.
#include <btBulletDynamicsCommon.h>

namespace engine::detail {

/// Half the side of the smallest square (any turn about the vertical) holding the body's
/// shape box, margin included, seen from above.
float FootprintHalfSize(const btCollisionObject& object);

}  // namespace engine::detail
