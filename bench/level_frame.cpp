// The whole game frame of a level with N resting food items, headless: the world's frame
// (fixed steps, components, sequences), the debug pass as the runners make it, the user
// interface model and the draw lists the renderer would take. Beside it, the same second
// of physics in a bare Bullet world holding the same bodies, and the first second after the
// level loads.
//
// The level is synthetic: a grid of small fruit (oranges and cherries) around the hole's
// start, with room left around the hole so that nothing falls in, in a copy of the game's
// assets whose level 1 is replaced by it.
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <nlohmann/json.hpp>

#include "app/session/DebugPass.h"
#include "app/session/GameSession.h"
#include "bench/support/BareBulletWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderFrame.h"
#include "engine/ui/UiLayout.h"
#include "flow/level/GameController.h"

namespace {

namespace fs = std::filesystem;

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr int kFramesPerSecond = 60;
constexpr float kFixedStep = 0.02f;  // the world's fixed step
constexpr int kStepsPerSecond = 50;
constexpr float kSpacing = 0.6f;      // grid spacing of the food
constexpr float kClearRadius = 3.0f;  // no food this near the hole's start
constexpr float kMargin = 2.0f;       // ground beyond the outermost food

// The two kinds of the grid, as the food catalog describes them (assets/food/kinds.json).
struct Kind {
  const char* type;
  bool sphere;
  glm::vec3 size;    // the collider's size
  glm::vec3 center;  // the collider's centre above the item's origin
  float mass;
};
constexpr Kind kKinds[] = {
    {"Orange", true, {0.46f, 0.46f, 0.46f}, {0.0f, 0.23f, 0.0f}, 0.25f},
    {"Cherry", false, {0.22f, 0.2f, 0.14f}, {0.0f, 0.1f, 0.0f}, 0.05f},
};

struct Item {
  glm::vec3 position;
  const Kind* kind;
};

struct Layout {
  std::vector<Item> items;
  float groundSize = 0.0f;
};

Layout MakeLayout(int count) {
  Layout layout;
  // Cells of the square grid that stay clear of the hole, until there are enough.
  int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count)))) + 1;
  for (;; side += 2) {
    layout.items.clear();
    const float half = 0.5f * kSpacing * static_cast<float>(side - 1);
    for (int i = 0; i < side * side && static_cast<int>(layout.items.size()) < count; ++i) {
      const glm::vec3 p{kSpacing * static_cast<float>(i % side) - half, 0.0f,
                        kSpacing * static_cast<float>(i / side) - half};
      if (p.x * p.x + p.z * p.z < kClearRadius * kClearRadius) continue;
      layout.items.push_back({p, &kKinds[layout.items.size() % 2]});
    }
    if (static_cast<int>(layout.items.size()) == count) {
      layout.groundSize = 2.0f * (half + kMargin);
      return layout;
    }
  }
}

/// A copy of the game's assets whose level 1 is the synthetic layout, and an empty data folder.
class SyntheticGame {
 public:
  explicit SyntheticGame(const Layout& layout) {
    char pattern[] = "/tmp/vimmo-bench-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    _root = pattern;
    fs::copy(VIMMO_ASSETS_DIR, _root / "assets", fs::copy_options::recursive);
    fs::create_directories(_root / "data");
    nlohmann::json items = nlohmann::json::array();
    for (const Item& item : layout.items)
      items.push_back({{"type", item.kind->type},
                       {"position", {item.position.x, item.position.y, item.position.z}},
                       {"rotationY", 0.0},
                       {"unstable", false}});
    const nlohmann::json level = {
        {"name", "Synthetic"},
        {"theme", "fruit"},
        {"ground", {{"size", {layout.groundSize, layout.groundSize}}, {"color", {0.57, 0.81, 0.44, 1.0}}}},
        {"holeStart", {0.0, 0.0}},
        {"time", 100000.0},
        {"items", items}};
    std::ofstream(_root / "assets/levels/level_1.json") << level.dump();
  }
  ~SyntheticGame() {
    std::error_code ignored;
    fs::remove_all(_root, ignored);
  }
  SyntheticGame(const SyntheticGame&) = delete;
  SyntheticGame& operator=(const SyntheticGame&) = delete;

  /// A fresh session in level 1 with the gameplay started. A fresh data folder each time:
  /// a player's first run.
  std::unique_ptr<app::GameSession> Open() {
    const fs::path data = _root / ("data" + std::to_string(_sessions++));
    fs::create_directories(data);
    app::Options options;
    options.headless = true;
    options.assetsDir = (_root / "assets").string();
    options.dataDir = data.string();
    options.level = 1;
    auto session = std::make_unique<app::GameSession>();
    if (!session->Open(options) || !session->Begin(options)) std::abort();
    if (auto* controller = session->World().FindFirst<GameController>()) controller->OnStartGameplayClicked();
    return session;
  }

