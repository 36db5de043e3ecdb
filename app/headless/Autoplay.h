#pragma once
// Plays levels from the map like a player: taps the current slot, sometimes buys an
// affordable upgrade, presses start, steers toward the nearest food that fits, takes or skips
// the revive, taps through the finishing scene, watches or declines the gauge, continues.
#include <cstdio>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"

#include "engine/core/Random.h"
#include "engine/ui/PointerDriver.h"

namespace engine {
class World;
}
class Collectable;
class GameController;
class Player;

namespace app {

class Autoplay {
 public:
  Autoplay(int levels, unsigned long long seed) : _levelsToPlay(levels), _rng(seed) {}
  /// Acts on what the screen shows, once before each frame.
  void BeforeFrame(engine::World& world);
  /// The levels are played and the map they lead back to has paid its reward.
  bool Finished() const { return _finished; }
  /// Why the autoplay gave up before finishing (a level that cannot load), or empty.
  const std::string& StoppedBecause() const { return _stoppedBecause; }
  int LevelsDone() const { return _levelsDone; }
  int Wins() const { return _wins; }
  /// Coins the level ends paid (map rewards and upgrades not counted).
  double CoinsPaid() const { return _coinsPaid; }
  /// The coin balance now.
  static double Balance();
  /// The premium (gem) balance now.
  static double Gems();
  int SkinsBought() const { return _skinsBought; }
  int WheelSpins() const { return _wheelSpins; }
  /// The collected share as the win rule judges it: cut down to a tenth of a per cent, so a
  /// failed 79.96 % reads 79.9 %, never 80 %.
  static std::string ShareText(double collected, double total);
  /// Presses go through hit-testing at the buttons' drawn places (a press on the next frame's
  /// release, as a finger does), and only on buttons that can be seen, instead of clicking
  /// them by name.
  void SetHitTested(bool on) { _hitTested = on; }
  /// Why the last hit-tested press on an active button did not go through, if one did not.
  const std::string& LastRefusal() const { return _refusal; }

 private:
  bool Press(engine::World& world, const std::string& name);
  void Steer(engine::World& world, bool think);
  void ChooseTarget(engine::World& world, const glm::vec3& hole, float radius);
  void EndOfLevel(engine::World& world, bool won);
  bool WatchingAnAd(engine::World& world);
  /// The shop, the wheel and the poll: true while one of them keeps the player busy.
  bool MetaStep(engine::World& world);
  bool AnswerPoll(engine::World& world);

  int _levelsToPlay;
  engine::Random _rng;
  int _levelsDone = 0;
  int _wins = 0;
  double _coinsPaid = 0.0;
  double _coinsAtLevelStart = 0.0;  ///< the balance when the finishing scene began
  double _nextActionTime = 0.0;
  bool _inLevel = false;
  bool _reported = false;
  bool _finished = false;
  double _backOnMapSince = -1.0;
  engine::Ref<GameController> _controller;  ///< the level's, while a level is loaded
  engine::Ref<Player> _player;
  engine::Ref<Collectable> _target;   ///< the food being chased
  engine::Ref<Collectable> _stuckOn;  ///< the target since _stuckSince
  double _stuckSince = 0.0;
  std::vector<engine::Ref<Collectable>> _givenUp;  ///< food this level that would not go in
  int _gaugeChoice = -1;                           ///< this level's gauge: 1 watch, 0 decline, -1 not shown yet
  bool _shopVisited = false;                       ///< this level's warmup looked in the shop
  bool _wheelVisited = false;                      ///< this level's warmup spun what there was
  bool _wheelAdWatched = false;
  bool _shopPetsSeen = false;
  int _wheelAdWait = 0;  ///< thinking frames waited for the wheel ad's spins
  int _skinsBought = 0;
  int _wheelSpins = 0;
  bool _hitTested = false;
  engine::PointerDriver _pointer;
  bool _releasePending = false;
  std::string _refusal;
  std::string _stoppedBecause;
};

}  // namespace app
