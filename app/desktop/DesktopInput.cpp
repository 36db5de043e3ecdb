/*
 * Translates SDL events into engine input and user-interface pointer calls. Handle passes keys,
 * mouse, stick and focus on at once, while touches gather in _touches until BeforeFrame hands them
 * over as one set and ages them. The events of a frame therefore have to be handled before its
 * BeforeFrame call.
 */
#include "app/desktop/DesktopInput.h"

#include <algorithm>
#include <cmath>

#include "app/desktop/KeyMap.h"
#include "engine/scene/World.h"

namespace app {

DesktopInput::~DesktopInput() {
  for (auto& [id, pad] : _pads) SDL_GameControllerClose(pad);
}

glm::vec2 DesktopInput::StickAxes(int x, int y) {
  // y is negated because SDL counts it downwards. The clamp below is for -32768, which divides to
  // slightly less than -1.
  glm::vec2 v(static_cast<float>(x) / 32767.0f, -static_cast<float>(y) / 32767.0f);
  v = glm::clamp(v, glm::vec2(-1.0f), glm::vec2(1.0f));
  const float len = glm::length(v);
  if (len < kStickDeadZone) return glm::vec2(0.0f);
  // Rescale past the dead zone so the axes still start near zero and reach one.
  const float scaled = std::min(1.0f, (len - kStickDeadZone) / (1.0f - kStickDeadZone));
  // With x = 16384 and y = 0 the length is about 0.5, so scaled is (0.5 - 0.2) / 0.8 = 0.375. A
  // diagonal can be longer than 1, which the min above cuts to 1. len is at least the dead zone
  // here, so the division is never by zero.
  return v / len * scaled;
}

void DesktopInput::OpenController(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) {
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    // SDL counts how often a controller is opened; closing the second handle drops the extra count
    // and the one in _pads stays open.
    if (_pads.count(id)) {
      SDL_GameControllerClose(pad);
      return;
    }
    _pads[id] = pad;
  }
}

void DesktopInput::FeedStick(engine::Input& input, SDL_GameController* pad) {
  const glm::vec2 v = StickAxes(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX),
                                SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY));
  // Only changes are fed: the on-screen joystick takes a change as the stick's new value.
  if (v == _lastStick) return;
  _lastStick = v;
  input.SetJoystick(v);
}

