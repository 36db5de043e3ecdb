#pragma once
// Shared part of the desktop and recording social SDKs: keeps the hide callback and raises it.
#include "engine/services/social/SocialSdk.h"

namespace engine {

class HidingSocialSdk : public SocialSdk {
 public:
  /// Tells the game that the SDK's interface covers it (false) or is gone (true).
  void RaiseHide(bool isGameShown) {
    Record(isGameShown ? "game_shown" : "game_hidden");
    if (_onHide) _onHide(isGameShown);
  }

 protected:
  void KeepHideCallback(HideCallback onHide) { _onHide = std::move(onHide); }

 private:
  HideCallback _onHide;
};

}  // namespace engine
