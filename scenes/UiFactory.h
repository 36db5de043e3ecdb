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

enum class Currency { Coin, Gem };

/// The sprite and tint of a currency's icon.
const char* CurrencySprite(Currency currency);
glm::vec4 CurrencyColor(Currency currency);

struct Amount {
  engine::Object* root = nullptr;  ///< the whole amount's rectangle (the plate, when it has one)
  engine::Label* label = nullptr;  ///< the number; set its text
  engine::Image* icon = nullptr;   ///< the currency's icon, a child of the label
};

/// An amount with its currency's icon: "[coin] 100". The icon sits left of the left-aligned
/// text, both inside `size` at `anchor`. The icon is the label's child, so switching the
/// label's object off hides the icon too. A plate colour with alpha backs both with a plate.
/// Names: the label is `name`, the icon name + "Icon", the root name + "Amount".
Amount MakeAmount(engine::World& world, engine::Object& parent, const std::string& name, Currency currency,
                  const std::string& text, glm::vec2 anchor, glm::vec2 size, float fontSize = 30.0f,
                  glm::vec2 position = glm::vec2(0.0f), glm::vec4 plate = glm::vec4(0.0f));

}  // namespace scenes
