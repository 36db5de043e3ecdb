#pragma once
// Desktop social SDK: there is no account service, so initialisation completes inside Init.
// It never covers the game by itself; RaiseHide lets a front end or a script pretend it did.
#include "engine/services/social/HidingSocialSdk.h"

namespace engine {

class DesktopSocialSdk final : public HidingSocialSdk {
 public:
  bool IsInitialized() const override { return _initialized; }

 protected:
  void DoInit(InitCallback onInitComplete, HideCallback onHide) override {
    KeepHideCallback(std::move(onHide));
    _initialized = true;
    if (onInitComplete) onInitComplete();
  }

 private:
  bool _initialized = false;
};

}  // namespace engine
