#pragma once
// A float curve of keyframes with in and out tangents, evaluated by cubic Hermite
// interpolation between neighbouring keys (the form editors author easing and gain curves in).
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Status.h"

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;   ///< slope arriving at the key
  float outTangent = 0.0f;  ///< slope leaving the key
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  /// Keys in any order; they are kept sorted by time.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  /// A straight line from (t0, v0) to (t1, v1): both tangents are the line's slope.
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float value);

  /// The value at `time`, with `time` clamped to 0..1 and then held at the first or last key
  /// outside the keys' span. An empty curve is 0 everywhere.
  float Evaluate(float time) const;

  const std::vector<Keyframe>& Keys() const { return _keys; }
  bool Empty() const { return _keys.empty(); }

  /// Reads {"keys": [{"time", "value", "inTangent"?, "outTangent"?}, ...]}. At least one key;
  /// times finite and strictly increasing. Errors name `file` and the offending field.
  static Status FromJson(const std::string& file, const nlohmann::json& node, AnimationCurve& out);
  /// Reads a curve file of that form.
  static Status Load(const std::string& path, AnimationCurve& out);

 private:
  std::vector<Keyframe> _keys;
};

}  // namespace engine
