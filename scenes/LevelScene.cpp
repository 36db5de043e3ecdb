// A level scene: the food of the level's layout on its ground, the hole under the level
// controller, the cameras and lights, and the interface of the level.
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HoleOpening.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/GroundRenderer.h"
#include "engine/render/HoleCutout.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "flow/level/GameController.h"
#include "hole/camera/CameraShakeExtension.h"
#include "hole/camera/CameraZoomOut.h"
#include "hole/feedback/EffectBurst.h"
#include "hole/feedback/FloatingObject.h"
#include "hole/feedback/FloatingText.h"
#include "hole/feedback/MaskObject.h"
#include "hole/feedback/MaterialRandom.h"
#include "hole/feedback/PlayerEyesSkin.h"
#include "hole/feedback/PositionFollower.h"
#include "hole/food/Collectable.h"
#include "hole/food/Collector.h"
#include "hole/food/FoodFactory.h"
#include "hole/food/LevelBounds.h"
#include "hole/food/LevelLayout.h"
#include "hole/food/UnstableActivatorArming.h"
#include "hole/food/UnstableCollectable.h"
#include "hole/food/UnstableCollectableActivator.h"
#include "hole/player/Player.h"
#include "hole/player/ProgressionSystem.h"
#include "lib/ui/HelperHandSystem.h"
#include "meta/currency/CurrencySystem.h"
#include "meta/upgrades/UpgradeButton.h"
#include "meta/upgrades/UpgradeSystem.h"
#include "scenes/DragHintParts.h"
#include "scenes/GameScenes.h"
#include "scenes/HelperHandParts.h"
#include "scenes/LevelEndParts.h"
#include "scenes/LevelInterface.h"
#include "scenes/LevelSurroundings.h"
#include "scenes/SettingsPopup.h"
#include "scenes/SharedSceneParts.h"
#include "scenes/SkinParts.h"
#include "scenes/WheelParts.h"
#include "services/audio/AudioSystem.h"
#include "services/audio/GameSoundNames.h"
#include "services/haptics/HapticSystem.h"
#include "services/review/AppReview.h"

