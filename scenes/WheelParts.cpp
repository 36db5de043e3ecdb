/*
 * Builds the wheel button and its badge at once, and the popup only when the opener runs its
 * template. WheelPopup first lays out the disc, lights, pointer and side column, then adds the
 * FortuneWheel component to the root and hands it references to those pieces along with tuning
 * values from the content. Clicks run the other way, from the buttons through checked references
 * into that component. The segments hang under the disc and turn with it, while the rim, hub,
 * lights and pointer hang beside it and stay put.
 */
#include "scenes/WheelParts.h"

#include <cmath>

#include "engine/physics2d/Body2D.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/ui/Popup.h"
#include "engine/ui/PopupFrame.h"
#include "flow/level/GameController.h"
#include "meta/wheel/FortuneWheel.h"
#include "meta/wheel/FortuneWheelAnimator.h"
#include "meta/wheel/FortuneWheelIndicator.h"
#include "meta/wheel/FortuneWheelItem.h"
#include "meta/wheel/SpinBadge.h"
#include "scenes/UiFactory.h"
#include "services/audio/GameSoundNames.h"

namespace scenes {

namespace {

constexpr float kRadius = 230.0f;
// On the 1000-wide panel this centres the wheel at 360. The rim reaches 262 from there, to 622,
// and the side column, 320 wide around 800, begins at 640.
constexpr glm::vec2 kWheelAnchor{0.36f, 0.52f};  // of the panel
const glm::vec4 kLightOn{1.0f, 0.95f, 0.55f, 1.0f};
const glm::vec4 kLightOff{0.32f, 0.26f, 0.45f, 1.0f};

// Clockwise from the top, in the interface's y-up plane.
glm::vec2 Clockwise(float degrees, float radius) {
  // Sine gives x and cosine gives y, the reverse of the usual polar form, so that 0 degrees points
  // up: at radius 230, 0 gives (0, 230) and 90 gives (230, 0).
  const float a = glm::radians(degrees);
  return {radius * std::sin(a), radius * std::cos(a)};
}

engine::Object& Dot(engine::World& w, engine::Object& parent, const std::string& name, glm::vec2 at, float size,
                    glm::vec4 color) {
  engine::Object& o = w.CreateObject(name, &parent.GetTransform());
  o.AddComponent<engine::UiRect>().Place({0.5f, 0.5f}, {size, size});
  o.GetTransform().SetLocalPosition({at.x, at.y, 0.0f});
  auto& image = o.AddComponent<engine::Image>();
  image.sprite = "circle";
  image.color = color;
  return o;
}

// The wheel's segments: pie slices with their amount and currency mark, each with a trigger
// along its rim that the pointer detects.
void BuildSegments(engine::World& w, engine::Object& disc, const FortuneWheelData& data) {
  const int n = static_cast<int>(data.Segments.size());
  const float span = 360.0f / static_cast<float>(n);
  for (int i = 0; i < n; ++i) {
    const FortuneWheelSegment& s = data.Segments[static_cast<std::size_t>(i)];
    engine::Object& seg = w.CreateObject("WheelSegment" + std::to_string(i), &disc.GetTransform());
    seg.AddComponent<engine::UiRect>().Place({0.5f, 0.5f}, {2.0f * kRadius, 2.0f * kRadius});
    auto& image = seg.AddComponent<engine::Image>();
    image.color = s.Color;
    image.fillMethod = engine::FillMethod::Radial;
    image.fillAmount = 1.0f / static_cast<float>(n);
    // A negative angle turns clockwise, matching Clockwise. With 8 segments the span is 45
    // degrees, so segment 2 is turned by -90 and begins at the right of the wheel.
    seg.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, -span * static_cast<float>(i)});
    // The rim band of the slice, in the slice's own (turned) frame.
    std::vector<glm::vec2> band;
    // Outwards along the first edge, then inwards along the other, so the four corners trace the
    // outline without crossing. For a 45 degree span they are about (0, 179), (0, 230), (163, 163)
    // and (127, 127). The outer side is a straight chord, about 212 from the centre at its
    // nearest, still beyond the pointer trigger's centre at 207.
    for (float r : {kRadius * 0.78f, kRadius}) band.push_back(Clockwise(0.0f, r));
    for (float r : {kRadius, kRadius * 0.78f}) band.push_back(Clockwise(span, r));
    seg.AddComponent<engine::Collider2D>().SetPolygon(band);

