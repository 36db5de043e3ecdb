#pragma once
// Installs the engine services of a run into its world: physics, tweens, the debug
// interface, sound, the simulated ad network, haptics, reminders, review, rate popup,
// social SDK and the device identity. Headless runs get the silent, lockstep versions.
#include <string>

#include "app/cli/Options.h"
#include "engine/core/Status.h"
#include "engine/scene/World.h"

namespace app {

/// The wall clock's start in headless runs without --clock: 2026-01-01T00:00:00Z.
inline constexpr long long kHeadlessClockStart = 1'767'225'600;

engine::Status InstallServices(engine::World& world, const Options& options, const std::string& dataDir,
                               const std::string& assetsDir);

}  // namespace app
