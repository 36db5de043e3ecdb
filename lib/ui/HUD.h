#pragma once
// Shows the player's progression level.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Widgets.h"
#include "flow/progression/LevelProgression.h"

namespace Taloro::UI {

class HUD : public engine::Component {
 public:
  void Start() override { UpdateHUD(); }
  /// "Level : {n}" with the stored progression level, when a level progression is set.
  void UpdateHUD() {
    if (_levelProgression && _levelText)
      _levelText->SetText("Level : " + std::to_string(_levelProgression->GetPlayerProgressionLevel()));
  }

  // Editor data.
  engine::Ref<Components::Progression::LevelProgression> _levelProgression;
  engine::Ref<engine::Label> _levelText;
};

}  // namespace Taloro::UI
