#pragma once
// The engine's shared random generator. Seeded, so headless runs repeat exactly.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : _engine(seed) {}
  void Seed(std::uint64_t seed) { _engine.seed(seed); }

  /// a <= n < b; returns a when the range is empty.
  int Range(int a, int b);
  /// a <= x <= b (either order).
  float Range(float a, float b);
  /// 0 <= u <= 1.
  float Value();
  /// A fresh 64-bit seed, for generators made per call.
  std::uint64_t NextSeed() { return _engine(); }

 private:
  std::mt19937_64 _engine;
};

}  // namespace engine
