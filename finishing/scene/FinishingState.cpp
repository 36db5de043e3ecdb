/*
 * Runs the finishing scene from the first drop to the pet's last animation. Activate picks the pet
 * and starts the drop sequence, which moves the state from Init to Warmup and then to Executing.
 * Trigger hits arrive after a short delay and insurance hits at once, and both meet in the pointer
 * overload of SqueezeSingleObject, which records each model once. The number of recorded models is
 * compared with the number dropped to find the end, with a timer in Update as the fallback. Time
 * scale changes made here for speeding up go through SetTimeScale, which keeps the slider, title
 * and tap prompt in step.
 */
#include "finishing/scene/FinishingState.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include <glm/gtc/constants.hpp>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "services/haptics/HapticSystem.h"

using Taloro::StateManagement::GameState;
using Taloro::StateManagement::GameStateMachine;

namespace {

constexpr const char* kEatingParameter = "IsEating";

// Uniform over all orientations (Shoemake's method).
glm::quat RandomRotation(engine::Random& rng) {
  const float u1 = rng.Value();
  const float u2 = rng.Value() * glm::two_pi<float>();
  const float u3 = rng.Value() * glm::two_pi<float>();
  const float a = std::sqrt(1.0f - u1);
  const float b = std::sqrt(u1);
  // The four squares add up to (1 - u1) + u1 = 1, so normalize only takes out rounding error.
  return glm::normalize(glm::quat(b * std::cos(u3), a * std::sin(u2), a * std::cos(u2), b * std::sin(u3)));
}

std::string SpeedText(float scale) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1fX", static_cast<double>(scale));
  return buffer;
}

}  // namespace

const char* ToString(FinishingStateType state) {
  switch (state) {
    case FinishingStateType::Init: return "Init";
    case FinishingStateType::Executing: return "Executing";
    case FinishingStateType::Finished: return "Finished";
    case FinishingStateType::Warmup: return "Warmup";
  }
  // Reached only by a number cast to the enum that matches none of its values.
  return "?";
}

void FinishingState::Awake() {
  _currentState = FinishingStateType::Init;
  if (_insurance) {
    engine::Ref<FinishingState> self = engine::RefOf(this);
    // The handler may outlive this component, so it holds a Ref and checks it on each call.
    _insurance->OnInsuranceDetected = [self](engine::Object& obj) {
      if (FinishingState* s = self.Get()) s->SqueezeSingleObject(obj);
    };
  }
  if (_tapTitle) _tapTitleAnimator = engine::RefOf(_tapTitle->GetObject().GetComponent<engine::Animator>());
}

void FinishingState::Activate(const std::map<CollectableType, std::int32_t>& collectables) {
  // Forgets the pet of an earlier call, so that a skin switched off since then is not animated.
  _currentPetAnimator.Reset();
  if (_petContent) {
    for (engine::Animator* animator : _petContent->GetComponentsInChildren<engine::Animator>()) {
      if (animator->IsActiveAndEnabled()) {
        _currentPetAnimator = engine::RefOf(animator);
        break;
      }
    }
  }
  if (!_currentPetAnimator)
    GetLog().Warning("FinishingState: no active pet below the pet content; the pet does not animate");
  if (_speedSlider) _speedSlider->SetValue(0.0f);
  if (_speedTitle) _speedTitle->SetText("1X");
  StartSequence(DropCollectableModels(collectables));
}

bool FinishingState::IsRunning() const {
  return _currentState == FinishingStateType::Warmup || _currentState == FinishingStateType::Executing;
}

