#pragma once
// Questions a player's eye and finger answer about the laid-out interface: where a press on
// an object lands and whether it reaches it, and whether the object can be seen. Scripts,
// autoplay and tests press through these, so a control that is hidden, covered or off the
// screen fails the run instead of being clicked by name.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Status.h"
#include "engine/ui/UiLayout.h"

namespace engine {

class World;

/// Effective alpha from which an element counts as visible.
inline constexpr float kVisibleAlpha = 0.5f;

/// The topmost laid-out item of an active object of that name, or nullptr.
const UiItem* FindLaidOut(const UiLayout& layout, const std::string& name);

/// The centre of the object's drawn rectangle, when a press there reaches it: the object is
/// laid out (active, on a canvas), interactable, on screen and not covered there by another
/// pointer target. The error names the object and what stops the press.
Status TapPoint(const World& world, const UiLayout& layout, const std::string& name, glm::vec2& out);

/// The object or one of its children draws an image or a text with an effective alpha of at
/// least kVisibleAlpha, on screen, its centre not covered by an image drawn above it (its own
/// children do not count). The error says what was seen instead.
Status CheckVisible(const World& world, const UiLayout& layout, const std::string& name);

/// The centre of an item's drawn corners.
glm::vec2 ItemCenter(const UiItem& item);

}  // namespace engine
