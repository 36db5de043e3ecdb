#include "flow/progression/LevelProgression.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/scene/World.h"
#include "flow/progression/LevelContextReceiver.h"
#include "lib/util/Helpers.h"

namespace Taloro::Components::Progression {

engine::Ref<LevelProgression> LevelProgression::Current;

namespace {
constexpr double kMinimumLoadingScreenSeconds = 0.5;
constexpr const char* kPoolSeparator = "...";
}  // namespace

void LevelProgression::Awake() { Current = engine::RefOf(this); }

void LevelProgression::Update() {
  // A development shortcut: it changes the saved progression.
  if (GetWorld().DevMode() && GetInput().GetKeyDown(engine::Key::Space)) {
    const int next = AdvanceLevel();
    GetLog().Info(std::to_string(next));
  }
}

bool LevelProgression::TryAcceptGuarded() {
  if (_actionReceived) return false;
  _actionReceived = true;
  return true;
}

void LevelProgression::LoadMapLevel(bool hasCompletedChallenge, int challengeLevel) {
  if (!TryAcceptGuarded()) return;
  StartLoading("LevelMap", false, challengeLevel, hasCompletedChallenge);
}

void LevelProgression::LoadLevel(int level, bool canUnlockLevel, bool hasReward) {
  const int maxLevels = _currentData.MaxAvailableLevels();
  const int sceneNumber = level > maxLevels ? SceneForMapLevel(level) : (level >= 2 ? level : 1);
  StartLoading(_currentData.GameLevelPrefix() + std::to_string(sceneNumber), canUnlockLevel, level, hasReward);
}

int LevelProgression::SceneForMapLevel(int mapLevel) {
  // Past the last scene a map level plays the scene the pool gave when the level before it
  // was won, and keeps it: a replay plays the same scene. Loading advances nothing.
  const std::string key = _currentData.GameName() + "LS" + std::to_string(mapLevel);
  const int maxLevels = _currentData.MaxAvailableLevels();
  int scene = Prefs().GetInt(key, 0);
  if (scene < 1 || scene > maxLevels) {
    scene = LastUnlockedScene();
    Prefs().SetInt(key, scene);
  }
  return scene;
}

void LevelProgression::RestartLevel(bool canUnlockLevel, int gameMapLevel) {
  if (!TryAcceptGuarded()) return;
  LoadLevel(gameMapLevel, canUnlockLevel, false);
}

void LevelProgression::LoadNextLevel() {
  if (!TryAcceptGuarded()) return;
  LoadLevel(AdvanceLevel(), true, false);
}

// The progression level grows past the last scene, so it has no upper bound; 0 or less
// (only an edited save) would lock the whole map.
int LevelProgression::GetPlayerProgressionLevel() const {
  return Prefs().GetIntInRange(Key("TAL"), 1, 1, std::numeric_limits<std::int32_t>::max(), GetLog());
}

int LevelProgression::LastUnlockedScene() const {
  return Prefs().GetIntInRange(Key("LUL"), 1, 1, std::max(_currentData.MaxAvailableLevels(), 1), GetLog());
}

std::vector<int> LevelProgression::ReadPool() const {
  std::vector<int> pool = Helpers::GetIntsFromString(Prefs().GetString(Key("LP"), ""), kPoolSeparator, GetLog());
  // Only level scenes that exist: an edited 0 or 99 would load a scene that is not there.
  const int maxLevels = std::max(_currentData.MaxAvailableLevels(), 1);
  bool clamped = false;
  for (int& n : pool) {
    const int inRange = std::clamp(n, 1, maxLevels);
    clamped = clamped || inRange != n;
    n = inRange;
  }
  if (clamped && !_reportedPoolOutOfRange) {
    _reportedPoolOutOfRange = true;
    GetLog().Warning("LevelProgression: '" + Key("LP") + "' names levels outside 1..." + std::to_string(maxLevels) +
                     "; reading them within that range");
  }
  return pool;
}

void LevelProgression::WritePool(const std::vector<int>& pool) {
  std::string text;
  for (int n : pool) text += std::to_string(n) + kPoolSeparator;
  Prefs().SetString(Key("LP"), text);
}

int LevelProgression::AdvanceLevel() {
  const int lastLevel = LastUnlockedScene();
  const int progression = GetPlayerProgressionLevel();
  std::vector<int> pool = ReadPool();
  const int maxLevels = _currentData.MaxAvailableLevels();
  if (pool.empty()) {
    if (lastLevel == 1) {
      for (int n = 2; n <= maxLevels; ++n) pool.push_back(n);
    } else {
      for (int n = _currentData.TutorialLevels(); n <= maxLevels; ++n) pool.push_back(n);
      Helpers::Shuffle(pool, Rng());
    }
  }
  if (pool.empty()) {
    // Only bad game data gets here (no level in the refill range); keep the player where they are.
    GetLog().Error("LevelProgression: the level pool is empty; check MaxAvailableLevels and TutorialLevels");
    return std::max(lastLevel, 1);
  }
  const int next = pool.front();
  pool.erase(pool.begin());
  WritePool(pool);
  Prefs().SetInt(Key("LUL"), next);
  const int nextProgression = progression < std::numeric_limits<std::int32_t>::max() ? progression + 1 : progression;
  Prefs().SetInt(Key("TAL"), nextProgression);
  GetAnalytics().DesignEvent("Unlocked_Level_" + std::to_string(nextProgression));
  return next;
}

void LevelProgression::StartLoading(const std::string& sceneName, bool canUnlockLevel, int level, bool hasReward) {
  StartSequence(LoadingSequence(sceneName, canUnlockLevel, level, hasReward));
}

engine::Sequence LevelProgression::LoadingSequence(std::string sceneName, bool canUnlockLevel, int level,
                                                   bool hasReward) {
  engine::World& world = GetWorld();
  auto load = world.LoadSceneAsync(sceneName);
  if (_loadingScreen) _loadingScreen->SetActive(true);
  const double start = GetTime().time;
  // Polled at once, then once per frame; the screen stays at least the minimum time.
  while (!(load->IsDone() && GetTime().time - start + 1e-6 >= kMinimumLoadingScreenSeconds)) {
    if (load->Failed()) {
      // A load that cannot happen must not leave the loading screen up and every later
      // request refused: the player stays in the scene they were in. The world has logged
      // the failure (once per scene, however often the player taps the slot again).
      ++_failedLoads;
      break;
    }
    co_await engine::wait::NextFrame();
  }
  _actionReceived = false;
  if (_loadingScreen) _loadingScreen->SetActive(false);
  if (auto& trace = world.GetTrace(); trace.Enabled())
    trace.Record("loading", {{"scene", sceneName}, {"ok", !load->Failed()}, {"seconds", GetTime().time - start}});
  if (load->Failed()) co_return;
  // Hand the new scene its context.
  for (auto* component : world.FindAll<engine::Component>())
    if (auto* receiver = dynamic_cast<ILevelContextReceiver*>(component))
      receiver->ReceiveLevelContext(canUnlockLevel, level, hasReward);
}

}  // namespace Taloro::Components::Progression
