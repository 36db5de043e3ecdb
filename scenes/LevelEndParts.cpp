/*
 * Builds what a level needs once play stops: the timeout, finish and boost popups, the pet's room
 * with its camera and interface, the reward gauge, the win and fail panels and the rate popup.
 * BuildLevelEnd runs the builders in turn. They make the objects, leave the popups, camera and
 * finishing light switched off, and store references in the GameController, the FinishingState and
 * the panels' own components, which work with them during play. Buttons report back through
 * references that are checked at each click. No game decision is taken here.
 */
#include "scenes/LevelEndParts.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/ui/PopupFrame.h"
#include "finishing/gauge/CircularGaugeController.h"
#include "finishing/scene/FinishingState.h"
#include "flow/level/GameController.h"
#include "hole/food/FinishSceneInsurance.h"
#include "scenes/LevelResultText.h"
#include "scenes/SharedSceneParts.h"
#include "scenes/SkinParts.h"
#include "scenes/UiFactory.h"
#include "services/audio/GameSoundNames.h"
#include "services/review/RatePopupPanel.h"

namespace scenes {

namespace {

// The finishing area lies far from the level so nothing of the play reaches it.
constexpr glm::vec3 kFinishingArea{400.0f, 0.0f, 0.0f};

// A modal popup: `name` is the root the controller switches, stretched over the canvas and
// off at first; on it an opaque panel (`frame` + "Panel") over a dimmer that takes every
// press behind it. Returns the panel, where the content goes.
engine::Object& Popup(engine::World& world, engine::Object& canvas, const std::string& name, const std::string& frame,
                      glm::vec2 size, engine::Object*& root) {
  engine::Object& o = world.CreateObject(name, &canvas.GetTransform());
  o.AddComponent<engine::UiRect>().Stretch();
  // The root goes off before any content exists, so everything the callers add to the panel is
  // built under an inactive parent. Searches for components in there must include inactive
  // children, as BuildRatePopup does.
  o.SetActive(false);
  // Callers get two objects: the root here, and the panel as the return value. The root is the one
  // to hand to a controller, because switching only the panel would leave the dimmer up and still
  // taking presses.
  root = &o;
  return *engine::MakePopupFrame(world, o, frame, size).panel;
}

// Green marks the answer that carries the player on, such as reviving, continuing or trying again.
// The muted colour marks the lesser choice beside it.
constexpr glm::vec4 kGreen{0.3f, 0.8f, 0.4f, 1.0f};
constexpr glm::vec4 kMuted{0.5f, 0.45f, 0.6f, 1.0f};

// Makes the revive, gameplay-finished and boost popups on the level's canvas and gives their roots
// to the controller, which later shows and hides them. The label for the added seconds is created
// empty, since its text depends on the controller.
void BuildTimeoutPanels(engine::World& world, const LevelInterface& ui, GameController& gc) {
  engine::Object& canvas = *ui.canvas;
  engine::Object* revive = nullptr;
  engine::Object& revivePanel = Popup(world, canvas, "RevivePanel", "Revive", {720, 480}, revive);
  MakeLabel(world, revivePanel, "ReviveTitle", "Time is up!", {0.5f, 0.15f}, {680, 80}, 58.0f);
  auto& seconds = MakeLabel(world, revivePanel, "SecondsToAdd", "", {0.5f, 0.35f}, {500, 70}, 50.0f);
  seconds.color = {0.5f, 1.0f, 0.55f, 1.0f};
  auto& reviveButton = MakeButton(world, revivePanel, "ReviveButton", "Watch ad for more time", {0.5f, 0.6f}, {520, 96},
                                  glm::vec2(0.0f), kGreen);
  // The button's own face is fully transparent and has no caption. The visible words are a
  // separate label inside it, so the controller can be given the text alone through _skipText
  // while the button keeps handling the press.
  auto& skipButton =
      MakeButton(world, revivePanel, "ReviveSkipButton", "", {0.5f, 0.86f}, {300, 60}, glm::vec2(0.0f), {0, 0, 0, 0});
  auto& skip = MakeLabel(world, skipButton.GetObject(), "SkipText", "No thanks", {0.5f, 0.5f}, {300, 60}, 32.0f);
  gc._revivePanel = revive->SelfRef();
  gc._secondsToAddText = engine::RefOf(&seconds);
  gc._skipText = engine::RefOf(&skip);

  engine::Object* finished = nullptr;
  engine::Object& finishedPanel =
      Popup(world, canvas, "GameplayFinishedPanel", "GameplayFinished", {640, 380}, finished);
  MakeLabel(world, finishedPanel, "FinishedTitle", "Feed the pet!", {0.5f, 0.27f}, {600, 90}, 60.0f);
  auto& finishButton =
      MakeButton(world, finishedPanel, "FinishButton", "Go", {0.5f, 0.7f}, {320, 100}, glm::vec2(0.0f), kGreen);
  gc._gameplayFinishedPanel = finished->SelfRef();

  engine::Object* boost = nullptr;
  engine::Object& boostPanel = Popup(world, canvas, "BoostPopup", "Boost", {720, 440}, boost);
  MakeLabel(world, boostPanel, "BoostTitle", "Need a boost?", {0.5f, 0.16f}, {680, 90}, 56.0f);
  MakeLabel(world, boostPanel, "BoostText", "Start bigger, faster and with more time", {0.5f, 0.37f}, {680, 60}, 30.0f);
  auto& boostAccept = MakeButton(world, boostPanel, "BoostAcceptButton", "Watch ad", {0.5f, 0.62f}, {360, 96});
  auto& boostClose =
      MakeButton(world, boostPanel, "BoostCloseButton", "No thanks", {0.5f, 0.88f}, {300, 64}, glm::vec2(0.0f), kMuted);
  gc._boostPopup = boost->SelfRef();

  // The handlers below copy this reference instead of capturing gc itself. A button may outlive
  // the controller, and then the check fails and the click does nothing, where a plain C++
  // reference would dangle.
  const engine::Ref<GameController> controller = engine::RefOf(&gc);
  reviveButton.OnClick.Add([controller] {
    if (controller) controller->OnReviveShowAddClick();
  });
  skipButton.OnClick.Add([controller] {
    if (controller) controller->OnReviveSkipClicked();
  });
  finishButton.OnClick.Add([controller] {
    if (controller) controller->OnGameplayFinishedClicked();
  });
  boostAccept.OnClick.Add([controller] {
    if (controller) controller->OnShowBoostRewarded();
  });
  boostClose.OnClick.Add([controller] {
    if (controller) controller->OnCloseBoostPopup();
  });
}

// Builds the pet's room, the colliders that receive the food, the points it drops from, and the
// camera, light and interface of the finishing scene. FinishingState is added near the end, when
// the parts it refers to exist. The return value is the interface canvas, which hangs under the
// inactive camera.
engine::Object& BuildFinishingArea(engine::World& world, const GameContent& content, engine::Object& controllerObject,
                                   GameController& gc) {
  engine::Object& floor = world.CreateObject("FinishingFloor");
  // The floor is one unit thick and centred half a unit down, so its top lies at y = 0. The other
  // heights in the room are measured from there.
  floor.GetTransform().SetPosition(kFinishingArea + glm::vec3(0.0f, -0.5f, 0.0f));
  floor.GetTransform().SetLocalScale({30.0f, 1.0f, 30.0f});
  floor.AddComponent<engine::BoxCollider>();
  floor.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Box, glm::vec4(0.98f, 0.8f, 0.55f, 1.0f));
  // The pet's room: walls behind and beside it, a rug under it (looks only).
  struct Wall {
    // The place is an offset from kFinishingArea, and the size is used as the scale of a box.
    glm::vec3 at, size;
  };
  // Each wall is 13 high around y = 6, so it runs from -0.5 to 12.5 and sinks into the floor
  // without leaving a gap. The side towards negative z stays open, because the finishing camera
  // stands there at z = -11.
  for (const Wall& wall :
       {Wall{{0.0f, 6.0f, 14.0f}, {30.0f, 13.0f, 0.5f}}, Wall{{-14.0f, 6.0f, 0.0f}, {0.5f, 13.0f, 30.0f}},
        Wall{{14.0f, 6.0f, 0.0f}, {0.5f, 13.0f, 30.0f}}}) {
    engine::Object& w = world.CreateObject("RoomWall");
    w.GetTransform().SetPosition(kFinishingArea + wall.at);
    w.GetTransform().SetLocalScale(wall.size);
    w.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Box, glm::vec4(0.72f, 0.84f, 0.95f, 1.0f))
        .SetCastShadow(false);
  }
  engine::Object& rug = world.CreateObject("Rug");
  // The rug is lifted slightly so that its top does not share a plane with the floor's, which
  // would make the two surfaces flicker.
  rug.GetTransform().SetPosition(kFinishingArea + glm::vec3(0.0f, 0.01f, 0.0f));
  rug.GetTransform().SetLocalScale({9.0f, 0.01f, 7.0f});
  rug.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Cylinder, glm::vec4(0.85f, 0.45f, 0.55f, 1.0f))
      .SetCastShadow(false);

  // The pets, one per pet skin: the selected one is active and eats what lands in the trigger.
  engine::Object& petContent = world.CreateObject("Pets");
  petContent.GetTransform().SetPosition(kFinishingArea);
  gc._availablPetSkins = BuildPetSkins(world, content.skins, petContent);
  // The camera's target hangs under the common parent, not under one pet, so it stays at the same
  // point 1.5 above the floor whichever skin is selected.
  engine::Object& pet = world.CreateObject("PetLookAt", &petContent.GetTransform());
  pet.GetTransform().SetLocalPosition({0.0f, 1.5f, 0.0f});

  engine::Object& finishingObject = world.CreateObject("FinishingState", &controllerObject.GetTransform());
  finishingObject.GetTransform().SetPosition(kFinishingArea + glm::vec3(0.0f, 2.2f, 0.0f));
  // The trigger reaches from y = 1.2 to 3.2 and 1.7 to each side of the centre. The drop points
  // stand above it at y = 7 and at most 0.8 off centre, so food falling straight down passes
  // through it. Keep the two in step when moving either.
  auto& petTrigger = finishingObject.AddComponent<engine::BoxCollider>();
  petTrigger.SetSize({3.4f, 2.0f, 3.4f});
  petTrigger.SetTrigger(true);

  engine::Object& insurance = world.CreateObject("FinishingInsurance");
  insurance.GetTransform().SetPosition(kFinishingArea + glm::vec3(0.0f, 0.05f, 0.0f));
  // A slab as wide as the floor, from y = 0 to 0.1, lies directly on it. Food that misses the
  // pet's trigger therefore meets this collider wherever it comes down in the room.
  auto& insuranceCollider = insurance.AddComponent<engine::BoxCollider>();
  insuranceCollider.SetSize({30.0f, 0.1f, 30.0f});
  auto& insuranceComponent = insurance.AddComponent<FinishSceneInsurance>();

  std::vector<engine::Ref<engine::Object>> drops;
  for (float x : {-0.8f, 0.0f, 0.8f}) {
    engine::Object& drop = world.CreateObject("DropPoint", &controllerObject.GetTransform());
    drop.GetTransform().SetPosition(kFinishingArea + glm::vec3(x, 7.0f, 0.0f));
    drops.push_back(drop.SelfRef());
  }

  // The finishing scene's camera, and with it the scene's interface (the speed gauge and the
  // tap prompt): both come on when the finishing scene starts. The state turns Finishing
  // already when the revive is skipped, while the gameplay-finished panel still shows.
  engine::Object& camera = world.CreateObject("FinishingCamera");
  camera.GetTransform().SetPosition(kFinishingArea + glm::vec3(0.0f, 9.0f, -11.0f));
  auto& vcam = camera.AddComponent<engine::VirtualCamera>();
  vcam.priority = 20;
  vcam.lookAt = pet.SelfRef();
  vcam.fieldOfView = 55.0f;
  camera.SetActive(false);
  gc._vCamFinishingScene = camera.SelfRef();

  // Below the level's canvas (10), so its panels and popups stay on top.
  engine::Object& finishingUi = MakeCanvas(world, "FinishingUi", 5);
  // As a child of the camera object, the canvas follows that object's active state. The controller
  // needs only the camera's reference to bring on both, and no separate handle to the interface is
  // stored in it.
  finishingUi.GetTransform().SetParent(&camera.GetTransform(), false);
  // A large clear button in the middle takes the taps, so the player does not have to hit the
  // title. The title and the speed gauge only show what to do and how fast it goes.
  auto& tapButton =
      MakeButton(world, finishingUi, "TapButton", "", {0.5f, 0.5f}, {1280, 720}, glm::vec2(0.0f), {0, 0, 0, 0});
  auto& tap = MakeLabel(world, finishingUi, "TapTitle", "TAP TO SPEED UP!", {0.5f, 0.85f}, {800, 70}, 44.0f);
  tap.GetObject().AddComponent<engine::Animator>();
  engine::Object& speedObject = world.CreateObject("SpeedSlider", &finishingUi.GetTransform());
  speedObject.AddComponent<engine::UiRect>().Place({0.5f, 0.23f}, {360, 26});
  auto& speedSlider = speedObject.AddComponent<engine::Slider>();
  auto& speedTitle = MakeLabel(world, finishingUi, "SpeedTitle", "1X", {0.5f, 0.17f}, {200, 50}, 36.0f);

  auto& fs = finishingObject.AddComponent<FinishingState>();
  fs._collectableDatas = content.catalog.All();
  fs._dynamicDropLocations = drops;
  fs._insurance = engine::RefOf(&insuranceComponent);
  fs._petContent = petContent.SelfRef();
  fs._speedSlider = engine::RefOf(&speedSlider);
  fs._speedTitle = engine::RefOf(&speedTitle);
  fs._tapTitle = engine::RefOf(&tap);
  fs._eatingSounds = content.sounds.Find(sound_names::kEating);
  // The template argument turns the GameController into a reference to its GameStateMachine base,
  // which is the type this field takes.
  fs._gameController = engine::RefOf<Taloro::StateManagement::GameStateMachine>(&gc);
  const engine::Ref<FinishingState> finishing = engine::RefOf(&fs);
  tapButton.OnClick.Add([finishing] {
    if (finishing) finishing->OnSpeedUpButtonClicked();
  });

  engine::Object& light = world.CreateObject("FinishingLight");
  light.GetTransform().SetLocalEulerAngles({50.0f, 20.0f, 0.0f});
  light.AddComponent<engine::Light>().color = {1.0f, 0.93f, 0.85f};
  // The light starts off and its reference goes to the controller, which also gets the gameplay
  // light in BuildLevelEnd. With both in hand it can change the lighting between play and the
  // finishing scene.
  light.SetActive(false);
  gc._finishingLight = light.SelfRef();
  return finishingUi;
}

