// The held piles of a real level scene: each authored activator box stands around its pile,
// which keeps its shape until the hole reaches the box and then comes loose all at once.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/session/ServiceSetup.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HoleOpening.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Widgets.h"
#include "hole/food/LevelLayout.h"
#include "hole/food/UnstableCollectable.h"
#include "hole/food/UnstableCollectableActivator.h"
#include "hole/player/Player.h"
#include "scenes/GameScenes.h"
#include "tests/support/WorldFixture.h"

namespace {

class HeldPilesTest : public testing_support::WorldFixture, public ::testing::WithParamInterface<int> {
 protected:
  void Load(int level) {
    app::Options options;
    options.headless = true;
    const std::string dataDir = ::testing::TempDir() + "vimmo-held-piles-" + std::to_string(level);
    ASSERT_TRUE(app::InstallServices(world, options, dataDir, VIMMO_ASSETS_DIR).ok());
    ASSERT_TRUE(scenes::RegisterGameScenes(world, VIMMO_ASSETS_DIR).ok());
    ASSERT_TRUE(world.LoadSceneNow("Entry").ok());
    ASSERT_TRUE(world.LoadSceneNow("Level" + std::to_string(level)).ok());
    CollectableCatalog catalog;
    ASSERT_TRUE(CollectableCatalog::Load(VIMMO_ASSETS_DIR "/food/kinds.json", catalog));
    ASSERT_TRUE(
        LevelLayout::Load(VIMMO_ASSETS_DIR "/levels/level_" + std::to_string(level) + ".json", catalog, layout));
    hole = world.FindFirst<Player>();
    ASSERT_NE(hole, nullptr);
    for (auto* activator : world.FindAll<UnstableCollectableActivator>(true))
      boxes.push_back(activator->GetObject().GetComponent<engine::BoxCollider>());
  }
  static engine::Rigidbody& Body(UnstableCollectable* item) {
    return *item->GetObject().GetComponent<engine::Rigidbody>();
  }
  static bool Inside(const engine::BoxCollider& box, const glm::vec3& p) {
    const glm::vec3 d = glm::abs(p - box.GetTransform().Position());
    return glm::all(glm::lessThanEqual(d, box.Size() * 0.5f));
  }
  /// The held items standing in the box, with where they stood.
  std::vector<std::pair<UnstableCollectable*, glm::vec3>> Pile(const engine::BoxCollider& box) {
    std::vector<std::pair<UnstableCollectable*, glm::vec3>> pile;
    for (auto* c : world.FindAll<Collectable>())
      if (auto* item = dynamic_cast<UnstableCollectable*>(c); item && Inside(box, item->GetTransform().Position()))
        pile.emplace_back(item, item->GetTransform().Position());
    return pile;
  }
  LevelLayout layout;
  Player* hole = nullptr;
  std::vector<engine::BoxCollider*> boxes;
};

TEST_P(HeldPilesTest, EachAuthoredBoxHoldsItsPileUntilTheHoleReachesIt) {
  Load(GetParam());
  ASSERT_EQ(boxes.size(), layout.UnstableActivators.size());
  ASSERT_FALSE(boxes.empty());
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_EQ(boxes[i]->GetTransform().Position(), layout.UnstableActivators[i].Position) << "box " << i;
    EXPECT_EQ(boxes[i]->Size(), layout.UnstableActivators[i].Size) << "box " << i;
    EXPECT_TRUE(boxes[i]->IsTrigger());
  }
  std::vector<std::vector<std::pair<UnstableCollectable*, glm::vec3>>> piles;
  for (auto* box : boxes) {
    piles.push_back(Pile(*box));
    ASSERT_FALSE(piles.back().empty());
  }

  ASSERT_TRUE(world.FindObject("StartButton")->GetComponent<engine::Button>()->Click());
  Simulate(3.0);  // the hole waits at its start, far from every pile
  for (const auto& pile : piles)
    for (const auto& [item, at] : pile) {
      EXPECT_TRUE(Body(item).IsKinematic()) << item->GetObject().Name();
      EXPECT_EQ(item->GetTransform().Position(), at) << item->GetObject().Name() << " stands where it was laid";
    }

