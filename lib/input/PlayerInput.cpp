/*
 * Turns touches, the mouse or the horizontal axis into press state, press events and swipes.
 * Update refreshes the screen width, then looks for a swipe before it handles presses, so on a
 * release SwipeEvent is raised ahead of TouchEndedEvent. The input mode picks the branch in both
 * steps, and Keyboard mode yields only the pressed flag. World points come from a physics ray
 * through the live camera.
 */
#include "lib/input/PlayerInput.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/World.h"

namespace Taloro::Player {

namespace {
// Surfaces farther than this along the ray count as no hit.
constexpr float kRayLength = 999.0f;
}

void PlayerInput::Awake() {
  _screenWidth = GetInput().ScreenSize().x;
  _camera = engine::RefOf(engine::Camera::Live(GetWorld()));
}

engine::Camera* PlayerInput::MainCamera() {
  // The camera found at creation may have gone with a scene change; take the live one then.
  if (!_camera) _camera = engine::RefOf(engine::Camera::Live(GetWorld()));
  return _camera.Get();
}

void PlayerInput::Update() {
  // Read every frame: a resized window or a turned phone moves the middle of the screen.
  _screenWidth = GetInput().ScreenSize().x;
  SwipeStep();
  PressStep();
}

void PlayerInput::SwipeStep() {
  const engine::Input& in = GetInput();
  bool ended = false;
  // Only the first touch in the list is followed, whatever the single-touch setting says. Its
  // start is kept across frames until the Ended phase supplies the other end.
  if (_type == InputType::Mobile) {
    if (in.TouchCount() == 0) return;
    const engine::Touch& t = in.Touches().front();
    if (t.phase == engine::TouchPhase::Began) _firstPressPos = t.position;
    if (t.phase != engine::TouchPhase::Ended) return;
    _secondPressPos = t.position;
    ended = true;
  } else if (_type == InputType::PC) {
    // The mouse is the pointer on a desktop, so PC swipes follow it with or without touches.
    if (in.GetMouseButtonDown(0)) _firstPressPos = in.MousePosition();
    if (!in.GetMouseButtonUp(0)) return;
    _secondPressPos = in.MousePosition();
    ended = true;
  }
  // Keyboard mode takes neither branch above and leaves here.
  if (!ended) return;

  _currentSwipe = _secondPressPos - _firstPressPos;
  // Measured in pixels: with the default 200, a travel of (150, 100) is about 180 long and is
  // dropped, while (150, 150) is about 212 and passes.
  if (glm::length(_currentSwipe) < _minSwipeLength) return;
  const float length = glm::length(_currentSwipe);
  _currentSwipe = length > 0.00001f ? _currentSwipe / length : glm::vec2(0.0f);
  const glm::vec2 d = _secondPressPos - _firstPressPos;
  // Matters when the minimum length is zero: a tap without travel gets past the length test and
  // would otherwise be reported as Up.
  if (glm::dot(d, d) < 1e-10f) return;

  SwipeType swipe;
  // The larger component decides, and a tie counts as vertical. A travel of (-180, 120) becomes
  // about (-0.83, 0.55) and is reported as Left.
  if (std::abs(_currentSwipe.x) > std::abs(_currentSwipe.y)) {
    swipe = _currentSwipe.x < 0.0f ? SwipeType::Left : SwipeType::Right;
  } else {
    // Screen y grows downward: a finger moving up the screen has a negative y.
    swipe = _currentSwipe.y > 0.0f ? SwipeType::Down : SwipeType::Up;
  }
  SwipeEvent.Raise(swipe);
}

// The exact middle belongs to the right half: on a width of 1080, x = 540 gives Right.
TouchLocation PlayerInput::LocationOf(float x) const {
  return x < _screenWidth * 0.5f ? TouchLocation::Left : TouchLocation::Right;
}

void PlayerInput::PressStep() {
  const engine::Input& in = GetInput();
  switch (_type) {
    case InputType::Keyboard: _isTouching = in.GetAxis("Horizontal") != 0.0f; return;
    case InputType::PC: {
      _isTouching = in.GetMouseButton(0);
      // Raised before the position and half below are updated, so a listener reading TouchPosition
      // during the call still gets the earlier value.
      if (in.GetMouseButtonDown(0)) {
        const glm::vec2 p = in.MousePosition();
        TouchBeganEvent.Raise(glm::vec3(p.x, p.y, 0.0f));
      }
      if (in.GetMouseButtonUp(0)) TouchEndedEvent.Raise();
      _touchPosition = _isTouching ? in.MousePosition() : glm::vec2(0.0f);
      _touchLocation = _isTouching ? LocationOf(_touchPosition.x) : TouchLocation::None;
      return;
    }
    case InputType::Mobile: MobilePress(); return;
  }
}

void PlayerInput::MobilePress() {
  const engine::Input& in = GetInput();
  const auto& touches = in.Touches();
  // A touch in its Ended phase is still in the list, so it counts as touching for that frame.
  _isTouching = !touches.empty();
  if (touches.empty()) {
    _touchPosition = glm::vec2(0.0f);
    _touchLocation = TouchLocation::None;
    return;
  }
  if (_singleTouch) {
    const engine::Touch& t = touches.front();
    switch (t.phase) {
      case engine::TouchPhase::Began:
        // The starting world point is the baseline for the first move's difference.
        _previousPosition = CalculateTouchToWorldPosition(t.position, false, 0.0f);
        TouchBeganEvent.Raise(glm::vec3(t.position.x, t.position.y, 0.0f));
        break;
      case engine::TouchPhase::Moved: {
        const glm::vec3 current = CalculateTouchToWorldPosition(t.position, false, 0.0f);
        if (TouchMovedEvent.ListenerCount() > 0) TouchMovedEvent.Raise(_previousPosition - current);
        // Updated even without listeners, so one that connects mid-drag gets only the latest step.
        _previousPosition = current;
        break;
      }
      case engine::TouchPhase::Ended:
        _previousPosition = glm::vec3(0.0f);
        TouchEndedEvent.Raise();
        break;
      default: break;
    }
    _touchPosition = t.position;
  } else {
    // Here each finger raises its own began and ended events, no move events are raised, and the
    // last touch in the list supplies the position.
    for (const engine::Touch& t : touches) {
      if (t.phase == engine::TouchPhase::Began) TouchBeganEvent.Raise(glm::vec3(t.position.x, t.position.y, 0.0f));
      if (t.phase == engine::TouchPhase::Ended) TouchEndedEvent.Raise();
    }
    _touchPosition = touches.back().position;
  }
  _touchLocation = LocationOf(_touchPosition.x);
}

glm::vec3 PlayerInput::CalculateTouchToWorldPosition(const glm::vec2& touchPosition, bool overrideZ, float zOverride) {
  engine::Camera* camera = MainCamera();
  auto* physics = GetWorld().Find<engine::PhysicsWorld>();
  if (!camera || !physics) return glm::vec3(0.0f);
  const engine::Ray ray = camera->ScreenPointToRay(touchPosition, GetInput().ScreenSize());
  // The ray starts on the near clip plane and heads for the far one.
  engine::RaycastHit hit;
  if (!physics->Raycast(ray.origin, ray.direction, kRayLength, hit, _touchWorldPositionDetectionLayer)) {
    return glm::vec3(0.0f);
  }
  glm::vec3 point = hit.point;
  // Only z is replaced after the hit; x and y stay those of the surface struck.
  if (overrideZ) point.z = zOverride;
  return point;
}

}  // namespace Taloro::Player
