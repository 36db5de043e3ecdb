// MaskObject moves the masks' materials to queue 3002 after 0.3 s; MaterialRandom picks one
// of its materials when the scene starts.
#include <set>

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "hole/feedback/MaskObject.h"
#include "hole/feedback/MaterialRandom.h"
#include "tests/support/WorldFixture.h"

namespace {

class MaterialComponentsTest : public testing_support::WorldFixture {};

TEST_F(MaterialComponentsTest, MasksMoveToQueue3002AfterAShortDelay) {
  // Two masks with renderers sit beside two awkward entries: an object without a renderer and an
  // empty reference. Both renderers must still be moved, so neither odd entry may stop the loop
  // over the list.
  engine::Object& a = world.CreateObject("MaskA");
  auto& ra = a.AddComponent<engine::MeshRenderer>();
  engine::Object& b = world.CreateObject("MaskB");
  auto& rb = b.AddComponent<engine::MeshRenderer>();
  engine::Object& bare = world.CreateObject("NoRenderer");
  auto& mask = world.CreateObject("Masks").AddComponent<MaskObject>();
  mask.maskObj = {a.SelfRef(), b.SelfRef(), bare.SelfRef(), {}};

  // 0.25 s falls short of the 0.3 s delay, and the further 0.1 s brings the total to 0.35 s, so
  // the two checks bracket the change.
  Simulate(0.25);
  EXPECT_EQ(ra.GetMaterial().renderQueue, engine::kRenderQueueGeometry);
  Simulate(0.1);
  EXPECT_EQ(ra.GetMaterial().renderQueue, 3002);
  EXPECT_EQ(rb.GetMaterial().renderQueue, 3002);
  EXPECT_EQ(Log().Count(engine::LogLevel::Warning, "NoRenderer"), 1);
}

engine::Material Named(const char* name) {
  engine::Material m;
  m.name = name;
  return m;
}

TEST_F(MaterialComponentsTest, TheGroundGetsOneOfItsMaterialsAtRandom) {
  std::set<std::string> picked;
  // The seeds are fixed, so the twelve picks are the same on each run. The set drops repeats and
  // ends up equal to the full list only if each material came up at least once.
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    world.Rng().Seed(seed);
    engine::Object& ground = world.CreateObject("Ground");
    auto& renderer = ground.AddComponent<engine::MeshRenderer>();
    auto& random = ground.AddComponent<MaterialRandom>();
    // The list is filled after AddComponent, so the pick must not happen before the frame that
    // follows.
    random._groundMaterials = {Named("Grass"), Named("Sand"), Named("Stone")};
    Frames(1);
    picked.insert(renderer.GetMaterial().name);
  }
  EXPECT_EQ(picked, (std::set<std::string>{"Grass", "Sand", "Stone"}));
}

TEST_F(MaterialComponentsTest, AnEmptyListLeavesTheMaterialWithAWarning) {
  engine::Object& ground = world.CreateObject("Ground");
  auto& renderer = ground.AddComponent<engine::MeshRenderer>();
  // The name is a marker: it survives only if the component leaves the renderer alone when its
  // list is empty.
  renderer.SetMaterial(Named("Authored"));
  ground.AddComponent<MaterialRandom>();
  Frames(1);
  EXPECT_EQ(renderer.GetMaterial().name, "Authored");
  EXPECT_EQ(Log().Count(engine::LogLevel::Warning, "no materials"), 1);
}

}  // namespace
