/*
 * Turns a press, the keys or an outside value into one pair of joystick axes per frame. Update
 * first picks up outside input, then starts or follows a drag, then chooses the source: drag, then
 * keys, then the fed value. Write closes the loop by remembering what went into the input, which
 * the next Update compares against.
 */
#include "engine/ui/FloatingJoystick.h"

#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/UiLayout.h"

namespace engine {

float FloatingJoystick::ScreenRadius() const { return radius * UiScale(GetWorld().GetInput().ScreenSize()); }

void FloatingJoystick::Reset() {
  // Clears the fed value as well, or the next Update would bring the old stick position back.
  _dragging = false;
  _pointer = Pointer::None;
  _axes = glm::vec2(0.0f);
  _feed = glm::vec2(0.0f);
  _knob = _base;
  Write(_axes);
}

void FloatingJoystick::Write(const glm::vec2& axes) {
  Input& in = GetWorld().GetInput();
  in.SetJoystick(axes);
  // Read back instead of copying axes, so the comparison in Update holds even if the input stores
  // a different value.
  _written = in.Joystick();
}

bool FloatingJoystick::OverInterface(const glm::vec2& point) const {
  UiLayout layout;
  BuildUiLayout(GetWorld(), GetWorld().GetInput().ScreenSize(), layout);
  return PickUi(layout, point, &GetObject()).overUi;
}

void FloatingJoystick::BeginDrag(Pointer pointer, int finger, const glm::vec2& at) {
  _dragging = true;
  _pointer = pointer;
  _finger = finger;
  _base = _knob = at;
}

void FloatingJoystick::Update() {
  Input& in = GetInput();
  // The input's joystick holds what this component wrote last frame unless someone fed a
  // new value since: only a change is taken as outside input, or the keys would stick.
  if (in.Joystick() != _written) _feed = in.Joystick();

  if (!_dragging) {
    for (const Touch& t : in.Touches())
      if (t.phase == TouchPhase::Began && !OverInterface(t.position)) {
        BeginDrag(Pointer::Touch, t.fingerId, t.position);
        break;
      }
    if (!_dragging && in.GetMouseButtonDown(0) && !OverInterface(in.MousePosition()))
      BeginDrag(Pointer::Mouse, 0, in.MousePosition());
  }

  glm::vec2 pointer = _base;
  if (_dragging && _pointer == Pointer::Touch) {
    const Touch* found = nullptr;
    for (const Touch& t : in.Touches())
      if (t.fingerId == _finger) found = &t;
    // A finger missing from the touch list counts as lifted, so a lost end event cannot leave the
    // drag stuck.
    if (!found || found->phase == TouchPhase::Ended || found->phase == TouchPhase::Canceled)
      _dragging = false;
    else
      pointer = found->position;
  } else if (_dragging && _pointer == Pointer::Mouse) {
    // A press and release within one frame still moved nothing: the release ends the drag.
    if (!in.GetMouseButton(0) || in.GetMouseButtonUp(0))
      _dragging = false;
    else
      pointer = in.MousePosition();
  }

  glm::vec2 axes(0.0f);
  if (_dragging) {
    const float r = ScreenRadius();
    // With a screen radius of 90, a pull of 45 pixels gives length 0.5, and one of 180 gives 2 and
    // is cut to 1. A zero radius divides by 1 instead.
    glm::vec2 offset = (pointer - _base) / (r > 0.0f ? r : 1.0f);
    const float len = glm::length(offset);
    if (len > 1.0f) offset /= len;
    if (len < deadZone) offset = glm::vec2(0.0f);
    _knob = _base + offset * r;
    // Screen y grows downwards while the axes point up, hence the sign change.
    axes = {offset.x, -offset.y};
  } else {
    _pointer = Pointer::None;
    _knob = _base;
    const glm::vec2 keys = useKeyboard ? glm::vec2(in.GetAxis("Horizontal"), in.GetAxis("Vertical")) : glm::vec2(0.0f);
    if (keys != glm::vec2(0.0f)) {
      axes = glm::length(keys) > 1.0f ? glm::normalize(keys) : keys;
    } else {
      // A fed value survives a drag or key press and applies again once both are idle.
      axes = _feed;
      if (glm::length(axes) > 1.0f) axes = glm::normalize(axes);
    }
  }
  _axes = axes;
  Write(_axes);
}

}  // namespace engine
