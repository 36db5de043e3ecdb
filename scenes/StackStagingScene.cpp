// Staging of the stack creator and the creative movement: a grid stack and a chained stack
// driven from the keyboard, and the capture shot of a character, a trap and a finger.
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/time/Time.h"
#include "finishing/staging/CreativeMovement.h"
#include "finishing/staging/StackCreator.h"
#include "finishing/staging/StackableBase.h"
#include "scenes/GameScenes.h"
#include "scenes/StagingParts.h"

namespace scenes {

namespace {

// Passed to the grid when A is pressed; the chain adds its items without a spawn point.
constexpr glm::vec3 kSpawnPoint{-7.0f, 3.0f, -5.0f};
constexpr int kStartingItems = 5;

// Makes one unplaced item, used as the template of both stacks. The visible box is a scaled child,
// so the item itself keeps scale 1, and the collider is given the same 0.8 explicitly to match it.
engine::Object& StackItem(engine::World& world, const glm::vec4& color) {
  engine::Object& item = world.CreateObject("StackItem");
  item.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(0.8f));
  engine::Object& model = world.CreateObject("Model", &item.GetTransform());
  model.GetTransform().SetLocalScale(glm::vec3(0.8f));
  model.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Box, color);
  auto& base = item.AddComponent<StackableBase>();
  base._model = model.SelfRef();
  base._moveDuration = 0.5f;
  base._forwardMoveSpeed = 6.0f;
  base._horizontalMoveSpeed = 8.0f;
  base._followOffset = {0.0f, 0.0f, -1.0f};
  return item;
}

// Keys of the stacks: A adds to the grid, T takes its top, R resets it, D blows it apart;
// B adds to the chain.
class StackKeys : public engine::Component {
 public:
  void Update() override {
    const engine::Input& in = GetInput();
    // One missing stack silences all the keys, even those of the other. Keys pressed in the same
    // frame act in the order below, so A with R adds an item and then resets the grid.
    if (!grid || !chain) return;
    if (in.GetKeyDown(engine::Key::A)) grid->AddStack(1, kSpawnPoint);
    if (in.GetKeyDown(engine::Key::T)) grid->RemoveStackable(true, false);
    if (in.GetKeyDown(engine::Key::R)) grid->SetStartingAmmo(kStartingItems);
    if (in.GetKeyDown(engine::Key::D)) grid->DropStack();
    if (in.GetKeyDown(engine::Key::B)) chain->AddStack(1);
  }
  // Unlike Update, each stack is filled on its own if present. Both Refs must be set before this
  // runs, or the scene starts with empty stacks.
  void Start() override {
    if (grid) grid->SetStartingAmmo(kStartingItems);
    if (chain) chain->AddStack(3);
  }
  engine::Ref<StackCreator> grid;
  engine::Ref<StackCreator> chain;
};

// Leads the chain round a circle so its links have something to chase.
class CircleMover : public engine::Component {
 public:
  void Update() override {
    // The position comes from the total time, not from steps, so it cannot drift. At 0.8 radians a
    // second a turn takes about 7.9 seconds, and at radius 2.5 the speed is 2 units a second,
    // below the items' move speeds of 6 and 8.
    const float a = static_cast<float>(GetTime().time) * 0.8f;
    GetTransform().SetPosition(center + glm::vec3(std::cos(a), 0.0f, std::sin(a)) * radius);
  }
  glm::vec3 center{0.0f};
  float radius = 2.5f;
};

}  // namespace

