/*
 * Checks that the music and vibration switches are read from preferences, applied to the sound and
 * haptics when the scene starts, and stored and applied again on each toggle. Preferences are set
 * before the scene is built, and Settle then lets the start-up code run and the music finish
 * fading. Vibration changes can be checked at once, while a volume check has to wait for the fade.
 */
#include "services/settings/Settings.h"

#include <gtest/gtest.h>

#include <deque>

#include "tests/services/settings/SettingsFixture.h"

namespace {

class SettingsTest : public testing_support::SettingsFixture {};

TEST_F(SettingsTest, FreshInstallHasBothSwitchesOnAndAppliesThemAtSceneStart) {
  BuildScene();
  EXPECT_EQ(Settings::Current.Get(), settings);
  EXPECT_TRUE(settings->HasMusicOn());
  EXPECT_TRUE(settings->HasVibrationOn());
  // Both outputs are set to the opposite of the expected state, so passing needs the start-up code
  // to apply the switches.
  haptics->SetEnabled(false);  // left off by an earlier scene
  musicSource->SetVolume(0.0f);
  Settle();
  EXPECT_TRUE(haptics->IsEnabled());
  EXPECT_FLOAT_EQ(musicSource->Volume(), 1.0f) << "the music faded in";
  EXPECT_FALSE(Prefs().HasKey(kMusicKey)) << "reading writes nothing";
  EXPECT_FALSE(Prefs().HasKey(kVibrationKey));
}

TEST_F(SettingsTest, StoredOffSwitchesAreAppliedAtSceneStart) {
  Prefs().SetInt(kMusicKey, 2);
  Prefs().SetInt(kVibrationKey, 2);
  BuildScene();
  Settle();
  EXPECT_FALSE(haptics->IsEnabled());
  EXPECT_FLOAT_EQ(musicSource->Volume(), 0.0f);
}

TEST_F(SettingsTest, TogglingTwiceRestoresTheStoredValueAndTheAppliedState) {
  BuildScene();
  Settle();
  settings->ToggleMusic();
  EXPECT_EQ(Prefs().GetInt(kMusicKey), 2);
  EXPECT_FALSE(settings->HasMusicOn());
  // The volume fades over frames; checked straight after the toggle it could still be near 1.
  Settle();
  EXPECT_FLOAT_EQ(musicSource->Volume(), 0.0f);
  settings->ToggleMusic();
  EXPECT_EQ(Prefs().GetInt(kMusicKey), 1);
  Settle();
  EXPECT_FLOAT_EQ(musicSource->Volume(), 1.0f);

  settings->ToggleVibration();
  EXPECT_EQ(Prefs().GetInt(kVibrationKey), 2);
  EXPECT_FALSE(haptics->IsEnabled());
  settings->ToggleVibration();
  EXPECT_EQ(Prefs().GetInt(kVibrationKey), 1);
  EXPECT_TRUE(haptics->IsEnabled());
}

TEST_F(SettingsTest, VibrationOffSuppressesEveryHapticRequestUntilTurnedOn) {
  BuildScene();
  Settle();
  settings->ToggleVibration();
  hapticSystem->ActivateLight();
  hapticSystem->ActivateMedium();
  hapticSystem->ActivateHeavy();
  hapticSystem->ActivateWin();
  hapticSystem->ActivateFail();
  EXPECT_TRUE(haptics->Played().empty());
  settings->ToggleVibration();
  hapticSystem->ActivateHeavy();
  // A single Heavy shows that the five requests made while off were dropped, not queued for later.
  EXPECT_EQ(haptics->Played(), (std::deque<engine::HapticType>{engine::HapticType::Heavy}));
}

TEST_F(SettingsTest, AStoredValueOtherThanOneOrTwoReadsAsOffAndIsLeftInPlace) {
  struct Case {
    int stored;
  };
  // Values below, between and beyond the valid pair 1 and 2 would be -1, none and 3; 0 stands for
  // a cleared entry.
  for (const Case c : {Case{0}, Case{3}, Case{-1}}) {
    SCOPED_TRACE(c.stored);
    Prefs().SetInt(kMusicKey, c.stored);
    Prefs().SetInt(kVibrationKey, c.stored);
    BuildScene();
    Settle();
    EXPECT_FALSE(settings->HasMusicOn());
    EXPECT_FALSE(settings->HasVibrationOn());
    EXPECT_FLOAT_EQ(musicSource->Volume(), 0.0f) << "deactivated at scene start";
    EXPECT_FALSE(haptics->IsEnabled());
    settings->ToggleMusic();
    settings->ToggleVibration();
    EXPECT_EQ(Prefs().GetInt(kMusicKey), c.stored);
    EXPECT_EQ(Prefs().GetInt(kVibrationKey), c.stored);
    Settle();
    EXPECT_FLOAT_EQ(musicSource->Volume(), 0.0f) << "the toggle applied nothing";
    EXPECT_FALSE(haptics->IsEnabled());
    // The world is shared by all cases, so the old Settings, music and haptics objects must go
    // before BuildScene adds new ones. The preferences stay, and the next case overwrites them.
    for (auto& o : world.Objects())
      if (!o->IsDestroyed()) world.Destroy(*o);
    Frames(1);
  }
}

TEST_F(SettingsTest, MissingMusicOrHapticSystemIsLoggedAndTheSwitchIsStillStored) {
  // With neither collaborator present, a toggle has nothing to apply to, yet on must still become
  // 2 in the preferences.
  BuildScene(/*withMusic=*/false, /*withHaptics=*/false);
  Frames(1);
  EXPECT_EQ(Log().Count(engine::LogLevel::Warning, "no BackgroundMusic"), 1);
  EXPECT_EQ(Log().Count(engine::LogLevel::Warning, "no HapticSystem"), 1);
  settings->ToggleMusic();
  settings->ToggleVibration();
  EXPECT_EQ(Prefs().GetInt(kMusicKey), 2);
  EXPECT_EQ(Prefs().GetInt(kVibrationKey), 2);
}

}  // namespace
