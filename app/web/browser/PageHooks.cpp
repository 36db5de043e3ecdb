// What the page (and a test driving it) may ask the running game: where a control is drawn and
// whether the pointer there reaches it, which scene runs, and the saved preferences. Read only:
// nothing here changes the game.
#include <emscripten.h>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "app/web/browser/BrowserGame.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/Widgets.h"

namespace {

// The answer stays valid until the next call; the page copies it at once.
const char* Answer(const nlohmann::json& value) {
  static std::string text;
  text = value.dump();
  return text.c_str();
}

nlohmann::json ValueOf(const engine::PrefValue& value) {
  if (const auto* i = std::get_if<std::int32_t>(&value)) return *i;
  if (const auto* f = std::get_if<float>(&value)) return *f;
  return std::get<std::string>(value);
}

/// The name a player knows a control by: the button's object for anything drawn on a button
/// (its face, its label), else the item's own object.
const std::string* ControlName(const engine::UiItem& item) {
  if (item.button) return &item.button->GetObject().Name();
  return item.object ? &item.object->Name() : nullptr;
}

/// Whether the pointer at the middle of the item's visible box reaches its control.
bool Reached(const engine::UiLayout& layout, const engine::UiItem& item, engine::ScreenRect& box) {
  if (!item.catchesPointer || !item.interactable) return false;
  box = item.bounds;
  box.min = glm::max(box.min, item.clip.min);
  box.max = glm::min(box.max, item.clip.max);
  if (box.max.x <= box.min.x || box.max.y <= box.min.y) return false;
  const engine::UiPick pick = engine::PickUi(layout, box.Center());
  return item.button ? pick.button == item.button : pick.item == &item;
}

/// The names of the buttons the pointer reaches somewhere on them, back to front.
nlohmann::json ReachableButtons(const engine::UiLayout& layout) {
  nlohmann::json names = nlohmann::json::array();
  for (const auto& item : layout.items) {
    engine::ScreenRect box;
    if (!item.button || !Reached(layout, item, box)) continue;
    const std::string& name = *ControlName(item);
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  return names;
}

}  // namespace

extern "C" {

/// The drawn box of the topmost part of the control of that name (a button's face or its label)
/// that the pointer at its centre reaches, in page pixels; null when hidden, covered or absent.
EMSCRIPTEN_KEEPALIVE const char* vimmo_locate(const char* name) {
  const app::BrowserGame* game = app::RunningGame();
  if (!game || !game->loop || !name) return Answer(nullptr);
  const engine::UiLayout& layout = game->loop->Layout();
  for (auto it = layout.items.rbegin(); it != layout.items.rend(); ++it) {
    const std::string* control = ControlName(*it);
    engine::ScreenRect box;
    if (!control || *control != name || !Reached(layout, *it, box)) continue;
    return Answer({{"x", box.min.x}, {"y", box.min.y}, {"w", box.Size().x}, {"h", box.Size().y}});
  }
  return Answer(nullptr);
}

/// {"scene", "exit" (the exit code once the run ended, else null), "buttons" (the reachable
/// ones), "writes": {key: {type, value}}} with the last value written to each preference.
EMSCRIPTEN_KEEPALIVE const char* vimmo_status() {
  app::BrowserGame* game = app::RunningGame();
  if (!game) return Answer(nullptr);
  nlohmann::json writes = nlohmann::json::object();
  for (const auto& [key, w] : game->writes)
    writes[key] = {{"type", engine::ToString(w.type)}, {"value", ValueOf(w.value)}};
  return Answer({{"scene", game->session.World().ActiveSceneName()},
                 {"exit", game->exitCode ? nlohmann::json(*game->exitCode) : nlohmann::json(nullptr)},
                 {"buttons", game->loop ? ReachableButtons(game->loop->Layout()) : nlohmann::json::array()},
                 {"writes", writes}});
}

/// The stored value of a preference read as "int", "float" or "string"; null when unset.
EMSCRIPTEN_KEEPALIVE const char* vimmo_pref(const char* key, const char* type) {
  app::BrowserGame* game = app::RunningGame();
  if (!game || !key || !type) return Answer(nullptr);
  engine::PreferenceStore& prefs = game->session.World().Prefs();
  if (!prefs.HasKey(key)) return Answer(nullptr);
  const std::string t = type;
  if (t == "int") return Answer(prefs.GetInt(key));
  if (t == "float") return Answer(prefs.GetFloat(key));
  return Answer(prefs.GetString(key));
}

}  // extern "C"