  // The hole comes to the first box from outside, step by step as it moves.
  const glm::vec3 target = boxes[0]->GetTransform().Position();
  const glm::vec3 from{target.x, 0.0f, target.z - boxes[0]->Size().z * 0.5f - 4.0f};
  for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
    hole->GetTransform().SetPosition(glm::mix(from, glm::vec3(target.x, 0.0f, target.z), t));
    Simulate(1.0 / 30.0);
    if (!Body(piles[0].front().first).IsKinematic()) break;
  }
  std::vector<float> highest(piles[0].size(), -1e9f);
  for (int frame = 0; frame < 20; ++frame) {
    for (std::size_t i = 0; i < piles[0].size(); ++i)
      highest[i] = std::max(highest[i], piles[0][i].first->GetTransform().Position().y);
    Simulate(1.0 / 60.0);
  }
  bool kickedUp = false;
  for (std::size_t i = 0; i < piles[0].size(); ++i) {
    const auto& [item, at] = piles[0][i];
    EXPECT_FALSE(Body(item).IsKinematic()) << item->GetObject().Name() << " comes loose with its pile";
    if (at.y > 0.3f && highest[i] > at.y + 0.02f) kickedUp = true;
  }
  const bool stacked = std::any_of(piles[0].begin(), piles[0].end(), [](auto& p) { return p.second.y > 0.3f; });
  EXPECT_EQ(kickedUp, stacked) << "an item laid high is kicked up as it comes loose";
  for (std::size_t b = 1; b < piles.size(); ++b)
    for (const auto& [item, at] : piles[b])
      EXPECT_TRUE(Body(item).IsKinematic()) << "box " << b << " is far from the hole: " << item->GetObject().Name();
}

// The box fires once: an item that falls back into it is not kicked again.
TEST_P(HeldPilesTest, AReleasedItemFallingBackIntoItsBoxIsNotKickedAgain) {
  Load(GetParam());
  ASSERT_FALSE(boxes.empty());
  auto pile = Pile(*boxes[0]);
  ASSERT_FALSE(pile.empty());
  const glm::vec3 target = boxes[0]->GetTransform().Position();
  // The hole comes to the box's side, within reach, then leaves: nothing is swallowed.
  const glm::vec3 away = hole->GetTransform().Position();
  hole->GetTransform().SetPosition({target.x, 0.0f, target.z - boxes[0]->Size().z * 0.5f - 1.0f});
  Simulate(0.1);
  hole->GetTransform().SetPosition(away);
  Simulate(0.5);
  const engine::Ref<UnstableCollectable> item = engine::RefOf(pile.front().first);
  ASSERT_TRUE(item);
  ASSERT_FALSE(Body(item.Get()).IsKinematic());
  engine::Rigidbody& body = Body(item.Get());
  // Dropped from above the box's top: it falls through the box's upper face.
  body.SetPosition(target + glm::vec3(0.0f, boxes[0]->Size().y * 0.5f + 1.0f, 0.0f));
  body.SetVelocity({0.0f, -2.0f, 0.0f});
  // A kick would come in the frames that carry it through the box's top face: by now the
  // pile below has fallen, so nothing else touches it there.
  const float top = target.y + boxes[0]->Size().y * 0.5f;
  int framesInside = 0;
  for (int frame = 0; frame < 60 && framesInside < 3; ++frame) {
    const float before = body.Velocity().y;
    Simulate(1.0 / 60.0);
    if (body.GetTransform().Position().y >= top) continue;
    ++framesInside;
    EXPECT_LE(body.Velocity().y, before + 0.2f) << "kicked again on falling back in";
  }
  EXPECT_EQ(framesInside, 3) << "it did fall back into the box";
}

INSTANTIATE_TEST_SUITE_P(LevelsWithPiles, HeldPilesTest, ::testing::Values(4, 8, 12, 16, 20, 24, 28));

}  // namespace
