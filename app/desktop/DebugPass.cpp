/*
 * Runs the debug interface of the world's components and shows its buttons in an ImGui window.
 * Both steps share one engine::DebugGui installed in the world: RunDebugPass has the components
 * draw and closes the pass, DrawDebugWindow lists the last buttons and hands a click back to the
 * DebugGui by label.
 */
#include "app/desktop/DebugPass.h"

#include <memory>
#include <vector>

#include <imgui.h>

#include "engine/scene/World.h"
#include "engine/ui/DebugGui.h"

namespace app {

engine::DebugGui& EnsureDebugGui(engine::World& world) {
  if (auto* gui = world.Find<engine::DebugGui>()) return *gui;
  return world.Install(std::make_unique<engine::DebugGui>());
}

void RunDebugPass(engine::World& world) {
  engine::DebugGui& gui = EnsureDebugGui(world);
  // Only the components that draw debug interface, as they registered. By index: a debug
  // button may create objects or components while the pass runs.
  const std::vector<engine::Component*>& list = world.DebugGuiComponents();
  for (std::size_t i = 0; i < list.size(); ++i) {
    engine::Component& c = *list[i];
    const engine::Object& o = c.GetObject();
    // The tests run anew for each component just before its call, so a change made earlier in the
    // pass, such as disabling a component further down the list, already counts.
    if (!c.IsDestroyed() && c.Enabled() && !o.IsPending() && o.ActiveInHierarchy()) c.OnDebugGui();
  }
  gui.EndPass();
}

void DrawDebugWindow(engine::World& world, float framesPerSecond) {
  engine::DebugGui& gui = EnsureDebugGui(world);
  const ImGuiViewport* vp = ImGui::GetMainViewport();
  // Bottom left, where game screens tend to leave room.
  ImGui::SetNextWindowPos(ImVec2(vp->WorkPos.x + 8.0f, vp->WorkPos.y + vp->WorkSize.y - 8.0f), ImGuiCond_Always,
                          ImVec2(0.0f, 1.0f));
  ImGui::SetNextWindowCollapsed(true, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowBgAlpha(0.75f);
  if (ImGui::Begin("Debug", nullptr,
                   ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove)) {
    ImGui::Text("%.0f fps  scene \"%s\"", static_cast<double>(framesPerSecond), world.ActiveSceneName().c_str());
    ImGui::Text("%zu objects", world.ObjectCount());
    if (!gui.LastButtons().empty()) ImGui::Separator();
    // ImGui tells widgets apart by label and ID stack; the running id keeps two buttons with equal
    // labels distinct.
    int id = 0;
    for (const std::string& label : gui.LastButtons()) {
      ImGui::PushID(id++);
      if (ImGui::Button(label.c_str())) gui.Press(label);
      ImGui::PopID();
    }
  }
  ImGui::End();
}

}  // namespace app
