#pragma once
// Small value types shared by the physics service and its components.
#include <cstdint>

namespace engine {

/// How a force or torque is applied to a body.
enum class ForceMode {
  Force,    ///< continuous, in newtons: acts over the next fixed step
  Impulse,  ///< instant, in newton-seconds: changes the velocity at once
};

/// Local axis a capsule or cylinder runs along.
enum class Axis { X, Y, Z };

/// Whether a query (ray cast, overlap) reports trigger colliders.
enum class QueryTriggers { Ignore, Collide };

/// Bit set of object layers 0..31.
using LayerMask = std::uint32_t;
/// Every layer.
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
/// The mask bit of one layer.
constexpr LayerMask LayerBit(int layer) { return LayerMask{1} << (static_cast<unsigned>(layer) & 31u); }

/// Handle of a hole opening in the ground; 0 is no opening.
using HoleOpeningId = std::uint32_t;

}  // namespace engine
