/*
 * Drives the hole the player steers: moving it, swallowing food, growing and the feedback for
 * each. Awake finds the other systems, listens to the collector and starts a sequence that applies
 * the stored size upgrade. Update then moves the hole until time runs out, while the collector's
 * event leads to OnCollected, which counts, announces and destroys the item. Growth goes through
 * IncreaseScale, which also raises the speed and counts the steps, so that OnRevive can rebuild
 * the speed after it was set to zero.
 */
#include "hole/player/Player.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/HoleOpening.h"
#include "engine/render/HoleCutout.h"
#include "engine/scene/Object.h"
#include "engine/trace/Trace.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Widgets.h"
#include "hole/camera/CameraShakeExtension.h"
#include "hole/food/Collectable.h"
#include "hole/food/Collector.h"
#include "hole/player/ProgressionSystem.h"
#include "meta/upgrades/UpgradeSystem.h"
#include "services/haptics/HapticSystem.h"

using Taloro::StateManagement::GameState;
using Taloro::StateManagement::GameStateMachine;
using Taloro::UpgradeSystem::UpgradeSystem;

namespace {

void Play(const Player::SoundPtr& sound) {
  if (sound) sound->Play();
}

void HeavyHaptic() {
  if (HapticSystem* haptics = HapticSystem::Current.Get()) haptics->ActivateHeavy();
}

/// Switching the effect off and on again restarts it.
void Restart(const engine::Ref<engine::Object>& effect) {
  if (!effect) return;
  effect->SetActive(false);
  effect->SetActive(true);
}

/// The stored level of an upgrade; 0 (with an error) when no upgrade system is initialised.
int UpgradeLevel(const char* id, engine::Log& log) {
  UpgradeSystem* upgrades = UpgradeSystem::Current.Get();
  if (!upgrades) {
    log.Error(std::string("Player: no UpgradeSystem is initialised; \"") + id + "\" reads as level 0");
    return 0;
  }
  return upgrades->GetUpgradeLevel(id);
}

/// BonusIncrement × level of an upgrade; 0 when the upgrade is not on offer.
float UpgradeBonus(const char* id, engine::Log& log) {
  UpgradeSystem* upgrades = UpgradeSystem::Current.Get();
  if (!upgrades) {
    log.Error(std::string("Player: no UpgradeSystem is initialised; \"") + id + "\" adds nothing");
    return 0.0f;
  }
  const auto data = upgrades->GetUpgradeData(id);
  if (!data) {
    log.Error(std::string("Player: no upgrade \"") + id + "\" on offer; it adds nothing");
    return 0.0f;
  }
  return data->BonusIncrement * static_cast<float>(upgrades->GetUpgradeLevel(id));
}

/// Fixed point with one decimal: 2 → "2.0".
std::string FormatF1(float value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(value));
  return buffer;
}

}  // namespace

// Missing systems are logged and left empty, and the later code tests each reference before using
// it, so the hole still runs without them.
void Player::Awake() {
  engine::World& world = GetWorld();
  _gameController = engine::RefOf(world.FindFirst<GameStateMachine>());
  if (!_gameController) GetLog().Error("Player: no GameStateMachine in the scene; the hole reads the state as Warmup");
  _progressionSystem = engine::RefOf(world.FindFirst<ProgressionSystem>());
  if (!_progressionSystem) GetLog().Error("Player: no ProgressionSystem in the scene");
  if (_virtualCamera)
    _cameraShakeExtension = engine::RefOf(_virtualCamera->GetObject().GetComponent<CameraShakeExtension>());

  if (_collector)
    _collectorListener = engine::Connect(_collector->OnCollectedEvent, [this](Collectable* c) { OnCollected(c); });
  else
    GetLog().Error("Player: no Collector is set; nothing can be swallowed");

  _timeIsFinished = false;
  StartSequence(GetUpgrades());
}

// The listener is not added back on enable: the hole is switched off only on its way out.
void Player::OnDisable() { _collectorListener.Reset(); }

engine::Sequence Player::GetUpgrades() {
  co_await engine::wait::Seconds(0.1);
  const int level = UpgradeLevel(kSizeUpgradeId, GetLog());
  // One call applies all levels at once: level 3 adds three scale steps but a single speed step.
  // The loop below raises the progression once per level.
  IncreaseScale(static_cast<float>(level), false);
  for (int i = 0; i < level; ++i)
    if (_progressionSystem) _progressionSystem->IncreaseLevel();
}

GameState Player::State() const { return _gameController ? _gameController->CurrentState() : GameState::Warmup; }

