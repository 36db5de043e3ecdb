#pragma once
// A tiny level for the hole's tests: a world with physics, tweens and recording haptics, a
// level controller stand-in whose state the tests set, an upgrade system with the size and
// speed upgrades, a ground with its top at y = 0, and helpers that make the hole and food.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/HoleOpening.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/haptics/RecordingHaptics.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Widgets.h"
#include "flow/state/GameStateMachine.h"
#include "hole/feedback/FloatingText.h"
#include "hole/food/Collectable.h"
#include "hole/food/CollectableData.h"
#include "hole/food/Collector.h"
#include "hole/player/Player.h"
#include "hole/player/ProgressionSystem.h"
#include "meta/upgrades/UpgradeSystem.h"
#include "services/audio/AudioFileBase.h"
#include "services/haptics/HapticSystem.h"
#include "tests/support/WorldFixture.h"

namespace hole_test {

using Taloro::StateManagement::GameState;
using Taloro::StateManagement::GameStateMachine;
using Taloro::StateManagement::StateConfigurables;

/// A sound asset that counts its plays.
class CountingSound : public Taloro::Managers::AudioSystem::AudioFileBase {
 public:
  void Play() const override { ++plays; }
  mutable int plays = 0;
};

class HoleFixture : public testing_support::WorldFixture {
 protected:
  static constexpr const char* kGamePrefix = "Hole";
  static constexpr float kDt = 1.0f / 60.0f;

  HoleFixture()
      : physics(world.Install(std::make_unique<engine::PhysicsWorld>(world))),
        tweens(world.Install(std::make_unique<engine::Tweens>(world))) {
    auto h = std::make_unique<engine::RecordingHaptics>();
    haptics = h.get();
    world.Install<engine::HapticsDevice>(std::move(h));
    apple.Type = CollectableType::Apple;
    apple.RewardAmount = 2.0f;
    pizza.Type = CollectableType::Pizza;
    pizza.RewardAmount = 5.5f;
  }

  /// The scene systems the hole reads: haptics, upgrades (size and speed levels stored as
  /// given; the speed upgrade adds speedBonus per level) and the level controller stand-in.
  void MakeSystems(int sizeLevel = 1, int speedLevel = 1, float speedBonus = 1.5f) {
    Prefs().SetInt(std::string(kGamePrefix) + "-upg-Upgrade_size", sizeLevel);
    Prefs().SetInt(std::string(kGamePrefix) + "-upg-Upgrade_speed", speedLevel);
    world.Build([&] {
      engine::Object& o = world.CreateObject("Systems");
      o.AddComponent<HapticSystem>();
      upgrades = &o.AddComponent<Taloro::UpgradeSystem::UpgradeSystem>();
      auto size = std::make_shared<Taloro::UpgradeSystem::Upgrade>();
      size->UpgradeID = "Upgrade_size";
      size->UpgradeName = "Size";
      size->MinLevel = 0;  // the tests store level 0 for a hole without the upgrade
      size->MaxLevel = 12;
      size->BonusIncrement = 1.0f;
      auto speed = std::make_shared<Taloro::UpgradeSystem::Upgrade>();
      speed->UpgradeID = "Upgrade_speed";
      speed->UpgradeName = "Speed";
      speed->MinLevel = 0;
      speed->MaxLevel = 8;
      speed->BonusIncrement = speedBonus;
      upgrades->_availableUpgrades = {size, speed};

      engine::Object& c = world.CreateObject("GameController");
      controller = &c.AddComponent<GameStateMachine>();
      for (GameState s : {GameState::Warmup, GameState::Gameplay, GameState::Finishing, GameState::Fail, GameState::Win,
                          GameState::Paused})
        controller->_stateConfigurablesList.emplace_back(s, std::vector<engine::Ref<engine::Object>>{},
                                                         std::vector<engine::Ref<engine::Object>>{});
    });
    upgrades->Initialize(kGamePrefix);
  }

  /// A static ground box with its top at y = 0, cut by hole openings.
  engine::BoxCollider& MakeGround(float size = 20.0f) {
    engine::Object& o = world.CreateObject("Ground");
    o.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.SetSize({size, 1.0f, size});
    box.SetGround(true);
    return box;
  }

  /// A floating-text template: a label with FloatingText.
  static engine::Template TextTemplate(const std::string& name, float floatDistance = 1.0f) {
    return [name, floatDistance](engine::World& w) -> engine::Object& {
      engine::Object& o = w.CreateObject(name);
      o.AddComponent<engine::Label>().color = {1.0f, 0.9f, 0.2f, 1.0f};
      o.AddComponent<FloatingText>()._floatDistance = floatDistance;
      return o;
    };
  }

