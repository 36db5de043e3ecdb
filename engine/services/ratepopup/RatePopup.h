#pragma once
// The rate-popup service: counts custom events, decides by its own conditions whether its
// popup may be shown, remembers for this run that the player postponed rating, and shows the
// popup with a close callback that reports the player's answer.
#include <functional>

namespace engine {

class Trace;

/// The answers of the popup, with the values the game stores and compares.
enum class RatePopupResult { Rated = 0, NotNow = 1, Never = 2 };

/// "rated", "not_now", "never".
const char* ToString(RatePopupResult result);

class RatePopup {
 public:
  using CloseCallback = std::function<void(RatePopupResult)>;

  virtual ~RatePopup() = default;

  /// Counts one custom event toward the display conditions.
  void CountCustomEvent() { ++_customEvents; }
  int CustomEventCount() const { return _customEvents; }

  /// Whether the service's own display conditions are met now.
  virtual bool ShouldShow() const = 0;

  /// The in-memory "player postponed rating" flag; false at start, never stored.
  bool IsPostponed() const { return _postponed; }
  void SetPostponed(bool postponed) { _postponed = postponed; }

  /// Opens the popup; onClose gets the answer once. Ignored (false) while a popup is open.
  bool Show(CloseCallback onClose);
  bool IsOpen() const { return static_cast<bool>(_onClose); }

  /// Where shows and answers are recorded as "rate_popup"; none by default.
  void SetTrace(Trace* trace) { _trace = trace; }

 protected:
  /// Called when a popup opens.
  virtual void OnOpened() {}
  /// Closes the open popup with the answer and calls its callback; false when none is open.
  bool Close(RatePopupResult result);

 private:
  int _customEvents = 0;
  bool _postponed = false;
  CloseCallback _onClose;
  Trace* _trace = nullptr;
};

}  // namespace engine
