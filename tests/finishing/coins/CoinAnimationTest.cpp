// The coin fly-in: the credit before the show, the sprite counts, the burst timing, the
// chained tweens to the counter, and the spawn and arrival haptics.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/services/haptics/RecordingHaptics.h"
#include "engine/ui/Widgets.h"
#include "finishing/coins/CoinAnimationController.h"
#include "meta/currency/CurrencySystem.h"
#include "services/haptics/HapticSystem.h"
#include "tests/support/WorldFixture.h"

using Taloro::CurrencySystem::CurrencySystem;

namespace {

// A sound that counts its plays and runs a hook inside Play, so a test can inspect the sprites at
// the very moment the controller sounds an arrival.
class HookSound : public Taloro::Managers::AudioSystem::AudioFileBase {
 public:
  void Play() const override {
    // Counted before the hook runs, so a hook that reads plays already sees the current one.
    ++plays;
    if (onPlay) onPlay();
  }
  // Mutable because Play is const in the base class.
  mutable int plays = 0;
  std::function<void()> onPlay;
};

class CoinAnimationTest : public testing_support::WorldFixture {
 protected:
  // Off the origin, so a sprite that still stands here can be told from one that was reset to zero
  // or has burst out.
  static constexpr glm::vec3 kTemplatePlace{4.0f, -3.0f, 0.0f};
  // The gem counter is placed at the negated point, so the distance to it is the length of
  // Position() + kTarget.
  static constexpr glm::vec3 kTarget{300.0f, 500.0f, 0.0f};

  CoinAnimationTest() {
    auto h = std::make_unique<engine::RecordingHaptics>();
    // The raw pointer is taken before the move. Afterwards the world holds the device and this
    // member only observes it.
    haptics = h.get();
    world.Install<engine::HapticsDevice>(std::move(h));
    world.Build([&] {
      engine::Object& systems = world.CreateObject("Systems");
      systems.AddComponent<HapticSystem>();
      currency = &systems.AddComponent<CurrencySystem>();

      engine::Object& canvas = world.CreateObject("Canvas");
      canvas.AddComponent<engine::Canvas>();
      spawn = &world.CreateObject("CoinSpawn", &canvas.GetTransform()).AddComponent<engine::UiRect>();
      spawn->GetTransform().SetLocalPosition({-100.0f, -200.0f, 0.0f});
      coinTarget = &world.CreateObject("CoinCounter", &canvas.GetTransform()).AddComponent<engine::UiRect>();
      coinTarget->GetTransform().SetPosition(kTarget);
      gemTarget = &world.CreateObject("GemCounter", &canvas.GetTransform()).AddComponent<engine::UiRect>();
      gemTarget->GetTransform().SetPosition(-kTarget);

      coins = &canvas.AddComponent<CoinAnimationController>();
      coins->_coinSound = sound;
      coins->_regularSpriteTemplate = Sprite("coin");
      coins->_premiumSpriteTemplate = Sprite("gem");
      coins->_coinSpawnLocation = engine::RefOf(spawn);
      coins->_regularCurrencyTarget = engine::RefOf(coinTarget);
      coins->_premiumCurrencyTarget = engine::RefOf(gemTarget);
    });
    currency->Initialize("G");
  }

  // Returns a factory, not an object: each call creates a new sprite in the given world. The
  // lambda keeps only the name pointer, so the name must outlive the template, as the string
  // literals passed here do.
  static engine::Template Sprite(const char* name) {
    return [name](engine::World& w) -> engine::Object& {
      engine::Object& o = w.CreateObject(name);
      o.AddComponent<engine::UiRect>();
      o.AddComponent<engine::Image>().sprite = name;
      o.GetTransform().SetLocalPosition(kTemplatePlace);
      return o;
    };
  }

