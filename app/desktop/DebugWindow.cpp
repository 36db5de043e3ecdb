/*
 * Draws a small panel of figures about the world, followed by the buttons held by the DebugGui
 * that EnsureDebugGui supplies; a click goes back to that object by label.
 */
#include "app/desktop/DebugWindow.h"

#include <imgui.h>

#include "app/session/DebugPass.h"
#include "engine/scene/World.h"
#include "engine/ui/DebugGui.h"

namespace app {

void DrawDebugWindow(engine::World& world, float framesPerSecond) {
  engine::DebugGui& gui = EnsureDebugGui(world);
  const ImGuiViewport* vp = ImGui::GetMainViewport();
  // Bottom left, where game screens tend to leave room.
  ImGui::SetNextWindowPos(ImVec2(vp->WorkPos.x + 8.0f, vp->WorkPos.y + vp->WorkSize.y - 8.0f), ImGuiCond_Always,
                          ImVec2(0.0f, 1.0f));
  // NoSavedSettings keeps the state out of ImGui's ini file, so the panel starts collapsed at each
  // launch and then stays as the user leaves it.
  ImGui::SetNextWindowCollapsed(true, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowBgAlpha(0.75f);
  if (ImGui::Begin("Debug", nullptr,
                   ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove)) {
    ImGui::Text("%.0f fps  scene \"%s\"", static_cast<double>(framesPerSecond), world.ActiveSceneName().c_str());
    ImGui::Text("%zu objects", world.ObjectCount());
    if (!gui.LastButtons().empty()) ImGui::Separator();
    int id = 0;
    for (const std::string& label : gui.LastButtons()) {
      ImGui::PushID(id++);
      if (ImGui::Button(label.c_str())) gui.Press(label);
      ImGui::PopID();
    }
  }
  // End pairs with Begin even when Begin returns false for a collapsed window.
  ImGui::End();
}

}  // namespace app
