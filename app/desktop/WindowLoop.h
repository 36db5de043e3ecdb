#pragma once
// One windowed run, frame by frame: Open makes the window, its GL context and everything drawn
// in it; each Frame reads input, steps the world and draws; Finish ends the run. The desktop
// loop calls Frame until it says stop; the browser calls it once per animation frame.
#include <cstdint>
#include <memory>
#include <optional>

#include "app/desktop/RunWindowed.h"

namespace engine {
struct UiLayout;
}

namespace app {

class WindowLoop {
 public:
  WindowLoop(engine::World& world, const WindowRunSettings& settings);
  ~WindowLoop();
  WindowLoop(const WindowLoop&) = delete;
  WindowLoop& operator=(const WindowLoop&) = delete;

  /// Loads the script, opens the window and its renderers. Nothing on success, else the exit
  /// code (the message is printed).
  std::optional<int> Open();
  /// One frame; false once a stop condition was met (that frame was drawn).
  bool Frame();
  /// Sleeps out the rest of the frame's budget when vertical sync does not hold the pace.
  void Pace() const;
  /// Saves preferences and returns the run's exit code.
  int Finish();

  /// The window's size in screen units.
  void WindowSize(int& width, int& height) const;
  /// Asks for a new window size (the browser follows its canvas with it).
  void Resize(int width, int height);
  /// The interface as the last frame laid it out and drew it.
  const engine::UiLayout& Layout() const;

 private:
  struct Resources;
  struct State;

  engine::World& _world;
  const WindowRunSettings& _settings;
  std::unique_ptr<Resources> _res;
  std::unique_ptr<State> _state;
};

}  // namespace app
