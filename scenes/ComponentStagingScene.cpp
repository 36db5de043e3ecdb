// Staging of the scene components: a navigation agent patrolling round obstacles (through a
// mud patch that slows it and past a zone that clears a row of crates), a shuttling platform,
// a swinging gate, a name tag floating over the agent, a random pick among three crates, coins
// to tap, and an item to turn by dragging over the panel at the bottom right.
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationGridBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/Widgets.h"
#include "lib/components/ClickDetector.h"
#include "lib/components/Item3DInspector.h"
#include "lib/components/NavMeshAgentPathEvents.h"
#include "lib/components/ObjectRandomizer.h"
#include "lib/components/PositionChanger.h"
#include "lib/components/RotationChanger.h"
#include "lib/components/SceneCleanup.h"
#include "lib/components/TriggerStatusGiver.h"
#include "lib/input/PlayerInput.h"
#include "lib/ui/BillboardUI.h"
#include "lib/ui/WorldCanvasCameraSet.h"
#include "scenes/GameScenes.h"
#include "scenes/StagingParts.h"
#include "scenes/UiFactory.h"

namespace scenes {

namespace {

constexpr int kObstacleLayer = 5;
constexpr int kClickableLayer = 6;
constexpr float kAgentSpeed = 3.0f;

// Walks the agent from waypoint to waypoint, the next one as soon as it reports arrival.
class Patrol : public engine::Component {
 public:
  void Start() override {
    if (!events || !agent) return;
    _reached = engine::Connect(events->PathReachedEvent, [this] { Next(); });
  }
  void Next() {
    if (waypoints.empty() || !agent) return;
    agent->SetDestination(waypoints[_next]);
    _next = (_next + 1) % waypoints.size();
  }
  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<Taloro::Navigation::NavMeshAgentPathEvents> events;
  std::vector<glm::vec3> waypoints;

