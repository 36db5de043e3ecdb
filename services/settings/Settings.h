#pragma once
// The music and vibration switches: kept in the preference store (1 on, 2 off; absent reads
// as 1), applied to the background music and to the haptics service.
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "flow/progression/GameData.h"
#include "services/audio/BackgroundMusic.h"

class Settings : public engine::Component {
 public:
  /// The Settings created last.
  static engine::Ref<Settings> Current;

  void Awake() override;
  void Start() override;

  /// Any stored value other than 1 counts as off.
  bool HasMusicOn() const;
  bool HasVibrationOn() const;
  /// Flip a stored 1 to 2 or 2 to 1 and apply it; any other stored value is left alone.
  void ToggleMusic();
  void ToggleVibration();

  // Editor data.
  Taloro::Components::Progression::GameData _gameData;

 private:
  std::string MusicKey() const { return _gameData.GameName() + "HasMusicOn"; }
  std::string VibrationKey() const { return _gameData.GameName() + "HasHaptics"; }
  void ApplyMusic(bool on);
  void ApplyVibration(bool on);

  engine::Ref<BackgroundMusic> _bgMusic;
};
