/*
 * Builds curves from key lists, straight lines, constants or JSON, and evaluates them by cubic
 * Hermite interpolation. Loading a file parses it and hands the document to FromJson, which checks
 * each key before building the curve. Evaluation relies on the keys being sorted by time, which
 * the constructor ensures.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonAsset.h"

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
  // A stable sort keeps keys that share a time in the order given, so which one counts as the
  // later is predictable.
  std::stable_sort(_keys.begin(), _keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Two points at the same time have no finite slope, so 0 avoids dividing by zero.
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float value) { return AnimationCurve({{0.0f, value, 0.0f, 0.0f}}); }

float AnimationCurve::Evaluate(float time) const {
  if (_keys.empty()) return 0.0f;
  // NaN is replaced first because clamp would let it through, and it would then fail both end
  // tests below.
  const float t = std::clamp(std::isnan(time) ? 0.0f : time, 0.0f, 1.0f);
  if (t <= _keys.front().time) return _keys.front().value;
  if (t >= _keys.back().time) return _keys.back().value;
  // First key strictly after t; the segment is [hi - 1, hi].
  const auto hi =
      std::upper_bound(_keys.begin(), _keys.end(), t, [](float value, const Keyframe& k) { return value < k.time; });
  const Keyframe& a = *(hi - 1);
  const Keyframe& b = *hi;
  const float span = b.time - a.time;
  if (span <= 0.0f) return b.value;  // keys sharing a time: the later one holds
  const float s = (t - a.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  // Weights for the two values and two slopes. At s = 0 only `h00` is 1 and at s = 1 only `h01`
  // is, so the curve passes through its keys; halfway they are 0.5, 0.125, 0.5 and -0.125. Slopes
  // are per unit of time, hence the factor `span`.
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

// `out` is assigned only after every key has passed, so a failure leaves the caller's curve as it
// was.
Status AnimationCurve::FromJson(const std::string& file, const nlohmann::json& node, AnimationCurve& out) {
  if (!node.is_object()) return Status::Fail(file + ": a curve must be an object with a \"keys\" list");
  const JsonFields fields(file, node);
  const nlohmann::json* keys = nullptr;
  if (auto s = fields.Node("keys", keys); !s) return s;
  if (!keys->is_array() || keys->empty()) return fields.Fail("keys", "must be a list of at least one key");
  std::vector<Keyframe> read;
  read.reserve(keys->size());
  for (std::size_t i = 0; i < keys->size(); ++i) {
    const JsonFields key(file, (*keys)[i], "keys[" + std::to_string(i) + "]");
    Keyframe k;
    if (auto s = key.Float("time", k.time); !s) return s;
    if (auto s = key.Float("value", k.value); !s) return s;
    if (auto s = key.Float("inTangent", k.inTangent, false); !s) return s;
    if (auto s = key.Float("outTangent", k.outTangent, false); !s) return s;
    for (const auto& [name, v] : {std::pair{"time", k.time}, std::pair{"value", k.value},
                                  std::pair{"inTangent", k.inTangent}, std::pair{"outTangent", k.outTangent}}) {
      if (!std::isfinite(v)) return key.Fail(name, "is out of range");
    }
    // Comes after the finite check, since a NaN time would compare false here and slip past.
    if (!read.empty() && k.time <= read.back().time) return key.Fail("time", "must be later than the key before it");
    read.push_back(k);
  }
  out = AnimationCurve(std::move(read));
  return Status::Ok();
}

Status AnimationCurve::Load(const std::string& path, AnimationCurve& out) {
  nlohmann::json doc;
  if (auto s = ReadJsonFile(path, doc); !s) return s;
  return FromJson(path, doc, out);
}

}  // namespace engine
