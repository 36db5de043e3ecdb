#pragma once
// Scene loading behind the loading screen, the persisted progression level, and the pool
// that decides which level scene follows which. Lives on a scene object that survives
// scene loads; every scene reaches it through Current.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "flow/progression/GameData.h"

namespace Taloro::Components::Progression {

class LevelProgression : public engine::Component {
 public:
  /// The level progression created last; set at creation, never cleared.
  static engine::Ref<LevelProgression> Current;

  void LoadMapLevel(bool hasCompletedChallenge, int challengeLevel);
  void LoadLevel(int level, bool canUnlockLevel, bool hasReward);
  void RestartLevel(bool canUnlockLevel, int gameMapLevel);
  void LoadNextLevel();
  int AdvanceLevel();
  int GetPlayerProgressionLevel() const;
  const std::string& GetGamePrefix() const { return _currentData.GameName(); }
  const GameData& Data() const { return _currentData; }
  /// True from an accepted load request until that load has finished.
  bool IsLoading() const { return _actionReceived; }
  /// Loads that failed since start.
  int FailedLoads() const { return _failedLoads; }

  void Awake() override;
  void Update() override;

  // Editor data.
  GameData _currentData;
  engine::Ref<engine::Object> _loadingScreen;

 private:
  bool TryAcceptGuarded();
  void StartLoading(const std::string& sceneName, bool canUnlockLevel, int level, bool hasReward);
  engine::Sequence LoadingSequence(std::string sceneName, bool canUnlockLevel, int level, bool hasReward);
  std::string Key(const char* suffix) const { return _currentData.GameName() + suffix; }
  /// The scene a map level past the last scene plays, remembered per map level.
  int SceneForMapLevel(int mapLevel);
  /// The pool's entries, each within the level scenes that exist.
  std::vector<int> ReadPool() const;
  /// "LUL" within the level scenes that exist.
  int LastUnlockedScene() const;
  void WritePool(const std::vector<int>& pool);

  bool _actionReceived = false;
  int _failedLoads = 0;
  mutable bool _reportedPoolOutOfRange = false;
};

}  // namespace Taloro::Components::Progression
