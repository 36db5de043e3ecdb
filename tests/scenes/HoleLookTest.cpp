// The look of the hole in a real level scene: its see-through shade across the opening,
// moved to the mask queue shortly after the start, and the beads that well up inside the
// hole when a size level is bought.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "app/session/ServiceSetup.h"
#include "engine/physics/HoleOpening.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFrame.h"
#include "engine/ui/Widgets.h"
#include "hole/feedback/FloatingObject.h"
#include "hole/player/Player.h"
#include "scenes/GameScenes.h"
#include "tests/support/WorldFixture.h"

namespace {

class HoleLookTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    app::Options options;
    options.headless = true;
    options.ads = "fill=0";
    ASSERT_TRUE(app::InstallServices(world, options, ::testing::TempDir() + "vimmo-hole-look", VIMMO_ASSETS_DIR).ok());
    ASSERT_TRUE(scenes::RegisterGameScenes(world, VIMMO_ASSETS_DIR).ok());
    Prefs().SetFloat("VimmoHole-crncy", 1000.0f);
    ASSERT_TRUE(world.LoadSceneNow("Entry").ok());
    ASSERT_TRUE(world.LoadSceneNow("Level1").ok());
    engine::Object* shadeObject = world.FindObject("HoleShade");
    ASSERT_NE(shadeObject, nullptr);
    shade = shadeObject->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(shade, nullptr);
    hole = world.FindFirst<Player>()->GetObject().GetComponent<engine::HoleOpening>();
    ASSERT_NE(hole, nullptr);
  }
  const engine::RenderFrame& Frame() {
    engine::CollectRenderFrame(world, 16.0f / 9.0f, frame);
    return frame;
  }
  engine::MeshRenderer* shade = nullptr;
  engine::HoleOpening* hole = nullptr;
  engine::RenderFrame frame;
};

TEST_F(HoleLookTest, TheShadeBecomesAMaskShortlyAfterTheStart) {
  EXPECT_EQ(shade->GetMaterial().renderQueue, engine::kRenderQueueGeometry);
  Simulate(0.25);
  EXPECT_EQ(shade->GetMaterial().renderQueue, engine::kRenderQueueGeometry);
  Simulate(0.1);
  EXPECT_EQ(shade->GetMaterial().renderQueue, 3002);
  const auto& drawn = Frame().transparent;
  EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(), [](auto& d) { return d.renderQueue == 3002; }), 1)
      << "the shade is drawn, see-through";
}

// Beads near the opening's front edge are nearer the camera than the shade's centre; the
// shade still comes after them, so they show dimmed, as below it they are.
TEST_F(HoleLookTest, BeadsWellUpInsideTheHoleAndTheShadeIsLaidOverThem) {
  Simulate(0.5);
  ASSERT_TRUE(world.FindObject("UpgradeRow0")->GetComponent<engine::Button>()->Click());  // a size level, for coins
  std::vector<FloatingObject*> beads = world.FindAll<FloatingObject>();
  ASSERT_EQ(beads.size(), 6u);
  const glm::vec3 center = hole->GetTransform().Position();
  for (FloatingObject* bead : beads) {
    const glm::vec3 p = bead->GetTransform().Position();
    EXPECT_LT(glm::distance(glm::vec2(p.x, p.z), glm::vec2(center.x, center.z)), hole->WorldRadius());
    EXPECT_LT(p.y, -1.0f) << "deep in the hole";
  }
  bool beadNearerThanShade = false;
  for (int f = 0; f < 50 && !beadNearerThanShade; ++f) {
    Simulate(1.0 / 60.0);
    const auto& drawn = Frame().transparent;
    ASSERT_FALSE(drawn.empty());
    ASSERT_EQ(drawn.back().renderQueue, 3002) << "the shade is the last see-through draw";
    for (std::size_t i = 0; i + 1 < drawn.size(); ++i)
      if (drawn[i].distance < drawn.back().distance) beadNearerThanShade = true;
  }
  EXPECT_TRUE(beadNearerThanShade);
  for (FloatingObject* bead : world.FindAll<FloatingObject>()) EXPECT_LT(bead->GetTransform().Position().y, 0.0f);
  Simulate(1.0);
  EXPECT_TRUE(world.FindAll<FloatingObject>().empty()) << "risen and gone";
}

}  // namespace
