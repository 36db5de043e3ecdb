#pragma once
// Liveness shared between an engine-owned thing and the weak handles that point at it.
#include <memory>

namespace engine {

/// Set to false the moment its owner is destroyed (not when the memory goes away).
struct Life {
  bool alive = true;
};

using LifePtr = std::shared_ptr<Life>;

inline LifePtr MakeLife() { return std::make_shared<Life>(); }

}  // namespace engine
