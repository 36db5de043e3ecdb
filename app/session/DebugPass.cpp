#include "app/session/DebugPass.h"

#include <memory>
#include <vector>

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
    if (!c.IsDestroyed() && c.Enabled() && !o.IsPending() && o.ActiveInHierarchy()) c.OnDebugGui();
  }
  gui.EndPass();
}

}  // namespace app
