#pragma once
// Small builders for the user-interface objects that scene builders lay out.
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/World.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/Widgets.h"

namespace scenes {

/// A full-screen canvas root.
engine::Object& MakeCanvas(engine::World& world, const std::string& name, int sortOrder = 0);
/// A rectangle with a plain or sprite image.
engine::Object& MakePanel(engine::World& world, engine::Object& parent, const std::string& name, glm::vec4 color,
                          bool stretch = true);
engine::Label& MakeLabel(engine::World& world, engine::Object& parent, const std::string& name, const std::string& text,
                         glm::vec2 anchor, glm::vec2 size, float fontSize = 28.0f,
                         glm::vec2 position = glm::vec2(0.0f));
/// A button with a caption; the caption label is a child named name + "Label".
engine::Button& MakeButton(engine::World& world, engine::Object& parent, const std::string& name,
                           const std::string& caption, glm::vec2 anchor, glm::vec2 size,
                           glm::vec2 position = glm::vec2(0.0f), glm::vec4 color = {0.2f, 0.55f, 0.95f, 1.0f});

}  // namespace scenes