    // Amount and mark sit on the slice's middle line, upright on the wheel's radius.
    engine::Object& content = w.CreateObject("WheelSegmentContent" + std::to_string(i), &seg.GetTransform());
    content.AddComponent<engine::UiRect>().Place({0.5f, 0.5f}, {10, 10});
    // Half a span turns the content onto the slice's middle line, so its children need only a
    // height: the amount at 165.6 and the marks at 119.6 from the centre.
    content.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, -span * 0.5f});
    auto& amount = MakeLabel(w, content, "WheelSegmentAmount" + std::to_string(i), "", {0.5f, 0.5f}, {110, 40}, 28.0f);
    amount.GetTransform().SetLocalPosition({0.0f, kRadius * 0.72f, 0.0f});
    engine::Object& coin = Dot(w, content, "CoinMark", {0.0f, kRadius * 0.52f}, 34.0f, {1, 1, 1, 1});
    coin.GetComponent<engine::Image>()->sprite = "coin";
    engine::Object& gem = Dot(w, content, "GemMark", {0.0f, kRadius * 0.52f}, 34.0f, {1, 1, 1, 1});
    gem.GetComponent<engine::Image>()->sprite = "gem";

    auto& item = seg.AddComponent<FortuneWheelItem>();
    item.Amount = s.Amount;
    item.IsRegularCurrency = s.IsRegularCurrency;
    item._amountTitle = engine::RefOf(&amount);
    item._regularCurrencyIcon = coin.SelfRef();
    item._premiumCurrencyIcon = gem.SelfRef();
  }
}

void BuildLights(engine::World& w, engine::Object& wheelArea, const FortuneWheelLights& l, FortuneWheelAnimator& a) {
  // Each light is two dots at one point: a dim socket that stays, and a bright one that starts
  // inactive. Only the bright ones go to the animator, clockwise from the top, so switching one
  // off leaves its socket in view. Twelve lights stand 30 degrees apart; a count of 0 adds nothing
  // and never reaches the division.
  auto ring = [&](const char* name, int count, float radius, float size,
                  std::vector<engine::Ref<engine::Object>>& out) {
    for (int k = 0; k < count; ++k) {
      const glm::vec2 at = Clockwise(360.0f * static_cast<float>(k) / static_cast<float>(count), radius);
      Dot(w, wheelArea, std::string(name) + "Socket" + std::to_string(k), at, size, kLightOff);
      engine::Object& light = Dot(w, wheelArea, std::string(name) + std::to_string(k), at, size, kLightOn);
      light.SetActive(false);
      out.push_back(light.SelfRef());
    }
  };
  // Outer dots span radii 240 to 260, between the disc's edge at 230 and the rim's at 262. Inner
  // ones span 62 to 76, inside the hub's 86.25.
  ring("OuterLight", l.OuterLights, kRadius + 20.0f, 20.0f, a._outerLights);
  ring("InnerLight", l.InnerLights, kRadius * 0.3f, 14.0f, a._innerLights);
  a._lightsOnDuration = l.LightsOnDuration;
  a._lightsOffDuration = l.LightsOffDuration;
  a._spinCount = l.SpinCount;
  a._spinSpeed = l.SpinSpeed;
  a._delayAfterSpin = l.DelayAfterSpin;
  a._flashCount = l.FlashCount;
  a._flashSpeed = l.FlashSpeed;
  a._cycleCount = l.CycleCount;
  a._cycleSpinSpeed = l.CycleSpinSpeed;
  a._cycleDelayAfterSpin = l.CycleDelayAfterSpin;
  a._cycleFlashCount = l.CycleFlashCount;
  a._cycleFlashSpeed = l.CycleFlashSpeed;
}

