#include "hole/feedback/DragHint.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"

namespace {
constexpr float kTwoPi = 6.2831853f;
}

void DragHint::Start() {
  _stateMachine = engine::RefOf(GetWorld().FindFirst<Taloro::StateManagement::GameStateMachine>());
  if (_hint) _hint->SetActive(false);
}

void DragHint::Update() {
  if (!_hint) return;
  using Taloro::StateManagement::GameState;
  const bool playing = !_stateMachine || _stateMachine->CurrentState() == GameState::Gameplay;
  if (playing && !_dismissed) {
    const glm::vec2 stick = _joystick ? _joystick->Direction() : GetInput().Joystick();
    if (glm::length(stick) > _steerAmount) _dismissed = true;
  }
  const bool show = playing && !_dismissed;
  if (_hint->ActiveSelf() != show) _hint->SetActive(show);
  if (!show) return;

  _clock += GetTime().deltaTime;
  auto* rect = _hint->GetComponent<engine::UiRect>();
  const engine::Camera* camera = engine::Camera::Live(GetWorld());
  if (rect && camera && _target) {
    const glm::vec2 screen = GetInput().ScreenSize();
    const glm::vec3 at = camera->WorldToScreenPoint(_target->GetTransform().Position(), screen);
    // Laid out from the canvas's top-left corner, in layout units (pixels over the UI scale).
    rect->anchorMin = rect->anchorMax = glm::vec2(0.0f);
    rect->anchoredPosition = glm::vec2(at) / engine::UiScale(screen) + glm::vec2(0.0f, _below);
  }
  if (_hand)
    if (auto* handRect = _hand->GetComponent<engine::UiRect>())
      handRect->anchoredPosition.x = _swing * std::sin(kTwoPi * _clock / std::max(_period, 0.1f));
}
