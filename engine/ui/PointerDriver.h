#pragma once
// A pointer moved from code (scripts, autoplay, tests) the way a player moves the mouse: it
// feeds the world's input (mouse button 0 and position, which the joystick reads) and presses
// the interface through the same picking as the front end. Each call lays the interface out
// afresh at the input's screen size, so it acts on what the last frame left on screen.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Status.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPointer.h"

namespace engine {

class World;

class PointerDriver {
 public:
  /// Returns whether the press landed on the interface.
  bool Down(World& world, const glm::vec2& point);
  void Move(World& world, const glm::vec2& point);
  /// Returns whether a button was clicked.
  bool Up(World& world, const glm::vec2& point);
  bool IsDown() const { return _down; }
  glm::vec2 Position() const { return _at; }

  /// Presses at the centre of the named object's drawn rectangle when the press can reach it
  /// (see TapPoint); the caller releases with Up(world, Position()) on a later frame.
  Status PressDrawn(World& world, const std::string& name);
  /// The interface as the pointer sees it now.
  const UiLayout& Layout(const World& world);

 private:
  UiPointer _pointer;
  UiLayout _layout;
  glm::vec2 _at{0.0f};
  bool _down = false;
};

}  // namespace engine
