// The services a run installs, as the game front ends get them.
#include "app/session/ServiceSetup.h"

#include <gtest/gtest.h>

#include "engine/services/ratepopup/DialogRatePopup.h"
#include "tests/support/WorldFixture.h"

namespace {

class ServiceSetupTest : public testing_support::WorldFixture {};

TEST_F(ServiceSetupTest, TheRateDialogAsksInTheGamesWords) {
  app::Options options;
  options.headless = true;
  const std::string dataDir = ::testing::TempDir() + "vimmo-service-setup";
  ASSERT_TRUE(app::InstallServices(world, options, dataDir, VIMMO_ASSETS_DIR).ok());
  // The service is looked up by its interface. The cast gives null for any other implementation,
  // and for a null pointer too, so the next line covers both.
  auto* rate = dynamic_cast<engine::DialogRatePopup*>(world.Find<engine::RatePopup>());
  ASSERT_NE(rate, nullptr);
  // The dialog must be shown before it can be pending. The callback ignores its result because the
  // test reads the texts and gives no answer.
  ASSERT_TRUE(rate->Show([](engine::RatePopupResult) {}));
  const auto* dialog = rate->PendingDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->title, "Enjoying Vimmo Hole?");
  EXPECT_EQ(dialog->message, "Tell us with a rating in the store!");
  EXPECT_EQ(dialog->ratedLabel, "Rate now");
  EXPECT_EQ(dialog->notNowLabel, "Not now");
  EXPECT_EQ(dialog->neverLabel, "Never");
}

}  // namespace