  // Lists the live sprites, which are the children of the spawn rect, in child order. Objects
  // already marked destroyed can still hang under the parent until the frame ends, so they are
  // skipped.
  std::vector<engine::Object*> Sprites() const {
    std::vector<engine::Object*> out;
    for (engine::Transform* t : spawn->GetTransform().Children())
      if (!t->GetObject().IsDestroyed()) out.push_back(&t->GetObject());
    return out;
  }
  int Heavy() const { return haptics->Count(engine::HapticType::Heavy); }

  std::shared_ptr<HookSound> sound = std::make_shared<HookSound>();
  engine::RecordingHaptics* haptics = nullptr;
  CurrencySystem* currency = nullptr;
  engine::UiRect* spawn = nullptr;
  engine::UiRect* coinTarget = nullptr;
  engine::UiRect* gemTarget = nullptr;
  CoinAnimationController* coins = nullptr;
};

// The regular count is 20 whatever the amount, even for 0. The premium count is the amount rounded
// up and never below zero: 2.5 gives 3 and -4 gives 0.
TEST(CoinAnimationCounts, RegularCoinsShowTwentySpritesPremiumOnePerUnit) {
  struct Case {
    float amount;
    bool regular;
    int sprites;
  };
  for (const Case& c : {Case{1000, true, 20}, Case{3, true, 20}, Case{0, true, 20}, Case{5, false, 5},
                        Case{0, false, 0}, Case{45, false, 45}, Case{2.5f, false, 3}, Case{-4, false, 0}})
    EXPECT_EQ(CoinAnimationController::SpriteCount(c.amount, c.regular), c.sprites) << c.amount << " " << c.regular;
}

// The burst takes 0.25 s plus one second for each full twenty in the index: 19 / 20 is 0 and gives
// 0.25 s, 44 / 20 is 2 and gives 2.25 s.
TEST(CoinAnimationCounts, EachFurtherTwentySpritesBurstOneSecondSlower) {
  for (auto [index, seconds] : {std::pair{0, 0.25f}, {19, 0.25f}, {20, 1.25f}, {39, 1.25f}, {40, 2.25f}, {44, 2.25f}})
    EXPECT_FLOAT_EQ(CoinAnimationController::BurstDuration(index), seconds) << index;
}

// No frame runs between AddCoins and the checks, so both the credit and the first spawn must
// happen inside the call itself.
TEST_F(CoinAnimationTest, TheWholeAmountIsCreditedBeforeTheFirstSpriteMoves) {
  coins->AddCoins(1000, true);
  EXPECT_FLOAT_EQ(currency->GetCurrentAmount(), 1000.0f);
  ASSERT_EQ(Sprites().size(), 1u);
  EXPECT_EQ(Sprites()[0]->GetTransform().LocalPosition(), kTemplatePlace) << "keeps the template's placement";
  EXPECT_FLOAT_EQ(currency->GetPremiumCurrencyCurrentAmount(), 0.0f);
}

TEST_F(CoinAnimationTest, SpriteCountsAndTheirCredit) {
  struct Case {
    float amount;
    bool regular;
    std::size_t sprites;
    const char* sprite;
  };
  for (const Case& c :
       {Case{1000, true, 20, "coin"}, Case{3, true, 20, "coin"}, Case{5, false, 5, "gem"}, Case{0, false, 0, "gem"}}) {
    // The cases share one currency system and their credits add up, so each case compares the
    // change and not the total.
    const float coinsBefore = currency->GetCurrentAmount();
    const float gemsBefore = currency->GetPremiumCurrencyCurrentAmount();
    coins->AddCoins(c.amount, c.regular);
    Frames(static_cast<int>(c.sprites) + 2);  // one sprite a frame; the first lands after 0.95 s
    const auto sprites = Sprites();
    EXPECT_EQ(sprites.size(), c.sprites) << c.amount;
    for (engine::Object* s : sprites) EXPECT_EQ(s->GetComponent<engine::Image>()->sprite, c.sprite);
    EXPECT_FLOAT_EQ(currency->GetCurrentAmount() - coinsBefore, c.regular ? c.amount : 0.0f);
    EXPECT_FLOAT_EQ(currency->GetPremiumCurrencyCurrentAmount() - gemsBefore, c.regular ? 0.0f : c.amount);
    // Long enough for the slowest chain of a case to end, so the next case starts with no sprites
    // left over.
    Simulate(4.0);
    EXPECT_TRUE(Sprites().empty()) << "every sprite is gone after its chain";
  }
}

TEST_F(CoinAnimationTest, SpritesBurstInsideTheSpreadRadiusAtAnAngleOnTheScreen) {
  coins->AddCoins(10, true);
  // The burst ends at 0.25 s and the punch at 0.5 s, so at 0.45 s the position is the burst's end
  // point and the flight has not begun.
  Simulate(0.45);  // sprite 0 has burst out and is punching
  engine::Object* first = Sprites().front();
  const glm::vec3 p = first->GetTransform().LocalPosition();
  EXPECT_EQ(p.z, 0.0f);
  EXPECT_LE(glm::length(glm::vec2(p)), coins->_spreadRadius);
  EXPECT_NE(p, kTemplatePlace);
  // Only the z angle may differ from zero; a tilt about x or y would turn the sprite out of the
  // screen plane.
  const glm::vec3 e = first->GetTransform().LocalEulerAngles();
  EXPECT_NEAR(e.x, 0.0f, 1e-3f);
  EXPECT_NEAR(e.y, 0.0f, 1e-3f);
}

TEST_F(CoinAnimationTest, EachSpriteReachesItsCounterThenSoundsAndVanishes) {
  std::vector<float> distances;
  // Runs inside each Play. The arriving sprite must still be alive and at the counter then,
  // because Sprites() leaves out destroyed ones.
  sound->onPlay = [&] {
    // A play with no live sprite records this huge value and fails the distance check below.
    float nearest = 1e9f;
    for (engine::Object* s : Sprites())
      nearest = std::min(nearest, glm::length(s->GetTransform().Position() - kTarget));
    distances.push_back(nearest);
  };
  coins->AddCoins(50, true);
  // Just short of the 0.85 s that the first sprite needs.
  Simulate(0.8);
  EXPECT_EQ(sound->plays, 0) << "burst 0.25 + punch 0.25 + flight 0.35 s";
  Simulate(1.0);
  EXPECT_EQ(sound->plays, 20);
  for (float d : distances) EXPECT_LT(d, 1e-3f);
  Simulate(0.5);
  EXPECT_TRUE(Sprites().empty());
}

TEST_F(CoinAnimationTest, PremiumSpritesFlyToTheirOwnCounter) {
  std::vector<float> distances;
  sound->onPlay = [&] {
    // One premium unit makes one sprite, so a single play must add exactly one distance.
    for (engine::Object* s : Sprites()) distances.push_back(glm::length(s->GetTransform().Position() + kTarget));
  };
  coins->AddCoins(1, false);
  Simulate(2.0);
  ASSERT_EQ(sound->plays, 1);
  ASSERT_EQ(distances.size(), 1u);
  EXPECT_LT(distances[0], 1e-3f);
}

TEST_F(CoinAnimationTest, FortyFivePremiumSpritesBurstInThreeSpeeds) {
  const double start = world.GetTime().time;
  // Runs the world up to t seconds after the start, whatever has been simulated so far. The times
  // passed must therefore rise from call to call.
  auto at = [&](double t) { Simulate(start + t - world.GetTime().time); };
  coins->AddCoins(45, false);
  // Enough frames for 45 spawns at one a frame, and still before the first landing, so all of them
  // are alive together.
  Frames(46);
  ASSERT_EQ(Sprites().size(), 45u);
  // One spawn a frame; a sprite sounds 0.6 s plus its burst after its spawn: sprites 0-19
  // from 0.85 s to about 1.2 s, 20-39 from 2.18 s, 40-44 from 3.52 s.
  at(1.3);
  EXPECT_EQ(sound->plays, 20);
  // Falls in the pause between the first twenty and the slower second group, so the count must not
  // have moved.
  at(2.1);
  EXPECT_EQ(sound->plays, 20);
  at(2.9);
  EXPECT_EQ(sound->plays, 40);
  // Of the 45 sprites, 40 have landed and are gone; the five of the slowest group, 40-44, remain.
  EXPECT_EQ(Sprites().size(), 5u);
  at(3.45);
  EXPECT_EQ(sound->plays, 40);
  at(3.9);
  EXPECT_EQ(sound->plays, 45);
  EXPECT_TRUE(Sprites().empty());
}

// A spawn buzzes when its own index divides by three. An arrival does not use its own index: it
// reads the counter shared by the whole payout and buzzes when that is even, so either all
// arrivals of a finished payout buzz or none do.
TEST_F(CoinAnimationTest, SpawnHapticsOnEveryThirdSpriteAndArrivalsReadTheSharedCounter) {
  coins->AddCoins(100, true);
  // All 20 sprites are out and none has landed, so only spawn haptics are counted here.
  Frames(22);
  EXPECT_EQ(Heavy(), 7) << "indices 0, 3, 6, 9, 12, 15, 18";
  Simulate(2.0);
  EXPECT_EQ(Heavy(), 7 + 20) << "the counter stands at 20 when they land: every arrival";

  // Clears the haptics only. The sound keeps its count, hence 20 + 5 = 25 plays below.
  haptics->Clear();
  coins->AddCoins(5, false);
  Simulate(2.0);
  EXPECT_EQ(sound->plays, 25);
  EXPECT_EQ(Heavy(), 2) << "spawns 0 and 3; the counter stands at 5, odd, for every arrival";
}

// The second payout does not wait for the first: after 22 frames both have spawned their 20
// sprites, which a queue of one spawn a frame could not do.
TEST_F(CoinAnimationTest, PayoutsStartedTogetherRunSideBySide) {
  coins->AddCoins(100, true);
  coins->AddCoins(200, true);
  EXPECT_FLOAT_EQ(currency->GetCurrentAmount(), 300.0f);
  Frames(22);
  EXPECT_EQ(Sprites().size(), 40u);
  Simulate(2.0);
  EXPECT_EQ(sound->plays, 40);
}

TEST_F(CoinAnimationTest, WithoutASpriteTemplateTheCoinsAreCreditedAndTheErrorLogged) {
  coins->_regularSpriteTemplate = nullptr;
  coins->AddCoins(70, true);
  Frames(25);
  EXPECT_FLOAT_EQ(currency->GetCurrentAmount(), 70.0f);
  EXPECT_TRUE(Sprites().empty());
  bool logged = false;
  // Only the start of the line is compared, so the rest of the message may vary.
  for (const auto& l : Log().Lines()) logged |= l.text.find("CoinAnimationController: no sprite template") == 0;
  EXPECT_TRUE(logged);
}

TEST_F(CoinAnimationTest, ASpriteWhoseTargetWentIsRemovedWithoutItsSound) {
  coins->AddCoins(10, true);
  // All sprites have spawned and none has landed, so each of them loses its target while under
  // way.
  Frames(22);
  world.Destroy(coinTarget->GetObject());
  Simulate(2.0);
  EXPECT_TRUE(Sprites().empty());
  EXPECT_EQ(sound->plays, 0);
}

TEST_F(CoinAnimationTest, WithoutACurrencySystemTheLossIsLoggedAndTheShowStillRuns) {
  // Destroys the whole Systems object, which also carries the HapticSystem, so this test checks
  // sounds and no haptics.
  world.Destroy(currency->GetObject().GetComponent<CurrencySystem>()->GetObject());
  Frames(1);
  coins->AddCoins(250, true);
  bool logged = false;
  for (const auto& l : Log().Lines())
    logged |= l.text == "CoinAnimationController: no CurrencySystem; 250 are not credited";
  EXPECT_TRUE(logged);
  Simulate(2.0);
  EXPECT_EQ(sound->plays, 20);
}

}  // namespace