void Player::Update() {
  // Once time is up, this also shuts off the developer key outside Gameplay; during Gameplay only
  // the movement stops.
  if (State() != GameState::Gameplay && _timeIsFinished) return;
  if (!_timeIsFinished) Move();
  if (GetWorld().DevMode() && GetInput().GetKeyDown(engine::Key::F)) IncreaseScale(1.0f, true);
}

// The drawn cutout comes first because it includes the rim: radius 2 with rimWidth 0.1 gives 2.2.
// With neither component the result is 0, and Move then keeps just the centre inside the bounds.
float Player::RimRadius() const {
  if (const auto* cut = GetObject().GetComponent<engine::HoleCutout>())
    return cut->WorldRadius() * (1.0f + cut->rimWidth);
  if (const auto* opening = GetObject().GetComponent<engine::HoleOpening>()) return opening->WorldRadius();
  return 0.0f;
}

void Player::Move() {
  const glm::vec2 stick = _joystick ? _joystick->Direction() : GetInput().Joystick();
  const float dt = GetTime().deltaTime;
  engine::Transform& t = GetTransform();
  const glm::vec3 local{stick.x * _speed * dt, 0.0f, stick.y * _speed * dt};
  if (local == glm::vec3(0.0f)) return;
  // The stick is read in the hole's own axes and turned into world space by its rotation. The
  // hole's scale plays no part, so growth does not stretch the step.
  glm::vec3 p = t.Position() + t.Rotation() * local;
  if (_hasMoveBounds) {
    // The whole hole stays on the ground: its rim, not its centre, is kept inside.
    const float rim = RimRadius();
    // The midpoint keeps lo from passing hi, which std::clamp requires. With bounds -10 to 10, a
    // rim of 3 allows -7 to 7; a rim of 12 would give 2 and -2, so both become 0 and the hole is
    // held in the middle.
    const glm::vec2 lo = glm::min(_moveBoundsMin + rim, (_moveBoundsMin + _moveBoundsMax) * 0.5f);
    const glm::vec2 hi = glm::max(_moveBoundsMax - rim, (_moveBoundsMin + _moveBoundsMax) * 0.5f);
    p.x = std::clamp(p.x, lo.x, hi.x);
    p.z = std::clamp(p.z, lo.y, hi.y);
  }
  t.SetPosition(p);
}

void Player::OnCollected(Collectable* collectable) {
  // Drops a repeated report of an item that is already destroyed, which would otherwise be counted
  // twice.
  if (!collectable || collectable->IsDestroyed()) return;
  // Taken before the event is raised: a listener may destroy the item, and the test of this
  // reference at the end then skips the second destroy.
  const engine::Ref<engine::Object> item = collectable->GetObject().SelfRef();
  const CollectableData* data = collectable->Data;
  if (!data) {
    // Authoring error: without its data the item cannot be counted or rewarded.
    GetLog().Error("Player: the Collectable on \"" + item->Name() + "\" has no Data; it is removed uncounted");
    GetWorld().Destroy(*item);
    return;
  }

  // The tally is updated before OnCollectedEvent, so listeners that read it find this item
  // included.
  AddCollectable(data->Type);
  Play(_swallowSounds);
  SpawnText(_expText, GetTransform().Position() + kExpTextOffset, nullptr, "+" + FormatF1(data->RewardAmount));
  if (Rng().Range(0, 3) == 2) HeavyHaptic();

  auto& trace = GetWorld().GetTrace();
  if (trace.Enabled()) trace.Record("swallow", {{"type", ToString(data->Type)}, {"reward", data->RewardAmount}});

  OnCollectedEvent.Raise(collectable);
  if (item) GetWorld().Destroy(*item);
}

void Player::AddCollectable(CollectableType type) { ++CollectedCollectablesData[type]; }

// The factor multiplies the growth step, not the size: scale 1 with a step of 0.1 and a factor of
// 3 grows to 1.3. The speed rises by one fixed step per call, whatever the factor.
void Player::IncreaseScale(float multiplySize, bool playSounds) {
  engine::Object& self = GetObject();
  const glm::vec3 scale = GetTransform().LocalScale();
  const glm::vec3 target = scale + glm::vec3(_scaleStep * multiplySize);
  engine::Tweens::Of(GetWorld()).Scale(self, target, kScaleTweenTime);

  // Sized from the scale before the growth: scale 2 with a factor of 1 gives 1.
  if (_sizeUpVFX) _sizeUpVFX->GetTransform().SetLocalScale(scale * multiplySize * 0.5f);

  const GameState state = State();
  // playSounds matters only outside Gameplay. During Gameplay the text, sound and shake come with
  // every call, even one that passes false.
  if (playSounds && state != GameState::Gameplay) {
    Play(_sizeUpdateSounds);
    Restart(_sizeUpVFX);
  } else if (state == GameState::Gameplay) {
    SpawnFloatingText("SIZED UP!");
    Play(_sizedUpInGameSound);
    ShakeCamera(_shakeDuration);
  }

  _speed += kSpeedPerGrowthStep;
  // OnRevive multiplies this count by the speed step, so it must change together with _speed.
  ++_speedIncreasedCount;
  HeavyHaptic();

  auto& trace = GetWorld().GetTrace();
  if (trace.Enabled()) trace.Record("growth", {{"multiplySize", multiplySize}, {"scale", target.x}, {"speed", _speed}});

  // Counts every call of this level's play: the event fires on the 4th, 7th, 10th... call.
  if (_sizeUpdatedCount >= 3) {
    OnSizeUpgradedEvent.Raise();
    _sizeUpdatedCount = 0;
  }
  // Also runs right after the reset, so the call that raised the event counts as the first of the
  // next three.
  ++_sizeUpdatedCount;
}

