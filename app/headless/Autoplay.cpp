#include "app/headless/Autoplay.h"

#include <cmath>
#include <cstdio>

#include <algorithm>
#include <limits>

#include "engine/core/ResidentMemory.h"
#include "engine/physics/HoleOpening.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "engine/services/ads/SimulatedAdNetwork.h"
#include "engine/ui/UiHitTest.h"
#include "engine/ui/Widgets.h"
#include "flow/level/GameController.h"
#include "flow/progression/LevelProgression.h"
#include "hole/food/Collectable.h"
#include "hole/player/Player.h"
#include "meta/currency/CurrencySystem.h"
#include "meta/skins/SkinShop.h"
#include "meta/wheel/FortuneWheel.h"
#include "services/ads/AdsManager.h"

namespace app {

using Taloro::StateManagement::GameState;

namespace {
// A player does not act every frame.
constexpr double kThinkTime = 0.25;
// How long an item may sit over the opening without going in before the player gives up on it.
constexpr double kGiveUpTime = 1.5;
// How long the map is watched after the last level (its reward shows half a second in).
constexpr double kMapSettleTime = 2.0;
// Thinking frames to wait for the spins of a watched wheel ad before closing the wheel.
constexpr int kWheelAdPatience = 40;

engine::Button* ActiveButton(engine::World& world, const std::string& name) {
  for (auto* b : world.FindAll<engine::Button>())
    if (b->GetObject().Name() == name && b->IsActiveAndEnabled() && b->interactable) return b;
  return nullptr;
}

}  // namespace

double Autoplay::Balance() {
  auto* currency = Taloro::CurrencySystem::CurrencySystem::Current.Get();
  return currency ? currency->GetCurrentAmount() : 0.0;
}

double Autoplay::Gems() {
  auto* currency = Taloro::CurrencySystem::CurrencySystem::Current.Get();
  return currency ? currency->GetPremiumCurrencyCurrentAmount() : 0.0;
}

bool Autoplay::MetaStep(engine::World& world) {
  // An open wheel: spin while there are spins, then close it.
  if (auto* wheel = world.FindFirst<FortuneWheel>()) {
    if (wheel->IsSpinning) return true;
    if (wheel->AvailableSpins() > 0 && Press(world, "SpinButton")) {
      ++_wheelSpins;
      if (_wheelAdWatched) _wheelAdWait = kWheelAdPatience;  // the ad's spins came
      return true;
    }
    // Out of spins: once a level, an ad for three more.
    if (!_wheelAdWatched && Press(world, "WheelAdButton")) {
      _wheelAdWatched = true;
      return true;
    }
    if (_wheelAdWatched && _wheelAdWait++ < kWheelAdPatience) return true;  // the spins come after the ad
    _wheelVisited = true;
    Press(world, "WheelCloseButton");
    return true;
  }
  // An open shop: buy the first skin the gems pay for (it is selected at once), look at the
  // pets' tab too, then close. One press per thought, as one finger does.
  if (world.FindObject("SkinShopPopup")) {
    for (int i = 0; i < 8; ++i)
      for (const char* prefix : {"SkinRow", "PetSkinRow"})
        if (Press(world, prefix + std::to_string(i) + "Buy")) {
          ++_skinsBought;
          return true;
        }
    if (!_shopPetsSeen && Press(world, "PetSkinsTab")) {
      _shopPetsSeen = true;
      return true;
    }
    if (Press(world, "SkinShopCloseButton")) _shopVisited = true;
    return true;
  }
  if (!_wheelVisited) {
    auto* badge = world.FindObject("WheelBadgeText");
    const auto* label = badge ? badge->GetComponent<engine::Label>() : nullptr;
    // With spins, or with an ad ready to give some.
    if (label && (label->Text() != "0" || AdsManager::IsRewardedAvailable()) && Press(world, "WheelButton"))
      return true;
    _wheelVisited = true;
  }
  if (!_shopVisited) {
    _shopVisited = true;
    SkinShop* shop = world.FindFirst<SkinShop>();
    bool affordable = false;
    if (shop)
      for (const SkinList* list : {&shop->_availableSkins, &shop->_availablePetSkins})
        for (const auto& skin : *list)
          affordable = affordable || (!shop->GetIsPurchased(skin->ItemID) && skin->Price <= Gems());
    if (affordable && Press(world, "ShopButton")) {
      _shopPetsSeen = false;
      return true;
    }
  }
  return false;
}

bool Autoplay::AnswerPoll(engine::World& world) {
  if (Press(world, "PollAnswer" + std::to_string(_rng.Range(0, 3)))) return true;
  return Press(world, "PollButton");
}

bool Autoplay::Press(engine::World& world, const std::string& name) {
  engine::Button* b = ActiveButton(world, name);
  if (!_hitTested) return b && b->Click();
  // One finger: a second press waits until the first is released.
  if (!b || _releasePending) return false;
  // A player presses what they can see: a decline still fading in waits until it shows.
  if (auto st = engine::CheckVisible(world, _pointer.Layout(world), name); !st) {
    _refusal = st.error();
    return false;
  }
  if (auto st = _pointer.PressDrawn(world, name); !st) {
    _refusal = st.error();
    return false;
  }
  _releasePending = true;
  return true;
}

void Autoplay::ChooseTarget(engine::World& world, const glm::vec3& hole, float radius) {
  _target.Reset();
  float bestScore = -1.0f;
  for (auto* c : world.FindAll<Collectable>()) {
    if (!c->Data) continue;
    const auto* body = c->GetObject().GetComponent<engine::Rigidbody>();
    // A little room to spare: what only just fits wedges in the rim when tipped.
    if (!body || body->FootprintHalfSize() > radius * 0.92f) continue;
    const glm::vec3 p = c->GetTransform().Position();
    if (p.y < -0.2f) continue;  // already falling in
    if (p.y > 0.2f) continue;   // resting on something that does not fit, or still in a pile
    if (std::any_of(_givenUp.begin(), _givenUp.end(), [c](const auto& g) { return g == c; })) continue;
    const float d = glm::distance(glm::vec2(p.x, p.z), glm::vec2(hole.x, hole.z));
    // Worth over the way there: big food that fits is worth a detour.
    const float score = c->Data->RewardAmount / (d + 1.0f);
    if (score > bestScore) {
      bestScore = score;
      _target = engine::RefOf(c);
    }
  }
  if (_target != _stuckOn) {
    _stuckOn = _target;
    _stuckSince = world.GetTime().time;
  }
}

void Autoplay::Steer(engine::World& world, bool think) {
  if (!_player) _player = engine::RefOf(world.FindFirst<Player>());
  Player* player = _player.Get();
  if (!player) return;
  const auto* opening = player->GetObject().GetComponent<engine::HoleOpening>();
  const float radius = opening ? opening->WorldRadius() : 0.5f;
  const glm::vec3 hole = player->GetTransform().Position();
  // Food that stays put over the opening is stuck on something: a player would move on.
  const double now = world.GetTime().time;
  if (Collectable* target = _target.Get()) {
    const glm::vec3 p = target->GetTransform().Position();
    if (glm::distance(glm::vec2(p.x, p.z), glm::vec2(hole.x, hole.z)) > radius * 0.5f) _stuckSince = now;
  }
  if (_target && now - _stuckSince > kGiveUpTime) {
    _givenUp.push_back(_target);
    _target.Reset();
    _stuckOn.Reset();
  }
  // A new target on thinking frames, and at once when the chased one has gone in.
  const bool swallowed = _target.Raw() && !_target;
  if (think || swallowed) ChooseTarget(world, hole, radius);
  glm::vec2 dir(0.0f);
  if (Collectable* target = _target.Get()) {
    const glm::vec3 p = target->GetTransform().Position();
    const glm::vec2 to(p.x - hole.x, p.z - hole.z);
    if (glm::length(to) > 0.05f) dir = glm::normalize(to);
  }
  world.GetInput().SetJoystick(dir);
}

bool Autoplay::WatchingAnAd(engine::World& world) {
  // A full-screen ad covers the game: nothing under it can be pressed. In the window it
  // stays until closed, which a player does once it can be closed with its reward.
  auto* network = dynamic_cast<engine::SimulatedAdNetwork*>(world.Find<engine::AdsSdk>());
  const auto shown = network ? network->ActiveShownAd() : std::nullopt;
  if (!shown) return false;
  if (network->Now() >= shown->closableAt) network->CloseShownAd();
  return true;
}

std::string Autoplay::ShareText(double collected, double total) {
  const double share = total > 0.0 ? collected / total : 0.0;
  // The epsilon keeps an exact 80 % (800 tenths) from reading 79.9 after the division.
  const double tenths = std::floor(share * 1000.0 + 1e-7);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f%%", tenths / 10.0);
  return buffer;
}

void Autoplay::EndOfLevel(engine::World& world, bool won) {
  if (_reported) return;
  _reported = true;
  auto* controller = world.FindFirst<GameController>();
  const std::string share = controller
                                ? ShareText(controller->CurrentCollectionPoints(), controller->MaxCollectionPoints())
                                : ShareText(0.0, 0.0);
  const double balance = Balance();
  const double paid = balance - _coinsAtLevelStart;
  _coinsPaid += paid;
  ++_levelsDone;
  _wins += won;
  // The resident size after each level: a soak reads it to tell whether memory stays flat.
  if (auto& trace = world.GetTrace(); trace.Enabled())
    if (const auto rss = engine::ResidentBytes()) trace.Record("memory", {{"levels", _levelsDone}, {"rss", *rss}});
  std::printf("level %d: %s, collected %s, coins paid %.0f, balance %.0f, gems %.0f\n",
              controller ? controller->GameMapLevel() : 0, won ? "won" : "failed", share.c_str(), paid, balance,
              Gems());
}

void Autoplay::BeforeFrame(engine::World& world) {
  if (_releasePending) {
    _releasePending = false;
    _pointer.Up(world, _pointer.Position());
  }
  const double now = world.GetTime().time;
  const bool think = now >= _nextActionTime;
  // Looked up again only on a thinking frame: the scene may have changed.
  if (!_controller && think) _controller = engine::RefOf(world.FindFirst<GameController>());
  GameController* controller = _controller.Get();
  if (controller && controller->CurrentState() == GameState::Gameplay) Steer(world, think);
  if (!think || Finished() || !_stoppedBecause.empty()) return;
  _nextActionTime = now + kThinkTime;
  if (auto* progression = Taloro::Components::Progression::LevelProgression::Current.Get();
      progression && progression->FailedLoads() > 0) {
    // A scene did not load (the log says why) and the player stays where they were: pressing
    // on would ask for it again and fail the same way for ever. The run stops here.
    _stoppedBecause = "a scene could not load; the player stays on " +
                      std::string(controller ? "the level" : "the map") + " at level " +
                      std::to_string(progression->GetPlayerProgressionLevel());
    return;
  }
  if (WatchingAnAd(world)) return;

  if (!controller) {
    // On the map: close a reward popup, then tap the current slot.
    if (Press(world, "Close")) return;
    if (AnswerPoll(world)) return;
    auto* progression = Taloro::Components::Progression::LevelProgression::Current.Get();
    if (!progression || progression->IsLoading()) return;
    if (_levelsDone >= _levelsToPlay) {
      // Back on the map after the last level: stay until its reward has come and gone.
      if (_backOnMapSince < 0.0) _backOnMapSince = now;
      _finished = now - _backOnMapSince >= kMapSettleTime;
      return;
    }
    const int current = progression->GetPlayerProgressionLevel();
    if (Press(world, "LevelSlot" + std::to_string(current))) {
      _inLevel = false;
      _shopVisited = _wheelVisited = _wheelAdWatched = _shopPetsSeen = false;
      _wheelAdWait = 0;
      _reported = false;
      _givenUp.clear();
      _gaugeChoice = -1;
      _target.Reset();
      _stuckOn.Reset();
    }
    return;
  }
  // The rate popup asks once enough levels have started: the autoplay rates.
  if (Press(world, "RateNowButton")) return;
  switch (controller->CurrentState()) {
    case GameState::Warmup:
      if (!_inLevel) {
        if (MetaStep(world)) return;
        _inLevel = true;
        // Sometimes buy an upgrade the coins pay for.
        const int row = _rng.Range(0, 3);
        if (_rng.Range(0, 2) == 0) Press(world, "UpgradeRow" + std::to_string(row));
        return;
      }
      Press(world, "BoostCloseButton");
      Press(world, "StartButton");
      return;
    case GameState::Gameplay:
      if (ActiveButton(world, "ReviveButton")) {
        Press(world, _rng.Range(0, 2) == 0 ? "ReviveButton" : "ReviveSkipButton");
        return;
      }
      Press(world, "FinishButton");
      return;
    case GameState::Finishing:
      _coinsAtLevelStart = Balance();  // what the payout adds is counted from here
      Press(world, "FinishButton");
      Press(world, "TapButton");
      return;
    case GameState::Win:
    case GameState::Fail: {
      const bool won = controller->CurrentState() == GameState::Win;
      // Watch or decline, chosen once when the gauge shows: a player waiting for the decline
      // to fade in does not change their mind on every look.
      if (ActiveButton(world, "ClaimButton")) {
        if (_gaugeChoice < 0) _gaugeChoice = _rng.Range(0, 3) == 0 ? 1 : 0;
        if (_gaugeChoice == 1) {
          Press(world, "ClaimButton");
          return;
        }
      }
      Press(world, "NoThanksButton");
      if (ActiveButton(world, won ? "NextLevelButton" : "MapButton")) {
        EndOfLevel(world, won);
        Press(world, won ? "NextLevelButton" : "MapButton");
      }
      return;
    }
    case GameState::Paused: return;
  }
}

}  // namespace app