 private:
  fs::path _root;
  int _sessions = 0;
};

/// One frame as a front end makes it, without the GPU.
struct FrameRunner {
  engine::RenderFrame render;
  engine::UiLayout ui;
  void Frame(engine::World& world) {
    world.Step(kFrameTime);
    Show(world);
  }
  /// What the front end shows of the world as it is: after each frame, and once when a
  /// level has loaded (the window draws the frame a scene activates in).
  void Show(engine::World& world) {
    app::RunDebugPass(world);
    engine::BuildUiLayout(world, {1280.0f, 720.0f}, ui);
    engine::CollectRenderFrame(world, 16.0f / 9.0f, render);
    benchmark::DoNotOptimize(render.OpaqueCount());
  }
};

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

/// Steady state: everything that settles has settled (at least three seconds, at most 30).
void RunUntilSettled(engine::World& world, FrameRunner& runner) {
  const auto* physics = world.Find<engine::PhysicsWorld>();
  for (int i = 0; i < 30 * kFramesPerSecond && (i < 3 * kFramesPerSecond || physics->AwakeBodyCount() > 0); ++i)
    runner.Frame(world);
}

void BM_LevelFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  SyntheticGame game(MakeLayout(count));
  auto session = game.Open();
  engine::World& world = session->World();
  auto* physics = world.Find<engine::PhysicsWorld>();
  FrameRunner runner;
  RunUntilSettled(world, runner);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < kFramesPerSecond; ++f) runner.Frame(world);
    state.SetIterationTime(Seconds(start) / kFramesPerSecond);
  }
  state.counters["awake"] = static_cast<double>(physics->AwakeBodyCount());
  state.counters["objects"] = static_cast<double>(world.ObjectCount());
}

// The same level while the player steers: the hole circles in the clear middle (the
// joystick turns once a second), so the camera follows it and the view moves every frame,
// as it does in play; nothing is near enough to be swallowed.
void BM_LevelFrameSteering(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  SyntheticGame game(MakeLayout(count));
  auto session = game.Open();
  engine::World& world = session->World();
  auto* physics = world.Find<engine::PhysicsWorld>();
  FrameRunner runner;
  RunUntilSettled(world, runner);
  const auto steer = [&world](int frame) {
    const float turn = 6.2831853f * static_cast<float>(frame) / static_cast<float>(kFramesPerSecond);
    world.GetInput().SetJoystick({std::cos(turn), std::sin(turn)});
  };
  for (int f = 0; f < kFramesPerSecond; ++f) {  // under way
    steer(f);
    runner.Frame(world);
  }
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < kFramesPerSecond; ++f) {
      steer(f);
      runner.Frame(world);
    }
    state.SetIterationTime(Seconds(start) / kFramesPerSecond);
  }
  state.counters["awake"] = static_cast<double>(physics->AwakeBodyCount());
  state.counters["objects"] = static_cast<double>(world.ObjectCount());
}

void BM_LevelFirstSecond(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  SyntheticGame game(MakeLayout(count));
  double awakeAfter = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    auto session = game.Open();
    FrameRunner runner;
    runner.Show(session->World());
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < kFramesPerSecond; ++f) runner.Frame(session->World());
    state.SetIterationTime(Seconds(start) / kFramesPerSecond);
    state.PauseTiming();
    awakeAfter = static_cast<double>(session->World().Find<engine::PhysicsWorld>()->AwakeBodyCount());
    session.reset();
    state.ResumeTiming();
  }
  state.counters["awake"] = awakeAfter;
}

/// Play as a player does: the hole steered along a widening spiral out of its clearing and
/// through the grid, swallowing what fits, the camera following. The mean frame over the
/// first ten seconds of play, from a fresh level each time.
void BM_LevelSweep(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  SyntheticGame game(MakeLayout(count));
  constexpr int kFrames = 10 * kFramesPerSecond;
  double swallowed = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    auto session = game.Open();
    engine::World& world = session->World();
    FrameRunner runner;
    runner.Show(world);
    const std::size_t before = world.ObjectCount();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < kFrames; ++f) {
      const float t = static_cast<float>(f) * kFrameTime;
      const float angle = 4.0f * std::log1p(t);  // turning ever slower: the spiral widens
      world.GetInput().SetJoystick({std::cos(angle), std::sin(angle)});
      runner.Frame(world);
    }
    state.SetIterationTime(Seconds(start) / kFrames);
    state.PauseTiming();
    swallowed = static_cast<double>(before) - static_cast<double>(world.ObjectCount());
    session.reset();
    state.ResumeTiming();
  }
  state.counters["objects_gone"] = swallowed;
}

// ---- Shipped levels: the load and the first frame (a cold start of the headless runner) ------