namespace scenes {

using namespace Taloro::StateManagement;

namespace {

// Tuning of the hole and its camera.
constexpr float kHoleStartSpeed = 4.0f;
constexpr float kHoleScaleStep = 0.35f;
constexpr float kBaseExp = 6.0f;
constexpr float kLevelExpMultiplier = 1.45f;
constexpr glm::vec3 kCameraOffset{0.0f, 9.0f, -7.5f};
constexpr float kZoomDistanceStep = 2.0f;
constexpr float kZoomHeightStep = 2.4f;

engine::Object& BuildGround(engine::World& world, const LevelLayout& layout) {
  engine::Object& ground = world.CreateObject("Ground");
  ground.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
  ground.GetTransform().SetLocalScale({layout.GroundSize.x, 1.0f, layout.GroundSize.y});
  auto& box = ground.AddComponent<engine::BoxCollider>();
  box.SetGround(true);
  auto& bounds = ground.AddComponent<LevelBounds>();
  bounds._groundSize = layout.GroundSize;
  bounds._groundTop = 0.0f;
  const glm::vec4 checker = glm::vec4(glm::vec3(layout.GroundColor) * 0.92f, 1.0f);
  auto& groundRenderer = ground.AddComponent<engine::GroundRenderer>(layout.GroundColor, checker);
  DressGround(groundRenderer, layout.Theme);
  // The ground takes one of three shades of its theme's colour when the level starts.
  auto& shades = ground.AddComponent<MaterialRandom>();
  for (const auto& [name, factor] :
       {std::pair{"Ground", 1.0f}, std::pair{"GroundShade", 0.93f}, std::pair{"GroundLight", 1.07f}}) {
    engine::Material m = groundRenderer.GetMaterial();
    m.name = name;
    m.color = glm::vec4(glm::clamp(glm::vec3(layout.GroundColor) * factor, 0.0f, 1.0f), 1.0f);
    shades._groundMaterials.push_back(m);
  }

  // A low border keeps food that rolls from falling off the edge of the level.
  const glm::vec2 half = layout.GroundSize * 0.5f;
  constexpr float kBorderHeight = 0.6f, kBorderWidth = 0.5f;
  const glm::vec4 borderColor{glm::vec3(layout.GroundColor) * 0.75f, 1.0f};
  struct Side {
    glm::vec3 center, size;
  };
  const Side sides[] = {
      {{0.0f, kBorderHeight * 0.5f, half.y + kBorderWidth * 0.5f},
       {layout.GroundSize.x + 2 * kBorderWidth, kBorderHeight, kBorderWidth}},
      {{0.0f, kBorderHeight * 0.5f, -half.y - kBorderWidth * 0.5f},
       {layout.GroundSize.x + 2 * kBorderWidth, kBorderHeight, kBorderWidth}},
      {{half.x + kBorderWidth * 0.5f, kBorderHeight * 0.5f, 0.0f}, {kBorderWidth, kBorderHeight, layout.GroundSize.y}},
      {{-half.x - kBorderWidth * 0.5f, kBorderHeight * 0.5f, 0.0f}, {kBorderWidth, kBorderHeight, layout.GroundSize.y}},
  };
  for (const Side& side : sides) {
    engine::Object& wall = world.CreateObject("Border");
    wall.GetTransform().SetPosition(side.center);
    wall.GetTransform().SetLocalScale(side.size);
    wall.AddComponent<engine::BoxCollider>();
    wall.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Box, borderColor);
  }
  return ground;
}

void BuildFoodItems(engine::World& world, const GameContent& content, const LevelLayout& layout) {
  engine::Object& root = world.CreateObject("Food");
  for (const LevelItem& item : layout.Items) {
    const CollectableData* kind = content.catalog.Find(item.Type);
    engine::Object& food = BuildFood(world, *kind, item.Position, item.RotationY, &root.GetTransform());
    Collectable& collectable =
        item.Unstable ? food.AddComponent<UnstableCollectable>() : food.AddComponent<Collectable>();
    collectable.Data = kind;
    // Food standing on the ground is at rest already: asleep from the start, it costs nothing
    // until the hole or a neighbour wakes it, instead of two seconds of settling per level.
    // Food on other food settles first (and wakes what it rests on while it does).
    if (!item.Unstable && item.Position.y == 0.0f)
      if (auto* body = food.GetComponent<engine::Rigidbody>()) body->Sleep();
  }
}

// The layout's activator boxes, each around a held pile: the pile comes loose, all at once,
// when the hole first comes near its box. Every held item stands in a box (the content
// tests check it), so the hole carries no activator of its own: one would kick released
// food again each time the hole came near it.
void BuildUnstableActivators(engine::World& world, const LevelLayout& layout, engine::HoleOpening* hole) {
  for (const UnstableActivatorBox& authored : layout.UnstableActivators) {
    engine::Object& box = world.CreateObject("UnstableActivator");
    box.GetTransform().SetPosition(authored.Position);
    auto& trigger = box.AddComponent<engine::BoxCollider>();
    trigger.SetSize(authored.Size);
    trigger.SetTrigger(true);
    box.AddComponent<UnstableCollectableActivator>();
    auto& arming = box.AddComponent<UnstableActivatorArming>();
    arming._trigger = engine::RefOf(&trigger);
    arming._hole = engine::RefOf(hole);
  }
}

// The hole's shade: a see-through dark disc across the opening, just under the ground, that
// dims whatever has sunk below it. As a mask it is laid over the see-through things in the
// hole, whatever their distance to the camera: a bead near the opening's front edge is
// nearer the camera than the disc's centre, and drawn after the disc it would show undimmed.
void AddHoleShade(engine::World& world, engine::Object& hole) {
  engine::Object& shade = world.CreateObject("HoleShade", &hole.GetTransform());
  shade.GetTransform().SetLocalPosition({0.0f, -0.03f, 0.0f});
  shade.GetTransform().SetLocalScale({1.0f, 0.005f, 1.0f});  // the opening's diameter, thin
  shade.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Cylinder, glm::vec4(0.03f, 0.02f, 0.08f, 0.55f))
      .SetCastShadow(false);
  hole.AddComponent<MaskObject>().maskObj = {shade.SelfRef()};
}

