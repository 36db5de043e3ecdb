#include "meta/map/LevelMapTemplates.h"

#include <string>

#include "engine/scene/Object.h"
#include "engine/ui/PopupFrame.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/Widgets.h"
#include "meta/map/LevelSegment.h"
#include "meta/map/MapRewardPopup.h"

namespace {

engine::Object& Child(engine::World& world, engine::Object& parent, const std::string& name, glm::vec2 anchor,
                      glm::vec2 size, glm::vec2 position = glm::vec2(0.0f)) {
  engine::Object& o = world.CreateObject(name, &parent.GetTransform());
  o.AddComponent<engine::UiRect>().Place(anchor, size, position);
  return o;
}

engine::Label& TextChild(engine::World& world, engine::Object& parent, const std::string& name, glm::vec2 anchor,
                         glm::vec2 size, const std::string& text, float fontSize) {
  auto& label = Child(world, parent, name, anchor, size).AddComponent<engine::Label>(text);
  label.fontSize = fontSize;
  return label;
}

void BuildSlot(engine::World& world, engine::Object& block, int index, float y) {
  // Placed by its transform alone (the layout adds it to the anchor), which the scroll also
  // reads; y grows downwards on screen, so it is negated here.
  engine::Object& o = Child(world, block, "Slot" + std::to_string(index), {0.5f, 0.0f}, {160, 160});
  o.GetComponent<engine::UiRect>()->pivot = glm::vec2(0.5f);  // y is the slot's centre
  o.GetTransform().SetLocalPosition({0.0f, -y, 0.0f});
  auto& item = o.AddComponent<LevelMapItem>();
  item._normalIcon = "circle";
  item._lockedIcon = "circle_locked";
  auto& image = o.AddComponent<engine::Image>();
  image.color = {0.98f, 0.8f, 0.25f, 1.0f};
  item._mainImage = engine::RefOf(&image);
  item._levelTitle = engine::RefOf(&TextChild(world, o, "Title", {0.5f, 0.5f}, {140, 60}, "1", 40.0f));

  engine::Object& lock = Child(world, o, "Lock", {0.5f, 0.85f}, {50, 50});
  lock.AddComponent<engine::Image>().color = {0.3f, 0.3f, 0.35f, 1.0f};
  item._lockObj = lock.SelfRef();
  engine::Object& selected = Child(world, o, "Selected", {0.5f, 0.5f}, {190, 190});
  selected.AddComponent<engine::Image>().color = {1.0f, 1.0f, 1.0f, 0.35f};
  item._selectedObj = selected.SelfRef();

  engine::Object& reward = Child(world, o, "Reward", {1.0f, 0.5f}, {160, 120}, {90.0f, 0.0f});
  item._rewardObj = reward.SelfRef();
  engine::Object& gold = Child(world, reward, "Gold", {0.5f, 0.0f}, {160, 50});
  gold.AddComponent<engine::Image>().sprite = "coin";
  item._goldRewardObj = gold.SelfRef();
  item._goldRewardTitle = engine::RefOf(&TextChild(world, gold, "GoldTitle", {0.5f, 0.5f}, {120, 50}, "0", 30.0f));
  engine::Object& gem = Child(world, reward, "Gem", {0.5f, 1.0f}, {160, 50});
  gem.AddComponent<engine::Image>().sprite = "gem";
  item._gemRewardObj = gem.SelfRef();
  item._gemRewardTitle = engine::RefOf(&TextChild(world, gem, "GemTitle", {0.5f, 0.5f}, {120, 50}, "0", 30.0f));
  engine::Object& skin = Child(world, reward, "Skin", {0.5f, 0.5f}, {60, 60});
  item._skinRewardObj = skin.SelfRef();
  item._skinRewardIcon = engine::RefOf(&skin.AddComponent<engine::Image>());

  auto& button = o.AddComponent<engine::Button>();
  button.OnClick.Add([target = engine::RefOf(&item)] {
    if (target) target->OnLevelClicked();
  });
}

}  // namespace

engine::Template LevelSegmentTemplate(int slots, float height) {
  return [slots, height](engine::World& world) -> engine::Object& {
    engine::Object& block = world.CreateObject("LevelSegment");
    block.AddComponent<engine::UiRect>().Place({0.5f, 0.0f}, {600.0f, height});
    auto& segment = block.AddComponent<LevelSegment>();
    const float spacing = slots > 0 ? height / static_cast<float>(slots) : 0.0f;
    for (int i = 0; i < slots; ++i) {
      // Slot 0 at the bottom: the path climbs the block.
      const float y = height - spacing * (static_cast<float>(i) + 0.5f);
      BuildSlot(world, block, i, y);
      auto* item = block.GetTransform().Children().back()->GetObject().GetComponent<LevelMapItem>();
      segment.AvailableSlots.push_back(engine::RefOf(item));
    }
    return block;
  };
}

engine::Template MapRewardPopupTemplate() {
  return [](engine::World& world) -> engine::Object& {
    engine::Object& popupObj = world.CreateObject("MapRewardPopup");
    popupObj.AddComponent<engine::UiRect>().Stretch();
    auto& popup = popupObj.AddComponent<MapRewardPopup>();
    engine::Object& root = *engine::MakePopupFrame(world, popupObj, "MapReward", {520, 420}).panel;
    TextChild(world, root, "Heading", {0.5f, 0.1f}, {480, 70}, "Level reward", 44.0f);
    // Each amount beside its currency's icon; the icon is the amount's child, so a row that
    // pays nothing goes as a whole.
    const auto row = [&](const char* name, const char* sprite, float y) -> engine::Label& {
      engine::Label& amount = TextChild(world, root, name, {0.55f, y}, {220, 60}, "0", 40.0f);
      engine::Object& icon =
          Child(world, amount.GetObject(), std::string(name) + "Icon", {0.5f, 0.5f}, {56, 56}, {-90.0f, 0.0f});
      icon.AddComponent<engine::Image>().sprite = sprite;  // white: the icon's own colours
      return amount;
    };
    popup._goldTitle = engine::RefOf(&row("GoldTitle", "coin", 0.38f));
    popup._gemsTitle = engine::RefOf(&row("GemsTitle", "gem", 0.6f));
    engine::Object& close = Child(world, root, "Close", {0.5f, 0.9f}, {220, 70});
    close.AddComponent<engine::Image>().color = {0.3f, 0.75f, 0.4f, 1.0f};
    auto& button = close.AddComponent<engine::Button>();
    TextChild(world, close, "CloseTitle", {0.5f, 0.5f}, {200, 60}, "OK", 34.0f);
    button.OnClick.Add([target = engine::RefOf(&popup)] {
      if (target) target->Close();
    });
    return popupObj;
  };
}
