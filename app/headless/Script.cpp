/*
 * Turns a JSON list of actions into checked steps and plays them against a world. LoadScript reads
 * the file and hands its text to ParseScript, which rejects the whole script at the first bad
 * action, so a mistake late in the list is found before anything is played.
 * ScriptPlayer::BeforeFrame must then be called once before each world step. It first finishes
 * what earlier calls left open (key releases, taps, drags, waits), then runs steps until one needs
 * a frame to pass. Steps that fail while playing are logged and counted, and play goes on.
 */
#include "app/headless/Script.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonAsset.h"
#include "engine/assets/JsonText.h"
#include "engine/scene/World.h"
#include "engine/ui/DebugGui.h"
#include "engine/ui/UiHitTest.h"
#include "engine/ui/Widgets.h"

namespace app {

namespace {

engine::Status StepError(const std::string& source, std::size_t pos, const std::string& what) {
  return engine::Status::Fail(source + ": step " + std::to_string(pos) + ": " + what);
}

// Must hold before ToPoint is called, which indexes and converts without checks of its own.
bool IsPoint(const nlohmann::json& v) { return v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number(); }

glm::vec2 ToPoint(const nlohmann::json& v) { return {v[0].get<float>(), v[1].get<float>()}; }

}  // namespace

// On failure `out` keeps its old contents, because the steps are collected in a local list and
// moved over only at the end.
engine::Status ParseScript(const std::string& text, const std::string& source, std::vector<ScriptStep>& out) {
  nlohmann::json j;
  if (auto st = engine::ParseJson(text, source, j); !st) return st;
  if (!j.is_array()) return engine::Status::Fail(source + ": a script is a JSON list of actions");
  std::vector<ScriptStep> steps;
  std::size_t pos = 0;
  for (const auto& item : j) {
    ++pos;
    // Two keys in one object would have no reliable order, as the JSON library does not keep the
    // order they were written in. Two actions therefore need two objects.
    if (!item.is_object() || item.size() != 1)
      return StepError(source, pos, "each action is an object with one key, like {\"wait\": 1}");
    // items() yields proxies by value: copy the key and hold the value by reference into `item`,
    // rather than binding a reference to a temporary iterator's proxy.
    const auto entry = item.items().begin();
    const std::string action = entry.key();  // NOLINT(performance-unnecessary-copy-initialization): see above
    const nlohmann::json& value = entry.value();
    ScriptStep s{};
    s.position = pos;
    // Shared by press, release and tap, which differ only in the kind they store. It fills in the
    // current step `s` only when the key name is known.
    auto keyValue = [&](ScriptStep::Kind kind) -> engine::Status {
      if (!value.is_string()) return StepError(source, pos, "\"" + action + "\" takes a key name");
      auto key = engine::KeyFromName(value.get<std::string>());
      if (!key) return StepError(source, pos, "unknown key " + engine::QuoteForMessage(value.get<std::string>(), "\""));
      s.kind = kind;
      s.key = *key;
      return engine::Status::Ok();
    };
    if (action == "wait") {
      if (!value.is_number() || value.get<double>() < 0) return StepError(source, pos, "\"wait\" takes seconds >= 0");
      s.kind = ScriptStep::Kind::Wait;
      s.seconds = value.get<double>();
    } else if (action == "wait_frames") {
      // A number written with a decimal point, such as 10.0, is refused here even though its value
      // is whole.
      if (!value.is_number_integer() || value.get<long long>() < 0)
        return StepError(source, pos, "\"wait_frames\" takes a whole number >= 0");
      s.kind = ScriptStep::Kind::WaitFrames;
      s.frames = value.get<long long>();
    } else if (action == "press") {
      if (auto st = keyValue(ScriptStep::Kind::Press); !st) return st;
    } else if (action == "release") {
      if (auto st = keyValue(ScriptStep::Kind::Release); !st) return st;
    } else if (action == "tap") {
      if (auto st = keyValue(ScriptStep::Kind::Tap); !st) return st;
    } else if (action == "click" || action == "debug_button" || action == "tap_at" || action == "expect_visible") {
      if (!value.is_string() || value.get<std::string>().empty())
        return StepError(source, pos, "\"" + action + "\" takes a name");
      s.kind = action == "click"          ? ScriptStep::Kind::Click
               : action == "debug_button" ? ScriptStep::Kind::DebugButton
               : action == "tap_at"       ? ScriptStep::Kind::TapAt
                                          : ScriptStep::Kind::ExpectVisible;
      s.name = value.get<std::string>();
    } else if (action == "pointer_down" || action == "pointer_up") {
      if (!IsPoint(value)) return StepError(source, pos, "\"" + action + "\" takes a point [x, y] in screen pixels");
      s.kind = action == "pointer_down" ? ScriptStep::Kind::PointerDown : ScriptStep::Kind::PointerUp;
      s.axes = ToPoint(value);
    } else if (action == "drag") {
      // The size is tested before the elements are indexed. [[0, 0], [100, 0], 2] passes and gives
      // a drag of 100 pixels to the right over 2 s.
      if (!value.is_array() || value.size() != 3 || !IsPoint(value[0]) || !IsPoint(value[1]) || !value[2].is_number() ||
          value[2].get<double>() < 0)
        return StepError(source, pos, "\"drag\" takes [[x0, y0], [x1, y1], seconds >= 0]");
      s.kind = ScriptStep::Kind::Drag;
      s.axes = ToPoint(value[0]);
      s.to = ToPoint(value[1]);
      s.seconds = value[2].get<double>();
    } else if (action == "joystick") {
      if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        return StepError(source, pos, "\"joystick\" takes two numbers [x, y]");
      s.kind = ScriptStep::Kind::Joystick;
      s.axes = {value[0].get<float>(), value[1].get<float>()};
    } else if (action == "focus") {
      if (!value.is_boolean()) return StepError(source, pos, "\"focus\" takes true or false");
      s.kind = ScriptStep::Kind::Focus;
      s.flag = value.get<bool>();
    } else {
      return StepError(source, pos, "unknown action " + engine::QuoteForMessage(action, "\""));
    }
    steps.push_back(std::move(s));
  }
  out = std::move(steps);
  return engine::Status::Ok();
}

engine::Status LoadScript(const std::string& path, std::vector<ScriptStep>& out) {
  std::ifstream in(path);
  if (!in) return engine::Status::Fail(path + ": cannot open the script");
  std::stringstream ss;
  ss << in.rdbuf();
  // The path doubles as the source name, so parse errors begin with it.
  return ParseScript(ss.str(), path, out);
}

void ScriptPlayer::Fail(engine::World& world, const ScriptStep& s, const std::string& what) {
  ++_failures;
  world.GetLog().Error("script step " + std::to_string(s.position) + ": " + what);
}

// Called once per frame while a drag runs. The pointer is moved along, then held at the end for
// one frame, then lifted. Returning false after the lift lets BeforeFrame go on to the next steps
// in that same call. A drag of 0 s still takes these stages: down in one call, at the end in the
// next, up in the one after.
bool ScriptPlayer::AdvanceDrag(engine::World& world) {
  if (_dragAtEnd) {
    _pointer.Up(world, _dragTo);
    _dragging = _dragAtEnd = false;
    return false;
  }
  const double elapsed = world.GetTime().time - _dragStart;
  if (elapsed + 1e-6 >= _dragSeconds) {
    // One frame held at the end, so what follows the pointer sees where the drag ended.
    _pointer.Move(world, _dragTo);
    _dragAtEnd = true;
    return true;
  }
  // A drag from x = 0 to x = 100 over 2 s has t = 0.25 after half a second, which puts the pointer
  // at x = 25.
  const float t = _dragSeconds > 0.0 ? static_cast<float>(elapsed / _dragSeconds) : 1.0f;
  _pointer.Move(world, glm::mix(_dragFrom, _dragTo, t));
  return true;
}

// The order matters: releases owed from the previous call come before the drag and wait checks,
// which may return early and would otherwise leave a key or the pointer held down for longer than
// one frame.
void ScriptPlayer::BeforeFrame(engine::World& world) {
  auto& input = world.GetInput();
  for (engine::Key k : _pendingRelease) input.SetKey(k, false);
  _pendingRelease.clear();
  if (_tapPending) {
    _tapPending = false;
    _pointer.Up(world, _pointer.Position());
  }
  if (_dragging && AdvanceDrag(world)) return;
  const auto& time = world.GetTime();
  // Both limits must be reached, but each kind of wait sets the other's limit to 0, so only its
  // own one holds the script back.
  if (_waiting) {
    // The next frame's clock decides: the run sees the action on the first frame at or past the wait.
    if (time.time + 1e-6 < _waitUntil || time.frameCount < _waitUntilFrame) return;
    _waiting = false;
  }
  // Steps that need no frame of their own, such as joystick, click and press, run together in one
  // call. The ones that return leave the rest of the list for a later frame.
  while (_next < _steps.size()) {
    // The index moves on before the step runs, so a step that fails is not tried again.
    const ScriptStep& s = _steps[_next++];
    switch (s.kind) {
      case ScriptStep::Kind::Wait:
        _waiting = true;
        // Counted from the current frame's clock, not from when the last wait was due, so any
        // overshoot of an earlier wait is carried along. Even a wait of 0 ends this call, and the
        // script resumes on the next one.
        _waitUntil = time.time + s.seconds;
        _waitUntilFrame = 0;
        return;
      case ScriptStep::Kind::WaitFrames:
        _waiting = true;
        _waitUntil = 0.0;
        // With 10 frames asked for at frame count 40, the script resumes in the first call that
        // sees a count of 50.
        _waitUntilFrame = time.frameCount + s.frames;
        return;
      case ScriptStep::Kind::Press: input.SetKey(s.key, true); break;
      case ScriptStep::Kind::Release: input.SetKey(s.key, false); break;
      case ScriptStep::Kind::Tap:
        input.SetKey(s.key, true);
        _pendingRelease.push_back(s.key);
        return;  // the release must come in a later frame
      case ScriptStep::Kind::Click: {
        engine::Button* button = nullptr;
        // The loop does not stop at the first match: if several active buttons share the name, the
        // last one found is clicked.
        for (auto* b : world.FindAll<engine::Button>(true))
          if (b->GetObject().Name() == s.name && b->IsActiveAndEnabled()) button = b;
        if (!button) {
          ++_failures;
          world.GetLog().Error("script step " + std::to_string(s.position) + ": no active button named \"" + s.name +
                               "\"");
        } else if (!button->Click()) {
          ++_failures;
          world.GetLog().Error("script step " + std::to_string(s.position) + ": the button \"" + s.name +
                               "\" is not interactable");
        }
        break;
      }
      case ScriptStep::Kind::Joystick: input.SetJoystick(s.axes); break;
      case ScriptStep::Kind::Focus: world.SetFocus(s.flag); break;
      case ScriptStep::Kind::TapAt:
        // When the press fails no release is scheduled, and the script goes straight on to its
        // next step within this call.
        if (auto st = _pointer.PressDrawn(world, s.name); !st) {
          Fail(world, s, "tap_at: " + st.error());
          break;
        }
        _tapPending = true;
        return;  // released on the next frame, as a finger would
      case ScriptStep::Kind::ExpectVisible:
        // Runs before the coming world step, so it judges the state left by earlier frames and by
        // steps already run in this call.
        if (auto st = engine::CheckVisible(world, _pointer.Layout(world), s.name); !st)
          Fail(world, s, "expect_visible: " + st.error());
        break;
      case ScriptStep::Kind::PointerDown:
        _pointer.Down(world, s.axes);
        return;  // a press and its release are never in one frame
      case ScriptStep::Kind::PointerUp:
        // A pointer held down somewhere else is first moved to the release point, so the world
        // gets the movement before the release.
        if (_pointer.IsDown() && _pointer.Position() != s.axes) _pointer.Move(world, s.axes);
        _pointer.Up(world, s.axes);
        return;
      case ScriptStep::Kind::Drag:
        _pointer.Down(world, s.axes);
        _dragging = true;
        _dragFrom = s.axes;
        _dragTo = s.to;
        _dragStart = time.time;
        _dragSeconds = s.seconds;
        return;
      case ScriptStep::Kind::DebugButton:
        if (auto* gui = world.Find<engine::DebugGui>()) {
          gui->Press(s.name);
        } else {
          ++_failures;
          world.GetLog().Error("script step " + std::to_string(s.position) + ": no debug interface to press \"" +
                               s.name + "\"");
        }
        break;
    }
  }
}

}  // namespace app
