/*
 * Mirrors each pointer action into the world's input and into the interface pointer, so both see
 * the same point. The input is updated first, then a fresh layout is built and handed to the
 * pointer.
 */
#include "engine/ui/PointerDriver.h"

#include "engine/scene/World.h"
#include "engine/ui/UiHitTest.h"

namespace engine {

const UiLayout& PointerDriver::Layout(const World& world) {
  BuildUiLayout(world, world.GetInput().ScreenSize(), _layout);
  // Refers to the member that the next call overwrites.
  return _layout;
}

bool PointerDriver::Down(World& world, const glm::vec2& point) {
  Input& input = world.GetInput();
  input.SetMousePosition(point);
  input.SetMouseButton(0, true);
  _at = point;
  _down = true;
  return _pointer.Press(Layout(world), point);
}

void PointerDriver::Move(World& world, const glm::vec2& point) {
  world.GetInput().SetMousePosition(point);
  _at = point;
  _pointer.Move(Layout(world), point);
}

bool PointerDriver::Up(World& world, const glm::vec2& point) {
  Input& input = world.GetInput();
  input.SetMousePosition(point);
  input.SetMouseButton(0, false);
  _at = point;
  _down = false;
  return _pointer.Release(Layout(world), point);
}

Status PointerDriver::PressDrawn(World& world, const std::string& name) {
  glm::vec2 at;
  // A failed check returns before any input changes, leaving the pointer where it was.
  if (auto st = TapPoint(world, Layout(world), name, at); !st) return st;
  Down(world, at);
  return Status::Ok();
}

}  // namespace engine
