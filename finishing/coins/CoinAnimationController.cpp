#include "finishing/coins/CoinAnimationController.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>

#include <glm/gtc/constants.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "meta/currency/CurrencySystem.h"
#include "services/haptics/HapticSystem.h"

using Taloro::CurrencySystem::CurrencySystem;

namespace {

void HeavyHaptic() {
  if (HapticSystem* haptics = HapticSystem::Current.Get()) haptics->ActivateHeavy();
}

glm::vec2 RandomInsideUnitCircle(engine::Random& rng) {
  // The square root keeps the points uniform over the area, not crowded at the centre.
  const float r = std::sqrt(rng.Value());
  const float a = rng.Value() * glm::two_pi<float>();
  return {r * std::cos(a), r * std::sin(a)};
}

}  // namespace

int CoinAnimationController::SpriteCount(float coinCount, bool isRegularCurrency) {
  if (isRegularCurrency) return kRegularSpriteCount;
  // The count of whole i with i < coinCount; NaN and negatives give none, and a huge amount
  // cannot overflow the index.
  if (!(coinCount > 0.0f)) return 0;
  const double n = std::ceil(static_cast<double>(coinCount));
  return n >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                   : static_cast<int>(n);
}

float CoinAnimationController::BurstDuration(int spriteIndex) {
  return static_cast<float>(spriteIndex / kRegularSpriteCount) + 0.25f;
}

void CoinAnimationController::AddCoins(float coinCount, bool isRegularCurrency) {
  StartSequence(AddCoinsSequence(coinCount, isRegularCurrency));
}

engine::Sequence CoinAnimationController::AddCoinsSequence(float coinCount, bool isRegular) {
  // The balance is final before the first sprite moves: the show is only a show.
  if (CurrencySystem* currency = CurrencySystem::Current.Get()) {
    if (isRegular)
      currency->AddAmount(coinCount);
    else
      currency->AddPremiumCoinAmount(coinCount);
  } else {
    char amount[32];
    std::snprintf(amount, sizeof amount, "%g", static_cast<double>(coinCount));
    GetLog().Error(std::string("CoinAnimationController: no CurrencySystem; ") + amount + " are not credited");
  }

  const engine::Template& tmpl = isRegular ? _regularSpriteTemplate : _premiumSpriteTemplate;
  const engine::Ref<engine::UiRect> target = isRegular ? _regularCurrencyTarget : _premiumCurrencyTarget;
  const int count = SpriteCount(coinCount, isRegular);
  if (count > 0 && (!tmpl || !_coinSpawnLocation || !target)) {
    GetLog().Error("CoinAnimationController: no sprite template, spawn point or target; no coin flies");
    co_return;
  }

  engine::World& world = GetWorld();
  engine::Tweens& tweens = engine::Tweens::Of(world);
  const Taloro::Managers::AudioSystem::SoundPtr sound = _coinSound;
  // Shared by the whole payout: the arrival haptic reads the index of the sprite being
  // spawned at that moment, not the arriving sprite's own index.
  const auto spawnIndex = std::make_shared<int>(0);

  for (int& i = *spawnIndex; i < count; ++i) {
    if (!_coinSpawnLocation) co_return;
    engine::Transform* parent = &_coinSpawnLocation->GetTransform();
    // Built by hand rather than Instantiate, which would place the sprite at a world position
    // instead of keeping the template's local placement under the spawn point.
    engine::Object& coin = world.Build([&]() -> engine::Object& {
      engine::Object& root = tmpl(world);
      root.GetTransform().SetParent(parent, false);
      return root;
    });
    if (i % 3 == 0) HeavyHaptic();
    coin.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, Rng().Range(0.0f, 360.0f)});
    const glm::vec2 r = RandomInsideUnitCircle(Rng());

    const engine::Ref<engine::Object> ref = coin.SelfRef();
    engine::World* w = &world;
    auto vanish = [w, ref, spawnIndex] {
      if (!ref) return;
      if (*spawnIndex % 2 == 0) HeavyHaptic();
      w->Destroy(*ref);
    };
    auto arrive = [&tweens, ref, sound, vanish] {
      if (!ref) return;
      if (sound) sound->Play();
      tweens.Scale(*ref, 0.0f, kVanishDuration).OnComplete(vanish);
    };
    auto fly = [w, &tweens, ref, target, arrive] {
      if (!ref) return;
      if (!target) {
        w->Destroy(*ref);
        return;
      }
      tweens.Move(*ref, target->GetTransform().Position(), kFlyDuration).OnComplete(arrive);
    };
    auto punch = [&tweens, ref, fly] {
      if (ref) tweens.PunchScale(*ref, glm::vec3(0.1f), kPunchDuration, 10, 1.0f).OnComplete(fly);
    };
    tweens.LocalMove(coin, glm::vec3(r * _spreadRadius, 0.0f), BurstDuration(i)).OnComplete(punch);

    co_await engine::wait::Seconds(_spawnInterval);
  }
}
