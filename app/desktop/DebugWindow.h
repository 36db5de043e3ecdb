#pragma once
// The window's debug panel: the buttons of the last debug pass and the frame rate.
namespace engine {
class World;
}

namespace app {

/// The ImGui window with the last pass's buttons and the frame rate (needs an ImGui frame).
void DrawDebugWindow(engine::World& world, float framesPerSecond);

}  // namespace app