engine::Object& WheelPopup(engine::World& w, const GameContent& content) {
  const FortuneWheelData& data = content.wheel;
  engine::Object& root = w.CreateObject("FortuneWheelPopup");
  root.AddComponent<engine::UiRect>().Stretch();
  root.AddComponent<engine::Canvas>().sortOrder = 50;
  auto& popup = root.AddComponent<engine::Popup>();
  engine::Object& panel = *engine::MakePopupFrame(w, root, "FortuneWheel", {1000, 660}).panel;
  // High enough to clear the rim below it.
  MakeLabel(w, panel, "FortuneWheelTitle", "Lucky wheel", {0.5f, 0.045f}, {500, 60}, 44.0f);

  engine::Object& area = w.CreateObject("WheelArea", &panel.GetTransform());
  area.AddComponent<engine::UiRect>().Place(kWheelAnchor, {10, 10});
  Dot(w, area, "WheelRim", {0, 0}, 2.0f * kRadius + 64.0f, {0.45f, 0.3f, 0.7f, 1.0f});
  engine::Object& disc = w.CreateObject("WheelDisc", &area.GetTransform());
  disc.AddComponent<engine::UiRect>().Place({0.5f, 0.5f}, {2.0f * kRadius, 2.0f * kRadius});
  disc.AddComponent<engine::Body2D>();
  BuildSegments(w, disc, data);
  Dot(w, area, "WheelHub", {0, 0}, kRadius * 0.75f, {0.25f, 0.18f, 0.42f, 1.0f});
  auto& animator = area.AddComponent<FortuneWheelAnimator>();
  BuildLights(w, area, data.Lights, animator);

  // The pointer hangs over the rim at the top and tilts as segments pass; its trigger stays put.
  engine::Object& pointer = w.CreateObject("WheelPointer", &area.GetTransform());
  auto& pointerRect = pointer.AddComponent<engine::UiRect>().Place({0.5f, 0.5f}, {26, 64});
  // With the pivot in the middle of a short edge the pointer swings about its end; a centred pivot
  // would spin it in place.
  pointerRect.pivot = {0.5f, 0.0f};
  pointer.GetTransform().SetLocalPosition({0.0f, kRadius + 40.0f, 0.0f});
  pointer.AddComponent<engine::Image>().color = {1.0f, 0.3f, 0.35f, 1.0f};
  engine::Object& trigger = w.CreateObject("WheelPointerTrigger", &area.GetTransform());
  trigger.GetTransform().SetLocalPosition({0.0f, kRadius * 0.9f, 0.0f});
  trigger.AddComponent<engine::Collider2D>().SetBox({6.0f, 6.0f});
  auto& indicator = trigger.AddComponent<FortuneWheelIndicator>();

  // The side column: the segment under the pointer, the spins, the buttons.
  engine::Object& side = w.CreateObject("WheelSide", &panel.GetTransform());
  side.AddComponent<engine::UiRect>().Place({0.8f, 0.5f}, {320, 600}).pivot = {0.5f, 0.5f};
  auto& winTitle = MakeLabel(w, side, "CurrentWinTitle", "", {0.5f, 0.12f}, {200, 60}, 46.0f);
  // In line with the title: 0.12 of the 600-high column is 72 below its top, which is 228 above
  // its centre. The title is 200 wide, so 100 to the side puts the mark's centre on its right
  // edge.
  engine::Object& winCoin = Dot(w, side, "CurrentWinCoin", {100.0f, 228.0f}, 44.0f, {1, 1, 1, 1});
  winCoin.GetComponent<engine::Image>()->sprite = "coin";
  winCoin.SetActive(false);
  engine::Object& winGem = Dot(w, side, "CurrentWinGem", {100.0f, 228.0f}, 44.0f, {1, 1, 1, 1});
  winGem.GetComponent<engine::Image>()->sprite = "gem";
  winGem.SetActive(false);
  // The caption and count form one group and the ad text another, so each can be shown or hidden
  // as a whole. They share the same part of the column, so having both active would overlap them.
  engine::Object& spins = w.CreateObject("SpinsCountTitle", &side.GetTransform());
  spins.AddComponent<engine::UiRect>().Stretch();
  MakeLabel(w, spins, "SpinsCountCaption", "Spins", {0.5f, 0.27f}, {240, 40}, 28.0f);
  auto& spinCount = MakeLabel(w, spins, "SpinCountText", "0", {0.5f, 0.35f}, {200, 60}, 48.0f);
  engine::Object& addSpins = w.CreateObject("AddSpinsTitle", &side.GetTransform());
  addSpins.AddComponent<engine::UiRect>().Stretch();
  // The 3 here and the amounts on the ad and gem buttons are plain text: changing them alters the
  // wording, not what a click grants.
  MakeLabel(w, addSpins, "AddSpinsText", "Watch an ad\nfor 3 spins", {0.5f, 0.31f}, {300, 90}, 30.0f);
  addSpins.SetActive(false);
  auto& spin =
      MakeButton(w, side, "SpinButton", "SPIN", {0.5f, 0.5f}, {260, 90}, glm::vec2(0.0f), {0.3f, 0.8f, 0.4f, 1.0f});
  auto& ad = MakeButton(w, side, "WheelAdButton", "Ad: +3 spins", {0.5f, 0.66f}, {260, 70}, glm::vec2(0.0f),
                        {0.95f, 0.6f, 0.2f, 1.0f});
  auto& premium = MakeButton(w, side, "WheelPremiumButton", "1 gem: +1 spin", {0.5f, 0.79f}, {260, 70});
  auto& close = MakeButton(w, panel, "WheelCloseButton", "X", {0.96f, 0.05f}, {60, 60}, glm::vec2(0.0f),
                           {0.9f, 0.35f, 0.4f, 1.0f});

  // Added once the pieces exist, since it takes references to them. Its fields are filled after
  // AddComponent returns, so nothing that runs while it is being added can rely on them.
  auto& wheel = root.AddComponent<FortuneWheel>();
  wheel.SpinsCountTitle = spins.SelfRef();
  wheel.AddSpinsTitle = addSpins.SelfRef();
  wheel._popup = engine::RefOf(&popup);
  wheel._gameData = content.gameData;
  wheel._targetRect = disc.SelfRef();
  wheel._indicatorRect = pointer.SelfRef();
  wheel._indicator = engine::RefOf(&indicator);
  wheel._animator = engine::RefOf(&animator);
  wheel._spinDecelerationCurve = data.SpinDecelerationCurve;
  wheel._indicatorSound = content.sounds.Find(sound_names::kButtonClick);
  wheel._activationSound = content.sounds.Find(sound_names::kTimerUpdate);
  wheel._currentWinRegularIcon = winCoin.SelfRef();
  wheel._currentWinPremiumIcon = winGem.SelfRef();
  wheel._currentWinTitle = engine::RefOf(&winTitle);
  wheel._spinCountTitle = engine::RefOf(&spinCount);
  // Must match the number of slices BuildSegments made; both come from the same list.
  wheel._numberOfSegments = static_cast<int>(data.Segments.size());
  wheel._indicatorAnimationAngle = data.IndicatorAnimationAngle;
  wheel._indicatorAnimationDuration = data.IndicatorAnimationDuration;
  wheel._minSpinDuration = data.MinSpinDuration;
  wheel._maxSpinDuration = data.MaxSpinDuration;
  wheel._spinAcceleration = data.SpinAcceleration;
  wheel._maxSpinSpeed = data.MaxSpinSpeed;
  // The click handlers outlive this function, so they hold this reference by value and test it on
  // every click; once the wheel is gone a click does nothing.
  const engine::Ref<FortuneWheel> ref = engine::RefOf(&wheel);
  spin.OnClick.Add([ref] {
    if (ref) ref->Activate();
  });
  ad.OnClick.Add([ref] {
    if (ref) ref->OnFortuneWheelAdButtonClicked();
  });
  premium.OnClick.Add([ref] {
    if (ref) ref->OnFortuneWheelPremCurrencyBuyClicked();
  });
  close.OnClick.Add([ref] {
    if (ref) ref->OnCloseClicked();
  });
  return root;
}

}  // namespace

