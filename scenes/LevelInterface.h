#pragma once
// The interface of a level scene: the countdown, the progress and experience bars, the
// warmup panel with the start button and the upgrade rows, the joystick.
#include "engine/core/Status.h"
#include "engine/scene/World.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Widgets.h"
#include "flow/state/FailStatePanel.h"
#include "flow/state/WarmupStatePanel.h"
#include "flow/state/WinStatePanel.h"
#include "scenes/GameScenes.h"

namespace Taloro::UpgradeSystem {
class UpgradeSystem;
}

namespace scenes {

struct LevelInterface {
  engine::Object* canvas = nullptr;
  engine::Label* levelTitle = nullptr;
  engine::Object* gameplayHud = nullptr;  ///< shown in play: countdown, bars, joystick
  engine::Object* timerObject = nullptr;
  engine::Image* timerBackground = nullptr;
  engine::Label* timeText = nullptr;
  engine::Object* additionalTimeAnchor = nullptr;
  engine::Slider* progressSlider = nullptr;
  engine::Label* progressTitle = nullptr;
  engine::Image* expFill = nullptr;
  Taloro::StateManagement::WarmupStatePanel* warmupPanel = nullptr;
  engine::Object* warmupContent = nullptr;
  engine::Button* startButton = nullptr;
  engine::Object* joystickCanvas = nullptr;
  engine::FloatingJoystick* joystick = nullptr;
};

LevelInterface BuildLevelInterface(engine::World& world, int levelNumber);

/// The "+ N" text that rises from the countdown when time is added.
engine::Object& TimeTextTemplate(engine::World& world);

/// The upgrade system with one row per upgrade under the warmup panel; the level binds the rows.
engine::Status BuildUpgradeRows(engine::World& world, const GameContent& content, const LevelInterface& ui,
                                Taloro::UpgradeSystem::UpgradeSystem*& out);

}  // namespace scenes
