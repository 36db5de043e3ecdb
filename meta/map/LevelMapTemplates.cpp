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

// The path snakes up the block: slots sit alternately left and right of its middle, so the
// dots between two slots have room and each slot's rewards sit on its outer side.
constexpr float kSlotSize = 160.0f;
constexpr float kSwing = 140.0f;
float SlotX(int index) { return index % 2 == 0 ? -kSwing : kSwing; }

// A reward row: the currency's icon and the amount beside it, on a dark pill that keeps the
// amount readable over the grass.
engine::Object& RewardRow(engine::World& world, engine::Object& reward, const char* name, const char* sprite,
                          float anchorY, engine::Ref<engine::Label>& title) {
  engine::Object& row = Child(world, reward, name, {0.5f, anchorY}, {150, 52});
  row.AddComponent<engine::Image>().color = {0.1f, 0.16f, 0.3f, 0.55f};
  Child(world, row, std::string(name) + "Icon", {0.0f, 0.5f}, {44, 44}, {6.0f, 0.0f})
      .AddComponent<engine::Image>()
      .sprite = sprite;
  auto& label = TextChild(world, row, std::string(name) + "Title", {1.0f, 0.5f}, {90, 48}, "0", 30.0f);
  label.GetObject().GetComponent<engine::UiRect>()->anchoredPosition = {-6.0f, 0.0f};
  title = engine::RefOf(&label);
  return row;
}

// The dots that lead from a slot to the next one up, `dx` across and `spacing` above it; only
// the stretch clear of both slots' faces is dotted.
void PathTo(engine::World& world, engine::Object& slot, float dx, float spacing) {
  engine::Object& path = Child(world, slot, "Path", {0.5f, 0.5f}, {1, 1});
  // Clear of the faces and of the next slot's halo.
  for (int i = 0; i < 3; ++i) {
    const float t = 0.4f + 0.1f * static_cast<float>(i);
    Child(world, path, "PathDot" + std::to_string(i), {0.5f, 0.5f}, {24, 24}, {dx * t, -spacing * t})
        .AddComponent<engine::Image>()
        .sprite = "map_path_dot";
  }
}

void BuildSlot(engine::World& world, engine::Object& block, int index, float y, float spacing, float nextX) {
  // Placed by its transform alone (the layout adds it to the anchor), which the scroll also
  // reads; y grows downwards on screen, so it is negated here.
  engine::Object& o = Child(world, block, "Slot" + std::to_string(index), {0.5f, 0.0f}, {kSlotSize, kSlotSize});
  o.GetComponent<engine::UiRect>()->pivot = glm::vec2(0.5f);  // y is the slot's centre
  const float x = SlotX(index);
  o.GetTransform().SetLocalPosition({x, -y, 0.0f});
  auto& item = o.AddComponent<LevelMapItem>();
  item._normalIcon = "map_slot";
  item._lockedIcon = "map_slot_locked";
  auto& image = o.AddComponent<engine::Image>();  // white: the badge's own colours
  item._mainImage = engine::RefOf(&image);

  // Drawn over the face in this order: the current level's halo, a won level's green face,
  // the number, then the tick or the lock on the badge's edge.
  engine::Object& selected = Child(world, o, "Selected", {0.5f, 0.5f}, {190, 190});
  selected.AddComponent<engine::Image>().sprite = "map_slot_glow";
  item._selectedObj = selected.SelfRef();
  engine::Object& done = Child(world, o, "Done", {0.5f, 0.5f}, {kSlotSize, kSlotSize});
  done.AddComponent<engine::Image>().sprite = "map_slot_done";
  item._doneObj = done.SelfRef();
  item._levelTitle = engine::RefOf(&TextChild(world, o, "Title", {0.5f, 0.5f}, {120, 56}, "1", 46.0f));
  Child(world, done, "Tick", {0.5f, 0.5f}, {64, 64}, {50.0f, 50.0f}).AddComponent<engine::Image>().sprite = "map_tick";
  engine::Object& lock = Child(world, o, "Lock", {0.5f, 0.5f}, {64, 64}, {50.0f, 50.0f});
  lock.AddComponent<engine::Image>().sprite = "map_lock";
  item._lockObj = lock.SelfRef();

  // The rewards on the slot's outer side.
  const float side = x < 0.0f ? -1.0f : 1.0f;
  engine::Object& reward = Child(world, o, "Reward", {0.5f, 0.5f}, {150, 116}, {side * 165.0f, 0.0f});
  item._rewardObj = reward.SelfRef();
  item._goldRewardObj = RewardRow(world, reward, "Gold", "coin", 0.0f, item._goldRewardTitle).SelfRef();
  item._gemRewardObj = RewardRow(world, reward, "Gem", "gem", 1.0f, item._gemRewardTitle).SelfRef();
  engine::Object& skin = Child(world, reward, "Skin", {0.5f, 0.5f}, {60, 60});
  item._skinRewardObj = skin.SelfRef();
  item._skinRewardIcon = engine::RefOf(&skin.AddComponent<engine::Image>());

  PathTo(world, o, nextX - x, spacing);

  auto& button = o.AddComponent<engine::Button>();
  button.OnClick.Add([target = engine::RefOf(&item)] {
    if (target) target->OnLevelClicked();
  });
}

