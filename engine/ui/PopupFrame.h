#pragma once
// The look every popup shares: a full-screen dimmer that takes the pointer, so nothing behind
// the popup can be pressed, and an opaque panel on it, so nothing behind bleeds through.
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace engine {

struct PopupStyle {
  glm::vec4 dimmer{0.03f, 0.02f, 0.08f, 0.62f};
  glm::vec4 panel{0.19f, 0.15f, 0.36f, 1.0f};
  glm::vec4 border{1.0f, 1.0f, 1.0f, 0.9f};
  float borderWidth = 5.0f;  ///< layout units around the panel
};

struct PopupFrame {
  Object* dimmer = nullptr;  ///< stretched over the parent
  Object* panel = nullptr;   ///< centred on the dimmer; the popup's content goes here
};

/// Builds the dimmer (named name + "Dimmer") under `parent` and the panel (`name` + "Panel")
/// of `size` layout units on it, `offset` from the centre (y down).
PopupFrame MakePopupFrame(World& world, Object& parent, const std::string& name, glm::vec2 size,
                          glm::vec2 offset = glm::vec2(0.0f), const PopupStyle& style = {});

}  // namespace engine
