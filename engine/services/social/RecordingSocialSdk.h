#pragma once
// Social SDK for tests: initialisation waits until the test completes it.
#include "engine/services/social/HidingSocialSdk.h"

namespace engine {

class RecordingSocialSdk final : public HidingSocialSdk {
 public:
  bool IsInitialized() const override { return _initialized; }
  /// Marks the SDK initialised without an Init call (a copy started by an earlier scene).
  void SetInitialized(bool initialized) { _initialized = initialized; }
  /// Completes the waiting initialisation: initialised, then its callback. False if none waits.
  bool CompleteInit() {
    if (!_waiting) return false;
    _waiting = false;
    _initialized = true;
    InitCallback onInit = std::move(_onInit);
    _onInit = nullptr;
    if (onInit) onInit();
    return true;
  }
  int InitCount() const { return _initCount; }

 protected:
  void DoInit(InitCallback onInitComplete, HideCallback onHide) override {
    ++_initCount;
    KeepHideCallback(std::move(onHide));
    _onInit = std::move(onInitComplete);
    _waiting = true;
  }

 private:
  bool _initialized = false;
  bool _waiting = false;
  int _initCount = 0;
  InitCallback _onInit;
};

}  // namespace engine
