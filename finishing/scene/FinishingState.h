#pragma once
// The finishing scene: drops one food model per swallowed item onto the pet, squeezes each
// model that reaches the pet's trigger (on this object) or the insurance collider, lets the
// player tap the global time scale up, and ends once every model is squeezed or nothing was
// squeezed for a while after the last drop.
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Widgets.h"
#include "flow/state/GameStateMachine.h"
#include "hole/food/CollectableData.h"
#include "hole/food/CollectableModel.h"
#include "hole/food/CollectableType.h"
#include "hole/food/FinishSceneInsurance.h"
#include "services/audio/AudioFileBase.h"

enum class FinishingStateType : std::int32_t { Init = 0, Executing = 1, Finished = 2, Warmup = 3 };

const char* ToString(FinishingStateType state);

class FinishingState : public engine::Component {
 public:
  /// Game seconds without a drop or squeeze, once all are dropped, before the scene ends anyway.
  static constexpr double kSafetyFinishDelay = 5.0;
  static constexpr double kDropStartDelay = 0.5;
  static constexpr double kSqueezeDelay = 0.1;
  static constexpr float kSpeedUpStep = 0.1f;
  /// Time scale lost per game second while nobody taps.
  static constexpr float kSpeedDecayPerSecond = 1.0f / 3.0f;

  engine::Event<> CollectionFinishedEvent;

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

  void Activate(const std::map<CollectableType, std::int32_t>& collectables);
  void OnSpeedUpButtonClicked();
  /// Squeezes the CollectableModel on obj or its ancestors; nothing when there is none.
  void SqueezeSingleObject(engine::Object& obj);
  void SqueezeSingleObject(CollectableModel* collectableModel);
  /// The first entry of that kind, or nullptr.
  const CollectableData* GetCollectableData(CollectableType type) const;
  void SqueezFinished();

  FinishingStateType CurrentState() const { return _currentState; }
  std::int32_t SpawnedAmount() const { return _spawnedAmount; }
  std::size_t SqueezedCount() const { return _squeezedObjects.size(); }
  double LastCollectedTime() const { return _lastCollectedTime; }
  engine::Animator* CurrentPetAnimator() const { return _currentPetAnimator.Get(); }

  // Editor data.
  std::vector<CollectableData> _collectableDatas;
  engine::Ref<engine::Slider> _speedSlider;
  engine::Ref<engine::Label> _speedTitle;
  /// The tap prompt; its object carries an Animator.
  engine::Ref<engine::Label> _tapTitle;
  Taloro::Managers::AudioSystem::SoundPtr _eatingSounds;
  std::vector<engine::Ref<engine::Object>> _dynamicDropLocations;
  engine::Ref<FinishSceneInsurance> _insurance;
  /// Parent of the pet models, one per pet skin; the active one is the current pet.
  engine::Ref<engine::Object> _petContent;
  /// The level controller; looked up in the scene at the end when left empty.
  engine::Ref<Taloro::StateManagement::GameStateMachine> _gameController;
  float _maxSpeedModifier = 4.0f;

 private:
  engine::Sequence DropCollectableModels(std::map<CollectableType, std::int32_t> collectables);
  engine::Sequence SqueezeObject(engine::Ref<CollectableModel> model);
  bool IsRunning() const;
  void SetTimeScale(float scale);
  void ShowSpeed(float scale);
  void SetPetEating(bool eating);
  bool IsSqueezed(const engine::Object& obj) const;

  engine::Ref<engine::Animator> _currentPetAnimator;
  engine::Ref<engine::Animator> _tapTitleAnimator;
  std::vector<engine::Ref<engine::Object>> _squeezedObjects;
  std::int32_t _spawnedAmount = 0;
  FinishingStateType _currentState = FinishingStateType::Init;
  double _lastCollectedTime = 0.0;
};
