/*
 * Calls a settings popup's click handlers directly and checks its sliders, the stored preferences,
 * the haptics device and the analytics events. Each test builds the settings scene first and then
 * opens the popup, with any stored value or permission put in place before both. Permission
 * requests stay open until the test answers them through the recording double, so an answer can
 * also arrive after the popup has closed.
 */
#include "services/settings/SettingsPopup.h"

#include <gtest/gtest.h>

#include "engine/services/notifications/RecordingNotifications.h"
#include "tests/services/settings/SettingsFixture.h"

namespace {

using engine::NotificationPermission;

class SettingsPopupTest : public testing_support::SettingsFixture {
 protected:
  SettingsPopupTest() {
    auto n = std::make_unique<engine::RecordingNotifications>();
    notifications = n.get();
    world.Install<engine::LocalNotifications>(std::move(n));
  }

  /// Builds the popup as the kit's opener would: sliders and row first, then its creation hook.
  void OpenPopup() {
    // Wiring the references inside Build puts them in place before the popup's creation hook reads
    // them.
    world.Build([&] {
      auto& o = world.CreateObject("SettingsPopup");
      popup = &o.AddComponent<SettingsPopup>();
      musicSlider = &world.CreateObject("Music", &o.GetTransform()).AddComponent<engine::Slider>();
      vibrationSlider = &world.CreateObject("Vibration", &o.GetTransform()).AddComponent<engine::Slider>();
      row = &world.CreateObject("Notifications", &o.GetTransform());
      // 0.5 is neither on (1) nor off (0), so a later 1 or 0 shows that the popup itself wrote the
      // slider.
      musicSlider->SetValue(0.5f);
      vibrationSlider->SetValue(0.5f);
      popup->_musicSlider = engine::RefOf(musicSlider);
      popup->_vibrationSlider = engine::RefOf(vibrationSlider);
      popup->_notificationsObj = engine::RefOf(row);
    });
  }

  engine::RecordingNotifications* notifications = nullptr;
  SettingsPopup* popup = nullptr;
  engine::Slider* musicSlider = nullptr;
  engine::Slider* vibrationSlider = nullptr;
  engine::Object* row = nullptr;
};

TEST_F(SettingsPopupTest, FreshInstallShowsBothSwitchesOnAndTheNotificationsRow) {
  BuildScene();
  OpenPopup();
  EXPECT_FLOAT_EQ(musicSlider->Value(), 1.0f);
  EXPECT_FLOAT_EQ(vibrationSlider->Value(), 1.0f);
  EXPECT_TRUE(row->ActiveSelf());
}

TEST_F(SettingsPopupTest, ClickingASwitchTogglesItAndShowsTheNewValue) {
  BuildScene();
  OpenPopup();
  popup->OnMusicClicked();
  EXPECT_FLOAT_EQ(musicSlider->Value(), 0.0f);
  // The switch is stored as 1 for on and 2 for off; a fresh install counts as on, so the first
  // click stores 2.
  EXPECT_EQ(Prefs().GetInt(kMusicKey), 2);
  popup->OnVibrationClicked();
  EXPECT_FLOAT_EQ(vibrationSlider->Value(), 0.0f);
  EXPECT_FALSE(haptics->IsEnabled());
  popup->OnMusicClicked();
  EXPECT_FLOAT_EQ(musicSlider->Value(), 1.0f);
}

TEST_F(SettingsPopupTest, AnOddStoredValueShowsTheSwitchOffAndClickingLeavesIt) {
  // 0 is neither of the two stored states, so it reads as off and the toggle has nothing to flip
  // it to.
  Prefs().SetInt(kMusicKey, 0);
  BuildScene();
  OpenPopup();
  EXPECT_FLOAT_EQ(musicSlider->Value(), 0.0f);
  popup->OnMusicClicked();
  EXPECT_FLOAT_EQ(musicSlider->Value(), 0.0f);
  EXPECT_EQ(Prefs().GetInt(kMusicKey), 0);
}

TEST_F(SettingsPopupTest, AGrantedPermissionHidesTheRowWheneverThePopupIsBuilt) {
  notifications->SetPermission(NotificationPermission::Allowed);
  BuildScene();
  OpenPopup();
  EXPECT_FALSE(row->ActiveSelf());
  popup->Close();
  // Lets the closed popup go before a second one is built; OpenPopup then overwrites the pointers
  // to the first.
  Frames(1);
  OpenPopup();
  EXPECT_FALSE(row->ActiveSelf());
}

TEST_F(SettingsPopupTest, OnlyAnAllowedAnswerSendsTheGrantEventAndTheRowStaysUntilRebuilt) {
  struct Case {
    NotificationPermission answer;
    int events;
  };
  BuildScene();
  OpenPopup();
  // All answers go to the same popup, so the row check also shows that earlier answers did not
  // change it.
  for (const Case c : {Case{NotificationPermission::Denied, 0}, Case{NotificationPermission::DeniedDontAskAgain, 0},
                       Case{NotificationPermission::RequestPending, 0}, Case{NotificationPermission::NotRequested, 0},
                       Case{NotificationPermission::Allowed, 1}}) {
    SCOPED_TRACE(engine::ToString(c.answer));
    // Cleared per case, so the count covers this answer alone.
    Analytics().Clear();
    popup->OnNotificationsClicked();
    // Exactly one request is open after each click; answering it leaves none for the next case.
    EXPECT_EQ(notifications->WaitingPermissionRequests(), 1u);
    notifications->CompletePermissionRequest(c.answer);
    EXPECT_EQ(Analytics().CountDesign("Notifications_Granted_Popup"), c.events);
    EXPECT_TRUE(row->ActiveSelf()) << "the popup is not refreshed by the answer";
  }
}

TEST_F(SettingsPopupTest, AGrantAnsweredAfterThePopupClosedIsStillReported) {
  BuildScene();
  OpenPopup();
  popup->OnNotificationsClicked();
  popup->Close();
  Frames(1);
  // The popup is gone by now, so the event must not depend on it being alive.
  notifications->CompletePermissionRequest(NotificationPermission::Allowed);
  EXPECT_EQ(Analytics().CountDesign("Notifications_Granted_Popup"), 1);
}

}  // namespace