// Places a rectangle by its centre at `anchor` of its parent, `position` off it.
engine::UiRect& CentreAt(engine::Object& o, glm::vec2 anchor, glm::vec2 size, glm::vec2 position = glm::vec2(0.0f)) {
  // The pivot is replaced after Place has set up the rectangle, so the rectangle is both
  // positioned and turned about its middle. The dial's wedges depend on this: with another pivot
  // they would swing away from the dial's centre when rotated.
  auto& rect = o.AddComponent<engine::UiRect>().Place(anchor, size, position);
  rect.pivot = {0.5f, 0.5f};
  return rect;
}

// The half-circle dial, as one piece under `parent` (its rectangle is the half circle, the
// dial's centre at its bottom middle): five zone wedges with their multipliers, and the
// needle turning about the centre. The needle points right at the gauge's lowest value (x3)
// and left at its highest (x1.5); each zone is a fifth of the half circle.
void BuildGaugeDial(engine::World& world, engine::Object& parent, CircularGaugeController& gauge) {
  constexpr glm::vec2 kCenter{0.5f, 1.0f};
  constexpr float kRadius = 165.0f;
  struct Zone {
    const char* label;
    glm::vec4 color;
  };
  const Zone zones[] = {{"x3", {0.95f, 0.35f, 0.3f, 1.0f}},
                        {"x2.5", {1.0f, 0.6f, 0.25f, 1.0f}},
                        {"x2", {1.0f, 0.82f, 0.3f, 1.0f}},
                        {"x1.8", {0.65f, 0.85f, 0.35f, 1.0f}},
                        {"x1.5", {0.4f, 0.75f, 0.45f, 1.0f}}};
  // Each wedge is a full circle's square, 330 on a side, of which only a tenth is filled. A tenth
  // of a turn is 36 degrees, and five of them make the 180 degrees of the dial. Changing the
  // number of zones means changing the fill, the step and the start angle together.
  for (int k = 0; k < 5; ++k) {
    engine::Object& wedge = world.CreateObject("GaugeZone" + std::to_string(k), &parent.GetTransform());
    CentreAt(wedge, kCenter, {2.0f * kRadius, 2.0f * kRadius});
    auto& image = wedge.AddComponent<engine::Image>();
    image.color = zones[k].color;
    image.fillMethod = engine::FillMethod::Radial;
    image.fillAmount = 0.1f;
    // A pie starts at the top and runs clockwise; zone k starts 54 - 36k degrees clockwise.
    const float clockwise = 54.0f - 36.0f * static_cast<float>(k);
    // A positive turn about z runs counter-clockwise, hence the minus sign. Zone 0 starts 54
    // degrees clockwise from the top and ends at 90, flat to the right; zone 4 starts at -90, flat
    // to the left, and ends at -54.
    wedge.GetTransform().SetEulerAngles({0.0f, 0.0f, -clockwise});
    // Half a zone, 18 degrees, past the start is the wedge's middle. For zone 0 that is 72
    // degrees, and at 0.7 of the radius (115.5) the label lands about 110 to the right and 36 up.
    // Zone 2 gives 0 degrees, straight above the centre.
    const float middle = glm::radians(clockwise + 18.0f);
    auto& text =
        MakeLabel(world, parent, "GaugeZoneLabel" + std::to_string(k), zones[k].label, kCenter, {90, 40}, 28.0f);
    text.GetObject().GetComponent<engine::UiRect>()->pivot = {0.5f, 0.5f};
    // The sine gives x and the cosine gives y because the angle is measured from the top, not from
    // the right. Here a larger y is higher, unlike the anchors and offsets passed to Place, where
    // y grows downwards.
    text.GetTransform().SetLocalPosition({kRadius * 0.7f * std::sin(middle), kRadius * 0.7f * std::cos(middle), 0.0f});
  }
  engine::Object& needle = world.CreateObject("Needle", &parent.GetTransform());
  // The length is 0.95 of the radius, about 157, so the tip stays just inside the coloured rim.
  // CentreAt is not used here, since its middle pivot would make the needle spin like a propeller.
  needle.AddComponent<engine::UiRect>().Place(kCenter, {12, kRadius * 0.95f});  // turns about its foot
  needle.AddComponent<engine::Image>().color = {0.25f, 0.15f, 0.4f, 1.0f};
  engine::Object& hub = world.CreateObject("GaugeHub", &parent.GetTransform());
  CentreAt(hub, kCenter, {36, 36});
  auto& hubImage = hub.AddComponent<engine::Image>();
  hubImage.sprite = "circle";
  hubImage.color = {0.25f, 0.15f, 0.4f, 1.0f};
  gauge.handle = needle.SelfRef();
}

