#pragma once
// Scripted input for headless runs: a JSON list of actions done in order.
//   {"wait": 1.5}              seconds of game time
//   {"wait_frames": 10}
//   {"press": "space"} / {"release": "space"} / {"tap": "space"} (press now, release next frame)
//   {"click": "WinContinueButton"}   press the button on the scene object of that name
//   {"joystick": [0.5, -1.0]}        set the on-screen joystick's two axes
//   {"focus": false}                 the app loses (false) or gains (true) focus
//   {"debug_button": "Label"}        press an immediate-mode debug button
//   {"tap_at": "NoThanksButton"}     press and release through hit-testing at the object's centre
//   {"expect_visible": "Name"}       fail unless the object (or a child) can be seen
//   {"pointer_down": [x, y]}, {"pointer_up": [x, y]}   the pointer, in screen pixels
//   {"drag": [[x0, y0], [x1, y1], seconds]}            press, move over game seconds, release
#include <string>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Status.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerDriver.h"

namespace engine {
class World;
}

namespace app {

struct ScriptStep {
  enum class Kind {
    Wait,
    WaitFrames,
    Press,
    Release,
    Tap,
    Click,
    Joystick,
    Focus,
    DebugButton,
    TapAt,
    ExpectVisible,
    PointerDown,
    PointerUp,
    Drag
  };
  Kind kind;
  double seconds = 0.0;
  long long frames = 0;
  engine::Key key = engine::Key::Space;
  std::string name;
  glm::vec2 axes{0.0f};  ///< joystick axes, or the pointer's point (a drag's start)
  glm::vec2 to{0.0f};    ///< a drag's end
  bool flag = false;
  std::size_t position = 0;  ///< 1-based place in the script
};

/// Reads and checks a script file; errors name the file and the step's position.
engine::Status LoadScript(const std::string& path, std::vector<ScriptStep>& out);
engine::Status ParseScript(const std::string& text, const std::string& sourceName, std::vector<ScriptStep>& out);

/// Plays a script against a world, one call before each frame.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(std::vector<ScriptStep> steps) : _steps(std::move(steps)) {}
  /// Runs the actions due before the next frame. Steps that fail (a name no object has)
  /// are logged with their position and counted.
  void BeforeFrame(engine::World& world);
  /// True once every step has run, a final wait included.
  bool Finished() const {
    return _next >= _steps.size() && !_waiting && _pendingRelease.empty() && !_tapPending && !_dragging;
  }
  int Failures() const { return _failures; }

 private:
  void Fail(engine::World& world, const ScriptStep& s, const std::string& what);
  /// Moves a running drag on; true while it still runs.
  bool AdvanceDrag(engine::World& world);

  std::vector<ScriptStep> _steps;
  std::size_t _next = 0;
  bool _waiting = false;
  double _waitUntil = 0.0;
  long long _waitUntilFrame = 0;
  std::vector<engine::Key> _pendingRelease;
  int _failures = 0;
  engine::PointerDriver _pointer;
  bool _tapPending = false;  ///< a tap_at released on the next frame
  bool _dragging = false;
  bool _dragAtEnd = false;
  glm::vec2 _dragFrom{0.0f}, _dragTo{0.0f};
  double _dragStart = 0.0, _dragSeconds = 0.0;
};

}  // namespace app