 private:
  std::size_t _next = 0;
  engine::Connection _reached;
};

// Carries statuses: a slow status halves the agent's speed while it lasts.
class SlowableAgent : public engine::Component, public Taloro::StatusSystem::IStatusable {
 public:
  void AddStatus(const Taloro::StatusSystem::StatusBase& status) override {
    if (agent) agent->speed = kAgentSpeed * (1.0f - status.StatusAmount);
  }
  void RemoveStatus(const Taloro::StatusSystem::StatusBase& /*status*/) override {
    if (agent) agent->speed = kAgentSpeed;
  }
  engine::Ref<engine::NavMeshAgent> agent;
};

engine::Object& Mark(engine::World& world, const glm::vec3& at, float yaw = 0.0f) {
  engine::Object& o = world.CreateObject("Mark");
  o.GetTransform().SetPosition(at);
  o.GetTransform().SetRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
  return o;
}

}  // namespace

engine::Status BuildComponentStagingScene(engine::World& world, const GameContent& /*content*/) {
  using namespace Taloro::Components;
  const StagingSet set = MakeStagingSet(world, 24.0f, {0.0f, 17.0f, -13.0f},
                                        "Tap a coin to pick it  |  Drag over the panel to turn the item");

  // Obstacles the agent walks round.
  const std::pair<glm::vec3, glm::vec3> walls[] = {{{-2.0f, 0.75f, 0.0f}, {8.0f, 1.5f, 0.6f}},
                                                   {{4.0f, 0.75f, 3.5f}, {0.6f, 1.5f, 5.0f}},
                                                   {{-6.0f, 0.75f, 5.0f}, {3.0f, 1.5f, 0.6f}}};
  for (const auto& [at, size] : walls)
    MakeStagingBox(world, "Obstacle", at, size, {0.55f, 0.5f, 0.6f, 1.0f}).SetLayer(kObstacleLayer);
  auto& grid = world.CreateObject("NavigationGrid").AddComponent<engine::NavigationGridBuilder>();
  grid.settings.min = {-11.0f, -11.0f};
  grid.settings.size = {22.0f, 22.0f};
  grid.settings.cellSize = 0.5f;
  grid.settings.agentRadius = 0.45f;
  grid.settings.agentHeight = 1.5f;
  grid.settings.obstacles = engine::LayerBit(kObstacleLayer);

  // The agent and its patrol round the obstacles.
  engine::Object& agentObject =
      MakeStagingBox(world, "Agent", {-8.0f, 0.5f, -6.0f}, {0.8f, 1.0f, 0.8f}, {0.95f, 0.45f, 0.3f, 1.0f});
  agentObject.SetTag("Player");
  agentObject.AddComponent<engine::Rigidbody>().SetKinematic(true);
  auto& agent = agentObject.AddComponent<engine::NavMeshAgent>();
  agent.speed = kAgentSpeed;
  agent.stoppingDistance = 0.2f;
  auto& events = agentObject.AddComponent<Taloro::Navigation::NavMeshAgentPathEvents>();
  events._navAgent = engine::RefOf(&agent);
  agentObject.AddComponent<SlowableAgent>().agent = engine::RefOf(&agent);
  // A name tag over the agent: a world-space canvas on the main camera, turned to face it.
  engine::Object& tag = world.CreateObject("AgentTag", &agentObject.GetTransform());
  tag.GetTransform().SetLocalPosition({0.0f, 1.4f, 0.0f});
  tag.GetTransform().SetLocalScale({1.0f / 0.8f, 1.0f, 1.0f / 0.8f});  // undo the box's footprint
  auto& tagCanvas = tag.AddComponent<engine::Canvas>();
  tagCanvas.mode = engine::Canvas::Mode::WorldSpace;
  tagCanvas.worldSize = {200.0f, 60.0f};
  tagCanvas.unitsPerPixel = 0.02f;
  tag.AddComponent<engine::UiRect>().Stretch();
  MakePanel(world, tag, "AgentTagBack", {0.1f, 0.1f, 0.2f, 0.6f});
  MakeLabel(world, tag, "AgentTagLabel", "Agent", {0.5f, 0.5f}, {200, 60}, 44.0f);
  tag.AddComponent<Taloro::UI::BillboardUI>();
  tag.AddComponent<Taloro::UI::WorldCanvasCameraSet>()._canvas = engine::RefOf(&tagCanvas);

  auto& patrol = agentObject.AddComponent<Patrol>();
  patrol.agent = engine::RefOf(&agent);
  patrol.events = engine::RefOf(&events);
  patrol.waypoints = {{-2.0f, 0.5f, 3.0f}, {8.0f, 0.5f, 6.0f}, {7.0f, 0.5f, -6.0f}, {-8.0f, 0.5f, -6.0f}};

  // A mud patch on the way slows the agent; a zone further on clears a row of crates.
  engine::Object& mud = world.CreateObject("Mud");
  mud.GetTransform().SetPosition({0.0f, 0.5f, -6.0f});
  auto& mudBox = mud.AddComponent<engine::BoxCollider>();
  mudBox.SetSize({3.0f, 1.0f, 3.0f});
  mudBox.SetTrigger(true);
  engine::Object& mudLook = world.CreateObject("MudLook", &mud.GetTransform());
  mudLook.GetTransform().SetLocalPosition({0.0f, -0.48f, 0.0f});
  mudLook.GetTransform().SetLocalScale({3.0f, 0.02f, 3.0f});
  mudLook.AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Box, glm::vec4(0.45f, 0.33f, 0.2f, 1.0f));
  auto slow = std::make_shared<Taloro::StatusSystem::SlowStatus>();
  slow->StatusName = "Slow";
  slow->StatusAmount = 0.6f;
  mud.AddComponent<Taloro::StatusSystem::TriggerStatusGiver>()._status = slow;

  engine::Object& cleanupZone = world.CreateObject("CleanupZone");
  cleanupZone.GetTransform().SetPosition({8.0f, 0.5f, 6.0f});
  auto& zoneBox = cleanupZone.AddComponent<engine::BoxCollider>();
  zoneBox.SetSize({2.0f, 1.0f, 2.0f});
  zoneBox.SetTrigger(true);
  auto& cleanup = cleanupZone.AddComponent<SceneCleanup>();
  cleanup._tagToCheck = "Player";
  for (int i = 0; i < 3; ++i)
    cleanup._objectsToDestroyList.push_back(
        MakeStagingBox(world, "Crate", {9.5f, 0.3f, 1.0f + 1.0f * i}, glm::vec3(0.6f), {0.8f, 0.6f, 0.3f, 1.0f})
            .SelfRef());