engine::Object& BuildFortuneWheel(engine::World& world, const GameContent& content, engine::Object& parent,
                                  GameController& controller) {
  auto& opener = world.CreateObject("FortuneWheelOpener", &parent.GetTransform()).AddComponent<engine::PopupOpener>();
  const GameContent* c = &content;  // the content lives as long as the registered scenes
  // The explicit return type matters: without it the lambda would return an Object by value
  // instead of the one WheelPopup created. The content is read when the template runs, not when
  // the button is built.
  opener.popupTemplate = [c](engine::World& w) -> engine::Object& { return WheelPopup(w, *c); };
  auto& button = MakeButton(world, parent, "WheelButton", "Wheel", {0.12f, 0.6f}, {180, 80}, glm::vec2(0.0f),
                            {0.55f, 0.4f, 0.9f, 1.0f});
  // A child of the button, so it follows it. From the centre of the 180 by 80 button, (80, 34)
  // lies just inside the top right corner, and the 40-wide dot hangs over both edges.
  engine::Object& badge =
      Dot(world, button.GetObject(), "WheelBadge", {80.0f, 34.0f}, 40.0f, {0.95f, 0.3f, 0.35f, 1.0f});
  auto& badgeText = MakeLabel(world, badge, "WheelBadgeText", "0", {0.5f, 0.5f}, {40, 40}, 24.0f);
  auto& spinBadge = badge.AddComponent<SpinBadge>();
  spinBadge._gameData = content.gameData;
  spinBadge._count = engine::RefOf(&badgeText);
  const engine::Ref<engine::PopupOpener> o = engine::RefOf(&opener);
  const engine::Ref<GameController> gc = engine::RefOf(&controller);
  // The checks run left to right: the controller is told only after OpenSingle succeeded, and the
  // popup still opens when the controller is gone.
  button.OnClick.Add([o, gc] {
    // One wheel at a time: a second press while it is open does nothing.
    if (o && o->OpenSingle() && gc) gc->OnShowFortuneWheelPanelClicked();
  });
  return button.GetObject();
}

}  // namespace scenes