// Scenery in the two lanes beside the path: hills with trees on them, lone trees and clouds,
// laid out down the block from a fixed pattern (mirrored on every other block). Nothing in a
// lane reaches the path, the slots or their rewards.
struct Scenery {
  const char* kind;
  bool left;
  float y;  ///< share of the block's height, from its top
};
constexpr Scenery kScenery[] = {
    {"cloud", false, 0.06f}, {"hill", true, 0.14f},  {"tree", false, 0.27f},  {"cloud", true, 0.36f},
    {"hill", false, 0.46f},  {"tree", true, 0.56f},  {"cloud", false, 0.64f}, {"hill", true, 0.76f},
    {"tree", false, 0.86f},  {"cloud", true, 0.94f},
};
constexpr float kLaneMiddle = 520.0f;  // from the block's middle: the lanes hold x beyond 400

void BuildScenery(engine::World& world, engine::Object& block, float height, bool mirrored) {
  int n = 0;
  for (const Scenery& s : kScenery) {
    const bool left = s.left != mirrored;
    const float x = left ? -kLaneMiddle : kLaneMiddle;
    const std::string name = std::string("Scenery") + std::to_string(n++);
    const std::string kind = s.kind;
    if (kind == "hill") {
      engine::Object& hill = Child(world, block, name, {0.5f, 0.0f}, {220, 120}, {x, height * s.y});
      hill.AddComponent<engine::Image>().sprite = "map_hill";
      // Two trees on the hill's back: children of the hill, drawn over it.
      for (int t = 0; t < 2; ++t)
        Child(world, hill, name + "Tree" + std::to_string(t), {0.5f, 0.0f}, {56, 80},
              {(t == 0 ? -40.0f : 44.0f), (t == 0 ? 6.0f : 16.0f)})
            .AddComponent<engine::Image>()
            .sprite = "map_tree";
    } else if (kind == "tree") {
      Child(world, block, name, {0.5f, 0.0f}, {80, 116}, {x + (left ? 30.0f : -30.0f), height * s.y})
          .AddComponent<engine::Image>()
          .sprite = "map_tree";
    } else {
      Child(world, block, name, {0.5f, 0.0f}, {190, 90}, {x, height * s.y}).AddComponent<engine::Image>().sprite =
          "map_cloud";
    }
  }
}

}  // namespace

engine::Template LevelSegmentTemplate(int slots, float height, int variant) {
  return [slots, height, variant](engine::World& world) -> engine::Object& {
    engine::Object& block = world.CreateObject("LevelSegment");
    block.AddComponent<engine::UiRect>().Place({0.5f, 0.0f}, {600.0f, height});
    auto& segment = block.AddComponent<LevelSegment>();
    BuildScenery(world, block, height, variant % 2 != 0);
    const float spacing = slots > 0 ? height / static_cast<float>(slots) : 0.0f;
    for (int i = 0; i < slots; ++i) {
      // Slot 0 at the bottom: the path climbs the block, and on into the next block's slot 0.
      const float y = height - spacing * (static_cast<float>(i) + 0.5f);
      BuildSlot(world, block, i, y, spacing, SlotX(i + 1 < slots ? i + 1 : 0));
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
