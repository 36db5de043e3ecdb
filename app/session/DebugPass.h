#pragma once
// The immediate-mode debug pass: every enabled component of every active object gets its
// OnDebugGui call, then the pass ends (engine::DebugGui::EndPass). Both runners run it: the
// window draws the last pass's buttons, a script presses them headless.
namespace engine {
class World;
class DebugGui;
}  // namespace engine

namespace app {

/// The world's debug interface, installed if it has none yet.
engine::DebugGui& EnsureDebugGui(engine::World& world);
/// Calls OnDebugGui on every enabled component of every active object, then ends the pass.
void RunDebugPass(engine::World& world);

}  // namespace app
