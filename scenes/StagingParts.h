#pragma once
// The set of the staging scenes: a checkered ground, a light, a camera looking down at the
// middle, and a canvas with a line of hints at the top.
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/World.h"

namespace scenes {

struct StagingSet {
  engine::Object* ground = nullptr;
  engine::Object* camera = nullptr;
  engine::Object* canvas = nullptr;
};

/// A ground `size` wide with its top at y = 0, the camera at `cameraPosition` looking at the
/// origin, and `hint` written across the top of the screen.
StagingSet MakeStagingSet(engine::World& world, float size, const glm::vec3& cameraPosition, const std::string& hint);

/// A box of the given size and colour, with its collider, at a position.
engine::Object& MakeStagingBox(engine::World& world, const std::string& name, const glm::vec3& position,
                               const glm::vec3& size, const glm::vec4& color, engine::Transform* parent = nullptr);

}  // namespace scenes