// Takes the map by value: the sequence runs on over many frames, when the caller's map may be
// gone.
engine::Sequence FinishingState::DropCollectableModels(std::map<CollectableType, std::int32_t> collectables) {
  // A second start while dropping would drop everything twice.
  if (_currentState == FinishingStateType::Warmup) co_return;
  // Set before the delay, so IsRunning is already true and taps count while the first drop is
  // still pending.
  _currentState = FinishingStateType::Warmup;
  co_await engine::wait::Seconds(kDropStartDelay);

  std::vector<engine::Ref<engine::Object>> points;
  for (const auto& p : _dynamicDropLocations)
    if (p) points.push_back(p);
  if (points.empty() && !collectables.empty()) GetLog().Error("FinishingState: no drop point; no model is dropped");

  for (const auto& [kind, count] : collectables) {
    const CollectableData* found = GetCollectableData(kind);
    // A kind with a count of zero needs no model and is passed over without an error.
    if (count > 0 && (!found || !found->BonusGameModel)) {
      GetLog().Error(std::string("FinishingState: no bonus model for ") + ToString(kind) + "; " +
                     std::to_string(count) + " item(s) are not dropped");
      continue;
    }
    for (std::int32_t i = 0; i < count && !points.empty(); ++i) {
      // A drop point may have gone since the last frame.
      std::erase_if(points, [](const engine::Ref<engine::Object>& p) { return !p; });
      if (points.empty()) break;
      // The index relies on the int Range leaving out its upper bound: with 3 points it must be 0,
      // 1 or 2.
      engine::Object* point = points[static_cast<std::size_t>(Rng().Range(0, static_cast<int>(points.size())))].Get();
      // Looked up again after every wait: the list may have changed meanwhile.
      const CollectableData* data = GetCollectableData(kind);
      if (!data || !data->BonusGameModel) break;
      GetWorld().Instantiate(data->BonusGameModel, point->GetTransform().Position(), RandomRotation(Rng()));
      ++_spawnedAmount;
      // Each drop restarts the safety time, so the 5 seconds count from the last model dropped or
      // squeezed.
      _lastCollectedTime = GetTime().time;
      // One model per frame, which spreads the cost of creating them and keeps them from all
      // appearing at once.
      co_await engine::wait::NextFrame{};
    }
  }
  _currentState = FinishingStateType::Executing;
}

void FinishingState::OnTriggerEnter(engine::Collider& other) {
  engine::Object& obj = other.GetObject();
  CollectableModel* model = obj.GetComponentInParent<CollectableModel>();
  if (!model || IsSqueezed(obj)) return;
  StartSequence(SqueezeObject(engine::RefOf(model)));
}

// The model may be destroyed during the delay, by the insurance route for example, so it is held
// as a Ref and read again after the wait.
engine::Sequence FinishingState::SqueezeObject(engine::Ref<CollectableModel> model) {
  if (!model) co_return;
  co_await engine::wait::Seconds(kSqueezeDelay);
  SqueezeSingleObject(model.Get());
}

void FinishingState::SqueezeSingleObject(engine::Object& obj) {
  if (CollectableModel* model = obj.GetComponentInParent<CollectableModel>()) SqueezeSingleObject(model);
}

bool FinishingState::IsSqueezed(const engine::Object& obj) const {
  // By life block, not address: a destroyed model's memory may hold a new one.
  return std::any_of(_squeezedObjects.begin(), _squeezedObjects.end(),
                     [&](const engine::Ref<engine::Object>& r) { return r.LifeBlock() == obj.LifeBlock(); });
}

void FinishingState::SqueezeSingleObject(CollectableModel* collectableModel) {
  // Not after the end: the pet would go back to eating after its Win or Fail.
  if (_squeezedObjects.empty() && _currentState != FinishingStateType::Finished) SetPetEating(true);
  if (!collectableModel || collectableModel->IsDestroyed() || collectableModel->GetObject().IsDestroyed()) return;
  engine::Object& obj = collectableModel->GetObject();
  // A model with several colliders can get here more than once. It is still listed once, or the
  // count would reach the dropped amount too early.
  if (!IsSqueezed(obj)) _squeezedObjects.push_back(obj.SelfRef());

  if (_eatingSounds) _eatingSounds->Play();
  if (auto* body = obj.GetComponent<engine::Rigidbody>()) body->SetKinematic(true);
  // Scaled to nothing so the model vanishes at once, whenever the world carries out the
  // destruction.
  obj.GetTransform().SetLocalScale(glm::vec3(0.0f));
  _lastCollectedTime = GetTime().time;

  // Entries of destroyed models stay in the list on purpose, since its size is the number squeezed
  // so far: with 12 dropped, the 12th different model ends the scene.
  if (_currentState != FinishingStateType::Finished &&
      static_cast<std::int64_t>(_squeezedObjects.size()) >= _spawnedAmount)
    SqueezFinished();
  GetWorld().Destroy(obj);
}

