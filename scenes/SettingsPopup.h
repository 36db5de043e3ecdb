#pragma once
// The settings popup and the button that opens it, shared by the map and the level scenes.
#include "engine/scene/World.h"

namespace scenes {

/// A settings button at the top right of `canvas` that opens the settings popup.
void MakeSettingsButton(engine::World& world, engine::Object& canvas);

}  // namespace scenes
