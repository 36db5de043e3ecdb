/*
 * Shows the stored music and vibration switches as slider positions and turns clicks into toggles
 * on the shared Settings object. A click toggles first and then reads everything back, so the
 * sliders show what is stored rather than what was pressed. The notification request answers
 * through a callback that does not touch the popup.
 */
#include "services/settings/SettingsPopup.h"

#include "engine/analytics/Analytics.h"
#include "engine/scene/World.h"
#include "engine/services/notifications/LocalNotifications.h"
#include "services/settings/Settings.h"

void SettingsPopup::Awake() { RefreshData(); }

void SettingsPopup::RefreshData() {
  if (auto* settings = Settings::Current.Get()) {
    if (auto* slider = _musicSlider.Get()) slider->SetValue(settings->HasMusicOn() ? 1.0f : 0.0f);
    if (auto* slider = _vibrationSlider.Get()) slider->SetValue(settings->HasVibrationOn() ? 1.0f : 0.0f);
  } else {
    GetLog().Warning("SettingsPopup: no Settings; the switches are not shown");
  }
  auto* notifications = GetWorld().Find<engine::LocalNotifications>();
  // The row is hidden here but not shown again. A permission granted while the popup is open takes
  // effect on the row at the next refresh.
  if (notifications && notifications->PermissionStatus() == engine::NotificationPermission::Allowed)
    if (auto* row = _notificationsObj.Get()) row->SetActive(false);
}

void SettingsPopup::OnMusicClicked() {
  if (auto* settings = Settings::Current.Get()) settings->ToggleMusic();
  RefreshData();
}

void SettingsPopup::OnVibrationClicked() {
  if (auto* settings = Settings::Current.Get()) settings->ToggleVibration();
  RefreshData();
}

void SettingsPopup::OnNotificationsClicked() {
  auto* notifications = GetWorld().Find<engine::LocalNotifications>();
  if (!notifications) {
    GetLog().Warning("SettingsPopup: no local-notification service installed");
    return;
  }
  // The answer may come after the popup has closed; the grant is still worth reporting. The
  // service is the world's, so the world outlives the callback.
  engine::World* world = &GetWorld();
  notifications->RequestPermission([world](engine::NotificationPermission status) {
    if (status == engine::NotificationPermission::Allowed)
      world->GetAnalytics().DesignEvent("Notifications_Granted_Popup");
  });
}
