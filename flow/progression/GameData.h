#pragma once
// The game-wide settings asset: level-scene prefix, game name (prefix of every
// preference key), default skins, tutorial levels and the number of level scenes.
#include <string>

#include "engine/core/Status.h"

namespace Taloro::Components::Progression {

/// The most level scenes game data may declare.
inline constexpr int kMaxLevelScenes = 1000;

class GameData {
 public:
  GameData() = default;
  GameData(std::string gameLevelPrefix, std::string gameName, std::string defaultPetID, std::string defaultSkinID,
           int tutorialLevels, int maxAvailableLevels)
      : _gameLevelPrefix(std::move(gameLevelPrefix)),
        _gameName(std::move(gameName)),
        _defaultPetID(std::move(defaultPetID)),
        _defaultSkinID(std::move(defaultSkinID)),
        _tutorialLevels(tutorialLevels),
        _maxAvailableLevels(maxAvailableLevels) {}

  /// Reads the asset file; the error names the file and the field that is wrong.
  static engine::Status Load(const std::string& path, GameData& out);

  const std::string& GameLevelPrefix() const { return _gameLevelPrefix; }
  const std::string& GameName() const { return _gameName; }
  const std::string& DefaultPetID() const { return _defaultPetID; }
  const std::string& DefaultSkinID() const { return _defaultSkinID; }
  int TutorialLevels() const { return _tutorialLevels; }
  int MaxAvailableLevels() const { return _maxAvailableLevels; }

 private:
  std::string _gameLevelPrefix = "Level";
  std::string _gameName = "Vimmo";
  std::string _defaultPetID;
  std::string _defaultSkinID;
  int _tutorialLevels = 2;
  int _maxAvailableLevels = 2;
};

}  // namespace Taloro::Components::Progression
