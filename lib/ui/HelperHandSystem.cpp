#include "lib/ui/HelperHandSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"

engine::Ref<HelperHandSystem> HelperHandSystem::Current;

void HelperHandSystem::Initialize(const std::string& gamePrefix) {
  PluginSystem::Initialize(gamePrefix);
  Current = engine::RefOf(this);
  engine::World& world = GetWorld();
  _camera = engine::RefOf(engine::Camera::Live(world));
  _playerInput = engine::RefOf(world.FindFirst<Taloro::Player::PlayerInput>());
  _gameStateMachine = engine::RefOf(world.FindFirst<Taloro::StateManagement::GameStateMachine>());
}

void HelperHandSystem::Update() {
  if (!_playerInput || !_handObj) return;
  engine::Object& hand = *_handObj;
  bool visible = hand.ActiveSelf();
  if (_hideWhenNotClicked) visible = _playerInput->IsTouching();
  // Without a state machine in the scene there is no state to match: the check is skipped.
  if (_useActiceStates && _gameStateMachine) {
    const auto state = _gameStateMachine->CurrentState();
    if (std::find(_activeStates.begin(), _activeStates.end(), state) == _activeStates.end()) visible = false;
  } else if (_useActiceStates && _activeStates.empty()) {
    visible = false;
  }
  if (hand.ActiveSelf() != visible) hand.SetActive(visible);

  if (!_camera) _camera = engine::RefOf(engine::Camera::Live(GetWorld()));
  auto* rect = hand.GetComponent<engine::UiRect>();
  if (!_camera || !rect) return;
  const glm::vec2 screen = GetInput().ScreenSize();
  const glm::vec3 onScreen = _camera->WorldToScreenPoint(_playerInput->GetMouseWorldPosition(false, 0.0f), screen);
  // The hand sits under a canvas laid over the whole screen; its anchor is the top-left
  // corner, and interface positions are in layout units (screen pixels over the UI scale).
  rect->anchorMin = rect->anchorMax = glm::vec2(0.0f);
  rect->anchoredPosition = glm::vec2(onScreen) / engine::UiScale(screen);
}

void HelperHandSystem::PlayClickAnimation() {
  if (!_handObj) return;
  engine::Tweens::Of(GetWorld()).PunchScale(*_handObj, _punchScale, _punchDuration, _punchVibration, _punchElasticity);
}