// Size and progression level must rise together here, as they do when GetUpgrades applies the
// stored levels.
void Player::OnUpgradeScaleClicked() {
  IncreaseScale(1.0f, true);
  if (_progressionSystem) _progressionSystem->IncreaseLevel();
}

void Player::UpgradeSpeed() {
  // Bounds the effect's width by the size upgrade's level: level 0 counts as 1 and gives 2, level
  // 12 counts as 8 and gives 16. This method only plays feedback; _speed is left alone.
  const int c = std::clamp(UpgradeLevel(kSizeUpgradeId, GetLog()), 1, 8);
  Play(_speedUpdateSounds);
  if (_speedVFX) _speedVFX->GetTransform().SetLocalScale({2.0f * c, 1.0f, 2.0f * c});
  Restart(_speedVFX);
}

// Raises the event directly and leaves the growth counter as it is.
void Player::CameraEvent() { OnSizeUpgradedEvent.Raise(); }

void Player::TimeStarted() {
  if (_joystickCanvas) _joystickCanvas->SetActive(true);
  HeavyHaptic();
  // Added to the current speed, so a second call would add the bonus again.
  _speed += UpgradeBonus(kSpeedUpgradeId, GetLog());
}

void Player::TimeFinished() {
  _timeIsFinished = true;
  if (_joystickCanvas) _joystickCanvas->SetActive(false);
  HeavyHaptic();
}

// Meant to be called in a pair: false stops the hole by zeroing the speed, true builds it up again
// from the upgrade bonus, the base and one step per counted growth. Since true adds, calling it
// without the zeroing would stack on the old speed.
void Player::OnRevive(bool turnOn) {
  if (_joystick) _joystick->Reset();
  if (_joystickCanvas) _joystickCanvas->SetActive(turnOn);
  if (!turnOn) {
    _speed = 0.0f;
    return;
  }
  _speed += UpgradeBonus(kSpeedUpgradeId, GetLog()) + kReviveBaseSpeed +
            kSpeedPerGrowthStep * static_cast<float>(_speedIncreasedCount);
}

void Player::OnBoostReward() {
  _speed += kBoostSpeed;
  // Adds one ordinary speed step on top of kBoostSpeed, and that step is counted for a later
  // revive.
  IncreaseScale(kBoostGrowth, false);
}

void Player::SpawnFloatingText(const std::string& text) {
  if (!_sizeUpTextTramsform) {
    GetLog().Error("Player: no size-up text anchor is set");
    return;
  }
  engine::Transform& anchor = _sizeUpTextTramsform->GetTransform();
  // The anchor is both the place and the parent, so the text moves with it; the reward text in
  // OnCollected has no parent and stays where it appeared.
  SpawnText(_sizeUpText, anchor.Position(), &anchor, text);
}

// Returns null only when the template is unset. An instance without a label is logged but still
// returned.
engine::Object* Player::SpawnText(const engine::Template& tmpl, const glm::vec3& position, engine::Transform* parent,
                                  const std::string& text) {
  if (!tmpl) {
    GetLog().Error("Player: a floating text template is not set");
    return nullptr;
  }
  engine::Object& instance = GetWorld().Instantiate(tmpl, position, glm::quat(1, 0, 0, 0), parent);
  if (auto* label = instance.GetComponentInChildren<engine::Label>(true))
    label->SetText(text);
  else
    GetLog().Error("Player: the floating text \"" + instance.Name() + "\" has no label");
  return &instance;
}

void Player::ShakeCamera(float duration) {
  if (!_cameraShakeExtension) {
    GetLog().Error("CameraShakeExtension not found on the virtual camera.");
    return;
  }
  _cameraShakeExtension->ShakeCamera(duration);
}
