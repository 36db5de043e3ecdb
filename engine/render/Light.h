#pragma once
// A light of the scene. Switch it with SetEnabled or its object's active flag: the level
// keeps a gameplay light and a finishing light and turns one on at a time.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

enum class LightType { Directional, Point };

class Light : public Component {
 public:
  LightType type = LightType::Directional;
  glm::vec3 color{1.0f, 0.98f, 0.94f};
  float intensity = 1.0f;
  /// Point lights: distance at which the light has faded out.
  float range = 10.0f;
  /// Directional lights: the sky light that comes with it, lighting every side evenly.
  glm::vec3 ambientColor{0.5f, 0.52f, 0.6f};
};

}  // namespace engine
