#pragma once
// Starts the social SDK once per run and reports each app activation; while the SDK's own
// interface covers the game, the game clock stands still. Survives scene loads.
#include "engine/scene/Component.h"

class SocialSdkInitializer : public engine::Component {
 public:
  void Awake() override;

 private:
  /// Removes the SDK's automatic interface-interaction loggers from the loaded scenes.
  void DisableCodelessUII();
  void OnInitComplete();
  void OnHideGame(bool isGameShown);
};
