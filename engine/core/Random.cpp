#include "engine/core/Random.h"

#include <algorithm>

namespace engine {

int Random::Range(int a, int b) {
  if (b <= a) return a;
  std::uniform_int_distribution<int> dist(a, b - 1);
  return dist(_engine);
}

float Random::Range(float a, float b) {
  if (a > b) std::swap(a, b);
  // Map a 24-bit draw onto the closed interval so both ends can come up.
  const auto bits = static_cast<std::uint32_t>(_engine() >> 40);
  const float u = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
  return std::clamp(a + (b - a) * u, a, b);
}

float Random::Value() { return Range(0.0f, 1.0f); }

}  // namespace engine
