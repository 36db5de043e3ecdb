#include "engine/camera/NoiseProfile.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
// Three octaves at frequency ratios that never line up, so the sum does not visibly repeat.
constexpr double kRatio[3] = {1.0, 2.137, 3.709};
constexpr double kWeight[3] = {0.5, 0.3, 0.2};  // sums to 1: the sample stays within -1..1

double Phase(std::uint32_t seed, int channel, int octave) {
  // A small integer hash, turned into an angle.
  std::uint32_t h = seed * 0x9E3779B1u + static_cast<std::uint32_t>(channel) * 0x85EBCA77u +
                    static_cast<std::uint32_t>(octave) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return static_cast<double>(h) / 4294967296.0 * 2.0 * std::numbers::pi;
}
}  // namespace

float NoiseProfile::Sample(int channel, double time) const {
  double sum = 0.0;
  for (int k = 0; k < 3; ++k)
    sum += kWeight[k] * std::sin(2.0 * std::numbers::pi * frequency * kRatio[k] * time + Phase(seed, channel, k));
  return static_cast<float>(sum);
}

}  // namespace engine