// An end panel's result: the share of the goal and the coins paid, filled as it comes on.
void AddResult(engine::World& world, engine::Object& panel, const std::string& name, float y, GameController& gc) {
  // The component sits on the panel under the popup's root, so it becomes active together with the
  // popup. Both texts start empty. The coins stand 0.11 of the panel's height below the share, so
  // a y of 0.45 puts them at 0.56.
  auto& result = panel.AddComponent<LevelResultText>();
  result._controller = engine::RefOf(&gc);
  result._share = engine::RefOf(&MakeLabel(world, panel, name + "Share", "", {0.5f, y}, {600, 50}, 34.0f));
  result._coins = engine::RefOf(
      MakeAmount(world, panel, name + "Coins", Currency::Coin, "", {0.5f, y + 0.11f}, {200, 56}, 40.0f).label);
}

// Builds the reward gauge popup, the coin fly-in and the two end panels. The gauge has its own
// controller, which receives the needle, the amounts and the decline text, while the roots of all
// three popups go to the GameController.
void BuildPayout(engine::World& world, const GameContent& content, const LevelInterface& ui,
                 engine::Object& controllerObject, GameController& gc) {
  engine::Object& canvas = *ui.canvas;
  // The reward gauge, shown when a rewarded ad could multiply the coins.
  engine::Object* gaugeRoot = nullptr;
  engine::Object& panel = Popup(world, canvas, "RewardMultiplierPanel", "RewardMultiplier", {760, 700}, gaugeRoot);
  engine::Object& gaugeObject = world.CreateObject("RewardGauge", &panel.GetTransform());
  gaugeObject.AddComponent<engine::UiRect>().Stretch();
  auto& gauge = gaugeObject.AddComponent<CircularGaugeController>();
  MakeLabel(world, gaugeObject, "GaugeTitle", "Multiply your coins!", {0.5f, 0.07f}, {720, 70}, 50.0f);
  engine::Object& dial = world.CreateObject("RewardGaugeDial", &gaugeObject.GetTransform());
  // The dial's rectangle is twice as wide as it is high, to suit a half circle. With the centre at
  // its bottom middle, the radius of 165 fits both the 210 of height and the 210 on either side.
  CentreAt(dial, {0.5f, 0.42f}, {420, 210});
  BuildGaugeDial(world, dial, gauge);
  gauge._possibleReward = engine::RefOf(
      MakeAmount(world, gaugeObject, "PossibleReward", Currency::Coin, "0", {0.5f, 0.685f}, {240, 66}, 52.0f).label);
  auto& claim = MakeButton(world, gaugeObject, "ClaimButton", "Watch ad", {0.5f, 0.8f}, {360, 80});
  auto& noThanks =
      MakeButton(world, gaugeObject, "NoThanksButton", "", {0.5f, 0.895f}, {260, 46}, glm::vec2(0.0f), {0, 0, 0, 0});
  // The gauge fades in the group on the decline text's own object; it starts clear. The
  // button's face is clear too but takes presses all the same.
  auto& noThanksText =
      MakeLabel(world, noThanks.GetObject(), "NoThanksText", "No thanks", {0.5f, 0.5f}, {260, 46}, 30.0f);
  noThanksText.GetObject().AddComponent<engine::FadeGroup>().alpha = 0.0f;
  gauge._skipReward = engine::RefOf(&noThanksText);
  // What the decline pays, under it.
  gauge._guaranteedReward = engine::RefOf(
      MakeAmount(world, gaugeObject, "GuaranteedReward", Currency::Coin, "", {0.5f, 0.96f}, {160, 40}, 26.0f).label);
  const engine::Ref<CircularGaugeController> g = engine::RefOf(&gauge);
  claim.OnClick.Add([g] {
    if (g) g->OnShowRewardedClicked();
  });
  noThanks.OnClick.Add([g] {
    // One check covers both calls: if the gauge is gone, neither the decline nor the needle is
    // touched.
    if (!g) return;
    g->OnSkipClicked();
    g->ToggleMovement();  // the needle stops where the player declined
  });
  // The controller gets the popup's root, so the dimmer, the panel and the gauge inside it appear
  // and vanish together.
  gc._rewardMultipierUI = gaugeRoot->SelfRef();

  MakeCoinFlyIn(world, content, MakeTopFrame(world, canvas, "CoinFlyInFrame"), controllerObject);

  // The end panels.
  engine::Object* win = nullptr;
  engine::Object& winPanel = Popup(world, canvas, "EndWinPanel", "EndWin", {720, 620}, win);
  // Three stars over the title, the middle one raised and larger.
  for (int k = 0; k < 3; ++k) {
    engine::Object& star = world.CreateObject("WinStar" + std::to_string(k), &winPanel.GetTransform());
    const float size = k == 1 ? 120.0f : 90.0f;
    // The stars stand at -125, 0 and 125 from the middle. The centre one has the offset -6 against
    // 10 for the others, and as y grows downwards in a rectangle's offset, that puts it higher.
    CentreAt(star, {0.5f, 0.14f}, {size, size}, {(static_cast<float>(k) - 1.0f) * 125.0f, k == 1 ? -6.0f : 10.0f});
    auto& image = star.AddComponent<engine::Image>();
    image.sprite = "star";
    image.color = {1.0f, 0.84f, 0.2f, 1.0f};
  }
  MakeLabel(world, winPanel, "EndWinTitle", "Level complete!", {0.5f, 0.33f}, {680, 80}, 58.0f);
  AddResult(world, winPanel, "EndWin", 0.45f, gc);
  auto& next =
      MakeButton(world, winPanel, "NextLevelButton", "Continue", {0.5f, 0.73f}, {360, 90}, glm::vec2(0.0f), kGreen);
  auto& winRestart = MakeButton(world, winPanel, "EndWinRestartButton", "Play again", {0.5f, 0.89f}, {300, 64},
                                glm::vec2(0.0f), kMuted);
  engine::Object* fail = nullptr;
  engine::Object& failPanel = Popup(world, canvas, "EndFailPanel", "EndFail", {720, 540}, fail);
  MakeLabel(world, failPanel, "EndFailTitle", "Not enough food!", {0.5f, 0.14f}, {680, 80}, 58.0f);
  AddResult(world, failPanel, "EndFail", 0.32f, gc);
  auto& retry =
      MakeButton(world, failPanel, "RetryButton", "Try again", {0.5f, 0.66f}, {360, 90}, glm::vec2(0.0f), kGreen);
  auto& map = MakeButton(world, failPanel, "MapButton", "Map", {0.5f, 0.86f}, {300, 64}, glm::vec2(0.0f), kMuted);
  gc._endGameWinPanel = win->SelfRef();
  gc._endGameRestartPanel = fail->SelfRef();
  // Both end panels share this reference. Play again and Try again lead to the same RestartScene
  // call, and only Continue and Map take the player elsewhere.
  const engine::Ref<GameController> controller = engine::RefOf(&gc);
  next.OnClick.Add([controller] {
    if (controller) controller->LoadNextScene();
  });
  winRestart.OnClick.Add([controller] {
    if (controller) controller->RestartScene();
  });
  retry.OnClick.Add([controller] {
    if (controller) controller->RestartScene();
  });
  map.OnClick.Add([controller] {
    if (controller) controller->OnLoadLevelMapClicked();
  });
}

