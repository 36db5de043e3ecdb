#pragma once
// Internal: the state of one tween in the pool of the tween service.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Life.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Object;

/// What a tween writes.
enum class TweenProperty : std::uint8_t {
  LocalPosition,
  Position,
  LocalScale,
  LocalRotation,  ///< along the shortest arc
  Rotation,
  LocalEuler,  ///< Euler angles in degrees, turned component by component
  Euler,
  Float,  ///< a getter/setter pair, or a plain value with a callback
  Vec3,
};

struct TweenSlot {
  enum class Kind : std::uint8_t { Lerp, Punch };

  static constexpr std::uint8_t kAllAxes = 7;

  // Identity: a handle matches while its generation equals this one.
  std::uint32_t index = 0;
  std::uint32_t generation = 1;
  bool alive = false;

  // What and how.
  TweenProperty property = TweenProperty::LocalPosition;
  Kind kind = Kind::Lerp;
  std::uint8_t axes = kAllAxes;  ///< bit 0 x, bit 1 y, bit 2 z: axes written
  Ease ease = Ease::OutQuad;
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  bool fromFixed = false;  ///< the start value was given, not read from the target
  bool started = false;
  int loops = 1;  ///< -1: forever
  std::int64_t loopIndex = 0;
  float duration = 0.0f;
  float delayLeft = 0.0f;
  double elapsed = 0.0;  ///< within the current loop

  // Target: with hasTarget, the tween stops silently once the object is gone or inactive,
  // and once the guarded component (if any) is destroyed.
  bool hasTarget = false;
  Ref<Object> target;
  LifePtr guard;

  // Values. For a punch, from is the rest value and to the punch amount.
  glm::vec3 from{0.0f};
  glm::vec3 to{0.0f};
  glm::quat qFrom{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat qTo{1.0f, 0.0f, 0.0f, 0.0f};
  int halfSwings = 2;
  float elasticity = 1.0f;

  std::function<float()> getFloat;
  std::function<void(float)> setFloat;
  std::function<void(const glm::vec3&)> setVec3;
  std::function<void()> onComplete;

  void ClearCallbacks() {
    getFloat = nullptr;
    setFloat = nullptr;
    setVec3 = nullptr;
    onComplete = nullptr;
  }
};

}  // namespace engine
