#pragma once
// The rate popup drawn as a scene panel: shown while the rate-popup service has its dialog
// open, with the dialog's texts and one button per answer. The buttons carry names, so a
// script or the autoplay can answer as a player would.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/services/ratepopup/RatePopup.h"
#include "engine/ui/Widgets.h"

class RatePopupPanel : public engine::Component {
 public:
  /// Takes the drawing of the dialog over from the front end.
  void Awake() override;
  void OnDestroy() override;
  /// Shows the panel exactly while the dialog is open.
  void Update() override;
  /// A button's answer; nothing when no dialog is open.
  void Answer(engine::RatePopupResult result);

  // Editor data.
  engine::Ref<engine::Object> _panel;
  engine::Ref<engine::Label> _title;
  engine::Ref<engine::Label> _message;
  engine::Ref<engine::Label> _ratedLabel;
  engine::Ref<engine::Label> _notNowLabel;
  engine::Ref<engine::Label> _neverLabel;
};
