#pragma once
// The settings window: two sliders used as on/off switches (1 on, 0 off) for music and
// vibration, and a row that asks for the notification permission until it is granted.
#include "engine/core/Ref.h"
#include "engine/ui/Popup.h"
#include "engine/ui/Widgets.h"

class SettingsPopup : public engine::Popup {
 public:
  void Awake() override;

  // Handlers bound to the popup's buttons.
  void OnMusicClicked();
  void OnVibrationClicked();
  void OnNotificationsClicked();
  /// Shows the two switches as stored; hides the notifications row once permission is granted.
  void RefreshData();

  // Editor data.
  engine::Ref<engine::Slider> _musicSlider;
  engine::Ref<engine::Slider> _vibrationSlider;
  engine::Ref<engine::Object> _notificationsObj;
};