// The rate popup on a canvas above everything else of the level.
void BuildRatePopup(engine::World& world) {
  // Builds the rate popup on a canvas of its own, with a table describing its three answers. The
  // texts are created empty and handed to RatePopupPanel, and each button passes its result to
  // that component.
  engine::Object& canvas = MakeCanvas(world, "RatePopupCanvas", 100);
  engine::Object* root = nullptr;
  engine::Object& panel = Popup(world, canvas, "RatePopupPanel", "RateDialog", {760, 560}, root);
  // The component lives on the canvas, which stays active, and not on the popup's root, which
  // starts off. It can therefore run while the popup is hidden and switch it on through _panel.
  auto& rate = canvas.AddComponent<RatePopupPanel>();
  rate._panel = root->SelfRef();
  rate._title = engine::RefOf(&MakeLabel(world, panel, "RatePopupTitle", "", {0.5f, 0.13f}, {720, 80}, 52.0f));
  rate._message = engine::RefOf(&MakeLabel(world, panel, "RatePopupMessage", "", {0.5f, 0.29f}, {700, 60}, 32.0f));
  // One row per button. The label entry is a pointer to a member: it names the field of
  // RatePopupPanel that receives the button's caption, so a single loop can fill three different
  // fields.
  struct Answer {
    const char* name;
    float y;
    engine::RatePopupResult result;
    engine::Ref<engine::Label> RatePopupPanel::*label;
    glm::vec4 color;
  };
  const Answer answers[] = {
      {"RateNowButton", 0.5f, engine::RatePopupResult::Rated, &RatePopupPanel::_ratedLabel, kGreen},
      {"RateLaterButton",
       0.68f,
       engine::RatePopupResult::NotNow,
       &RatePopupPanel::_notNowLabel,
       {0.2f, 0.55f, 0.95f, 1.0f}},
      {"RateNeverButton", 0.86f, engine::RatePopupResult::Never, &RatePopupPanel::_neverLabel, kMuted},
  };
  const engine::Ref<RatePopupPanel> owner = engine::RefOf(&rate);
  for (const Answer& a : answers) {
    auto& button = MakeButton(world, panel, a.name, "", {0.5f, a.y}, {380, 80}, glm::vec2(0.0f), a.color);
    // The popup's root is built inactive: the caption is found among inactive children.
    rate.*a.label = engine::RefOf(button.GetObject().GetComponentInChildren<engine::Label>(true));
    // The result is copied into the handler because the answers table is local and is gone by the
    // time the player presses.
    button.OnClick.Add([owner, result = a.result] {
      if (owner) owner->Answer(result);
    });
  }
}

}  // namespace

// Stores the gameplay camera, light and HUD in the controller first, then builds the end of the
// level around them. The canvas and gameplayHud of ui are dereferenced without a check, so both
// must exist before this call. The returned finishing canvas lets the caller add to that
// interface; it stays hidden until the finishing camera is switched on.
engine::Object& BuildLevelEnd(engine::World& world, const GameContent& content, const LevelInterface& ui,
                              engine::Object& controllerObject, GameController& controller,
                              engine::Object& gameplayCamera, engine::Object& gameplayLight) {
  controller._vCamGameplay = gameplayCamera.SelfRef();
  controller._gameplayLighting = gameplayLight.SelfRef();
  controller._objectsToDisableOnFinish = {ui.gameplayHud->SelfRef()};
  BuildTimeoutPanels(world, ui, controller);
  BuildRatePopup(world);
  engine::Object& finishingUi = BuildFinishingArea(world, content, controllerObject, controller);
  BuildPayout(world, content, ui, controllerObject, controller);
  return finishingUi;
}

}  // namespace scenes