  // A platform shuttling between two marks, and a gate swinging between two turns.
  auto& platform = MakeStagingBox(world, "Platform", {-9.0f, 0.1f, 8.0f}, {1.5f, 0.2f, 1.5f}, {0.4f, 0.7f, 0.95f, 1.0f})
                       .AddComponent<PositionChanger>();
  platform.SetData(Mark(world, {-9.0f, 0.1f, 8.0f}), Mark(world, {-3.0f, 0.1f, 8.0f}));
  platform._isLooping = true;
  platform._moveSpeedRange = {2.0f, 3.0f};
  platform._restDurationRange = {0.3f, 0.8f};
  auto& gate = MakeStagingBox(world, "Gate", {0.0f, 0.75f, 8.5f}, {3.0f, 1.5f, 0.2f}, {0.85f, 0.3f, 0.55f, 1.0f})
                   .AddComponent<RotationChanger>();
  gate._startingLocation = Mark(world, {0.0f, 0.0f, 8.5f}, -45.0f).SelfRef();
  gate._endLocation = Mark(world, {0.0f, 0.0f, 8.5f}, 45.0f).SelfRef();
  gate._isLooping = true;
  gate._rotationSpeedRange = {60.0f, 90.0f};
  gate._restDurationRange = {0.2f, 0.5f};

  // One of three crates, drawn at random.
  auto& randomizer = world.CreateObject("CrateRandomizer").AddComponent<ObjectRandomizer>();
  const glm::vec4 colors[] = {{0.9f, 0.2f, 0.2f, 1.0f}, {0.2f, 0.8f, 0.3f, 1.0f}, {0.25f, 0.4f, 0.95f, 1.0f}};
  for (int i = 0; i < 3; ++i)
    randomizer._objectsToRandomize.push_back(
        MakeStagingBox(world, "RandomCrate", {-9.0f, 0.5f, -9.0f}, glm::vec3(1.0f), colors[i]).SelfRef());

  // Coins to tap: a tapped coin pops and goes.
  auto& input = world.CreateObject("PlayerInput").AddComponent<Taloro::Player::PlayerInput>();
  input._type = InputType::PC;
  auto& clicks = world.CreateObject("ClickDetector").AddComponent<Taloro::Managers::ClickDetector::ClickDetector>();
  clicks._playerInput = engine::RefOf(&input);
  clicks._clickableLayer = engine::LayerBit(kClickableLayer);
  clicks.SetClickDetectionActive(true);
  for (int i = 0; i < 4; ++i) {
    engine::Object& coin =
        MakeStagingBox(world, "Coin", {-1.0f + 1.6f * i, 0.6f, -9.0f}, {0.8f, 0.8f, 0.15f}, {1.0f, 0.8f, 0.2f, 1.0f});
    coin.SetLayer(kClickableLayer);
    coin.AddComponent<Taloro::Managers::ClickDetector::Clickable>();
  }
  clicks.OnClickDetectedEvent.Add([&world](Taloro::Managers::ClickDetector::Clickable* c) {
    if (!c) return;
    engine::Object& coin = c->GetObject();
    engine::Tweens::Of(world).Scale(coin, 0.0f, 0.2f).OnComplete([&world, ref = coin.SelfRef()] {
      if (ref) world.Destroy(*ref);
    });
  });

  // An item turned by drags over the panel.
  engine::Object& item =
      MakeStagingBox(world, "InspectedItem", {7.0f, 1.2f, -5.0f}, {1.2f, 1.2f, 1.2f}, {0.3f, 0.85f, 0.8f, 1.0f});
  engine::Object& panel = MakePanel(world, *set.canvas, "InspectPanel", {1.0f, 1.0f, 1.0f, 0.25f}, false);
  panel.GetComponent<engine::UiRect>()->Place({1.0f, 1.0f}, {300, 220}, {-20.0f, -20.0f});
  panel.GetComponent<engine::Image>()->raycastTarget = true;  // the panel takes the drags
  MakeLabel(world, panel, "InspectHint", "Drag here", {0.5f, 0.5f}, {280, 40}, 26.0f);
  auto& inspector = panel.AddComponent<Item3DInspector>();
  inspector.SetInspectedItem(&item);
  inspector._inspectionSpeed = 30.0f;
  return engine::Status::Ok();
}

}  // namespace scenes
