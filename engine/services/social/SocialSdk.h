#pragma once
// The social SDK: initialised once per run, told each time the app is activated, and able to
// cover the game with its own interface (the hide callback says whether the game is shown).
#include <functional>

namespace engine {

class Trace;

class SocialSdk {
 public:
  using InitCallback = std::function<void()>;
  /// isGameShown: false while the SDK's interface covers the game.
  using HideCallback = std::function<void(bool isGameShown)>;

  virtual ~SocialSdk() = default;

  /// Whether initialisation has completed.
  virtual bool IsInitialized() const = 0;
  /// Starts initialisation; onInitComplete runs when it completes, onHide whenever the SDK
  /// covers or uncovers the game. Either may be empty.
  void Init(InitCallback onInitComplete, HideCallback onHide);
  /// Reports that the app was activated (an app-start event for the SDK's statistics).
  void ActivateApp();
  int ActivationCount() const { return _activations; }

  /// Where calls are recorded as "social"; none by default.
  void SetTrace(Trace* trace) { _trace = trace; }

 protected:
  virtual void DoInit(InitCallback onInitComplete, HideCallback onHide) = 0;
  void Record(const char* event);

 private:
  int _activations = 0;
  Trace* _trace = nullptr;
};

}  // namespace engine
