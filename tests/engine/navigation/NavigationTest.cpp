/*
 * Builds a walkable grid from the physics colliders of a small walled ground and checks path
 * finding on it. Agents are then sent to destinations and followed over simulated frames, first by
 * their own state and then through the events of a path component. The order matters: the physics
 * world and the wall must exist before the grid is built, and the grid must be installed before an
 * agent plans a path.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationGrid.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "lib/components/NavMeshAgentPathEvents.h"
#include "tests/support/WorldFixture.h"

namespace {

constexpr int kObstacleLayer = 5;

// A 20 x 20 ground with a wall across the middle (x = -6..10 at z = 0): from the south
// side to the north side the way leads round the wall's open west end.
class NavigationTest : public testing_support::WorldFixture {
 protected:
  // The base fixture has already made the world at this point, so the physics world can be
  // installed in it and the returned reference kept.
  NavigationTest() : physics(world.Install(std::make_unique<engine::PhysicsWorld>(world))) {
    engine::Object& wall = world.CreateObject("Wall");
    wall.SetLayer(kObstacleLayer);
    wall.GetTransform().SetPosition({2.0f, 0.5f, 0.0f});
    // Centred on x = 2, a length of 16 reaches from -6 to 10, flush with the ground's east edge at
    // 10. That leaves a gap only in the west.
    wall.AddComponent<engine::BoxCollider>().SetSize({16.0f, 1.0f, 1.0f});
    Rebuild();
  }
  void Rebuild() {
    // The grid covers -10 to 10 on both axes, and only colliders on the obstacle layer count as
    // blocking.
    engine::NavigationGridSettings s;
    s.min = {-10.0f, -10.0f};
    s.size = {20.0f, 20.0f};
    s.cellSize = 0.5f;
    s.agentRadius = 0.3f;
    s.obstacles = engine::LayerBit(kObstacleLayer);
    auto grid = std::make_unique<engine::NavigationGrid>();
    // Reads the colliders present at this moment, which is why the constructor sets up the wall
    // first.
    grid->Build(physics, s);
    world.Install(std::move(grid));
  }
  engine::NavMeshAgent& MakeAgent(const glm::vec3& at) {
    engine::Object& o = world.CreateObject("Agent");
    o.GetTransform().SetPosition(at);
    auto& agent = o.AddComponent<engine::NavMeshAgent>();
    agent.speed = 4.0f;
    return agent;
  }
  engine::PhysicsWorld& physics;
};

TEST_F(NavigationTest, PathsGoRoundObstaclesAndNeverThroughThem) {
  const auto& grid = *world.Find<engine::NavigationGrid>();
  EXPECT_FALSE(grid.Walkable({2.0f, 0.0f, 0.0f}));
  EXPECT_TRUE(grid.Walkable({-8.0f, 0.0f, 0.0f}));
  const auto path = grid.FindPath({4.0f, 0.0f, -4.0f}, {4.0f, 0.0f, 4.0f});
  // A start, a goal and at least one turn between them.
  ASSERT_GE(path.size(), 3u) << "no straight line through the wall";
  for (std::size_t i = 1; i < path.size(); ++i) {
    const glm::vec3 a = path[i - 1], b = path[i];
    // Tests 21 points on each leg, both ends included, so a leg cutting a corner is caught even if
    // its end points are walkable.
    for (int k = 0; k <= 20; ++k) EXPECT_TRUE(grid.Walkable(a + (b - a) * (static_cast<float>(k) / 20.0f)));
  }
  // The westernmost point must lie beyond the wall's end at x = -6.
  EXPECT_LT(std::min_element(path.begin(), path.end(), [](auto& a, auto& b) { return a.x < b.x; })->x, -6.0f);
  EXPECT_TRUE(grid.FindPath({4.0f, 0.0f, -4.0f}, {2.0f, 0.0f, 0.0f}).empty()) << "a goal inside the wall";
  EXPECT_TRUE(grid.FindPath({4.0f, 0.0f, -4.0f}, {40.0f, 0.0f, 0.0f}).empty()) << "a goal off the grid";
}

TEST_F(NavigationTest, AnAgentWalksThePathAndReportsItsProgress) {
  auto& agent = MakeAgent({4.0f, 0.0f, -4.0f});
  agent.stoppingDistance = 0.5f;
  ASSERT_TRUE(agent.SetDestination({4.0f, 0.0f, 4.0f}));
  // Setting a destination only files the request; the path appears once a frame has run.
  EXPECT_TRUE(agent.PathPending());
  EXPECT_FALSE(agent.HasPath());
  Frames(1);
  EXPECT_FALSE(agent.PathPending());
  ASSERT_TRUE(agent.HasPath());
  const float total = agent.RemainingDistance();
  // The straight distance is 8. By the wall's end at (-6, 0) it is two legs of about 10.8, over 21
  // in all.
  EXPECT_GT(total, 20.0f) << "the way round the wall's end";
  Frames(1);
  EXPECT_NEAR(glm::length(agent.Velocity()), 4.0f, 1e-3f);
  EXPECT_LT(agent.RemainingDistance(), total);
  // At speed 4 this allows up to 40 units, well over the way round.
  Simulate(10.0);
  EXPECT_FALSE(agent.HasPath());
  EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));
  // The agent may halt anywhere within its stopping distance; the small extra allows for rounding.
  EXPECT_LE(glm::length(agent.GetTransform().Position() - glm::vec3(4.0f, 0.0f, 4.0f)), 0.5f + 1e-3f);
}

TEST_F(NavigationTest, AnUnreachableDestinationLeavesNoPath) {
  auto& agent = MakeAgent({4.0f, 0.0f, -4.0f});
  // The goal lies inside the wall. The failure shows as an invalid path, and the agent must not
  // have moved from its start.
  agent.SetDestination({2.0f, 0.0f, 0.0f});
  Frames(2);
  EXPECT_FALSE(agent.HasPath());
  EXPECT_TRUE(agent.PathInvalid());
  EXPECT_EQ(agent.GetTransform().Position(), glm::vec3(4.0f, 0.0f, -4.0f));
}

TEST_F(NavigationTest, PathEventsTellSetReachedAndLost) {
  auto& agent = MakeAgent({-8.0f, 0.0f, -4.0f});
  auto& events = agent.GetObject().AddComponent<Taloro::Navigation::NavMeshAgentPathEvents>();
  events._navAgent = engine::RefOf(&agent);
  int set = 0, reached = 0, lost = 0;
  events.PathSetEvent.Add([&] { ++set; });
  events.PathReachedEvent.Add([&] { ++reached; });
  events.PathBecomeUnavailableEvent.Add([&] { ++lost; });
  Frames(3);
  EXPECT_EQ(reached, 3) << "standing with nothing to do counts as reached, every frame";
  // Cleared so that the idle frames above do not mix with the count for the coming walk.
  reached = 0;
  // Start and goal both lie at x = -8, west of the wall, so the way is a straight 8 units. At
  // speed 4 that takes 2 seconds, within the 3 simulated below.
  agent.SetDestination({-8.0f, 0.0f, 4.0f});
  Frames(2);
  EXPECT_EQ(set, 1);
  EXPECT_EQ(reached, 0);
  Simulate(3.0);
  EXPECT_EQ(lost, 1) << "arriving ends the path";
  EXPECT_GT(reached, 0);
}

}  // namespace