void DesktopInput::Handle(const SDL_Event& e, engine::World& world, const engine::UiLayout& layout,
                          const glm::vec2& windowSize, InputCapture capture) {
  engine::Input& input = world.GetInput();
  switch (e.type) {
    case SDL_QUIT: _quit = true; break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (e.key.repeat) break;
      // Only presses are held back. A release still goes through, so a key pressed before the
      // debug window took the keyboard does not stay down.
      if (capture.keyboard && e.type == SDL_KEYDOWN) break;
      if (auto key = KeyFromSdl(e.key.keysym.sym)) input.SetKey(*key, e.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // touches come as finger events
      input.SetMousePosition({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
      _pointer.Move(layout, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // A release always goes through, so no button stays held behind the debug window.
      if (down && capture.mouse) break;
      const glm::vec2 p(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      input.SetMousePosition(p);
      input.SetMouseButton(MouseButtonFromSdl(e.button.button), down);
      if (e.button.button == SDL_BUTTON_LEFT) {
        if (down)
          _pointer.Press(layout, p);
        else
          _pointer.Release(layout, p);
      }
      break;
    }
    case SDL_MOUSEWHEEL:
      if (capture.mouse) break;
      _pointer.Wheel(layout, input.MousePosition(), static_cast<float>(e.wheel.y));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL reports fingers as fractions of the window: 0.5 across a window 1280 wide becomes 640.
      const glm::vec2 p(e.tfinger.x * windowSize.x, e.tfinger.y * windowSize.y);
      const glm::vec2 d(e.tfinger.dx * windowSize.x, e.tfinger.dy * windowSize.y);
      if (e.type == SDL_FINGERDOWN) {
        // Touches get their own running number, as SDL's finger ids are 64 bits wide and may come
        // back for a later touch.
        const int id = _nextFinger++;
        _fingerIds[e.tfinger.fingerId] = id;
        engine::Touch t;
        t.fingerId = id;
        t.position = p;
        t.phase = engine::TouchPhase::Began;
        _touches.push_back({t, false});
        // The first finger down drives the interface pointer until it lifts; others in the
        // meantime are touches only.
        if (!_pointerFingerDown) {
          _pointerFingerDown = true;
          _pointerFinger = e.tfinger.fingerId;
          _pointer.Press(layout, p);
        }
        break;
      }
      auto idIt = _fingerIds.find(e.tfinger.fingerId);
      if (idIt == _fingerIds.end()) break;
      for (TouchState& s : _touches) {
        if (s.touch.fingerId != idIt->second) continue;
        // Several motion events can arrive between two frames, so their deltas add up while the
        // position is simply the latest.
        s.touch.deltaPosition += d;
        s.touch.position = p;
        if (e.type == SDL_FINGERUP) {
          if (s.touch.phase == engine::TouchPhase::Began)
            s.endPending = true;
          else
            s.touch.phase = engine::TouchPhase::Ended;
        } else if (s.touch.phase != engine::TouchPhase::Began) {
          s.touch.phase = engine::TouchPhase::Moved;
        }
      }
      if (_pointerFingerDown && e.tfinger.fingerId == _pointerFinger) {
        if (e.type == SDL_FINGERUP) {
          _pointerFingerDown = false;
          _pointer.Release(layout, p);
        } else {
          _pointer.Move(layout, p);
        }
      }
      // The touch itself stays in _touches until BeforeFrame has reported its end; only the
      // look-up goes, so a reused SDL id starts a new touch.
      if (e.type == SDL_FINGERUP) _fingerIds.erase(idIt);
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) world.SetFocus(true);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) world.SetFocus(false);
      break;
    // The which field is a device index in this event but an instance id in the removal and axis
    // events, hence _pads is keyed by instance id.
    case SDL_CONTROLLERDEVICEADDED: OpenController(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = _pads.find(e.cdevice.which);
      if (it != _pads.end()) {
        SDL_GameControllerClose(it->second);
        _pads.erase(it);
        // The last stick value must not stay in force once the pad is gone, so the joystick is put
        // back to zero here.
        if (_lastStick != glm::vec2(0.0f)) {
          _lastStick = glm::vec2(0.0f);
          input.SetJoystick(_lastStick);
        }
      }
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      auto it = _pads.find(e.caxis.which);
      if (it != _pads.end()) FeedStick(input, it->second);
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: input.SetKey(engine::Key::Up, down); break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: input.SetKey(engine::Key::Down, down); break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: input.SetKey(engine::Key::Left, down); break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: input.SetKey(engine::Key::Right, down); break;
        default: break;
      }
      break;
    }
    default: break;
  }
}

void DesktopInput::BeforeFrame(engine::World& world) {
  std::vector<engine::Touch> frame;
  frame.reserve(_touches.size());
  for (const TouchState& s : _touches) frame.push_back(s.touch);
  world.GetInput().SetTouches(std::move(frame));
  // Age the touches for the next frame: ended ones go, the others stand still until moved.
  std::vector<TouchState> next;
  for (TouchState& s : _touches) {
    if (s.touch.phase == engine::TouchPhase::Ended || s.touch.phase == engine::TouchPhase::Canceled) continue;
    // For a tap that began and ended between two frames, this call has just handed over Began, the
    // next one hands over Ended and then drops the touch.
    if (s.endPending) {
      s.touch.phase = engine::TouchPhase::Ended;
      s.endPending = false;
    } else {
      s.touch.phase = engine::TouchPhase::Stationary;
    }
    s.touch.deltaPosition = glm::vec2(0.0f);
    next.push_back(s);
  }
  _touches = std::move(next);
}

}  // namespace app
