#pragma once
// Fills an end panel's result as it comes on: how much of the goal the player reached (the
// share the win is judged by, as the progress bar shows it) and the coins the level paid.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Widgets.h"

class GameController;

namespace scenes {

class LevelResultText : public engine::Component {
 public:
  void OnEnable() override;

  engine::Ref<GameController> _controller;
  engine::Ref<engine::Label> _share;
  engine::Ref<engine::Label> _coins;
};

}  // namespace scenes
