// The debug pass reaches every debug-drawing component that a player could see, and only those.
#include <functional>
#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/session/DebugPass.h"
#include "engine/scene/World.h"
#include "engine/ui/DebugGui.h"

namespace {

using ::testing::ElementsAre;

class DebugButton : public engine::Component {
 public:
  explicit DebugButton(std::string label) : _label(std::move(label)) {}
  void OnDebugGui() override {
    auto* gui = GetWorld().Find<engine::DebugGui>();
    if (gui->Button(_label) && onPress) onPress();
  }
  std::function<void()> onPress;

 private:
  std::string _label;
};

class Plain : public engine::Component {};

TEST(DebugPass, DrawsTheLiveDebugComponentsInOrderAndSkipsTheRest) {
  engine::World world;
  auto& gui = app::EnsureDebugGui(world);
  for (int i = 0; i < 100; ++i) world.CreateObject("Plain").AddComponent<Plain>();
  world.CreateObject("A").AddComponent<DebugButton>("A");
  world.CreateObject("Off").AddComponent<DebugButton>("Off").SetEnabled(false);
  engine::Object& hidden = world.CreateObject("Hidden");
  hidden.SetActive(false);
  world.CreateObject("Child", &hidden.GetTransform()).AddComponent<DebugButton>("Child of hidden");
  engine::Object& gone = world.CreateObject("Gone");
  gone.AddComponent<DebugButton>("Gone");
  world.Destroy(gone);
  // Added later to an object made earlier: drawn after the others.
  engine::Object& b = world.CreateObject("B");
  auto& spawner = world.CreateObject("Spawner").AddComponent<DebugButton>("Spawn");
  spawner.onPress = [&world] { world.CreateObject("New").AddComponent<DebugButton>("New"); };
  b.AddComponent<DebugButton>("B");

  EXPECT_EQ(world.DebugGuiComponents().size(), 6u) << "plain components are never listed";
  app::RunDebugPass(world);
  EXPECT_THAT(gui.LastButtons(), ElementsAre("A", "Spawn", "B"));

  // A button pressed for the next pass can make a new debug component, drawn in that pass.
  gui.Press("Spawn");
  world.Step(1.0f / 60.0f);
  app::RunDebugPass(world);
  EXPECT_THAT(gui.LastButtons(), ElementsAre("A", "Spawn", "B", "New"));

  hidden.SetActive(true);
  world.Step(1.0f / 60.0f);
  app::RunDebugPass(world);
  EXPECT_THAT(gui.LastButtons(), ElementsAre("A", "Child of hidden", "Spawn", "B", "New"));
  EXPECT_EQ(world.DebugGuiComponents().size(), 6u) << "the destroyed one left the list, the new one joined";
}

}  // namespace
