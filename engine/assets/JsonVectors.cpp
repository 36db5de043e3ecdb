/*
 * Reads a JSON list of two, three or four numbers into a glm vector. The three public readers only
 * fix the length and share one template, which looks the field up in `object` itself and uses
 * `fields` to word the errors. A rule both filters each component and completes the error text.
 */
#include "engine/assets/JsonVectors.h"

#include <cmath>
#include <string>

namespace engine {

namespace {

const char* RuleText(VectorRule rule) {
  switch (rule) {
    case VectorRule::Positive: return " above 0";
    case VectorRule::Unit: return " from 0 to 1";
    case VectorRule::Any: break;
  }
  return "";
}

// The finite check comes first, so NaN and infinity fail even under Any; Positive refuses 0, while
// Unit accepts both 0 and 1.
bool Obeys(float v, VectorRule rule) {
  if (!std::isfinite(v)) return false;
  switch (rule) {
    case VectorRule::Positive: return v > 0.0f;
    case VectorRule::Unit: return v >= 0.0f && v <= 1.0f;
    case VectorRule::Any: break;
  }
  return true;
}

template <int N>
engine::Status ReadVec(const engine::JsonFields& fields, const nlohmann::json& object, const char* field,
                       glm::vec<N, float>& out, VectorRule rule, bool required) {
  const nlohmann::json* node = nullptr;
  if (object.is_object()) {
    auto it = object.find(field);
    if (it != object.end()) node = &*it;
  }
  // A value that is not an object ends up here too, treated as if the field were absent.
  if (!node) return required ? fields.Fail(field, "is missing") : engine::Status::Ok();
  const std::string expected = "must be a list of " + std::to_string(N) + " numbers" + RuleText(rule);
  if (!node->is_array() || node->size() != static_cast<std::size_t>(N)) return fields.Fail(field, expected);
  // Components gather in a local, so a bad third number leaves `out` as it was instead of half
  // written.
  glm::vec<N, float> v(0.0f);
  for (int i = 0; i < N; ++i) {
    const auto& e = (*node)[static_cast<std::size_t>(i)];
    // A float that overflows to infinity is as wrong as a string here.
    if (!e.is_number() || !Obeys(e.get<float>(), rule)) return fields.Fail(field, expected);
    v[i] = e.get<float>();
  }
  out = v;
  return engine::Status::Ok();
}

}  // namespace

engine::Status ReadVec2(const engine::JsonFields& fields, const nlohmann::json& object, const char* field,
                        glm::vec2& out, VectorRule rule, bool required) {
  return ReadVec<2>(fields, object, field, out, rule, required);
}

engine::Status ReadVec3(const engine::JsonFields& fields, const nlohmann::json& object, const char* field,
                        glm::vec3& out, VectorRule rule, bool required) {
  return ReadVec<3>(fields, object, field, out, rule, required);
}

engine::Status ReadVec4(const engine::JsonFields& fields, const nlohmann::json& object, const char* field,
                        glm::vec4& out, VectorRule rule, bool required) {
  return ReadVec<4>(fields, object, field, out, rule, required);
}

}  // namespace engine
