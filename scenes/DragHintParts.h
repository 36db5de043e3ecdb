#pragma once
// The first level's drag hint: a track under the hole with a hand sliding along it.
#include "engine/scene/World.h"
#include "engine/ui/FloatingJoystick.h"

class DragHint;

namespace scenes {

/// The hint under `canvas`, standing under `hole` on the screen, dismissed by the first
/// steer through `joystick`.
DragHint& MakeDragHint(engine::World& world, engine::Object& canvas, engine::Object& hole,
                       engine::FloatingJoystick* joystick);

}  // namespace scenes
