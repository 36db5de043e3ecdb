#pragma once
// The shape of a virtual camera's procedural shake: per-axis amplitudes and a base frequency,
// evaluated as a sum of sines so that it is smooth, bounded and the same on every run.
#include <cstdint>
#include <glm/glm.hpp>

namespace engine {

struct NoiseProfile {
  glm::vec3 positionAmplitude{1.0f};  ///< units along the camera's own axes, at gain 1
  glm::vec3 rotationAmplitude{0.0f};  ///< degrees about the camera's own axes, at gain 1
  float frequency = 8.0f;             ///< base oscillations per second, at gain 1
  std::uint32_t seed = 0;             ///< shifts the phases: two cameras need not shake alike

  /// Channels 0..2 are position x, y, z; 3..5 rotation x, y, z; time in seconds of noise
  /// time (frame time x frequency gain). Each sample lies within -1..1.
  float Sample(int channel, double time) const;
};

}  // namespace engine