// A bought size or speed level makes a ring of glowing beads well up inside the hole.
void AddUpgradeBurst(engine::Object& vfx, engine::Object& hole, glm::vec3 glow) {
  auto& burst = vfx.AddComponent<EffectBurst>();
  burst._sizeSource = hole.SelfRef();
  burst._bead = [glow](engine::World& w) -> engine::Object& {
    engine::Object& bead = w.CreateObject("UpgradeBead");
    bead.GetTransform().SetLocalScale(glm::vec3(0.14f));
    auto& look = bead.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Sphere, glm::vec4(glow, 0.75f));
    look.EditMaterial().emissive = glow * 0.6f;
    look.SetCastShadow(false);
    bead.AddComponent<FloatingObject>()._duration = 0.9f;
    return bead;
  };
}

// A bought level gives the hole its feedback and growth, whether coins paid for it at the
// click or a rewarded ad did when it ended; a click that bought nothing changes nothing.
void BindUpgradeRows(Taloro::UpgradeSystem::UpgradeSystem& upgrades, Player& player) {
  using Taloro::UpgradeSystem::UpgradeButton;
  for (const engine::Ref<UpgradeButton>& rowRef : upgrades._upgradeButtons) {
    UpgradeButton* row = rowRef.Get();
    if (!row || !row->_button) continue;
    row->_button->OnClick.Add([rowRef] {
      if (rowRef) rowRef->OnUpgrade();
    });
  }
  // The system and the hole belong to the same scene and go with it.
  const engine::Ref<Player> hole = engine::RefOf(&player);
  upgrades.OnUpgradeBought.Add([hole](const Taloro::UpgradeSystem::Upgrade& upgrade) {
    if (!hole) return;
    if (upgrade.UpgradeID == Player::kSizeUpgradeId) hole->OnUpgradeScaleClicked();
    if (upgrade.UpgradeID == Player::kSpeedUpgradeId) hole->UpgradeSpeed();
  });
}

// A text over the hole that rises a little and fades quickly, keeping clear of the HUD;
// `fanOut` steps a burst of them apart.
engine::Object& WorldText(engine::World& w, const std::string& name, float fontSize, glm::vec4 color, float fanOut) {
  engine::Object& o = w.CreateObject(name);
  auto& label = o.AddComponent<engine::Label>();
  label.fontSize = fontSize;
  label.color = color;
  auto& floating = o.AddComponent<FloatingText>();
  floating._fadeInTime = 0.08f;
  floating._duration = 0.7f;
  floating._fadeOutTime = 0.35f;
  floating._floatDistance = 0.6f;  // world units above where it appeared
  floating._fanOut = fanOut;
  floating._followView = fanOut > 0.0f;  // a text left on the ground would drift across the view
  return o;
}

}  // namespace

