#pragma once
// The immediate-mode debug pass: every enabled component on an active object whose class
// draws debug interface gets its OnDebugGui call (the world lists them as they are added,
// so a pass never visits the others), then the pass ends (engine::DebugGui::EndPass). Both
// runners run it: the window draws the last pass's buttons, a script presses them headless.
namespace engine {
class World;
class DebugGui;
}  // namespace engine

namespace app {

/// The world's debug interface, installed if it has none yet.
engine::DebugGui& EnsureDebugGui(engine::World& world);
/// Calls OnDebugGui on the enabled debug-drawing components of active objects, then ends the pass.
void RunDebugPass(engine::World& world);

}  // namespace app
