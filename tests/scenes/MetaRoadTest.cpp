// The meta loop as a player meets it, in a real session with its preference file: from the
// map into a level, a skin bought in the shop, a wheel spin paid through the fly-in, and after
// a restart the bought skin is still the one on the hole.
#include <filesystem>

#include <gtest/gtest.h>

#include "app/session/GameSession.h"
#include "engine/ui/Widgets.h"
#include "meta/wheel/FortuneWheel.h"

namespace {

namespace fs = std::filesystem;

// Looks through the world's buttons for one whose object has exactly this name and hands back what
// its Click returns. A name that matches no button gives false, so an ASSERT_TRUE around the call
// stops the test both when the button is missing and when the click is refused.
bool Press(engine::World& world, const std::string& name) {
  for (auto* b : world.FindAll<engine::Button>())
    if (b->GetObject().Name() == name) return b->Click();
  return false;
}

// Both sessions take their options from here, so they share one data directory; that is how the
// second can read what the first one saved.
app::Options SessionOptions(const fs::path& dir) {
  app::Options o;
  o.headless = true;
  o.ads = "fill=0";
  o.dataDir = dir.string();
  return o;
}

TEST(MetaRoad, MapLevelShopWheelAndTheSkinStaysAfterARestart) {
  const fs::path dir = fs::path(::testing::TempDir()) / "vimmo-meta-road";
  // A run that stopped at a failed ASSERT leaves its directory behind, and its saved skin or
  // balance would change this run.
  fs::remove_all(dir);
  {
    // The inner scope ends the first session before the second opens the same directory, which
    // makes it a real restart.
    app::GameSession session;
    ASSERT_TRUE(session.Open(SessionOptions(dir)).ok());
    engine::World& world = session.World();
    world.GetTrace().SetCapture(true);
    ASSERT_TRUE(session.Begin(SessionOptions(dir)).ok());
    world.RunFor(1.5);
    ASSERT_EQ(world.ActiveSceneName(), "LevelMap");
    // Row 1 costs 30, so a balance of 40 covers the purchase and leaves 10.
    world.Prefs().SetFloat("VimmoHole-premcrncy", 40.0f);
    ASSERT_TRUE(Press(world, "LevelSlot1"));
    world.RunFor(2.0);
    ASSERT_EQ(world.ActiveSceneName(), "Level1");

    ASSERT_TRUE(Press(world, "ShopButton"));
    ASSERT_TRUE(Press(world, "SkinRow1Buy"));
    ASSERT_TRUE(Press(world, "SkinShopCloseButton"));
    world.RunFrames(1);

    ASSERT_TRUE(Press(world, "WheelButton"));
    world.RunFrames(1);
    auto* wheel = world.FindFirst<FortuneWheel>();
    ASSERT_NE(wheel, nullptr);
    ASSERT_TRUE(Press(world, "SpinButton"));
    // The loop ends when the wheel stops or after 900 frames; the check behind it tells a finished
    // spin from one that ran out of frames.
    for (int i = 0; i < 900 && wheel->IsSpinning; ++i) world.RunFrames(1);
    ASSERT_FALSE(wheel->IsSpinning);
    const auto wheelRecords = world.GetTrace().OfKind("wheel");
    ASSERT_EQ(wheelRecords.back()["event"], "prize");
    const auto money = world.GetTrace().OfKind("money");
    ASSERT_FALSE(money.empty());
    // The last money record must carry the amount and currency of the prize, so what the wheel
    // announced is also what was paid.
    EXPECT_EQ(money.back()["change"].get<double>(), wheelRecords.back()["amount"].get<double>());
    EXPECT_EQ(money.back()["currency"], wheelRecords.back()["currency"]);
    EXPECT_DOUBLE_EQ(money.front()["change"].get<double>(), -30.0) << "the skin's price, spent first";
  }
  {
    app::GameSession session;
    app::Options options = SessionOptions(dir);
    options.level = 1;
    ASSERT_TRUE(session.Open(options).ok());
    ASSERT_TRUE(session.Begin(options).ok());
    engine::World& world = session.World();
    world.RunFor(1.0);
    // Row 1 of the shop sells skin_lime. Both skin objects exist on the hole, and the active one
    // shows which is worn.
    engine::Object* lime = world.FindObject("HoleSkin_skin_lime");
    ASSERT_NE(lime, nullptr);
    EXPECT_TRUE(lime->ActiveInHierarchy());
    EXPECT_FALSE(world.FindObject("HoleSkin_skin_classic")->ActiveInHierarchy());
    EXPECT_EQ(world.Prefs().GetInt("VimmoHolespinInProgress", 0), 0);
  }
  fs::remove_all(dir);
}

}  // namespace
