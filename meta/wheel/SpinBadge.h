#pragma once
// The badge on the wheel button: the spins available (bought plus daily), read from the
// store a few times a second, so it stays right whatever changed the counts.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Widgets.h"
#include "flow/progression/GameData.h"

class SpinBadge : public engine::Component {
 public:
  static constexpr double kRefreshInterval = 0.25;  ///< seconds of real time

  void Start() override { Refresh(); }
  void Update() override;
  void Refresh();

  Taloro::Components::Progression::GameData _gameData;
  engine::Ref<engine::Label> _count;

 private:
  double _nextRefresh = 0.0;
};
