#pragma once
// Fixed-length number lists in the food and level assets ([x, y, z], [r, g, b, a]), read
// through engine::JsonFields so that errors name the file, the entry and the field.
#include <glm/glm.hpp>

#include "engine/assets/JsonAsset.h"

namespace engine {

enum class VectorRule {
  Any,       ///< any finite numbers
  Positive,  ///< every component above 0
  Unit,      ///< every component within 0..1 (colours)
};

/// Reads `field` as a list of exactly N finite numbers obeying `rule`. An absent optional
/// field leaves `out` unchanged.
Status ReadVec2(const JsonFields& fields, const nlohmann::json& object, const char* field, glm::vec2& out,
                VectorRule rule = VectorRule::Any, bool required = true);
Status ReadVec3(const JsonFields& fields, const nlohmann::json& object, const char* field, glm::vec3& out,
                VectorRule rule = VectorRule::Any, bool required = true);
Status ReadVec4(const JsonFields& fields, const nlohmann::json& object, const char* field, glm::vec4& out,
                VectorRule rule = VectorRule::Any, bool required = true);

}  // namespace engine