engine::Status BuildLevelScene(engine::World& world, const GameContent& content, int levelNumber) {
  LevelLayout layout;
  if (auto st = LevelLayout::Load(content.LevelFile(levelNumber), content.catalog, layout); !st) return st;

  const engine::Object& ground = BuildGround(world, layout);
  const Surroundings surroundings = BuildSurroundings(world, layout.Theme, layout.GroundSize);
  BuildFoodItems(world, content, layout);

  engine::Object& sun = world.CreateObject("GameplayLight");
  sun.GetTransform().SetLocalEulerAngles({55.0f, -35.0f, 0.0f});
  sun.AddComponent<engine::Light>();

  const SoundAndSettings sound = MakeSoundAndSettings(world, content);
  LevelInterface ui = BuildLevelInterface(world, levelNumber);
  auto& currency = MakeCurrency(world, MakeTopFrame(world, *ui.canvas, "CurrencyFrame"));
  MakeSettingsButton(world, *ui.canvas);
  // The hand follows the finger over the ground while the player steers the hole.
  const HelperHand hand = MakeHelperHand(world, *ui.canvas, engine::LayerBit(ground.Layer()), {GameState::Gameplay});

  // The level controller and what it finds among its children.
  engine::Object& controllerObject = world.CreateObject("GameController");
  engine::Object& hole = world.CreateObject("Hole", &controllerObject.GetTransform());
  hole.GetTransform().SetPosition({layout.HoleStart.x, 0.0f, layout.HoleStart.y});
  hole.AddComponent<engine::HoleOpening>().SetRadius(0.5f);
  hole.AddComponent<engine::HoleCutout>().radius = 0.5f;
  const std::vector<SkinToIdMap> holeSkins = BuildHoleSkins(world, content.skins, hole);
  // The first level shows how to steer until the player first does.
  if (levelNumber == 1) MakeDragHint(world, *ui.canvas, hole, ui.joystick);

  engine::Object& collectorObject = world.CreateObject("Collector", &hole.GetTransform());
  // Wider than the opening: an item that drops in at the rim is still caught while the hole
  // moves on during its fall.
  collectorObject.GetTransform().SetLocalPosition({0.0f, -1.5f, 0.0f});
  auto& collectorTrigger = collectorObject.AddComponent<engine::BoxCollider>();
  collectorTrigger.SetSize({3.2f, 2.0f, 3.2f});
  collectorTrigger.SetTrigger(true);
  auto& collector = collectorObject.AddComponent<Collector>();

  BuildUnstableActivators(world, layout, hole.GetComponent<engine::HoleOpening>());

  // Feedback anchors follow the hole from outside it: as its children they would grow with it.
  auto follower = [&](const char* name, glm::vec3 offset) -> engine::Object& {
    engine::Object& o = world.CreateObject(name, &controllerObject.GetTransform());
    o.GetTransform().SetPosition(hole.GetTransform().Position() + offset);
    auto& f = o.AddComponent<PositionFollower>();
    f._target = hole.SelfRef();
    f._offset = offset;
    f._followSpeed = 200.0f;
    return o;
  };
  engine::Object& sizeUpAnchor = follower("SizeUpTextAnchor", {0.0f, 1.2f, 0.0f});
  engine::Object& sizeUpVfx = follower("SizeUpVFX", {0.0f, 0.02f, 0.0f});
  engine::Object& speedVfx = follower("SpeedVFX", {0.0f, 0.02f, 0.0f});
  AddUpgradeBurst(sizeUpVfx, hole, {1.0f, 0.8f, 0.3f});
  AddUpgradeBurst(speedVfx, hole, {0.4f, 0.9f, 1.0f});
  AddHoleShade(world, hole);

  auto& progression = hole.AddComponent<ProgressionSystem>();
  progression._baseExp = kBaseExp;
  progression._levelExpMultiplier = kLevelExpMultiplier;
  progression._data = content.gameData;

  engine::Object& vcamObject = world.CreateObject("GameplayCamera", &controllerObject.GetTransform());
  auto& vcam = vcamObject.AddComponent<engine::VirtualCamera>();
  vcam.follow = hole.SelfRef();
  vcam.lookAt = hole.SelfRef();
  vcam.body.followOffset = kCameraOffset;
  vcam.fieldOfView = 55.0f;
  vcamObject.AddComponent<CameraShakeExtension>();
  auto& zoom = vcamObject.AddComponent<CameraZoomOut>();
  zoom._zoomDistanceStep = kZoomDistanceStep;
  zoom._zoomHeightStep = kZoomHeightStep;

  auto& player = hole.AddComponent<Player>();
  player._speed = kHoleStartSpeed;
  player._scaleStep = kHoleScaleStep;
  player._swallowSounds = content.sounds.Find(sound_names::kSwallow);
  player._sizeUpdateSounds = content.sounds.Find(sound_names::kSizeUpdate);
  player._speedUpdateSounds = content.sounds.Find(sound_names::kSpeedUpdate);
  player._sizedUpInGameSound = content.sounds.Find(sound_names::kSizeUpInGame);
  player._joystick = engine::RefOf(ui.joystick);
  player._joystickCanvas = ui.joystickCanvas->SelfRef();
  // Each hole skin's eyes look the way the stick points.
  for (const SkinToIdMap& skin : holeSkins) {
    if (!skin.SkinObj) continue;
    auto& eyes = skin.SkinObj->AddComponent<PlayerEyesSkin>();
    eyes._joystick = engine::RefOf(ui.joystick);
    for (engine::MeshRenderer* part : skin.SkinObj->GetComponentsInChildren<engine::MeshRenderer>(true))
      if (part->GetObject().Name() == "Eye") eyes._eyes.push_back(engine::RefOf(part));
  }
  player._virtualCamera = engine::RefOf(&vcam);
  player._sizeUpTextTramsform = sizeUpAnchor.SelfRef();
  player._sizeUpText = [](engine::World& w) -> engine::Object& {
    return WorldText(w, "SizeUpText", 46.0f, {1.0f, 0.85f, 0.2f, 1.0f}, 0.0f);
  };
  player._expText = [](engine::World& w) -> engine::Object& {
    return WorldText(w, "ExpText", 30.0f, {1.0f, 1.0f, 1.0f, 1.0f}, 0.05f);
  };
  player._collector = engine::RefOf(&collector);
  player._sizeUpVFX = sizeUpVfx.SelfRef();
  player._speedVFX = speedVfx.SelfRef();
  player._hasMoveBounds = true;
  player._moveBoundsMin = -layout.GroundSize * 0.5f;
  player._moveBoundsMax = layout.GroundSize * 0.5f;

  world.CreateObject("AppReview", &controllerObject.GetTransform()).AddComponent<AppReview>();

  engine::Object& cameraObject = world.CreateObject("MainCamera");
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.fieldOfView = vcam.fieldOfView;
  camera.backgroundColor = surroundings.wallColor;
  cameraObject.AddComponent<engine::CameraBrain>();
  cameraObject.GetTransform().SetPosition(hole.GetTransform().Position() + kCameraOffset);
  cameraObject.GetTransform().LookAt(hole.GetTransform().Position());

  Taloro::UpgradeSystem::UpgradeSystem* upgrades = nullptr;
  if (auto st = BuildUpgradeRows(world, content, ui, upgrades); !st) return st;

  engine::Object* shopButton = nullptr;
  BuildSkinShop(world, content, *ui.warmupContent, &shopButton);
  auto& controller = controllerObject.AddComponent<GameController>();
  engine::Object& wheelButton = BuildFortuneWheel(world, content, *ui.warmupContent, controller);
  // Every fourth map start opens one of these as if it were pressed.
  controller._forcedPopups = {shopButton->SelfRef(), wheelButton.SelfRef()};
  controller._availableSkins = holeSkins;
  controller._timeLeft = layout.Time;
  controller._gameData = content.gameData;
  controller._additionalTimePerLevel = 5.0f;
  controller._timeText = engine::RefOf(ui.timeText);
  controller._timerObj = ui.timerObject->SelfRef();
  controller._timerBackground = engine::RefOf(ui.timerBackground);
  controller._currencyText =
      currency._currencyTitles.empty() ? engine::Ref<engine::Label>() : currency._currencyTitles[0];
  controller._timerUpdate = content.sounds.Find(sound_names::kTimerUpdate);
  controller._wanringsound = content.sounds.Find(sound_names::kWarning);
  controller._timeTextTemplate = TimeTextTemplate;
  controller._additionalTimeTransform = ui.additionalTimeAnchor->SelfRef();
  controller._progressSlider = engine::RefOf(ui.progressSlider);
  controller._progressSliderTitle = engine::RefOf(ui.progressTitle);
  controller._levelTitle = engine::RefOf(ui.levelTitle);
  controller._expSlider = engine::RefOf(ui.expFill);
  controller._plugins = {engine::RefOf<Taloro::PluginSystem>(&currency), engine::RefOf<Taloro::PluginSystem>(upgrades),
                         engine::RefOf<Taloro::PluginSystem>(sound.audio),
                         engine::RefOf<Taloro::PluginSystem>(sound.haptics),
                         engine::RefOf<Taloro::PluginSystem>(hand.system)};
  ui.startButton->OnClick.Add([target = engine::RefOf(&controller)] {
    if (target) target->OnStartGameplayClicked();
  });
  BindUpgradeRows(*upgrades, player);

  engine::Object& finishingUi = BuildLevelEnd(world, content, ui, controllerObject, controller, vcamObject, sun);
  // A typical level pays 150-450 coins before the gauge: one to four upgrade steps.
  controller._rewardToCoinRatio = 0.3f;

  const engine::Ref<engine::Object> warm = ui.warmupContent->SelfRef();
  const engine::Ref<engine::Object> hud = ui.gameplayHud->SelfRef();
  const engine::Ref<engine::Object> finishing = finishingUi.SelfRef();
  controller._stateConfigurablesList = {
      StateConfigurables(GameState::Warmup, {hud}, {}, engine::RefOf<StatePanel>(ui.warmupPanel), 0.0f),
      StateConfigurables(GameState::Gameplay, {warm}, {hud}),
      // The finishing interface comes on with the finishing camera (see BuildFinishingArea).
      StateConfigurables(GameState::Finishing, {warm}, {}),
      StateConfigurables(GameState::Fail, {finishing}, {}),
      StateConfigurables(GameState::Win, {finishing}, {}),
  };
  return engine::Status::Ok();
}

}  // namespace scenes
