#include "app/session/DebugPass.h"

#include <memory>

#include "engine/scene/World.h"
#include "engine/ui/DebugGui.h"

namespace app {

engine::DebugGui& EnsureDebugGui(engine::World& world) {
  if (auto* gui = world.Find<engine::DebugGui>()) return *gui;
  return world.Install(std::make_unique<engine::DebugGui>());
}

void RunDebugPass(engine::World& world) {
  engine::DebugGui& gui = EnsureDebugGui(world);
  // By index: a debug button may create objects or components while the pass runs.
  for (std::size_t i = 0; i < world.Objects().size(); ++i) {
    engine::Object& o = *world.Objects()[i];
    if (o.IsDestroyed() || o.IsPending() || !o.ActiveInHierarchy()) continue;
    for (std::size_t k = 0; k < o.Components().size(); ++k) {
      engine::Component& c = *o.Components()[k];
      if (!c.IsDestroyed() && c.Enabled() && o.ActiveInHierarchy()) c.OnDebugGui();
    }
  }
  gui.EndPass();
}

}  // namespace app