  /// The hole as a level builds it: opening, collector below the ground, experience system,
  /// effect objects, text anchor and templates, and counting sounds. `setup` may change the
  /// Player's editor data before its creation hooks run.
  Player& MakeHole(const std::function<void(Player&)>& setup = {}) {
    world.Build([&] {
      engine::Object& root = world.CreateObject("Hole");
      hole = &root;
      root.AddComponent<engine::HoleOpening>().SetRadius(0.5f);
      engine::Object& collectorObject = world.CreateObject("Collector", &root.GetTransform());
      collectorObject.GetTransform().SetLocalPosition({0.0f, -1.2f, 0.0f});
      auto& box = collectorObject.AddComponent<engine::BoxCollider>();
      box.SetSize({1.0f, 0.5f, 1.0f});
      box.SetTrigger(true);
      collector = &collectorObject.AddComponent<Collector>();

      engine::Object& progressionObject = world.CreateObject("Progression");
      progression = &progressionObject.AddComponent<ProgressionSystem>();
      progression->_baseExp = 4.0f;
      progression->_levelExpMultiplier = 1.35f;
      progression->_data = Taloro::Components::Progression::GameData("Level", kGamePrefix, "", "", 2, 2);

      sizeUpVfx = &world.CreateObject("SizeUpVFX");
      speedVfx = &world.CreateObject("SpeedVFX");
      textAnchor = &world.CreateObject("SizeUpTextAnchor");
      textAnchor->GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
      joystickCanvas = &world.CreateObject("JoystickCanvas");
      joystickCanvas->SetActive(false);

      player = &root.AddComponent<Player>();
      player->_speed = 5.0f;
      player->_scaleStep = 0.5f;
      player->_collector = engine::RefOf(collector);
      player->_swallowSounds = swallowSound;
      player->_sizeUpdateSounds = sizeUpdateSound;
      player->_speedUpdateSounds = speedUpdateSound;
      player->_sizedUpInGameSound = sizedUpInGameSound;
      player->_sizeUpVFX = sizeUpVfx->SelfRef();
      player->_speedVFX = speedVfx->SelfRef();
      player->_sizeUpTextTramsform = textAnchor->SelfRef();
      player->_joystickCanvas = joystickCanvas->SelfRef();
      player->_sizeUpText = TextTemplate("SizeUpText");
      player->_expText = TextTemplate("ExpText");
      if (setup) setup(*player);
    });
    return *player;
  }

  /// A dynamic food box of edge `size` whose Collectable sits on its own object.
  Collectable& MakeFood(const CollectableData& data, const glm::vec3& position, float size = 0.2f) {
    engine::Object& o = world.CreateObject("Food");
    o.GetTransform().SetPosition(position);
    o.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(size));
    o.AddComponent<engine::Rigidbody>();
    auto& c = o.AddComponent<Collectable>();
    c.Data = &data;
    return c;
  }

  /// Runs frames until the hole has swallowed `count` items or the time is up.
  void RunUntilSwallowed(std::size_t count, double limit) {
    const double end = world.GetTime().time + limit;
    while (Swallowed() < count && world.GetTime().time < end) world.Step(kDt);
  }
  std::size_t Swallowed() const {
    int n = 0;
    for (const auto& [type, count] : player->CollectedCollectablesData) n += count;
    return static_cast<std::size_t>(n);
  }
  /// Passes GetUpgrades and the growth tween it starts.
  void PassStartUp() { Simulate(0.7); }

  int Heavy() const { return haptics->Count(engine::HapticType::Heavy); }
  std::vector<engine::Object*> Named(const std::string& name) const {
    std::vector<engine::Object*> out;
    for (const auto& o : world.Objects())
      if (!o->IsDestroyed() && o->Name() == name) out.push_back(o.get());
    return out;
  }
  float HoleScale() const { return hole->GetTransform().LocalScale().x; }

  engine::PhysicsWorld& physics;
  engine::Tweens& tweens;
  engine::RecordingHaptics* haptics = nullptr;
  Taloro::UpgradeSystem::UpgradeSystem* upgrades = nullptr;
  GameStateMachine* controller = nullptr;
  engine::Object* hole = nullptr;
  Player* player = nullptr;
  Collector* collector = nullptr;
  ProgressionSystem* progression = nullptr;
  engine::Object* sizeUpVfx = nullptr;
  engine::Object* speedVfx = nullptr;
  engine::Object* textAnchor = nullptr;
  engine::Object* joystickCanvas = nullptr;
  std::shared_ptr<CountingSound> swallowSound = std::make_shared<CountingSound>();
  std::shared_ptr<CountingSound> sizeUpdateSound = std::make_shared<CountingSound>();
  std::shared_ptr<CountingSound> speedUpdateSound = std::make_shared<CountingSound>();
  std::shared_ptr<CountingSound> sizedUpInGameSound = std::make_shared<CountingSound>();
  CollectableData apple;
  CollectableData pizza;
};

}  // namespace hole_test