/// A session straight into a shipped level, with a fresh data folder (a player's first run).
std::unique_ptr<app::GameSession> OpenShipped(int level, const fs::path& data) {
  fs::remove_all(data);
  fs::create_directories(data);
  app::Options options;
  options.headless = true;
  options.assetsDir = VIMMO_ASSETS_DIR;
  options.dataDir = data.string();
  options.level = level;
  auto session = std::make_unique<app::GameSession>();
  if (!session->Open(options) || !session->Begin(options)) std::abort();
  return session;
}

fs::path ScratchData() {
  char pattern[] = "/tmp/vimmo-bench-data-XXXXXX";
  if (!mkdtemp(pattern)) std::abort();
  return pattern;
}

void BM_ShippedLevelLoad(benchmark::State& state) {
  const fs::path data = ScratchData();
  for (auto _ : state) {
    auto session = OpenShipped(static_cast<int>(state.range(0)), data);
    state.PauseTiming();
    session.reset();
    state.ResumeTiming();
  }
  fs::remove_all(data);
}

void BM_ShippedLevelFirstFrame(benchmark::State& state) {
  const fs::path data = ScratchData();
  for (auto _ : state) {
    state.PauseTiming();
    auto session = OpenShipped(static_cast<int>(state.range(0)), data);
    FrameRunner runner;
    state.ResumeTiming();
    runner.Frame(session->World());
    state.PauseTiming();
    session.reset();
    state.ResumeTiming();
  }
  fs::remove_all(data);
}

// ---- The same bodies in a bare Bullet world ---------------------------------------------------

constexpr float kGroundFriction = 0.5f;
constexpr float kRollingFriction = 0.01f;  // the engine's for round bodies

using BareWorld = bench::BareBulletWorld;

// Ground, borders, the hole's two triggers and the food, as the level scene builds them.
std::unique_ptr<BareWorld> BuildBareLevel(const Layout& layout) {
  auto bare = std::make_unique<BareWorld>();
  const float g = layout.groundSize;
  bare->AddStaticBox({0.0f, -0.5f, 0.0f}, {g, 1.0f, g}, kGroundFriction);
  const float h = 0.6f, w = 0.5f, half = 0.5f * g;
  bare->AddStaticBox({0.0f, 0.5f * h, half + 0.5f * w}, {g + 2 * w, h, w}, kGroundFriction);
  bare->AddStaticBox({0.0f, 0.5f * h, -half - 0.5f * w}, {g + 2 * w, h, w}, kGroundFriction);
  bare->AddStaticBox({half + 0.5f * w, 0.5f * h, 0.0f}, {w, h, g}, kGroundFriction);
  bare->AddStaticBox({-half - 0.5f * w, 0.5f * h, 0.0f}, {w, h, g}, kGroundFriction);
  bare->AddTrigger(std::make_unique<btBoxShape>(btVector3(1.6f, 1.0f, 1.6f)), {0.0f, -1.5f, 0.0f});
  bare->AddTrigger(std::make_unique<btSphereShape>(1.6f), {0.0f, 0.0f, 0.0f});
  for (const Item& item : layout.items) {
    const Kind& k = *item.kind;
    std::unique_ptr<btCollisionShape> shape;
    if (k.sphere)
      shape = std::make_unique<btSphereShape>(0.5f * std::max({k.size.x, k.size.y, k.size.z}));
    else
      shape = std::make_unique<btBoxShape>(btVector3(k.size.x, k.size.y, k.size.z) * 0.5f);
    bare->AddBody(std::move(shape), k.mass, item.position + k.center, k.sphere ? kRollingFriction : 0.0f);
  }
  return bare;
}

void BM_BareBulletStep(benchmark::State& state) {
  auto bare = BuildBareLevel(MakeLayout(static_cast<int>(state.range(0))));
  for (int i = 0; i < 30 * kStepsPerSecond && (i < 3 * kStepsPerSecond || bare->AwakeCount() > 0); ++i)
    bare->world.stepSimulation(kFixedStep, 0, kFixedStep);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (int s = 0; s < kStepsPerSecond; ++s) bare->world.stepSimulation(kFixedStep, 0, kFixedStep);
    state.SetIterationTime(Seconds(start) / kFramesPerSecond);
  }
  state.counters["awake"] = bare->AwakeCount();
}

}  // namespace

BENCHMARK(BM_LevelFrame)->Arg(1000)->Arg(5000)->Arg(20000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFrameSteering)->Arg(1000)->Arg(5000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBulletStep)->Arg(1000)->Arg(5000)->Arg(20000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFirstSecond)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_LevelSweep)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_ShippedLevelLoad)->Arg(1)->Arg(30)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShippedLevelFirstFrame)->Arg(1)->Arg(30)->Iterations(5)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