// Targets are created before whatever refers to them: the stacks before their keys, the marks and
// boxes before the movement.
engine::Status BuildStackStagingScene(engine::World& world, const GameContent& /*content*/) {
  // The ground reaches 12 units each way from the origin, enough for the trap starting at x = 9.
  // Space and X in the hint are not among the keys StackKeys reads.
  const StagingSet set = MakeStagingSet(world, 24.0f, {0.0f, 15.0f, -14.0f},
                                        "A: add  T: take  R: reset  D: drop  B: grow the chain  |  Space: slide and "
                                        "fall  X: pop the finger");

  engine::Object& gridRoot = world.CreateObject("GridStack");
  gridRoot.GetTransform().SetPosition({-5.0f, 0.0f, 0.0f});
  engine::Object& gridStart = world.CreateObject("StackStart", &gridRoot.GetTransform());
  // 0.4 is half an item's height, so an item placed here rests on the ground at y = 0. Three items
  // 1.0 apart from x = -1 are centred on the root.
  gridStart.GetTransform().SetLocalPosition({-1.0f, 0.4f, 0.0f});
  engine::Object& gridContent = world.CreateObject("Content", &gridRoot.GetTransform());
  auto& grid = gridRoot.AddComponent<StackCreator>();
  grid.StackStartLocation = gridStart.SelfRef();
  grid.Content = gridContent.SelfRef();
  grid._stackableTemplate = [](engine::World& w) -> engine::Object& {
    return StackItem(w, {0.95f, 0.55f, 0.25f, 1.0f});
  };
  grid._currentType = StackType::Straight;
  grid._maxHorizontalCount = 3;
  grid._horizontalOffset = {1.0f, 0.0f, 0.0f};
  grid._maxVerticalCount = 12;
  // Slightly more than the item height of 0.8, which leaves a gap of 0.05 between layers.
  grid._verticalOffset = {0.0f, 0.85f, 0.0f};

  engine::Object& chainRoot = world.CreateObject("ChainStack");
  engine::Object& chainStart = world.CreateObject("ChainStart", &chainRoot.GetTransform());
  // Only the start point circles; the chain's root stays at the origin. The centre's y of 0.4 is
  // kept all the way round, holding the leader at item height.
  chainStart.AddComponent<CircleMover>().center = {0.0f, 0.4f, 3.5f};
  auto& chain = chainRoot.AddComponent<StackCreator>();
  chain.StackStartLocation = chainStart.SelfRef();
  chain._stackableTemplate = [](engine::World& w) -> engine::Object& {
    return StackItem(w, {0.4f, 0.6f, 0.95f, 1.0f});
  };
  chain._currentType = StackType::Snake;
  chain._maxVerticalCount = 8;

  auto& keys = world.CreateObject("StackKeys").AddComponent<StackKeys>();
  keys.grid = engine::RefOf(&grid);
  keys.chain = engine::RefOf(&chain);

  // The capture shot: the character slides to its mark and falls, the trap slides in after it.
  engine::Object& stop = world.CreateObject("StopLocation");
  // Straight ahead of the character, which starts at z = -5 with the same x and y: a slide of 6
  // units along z. The trap's mark is 1.5 to the side, so the two do not end up in one place.
  stop.GetTransform().SetPosition({5.0f, 0.5f, 1.0f});
  engine::Object& trapStop = world.CreateObject("TrapStopLocation");
  trapStop.GetTransform().SetPosition({6.5f, 0.5f, 1.0f});
  engine::Object& trap =
      MakeStagingBox(world, "Trap", {9.0f, 0.5f, -3.0f}, {1.0f, 1.0f, 1.0f}, {0.6f, 0.6f, 0.65f, 1.0f});
  engine::Object& finger =
      MakeStagingBox(world, "Finger", {3.0f, 2.5f, 1.0f}, {0.3f, 1.0f, 0.3f}, {1.0f, 0.85f, 0.7f, 1.0f});
  engine::Object& character =
      MakeStagingBox(world, "Character", {5.0f, 0.5f, -5.0f}, {0.8f, 1.6f, 0.8f}, {0.85f, 0.3f, 0.55f, 1.0f});
  // The animator sits on a child object, while the movement component goes on the character
  // itself.
  world.CreateObject("CharacterAnimator", &character.GetTransform()).AddComponent<engine::Animator>();
  auto& movement = character.AddComponent<CreativeMovement>();
  movement._movementDuration = 1.0f;
  movement._rotateDuration = 0.4f;
  movement._stopLocation = stop.SelfRef();
  movement._trapStopLocation = trapStop.SelfRef();
  movement._trap = trap.SelfRef();
  movement._finger = finger.SelfRef();
  (void)set;
  return engine::Status::Ok();
}

}  // namespace scenes
