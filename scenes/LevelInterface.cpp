/*
 * Puts a level's interface into the world and hands back raw pointers to the pieces other code
 * drives. BuildLevelInterface comes first: it lays out the title plate, the HUD and the warmup
 * panel, and the level scene passes the pointers on to the controller and the player.
 * BuildUpgradeRows then needs the warmup content from that result as the parent of its cards.
 * Clicks are not wired here; the scene binds the start button and the cards once the controller
 * and player exist.
 */
#include "scenes/LevelInterface.h"

#include "hole/feedback/FloatingText.h"
#include "meta/upgrades/UpgradeAssets.h"
#include "meta/upgrades/UpgradeButton.h"
#include "meta/upgrades/UpgradeSystem.h"
#include "scenes/UiFactory.h"
#include "services/ads/AdsManagerRewardedOffer.h"

namespace scenes {

using namespace Taloro::StateManagement;

namespace {

// The component sits on an outer object that stays active, and only the content child is switched
// off. The panel keeps a reference to that child, so it can be shown and hidden without
// deactivating the component itself.
template <class PanelT>
PanelT& MakeStatePanel(engine::World& world, engine::Object& canvas, const std::string& name, glm::vec4 color) {
  engine::Object& panelObject = world.CreateObject(name, &canvas.GetTransform());
  panelObject.AddComponent<engine::UiRect>().Stretch();
  auto& panel = panelObject.AddComponent<PanelT>();
  engine::Object& content = MakePanel(world, panelObject, name + "Content", color);
  content.SetActive(false);
  panel._content = content.SelfRef();
  return panel;
}

// Returns the fill image, not the background that carries the position and size. The fill is a
// direct child of the background, which callers may rely on to reach the bar itself. It starts
// empty, at a fill amount of 0.
engine::Image& MakeBar(engine::World& world, engine::Object& parent, const std::string& name, glm::vec2 anchor,
                       glm::vec2 size, glm::vec4 back, glm::vec4 fill) {
  engine::Object& bg = MakePanel(world, parent, name, back, false);
  bg.GetComponent<engine::UiRect>()->Place(anchor, size);
  engine::Object& fillObject = MakePanel(world, bg, name + "Fill", fill);
  auto& image = *fillObject.GetComponent<engine::Image>();
  image.fillMethod = engine::FillMethod::Horizontal;
  image.fillAmount = 0.0f;
  return image;
}

}  // namespace

LevelInterface BuildLevelInterface(engine::World& world, int levelNumber) {
  LevelInterface ui;
  engine::Object& canvas = MakeCanvas(world, "LevelCanvas", 10);
  ui.canvas = &canvas;
  // The level number on a plate at the top, "Level" beside it.
  engine::Object& plate = MakePanel(world, canvas, "LevelPlate", {0.12f, 0.08f, 0.28f, 0.85f}, false);
  plate.GetComponent<engine::UiRect>()->Place({0.5f, 0.05f}, {230, 60});
  // The caption ends and the number starts just right of the plate's middle: "Level 12".
  auto& caption = MakeLabel(world, plate, "LevelCaption", "Level", {0.5f, 0.5f}, {110, 50}, 28.0f, {-45.0f, 0.0f});
  // The caption's box is 110 wide and centred at -45, so its text ends at +10; the number's box,
  // 100 wide and centred at 70, starts at +20. The gap stays 10 pixels however many digits the
  // level has.
  caption.alignment = engine::TextAlign::Right;
  caption.color = {0.85f, 0.82f, 1.0f, 1.0f};
  ui.levelTitle = &MakeLabel(world, plate, "LevelTitle", std::to_string(levelNumber), {0.5f, 0.5f}, {100, 56}, 40.0f,
                             {70.0f, 0.0f});
  ui.levelTitle->alignment = engine::TextAlign::Left;

  // One parent for the countdown, bars and joystick lets the level's states switch them together.
  // The level plate hangs on the canvas instead and is not switched with them.
  engine::Object& hud = world.CreateObject("GameplayHud", &canvas.GetTransform());
  hud.AddComponent<engine::UiRect>().Stretch();
  ui.gameplayHud = &hud;

  engine::Object& timer = MakePanel(world, hud, "Timer", {1.0f, 1.0f, 1.0f, 1.0f}, false);
  timer.GetComponent<engine::UiRect>()->Place({0.5f, 0.145f}, {170, 64});
  ui.timerObject = &timer;
  ui.timerBackground = timer.GetComponent<engine::Image>();
  ui.timeText = &MakeLabel(world, timer, "TimeText", "0.0", {0.5f, 0.5f}, {170, 64}, 40.0f);
  ui.timeText->color = {0.2f, 0.15f, 0.35f, 1.0f};
  // Anchored at 1.4 of the timer's height, so added-time texts appear below it: 0.4 of 64 is about
  // 26 pixels past its lower edge.
  engine::Object& anchor = world.CreateObject("AdditionalTimeAnchor", &timer.GetTransform());
  anchor.AddComponent<engine::UiRect>().Place({0.5f, 1.4f}, {10, 10});
  ui.additionalTimeAnchor = &anchor;

  engine::Object& progressObject = world.CreateObject("ProgressSlider", &hud.GetTransform());
  progressObject.AddComponent<engine::UiRect>().Place({0.5f, 0.235f}, {420, 26});
  ui.progressSlider = &progressObject.AddComponent<engine::Slider>();
  ui.progressSlider->fillColor = {1.0f, 0.55f, 0.3f, 1.0f};
  ui.progressTitle = &MakeLabel(world, hud, "ProgressTitle", "0%", {0.5f, 0.285f}, {300, 40}, 26.0f);
  // Points at the fill, so the caption below climbs one parent to attach to the bar's background.
  ui.expFill =
      &MakeBar(world, hud, "ExpBar", {0.5f, 0.95f}, {360, 18}, {0.1f, 0.1f, 0.2f, 0.5f}, {0.4f, 0.9f, 0.5f, 1.0f});
  // The growth bar says what it fills towards.
  auto& growth = MakeLabel(world, ui.expFill->GetObject().GetTransform().Parent()->GetObject(), "ExpTitle", "Next size",
                           {0.0f, 0.5f}, {150, 36}, 24.0f, {-162.0f, 0.0f});
  growth.alignment = engine::TextAlign::Right;

  engine::Object& joystickCanvas = world.CreateObject("JoystickCanvas", &hud.GetTransform());
  joystickCanvas.AddComponent<engine::UiRect>().Stretch();
  ui.joystick = &joystickCanvas.AddComponent<engine::FloatingJoystick>();
  // Switched off on its own object, separately from the HUD; the scene gives this object to the
  // player along with the joystick.
  joystickCanvas.SetActive(false);
  ui.joystickCanvas = &joystickCanvas;

  // The fully transparent colour leaves the level visible behind the warmup controls.
  auto& warmup = MakeStatePanel<WarmupStatePanel>(world, canvas, "WarmupPanel", {0, 0, 0, 0});
  ui.warmupPanel = &warmup;
  ui.warmupContent = warmup._content.Get();
  MakeLabel(world, *ui.warmupContent, "WarmupHint", "Swallow the food before the time runs out!", {0.5f, 0.28f},
            {900, 60}, 34.0f);
  ui.startButton = &MakeButton(world, *ui.warmupContent, "StartButton", "PLAY", {0.5f, 0.62f}, {320, 90},
                               glm::vec2(0.0f), {0.3f, 0.8f, 0.4f, 1.0f});

  return ui;
}

// The controller stores this function as a factory: each call creates a new object, with no parent
// and no text set.
engine::Object& TimeTextTemplate(engine::World& world) {
  engine::Object& o = world.CreateObject("TimeText");
  o.AddComponent<engine::UiRect>().Place({0.5f, 0.5f}, {200, 50});
  auto& label = o.AddComponent<engine::Label>();
  label.fontSize = 34.0f;
  label.color = {0.4f, 1.0f, 0.5f, 1.0f};
  o.AddComponent<FloatingText>();
  return o;
}

// Expects `ui.warmupContent` to be set. `out` is written only on success; a failed load returns
// before any object is created.
engine::Status BuildUpgradeRows(engine::World& world, const GameContent& content, const LevelInterface& ui,
                                Taloro::UpgradeSystem::UpgradeSystem*& out) {
  using namespace Taloro::UpgradeSystem;
  std::vector<std::shared_ptr<const Upgrade>> assets;
  if (auto st = LoadUpgradeAssets(content.assetsDir + "/upgrades", assets); !st) return st;
  auto& system = world.CreateObject("UpgradeSystem").AddComponent<UpgradeSystem>();
  // Copied rather than moved, because the loop below still reads `assets`.
  system._availableUpgrades = assets;
  system._adOffer = std::make_unique<AdsManagerRewardedOffer>(world.GetLog());
  engine::Object& panel = MakePanel(world, *ui.warmupContent, "UpgradePanel", {0, 0, 0, 0});
  // One card per upgrade: its name, what a step gives, its level, and the price with the
  // coin (or the ad that buys it when the coins are short).
  for (std::size_t i = 0; i < assets.size(); ++i) {
    // Centred for three cards: x is -260, 0 and 260, and cards 240 wide leave gaps of 20. The cast
    // comes before the subtraction, since an unsigned 0 - 1 would wrap.
    const float x = (static_cast<float>(i) - 1.0f) * 260.0f;
    engine::Button& button = MakeButton(world, panel, "UpgradeRow" + std::to_string(i), "", {0.5f, 0.9f}, {240, 170},
                                        {x, 0.0f}, {0.25f, 0.3f, 0.6f, 0.95f});
    engine::Object& rowObject = button.GetObject();
    auto& row = rowObject.AddComponent<UpgradeButton>();
    row._button = engine::RefOf(&button);
    row._nameTitle = engine::RefOf(&MakeLabel(world, rowObject, "Name", "", {0.5f, 0.13f}, {220, 36}, 28.0f));
    // The description is fixed text, so the row keeps no reference to it, unlike the name, level
    // and price, which start empty.
    auto& gives = MakeLabel(world, rowObject, "Gives", assets[i]->UpgradeDescription, {0.5f, 0.33f}, {224, 30}, 19.0f);
    gives.color = {0.85f, 0.88f, 1.0f, 1.0f};
    auto& lv = MakeLabel(world, rowObject, "LevelCaption", "Lv", {0.5f, 0.53f}, {50, 34}, 24.0f, {-28.0f, 0.0f});
    lv.alignment = engine::TextAlign::Right;
    lv.color = {0.85f, 0.82f, 1.0f, 1.0f};
    auto& level = MakeLabel(world, rowObject, "Level", "", {0.5f, 0.53f}, {70, 34}, 26.0f, {36.0f, 0.0f});
    level.alignment = engine::TextAlign::Left;
    row._levelTitle = engine::RefOf(&level);
    row._priceTitle =
        engine::RefOf(MakeAmount(world, rowObject, "Price", Currency::Coin, "", {0.5f, 0.8f}, {150, 44}, 30.0f).label);
    // Shares the price's anchor, so the two views occupy the same place on the card; this one
    // starts hidden.
    engine::Object& adView = MakePanel(world, rowObject, "RewardedAdView", {0.95f, 0.75f, 0.2f, 1.0f}, false);
    adView.GetComponent<engine::UiRect>()->Place({0.5f, 0.8f}, {200, 40});
    MakeLabel(world, adView, "AdText", "Watch ad", {0.5f, 0.5f}, {200, 40}, 24.0f);
    adView.SetActive(false);
    row._rewardedAdView = adView.SelfRef();
    // Rows are stored in asset order, and the scene walks this list to bind each card's click.
    system._upgradeButtons.push_back(engine::RefOf(&row));
  }
  out = &system;
  return engine::Status::Ok();
}

}  // namespace scenes
