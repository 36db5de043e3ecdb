#include "hole/feedback/DragHint.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/HoleCutout.h"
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
    const glm::vec3 centre = _target->GetTransform().Position();
    const glm::vec3 at = camera->WorldToScreenPoint(centre, screen);
    // Under the rim's lowest point on the screen, however near the camera is and however
    // large the hole: round the rim at its four quarters, the lowest one wins.
    float bottom = at.y;
    if (const auto* cut = _target->GetComponent<engine::HoleCutout>()) {
      const float r = cut->WorldRadius() * (1.0f + cut->rimWidth);
      for (const glm::vec3 d : {glm::vec3(r, 0, 0), glm::vec3(-r, 0, 0), glm::vec3(0, 0, r), glm::vec3(0, 0, -r)})
        bottom = std::max(bottom, camera->WorldToScreenPoint(centre + d, screen).y);
    }
    // Laid out from the canvas's top-left corner, in layout units (pixels over the UI scale).
    const float scale = engine::UiScale(screen);
    rect->anchorMin = rect->anchorMax = glm::vec2(0.0f);
    rect->anchoredPosition = glm::vec2(at.x, bottom) / scale + glm::vec2(0.0f, _below);
  }
  if (_hand)
    if (auto* handRect = _hand->GetComponent<engine::UiRect>())
      handRect->anchoredPosition.x = _swing * std::sin(kTwoPi * _clock / std::max(_period, 0.1f));
}
