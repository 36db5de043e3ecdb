#pragma once
// The hole the player steers over the level: moves with the joystick, swallows what its
// collector reports (counting each kind for the finishing scene), and grows in steps, each
// faster, with feedback that depends on the game state; every third step after the first
// three asks the camera to zoom out.
#include <cstdint>
#include <map>
#include <string>

#include <glm/glm.hpp>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "engine/ui/FloatingJoystick.h"
#include "flow/state/GameState.h"
#include "flow/state/GameStateMachine.h"
#include "hole/food/CollectableType.h"
#include "services/audio/AudioFileBase.h"

class Collectable;
class Collector;
class CameraShakeExtension;
class ProgressionSystem;

class Player : public engine::Component {
 public:
  using SoundPtr = Taloro::Managers::AudioSystem::SoundPtr;

  static constexpr const char* kSizeUpgradeId = "Upgrade_size";
  static constexpr const char* kSpeedUpgradeId = "Upgrade_speed";
  static constexpr float kSpeedPerGrowthStep = 0.2f;
  static constexpr float kBoostSpeed = 3.0f;
  static constexpr float kBoostGrowth = 4.0f;
  /// The speed a revive rebuilds on, instead of the authored starting speed.
  static constexpr float kReviveBaseSpeed = 10.0f;
  static constexpr float kScaleTweenTime = 0.5f;
  /// Where the swallow text appears, from the hole's position.
  static constexpr glm::vec3 kExpTextOffset{0.0f, -0.2f, -0.4f};

  void Awake() override;
  void OnDisable() override;
  void Update() override;

  /// Swallows one item: counts it, plays the feedback, raises OnCollectedEvent, destroys it.
  void OnCollected(Collectable* collectable);
  void AddCollectable(CollectableType type);
  /// One growth step of multiplySize × _scaleStep on each axis of the local scale.
  void IncreaseScale(float multiplySize, bool playSounds);
  /// The start screen's size-upgrade button.
  void OnUpgradeScaleClicked();
  /// The start screen's speed-upgrade button: feedback only; the speed applies at TimeStarted.
  void UpgradeSpeed();
  void CameraEvent();
  void TimeStarted();
  void TimeFinished();
  void OnRevive(bool turnOn);
  void OnBoostReward();
  void SpawnFloatingText(const std::string& text);
  void ShakeCamera(float duration);

  float Speed() const { return _speed; }
  bool TimeIsFinished() const { return _timeIsFinished; }
  int SizeUpdatedCount() const { return _sizeUpdatedCount; }
  int SpeedIncreasedCount() const { return _speedIncreasedCount; }

  // Editor data.
  float _speed = 0.0f;
  float _scaleStep = 0.0f;
  SoundPtr _swallowSounds;
  SoundPtr _sizeUpdateSounds;
  SoundPtr _speedUpdateSounds;
  /// Without one, the input's joystick axes are read.
  engine::Ref<engine::FloatingJoystick> _joystick;
  engine::Ref<engine::Object> _joystickCanvas;
  /// Carries the CameraShakeExtension.
  engine::Ref<engine::VirtualCamera> _virtualCamera;
  float _shakeDuration = 0.5f;
  engine::Ref<engine::Object> _sizeUpTextTramsform;
  engine::Template _sizeUpText;
  SoundPtr _sizedUpInGameSound;
  engine::Ref<Collector> _collector;
  engine::Ref<engine::Object> _sizeUpVFX;
  engine::Ref<engine::Object> _speedVFX;
  engine::Template _expText;
  /// The ground's extent in world x and z: the hole's centre never leaves it.
  bool _hasMoveBounds = false;
  glm::vec2 _moveBoundsMin{0.0f};
  glm::vec2 _moveBoundsMax{0.0f};

  engine::Event<Collectable*> OnCollectedEvent;
  engine::Event<> OnSizeUpgradedEvent;

  /// Items swallowed per kind in this level's play.
  std::map<CollectableType, std::int32_t> CollectedCollectablesData;

 private:
  Taloro::StateManagement::GameState State() const;
  void Move();
  /// How far the rim reaches from the centre, in world units.
  float RimRadius() const;
  engine::Object* SpawnText(const engine::Template& tmpl, const glm::vec3& position, engine::Transform* parent,
                            const std::string& text);
  engine::Sequence GetUpgrades();

  engine::Ref<ProgressionSystem> _progressionSystem;
  engine::Ref<Taloro::StateManagement::GameStateMachine> _gameController;
  engine::Ref<CameraShakeExtension> _cameraShakeExtension;
  engine::Connection _collectorListener;
  bool _timeIsFinished = false;
  int _sizeUpdatedCount = 0;
  int _speedIncreasedCount = 0;
};
