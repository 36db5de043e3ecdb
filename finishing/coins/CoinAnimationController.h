#pragma once
// Pays out coins with a show: credits the whole amount to the currency store at once, then
// sprays coin sprites from a spawn point that fly to the coin counter, with sound and haptics.
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "engine/ui/UiRect.h"
#include "services/audio/AudioFileBase.h"

class CoinAnimationController : public engine::Component {
 public:
  /// Regular coins always show this many sprites, whatever the amount.
  static constexpr int kRegularSpriteCount = 20;
  static constexpr float kPunchDuration = 0.25f;
  static constexpr float kFlyDuration = 0.35f;
  static constexpr float kVanishDuration = 0.1f;

  /// Starts one payout and returns at once; payouts run side by side.
  void AddCoins(float coinCount, bool isRegularCurrency);
  /// Sprites of one payout: 20 for regular coins, one per unit for premium currency.
  static int SpriteCount(float coinCount, bool isRegularCurrency);
  /// Seconds of the burst move of sprite i: 0.25 for the first 20, one more per further 20.
  static float BurstDuration(int spriteIndex);

  // Editor data.
  Taloro::Managers::AudioSystem::SoundPtr _coinSound;
  engine::Template _regularSpriteTemplate;
  engine::Template _premiumSpriteTemplate;
  float _spawnInterval = 0.005f;
  float _spreadRadius = 250.0f;
  engine::Ref<engine::UiRect> _coinSpawnLocation;
  engine::Ref<engine::UiRect> _regularCurrencyTarget;
  engine::Ref<engine::UiRect> _premiumCurrencyTarget;

 private:
  engine::Sequence AddCoinsSequence(float coinCount, bool isRegular);
};