void FinishingState::Update() {
  // Covers models that never reach a collider, and also the case where nothing was dropped and no
  // squeeze can end the scene.
  if (_currentState == FinishingStateType::Executing && GetTime().time > _lastCollectedTime + kSafetyFinishDelay)
    SqueezFinished();

  const engine::Time& time = GetTime();
  // A time scale of zero means the game is paused. SetTimeScale never goes below 1, so going on
  // here would end the pause.
  if (!IsRunning() || time.timeScale <= 0.0f) return;
  // At scale 2.0 a deltaTime of 0.03 takes off 0.01 and leaves 1.99; the clamp stops the fall at
  // 1.
  SetTimeScale(time.timeScale - time.deltaTime * kSpeedDecayPerSecond);
}

void FinishingState::OnSpeedUpButtonClicked() {
  if (!IsRunning()) return;
  SetTimeScale(GetTime().timeScale + kSpeedUpStep);
  if (HapticSystem* haptics = HapticSystem::Current.Get()) haptics->ActivateMedium();
}

void FinishingState::SetTimeScale(float scale) {
  // The inner max keeps the upper limit at 1 or more; std::clamp needs its low bound not to exceed
  // its high one.
  const float clamped = std::clamp(scale, 1.0f, std::max(1.0f, _maxSpeedModifier));
  GetWorld().SetTimeScale(clamped);
  ShowSpeed(clamped);
}

void FinishingState::ShowSpeed(float scale) {
  // Share of the top speed: with a maximum of 4, scale 1 shows a quarter and scale 2 a half. The
  // tap prompt's animation runs at the same share.
  const float share = _maxSpeedModifier > 0.0f ? scale / _maxSpeedModifier : 0.0f;
  if (_speedSlider) _speedSlider->SetValue(share);
  if (_speedTitle) _speedTitle->SetText(SpeedText(scale));
  if (_tapTitleAnimator) _tapTitleAnimator->speed = share;
}

void FinishingState::SetPetEating(bool eating) {
  if (_currentPetAnimator) _currentPetAnimator->SetBool(kEatingParameter, eating);
}

// Has no check of its own against a second run, so callers test the state first; each call raises
// the event again.
void FinishingState::SqueezFinished() {
  _currentState = FinishingStateType::Finished;
  if (_tapTitle) _tapTitle->GetObject().SetActive(false);
  // Update stops lowering the scale once the state is Finished, so the sped-up time has to be
  // reset here.
  GetWorld().SetTimeScale(1.0f);
  // Raised before the game state is read, so a listener that switches the game to Win in response
  // is seen by the check below.
  CollectionFinishedEvent.Raise();
  SetPetEating(false);
  if (!_gameController) _gameController = engine::RefOf(GetWorld().FindFirst<GameStateMachine>(true));
  // Without a controller the pet plays Fail.
  const bool won = _gameController && _gameController->CurrentState() == GameState::Win;
  if (_currentPetAnimator) _currentPetAnimator->SetTrigger(won ? "Win" : "Fail");
}

// The pointer leads into the vector and holds only until that changes, which is why the drop loop
// asks again after each wait.
const CollectableData* FinishingState::GetCollectableData(CollectableType type) const {
  for (const CollectableData& data : _collectableDatas)
    if (data.Type == type) return &data;
  return nullptr;
}
