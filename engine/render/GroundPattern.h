#pragma once
// What a ground's top face shows, laid out in world xz.
#include <cstdint>

namespace engine {

enum class GroundPattern : std::uint8_t {
  Checker,  ///< every other square in the checker colour
  Planks,   ///< wooden boards with staggered joints and grain
  Tiles,    ///< square glazed tiles in pale grout
  Cloth,    ///< a checked picnic cloth with its weave
};

inline constexpr int kGroundPatternCount = 4;

}  // namespace engine
