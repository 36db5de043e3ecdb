#pragma once
// At the game's start: a spin taken and never paid comes back, then the daily spin is checked.
#include "engine/scene/Component.h"
#include "flow/progression/GameData.h"

class WheelStartup : public engine::Component {
 public:
  void Awake() override;
  Taloro::Components::Progression::GameData _gameData;
};
