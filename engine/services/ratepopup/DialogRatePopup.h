#pragma once
// Desktop rate popup: an in-game dialog that the window front end draws from PendingDialog()
// and answers with Answer(). Headless runs set an automatic answer, given on the first
// Update() after the popup opens (a frame later, as a player could at the earliest).
#include <optional>
#include <string>

#include "engine/services/ratepopup/RatePopup.h"

namespace engine {

class DialogRatePopup final : public RatePopup {
 public:
  /// What the front end draws; the game gives the texts.
  struct Dialog {
    std::string title;
    std::string message;
    std::string ratedLabel;
    std::string notNowLabel;
    std::string neverLabel;
  };

  struct Options {
    /// The popup may show once this many custom events were counted.
    int minCustomEvents = 3;
    /// Headless: the answer given automatically; none leaves the dialog to the front end.
    std::optional<RatePopupResult> autoAnswer;
    Dialog dialog;
  };

  DialogRatePopup() : DialogRatePopup(Options{}) {}
  explicit DialogRatePopup(Options options) : _options(std::move(options)) {}

  /// Enough custom events counted and no popup open.
  bool ShouldShow() const override;

  /// The dialog to draw while the popup is open, else nullptr.
  const Dialog* PendingDialog() const { return IsOpen() ? &_options.dialog : nullptr; }
  /// The player's answer from the front end; false when no popup is open.
  bool Answer(RatePopupResult result) { return Close(result); }
  /// Gives the automatic answer, if one is set and a popup is open. Call once per frame.
  void Update();

  /// A scene draws the dialog with buttons of its own: the front end draws nothing.
  void SetPresentedInScene(bool presented) { _presentedInScene = presented; }
  bool PresentedInScene() const { return _presentedInScene; }

 private:
  Options _options;
  bool _presentedInScene = false;
};

}  // namespace engine
