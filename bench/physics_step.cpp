// Cost of one fixed physics step with many resting (sleeping) food bodies: through the
// engine (World frame with PhysicsWorld, Rigidbody and BoxCollider components) against a
// bare Bullet world holding the same bodies; and the step while a hole sweeps the food.
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "bench/support/BareBulletWorld.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/HoleOpening.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

namespace {

constexpr float kFood = 0.2f;     // edge of a food box
constexpr float kSpacing = 0.5f;  // grid spacing
constexpr float kStep = 0.02f;    // the world's fixed step

glm::vec3 GridPosition(int i, int side) {
  const float half = 0.5f * kSpacing * static_cast<float>(side - 1);
  return {kSpacing * static_cast<float>(i % side) - half, 0.5f * kFood, kSpacing * static_cast<float>(i / side) - half};
}

int Side(int count) { return static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count)))); }

/// Ground and `count` food boxes in a grid, `lift` above their resting height.
engine::PhysicsWorld& BuildEngineScene(engine::World& world, int count, float lift) {
  const int side = Side(count);
  auto& physics = world.Install(std::make_unique<engine::PhysicsWorld>(world));
  engine::Object& ground = world.CreateObject("Ground");
  ground.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
  auto& groundBox = ground.AddComponent<engine::BoxCollider>();
  groundBox.SetSize({kSpacing * side + 2.0f, 1.0f, kSpacing * side + 2.0f});
  groundBox.SetGround(true);
  for (int i = 0; i < count; ++i) {
    engine::Object& food = world.CreateObject("Food");
    food.GetTransform().SetPosition(GridPosition(i, side) + glm::vec3(0.0f, lift, 0.0f));
    food.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(kFood));
    food.AddComponent<engine::Rigidbody>();
  }
  return physics;
}

void BM_EngineStep(benchmark::State& state) {
  engine::World world;
  auto& physics = BuildEngineScene(world, static_cast<int>(state.range(0)), 0.0f);
  for (int i = 0; i < 1000 && (i < 10 || physics.AwakeBodyCount() > 0); ++i) world.Step(kStep);
  const std::int64_t before = physics.StepCount();
  for (auto _ : state) world.Step(kStep);
  state.counters["awake"] = static_cast<double>(physics.AwakeBodyCount());
  state.counters["steps/iter"] =
      static_cast<double>(physics.StepCount() - before) / static_cast<double>(state.iterations());
}

using BareWorld = bench::BareBulletWorld;

std::unique_ptr<BareWorld> BuildBareScene(int count, float lift) {
  const int side = Side(count);
  auto bare = std::make_unique<BareWorld>();
  const float groundHalf = 0.5f * (kSpacing * side + 2.0f);
  // In the order the engine's world takes them (its ground joins after the food): the order
  // decides which body is first in each pair, and with it every contact's friction directions,
  // so only in the same order do the two worlds move the bodies alike, step for step.
  for (int i = 0; i < count; ++i)
    bare->AddBody(std::make_unique<btBoxShape>(btVector3(0.5f * kFood, 0.5f * kFood, 0.5f * kFood)), 1.0f,
                  GridPosition(i, side) + glm::vec3(0.0f, lift, 0.0f));
  bare->AddStaticBox({0.0f, -0.5f, 0.0f}, {2.0f * groundHalf, 1.0f, 2.0f * groundHalf});
  return bare;
}

void BM_BareBulletStep(benchmark::State& state) {
  auto bare = BuildBareScene(static_cast<int>(state.range(0)), 0.0f);
  auto awake = [&] { return bare->AwakeCount(); };
  for (int i = 0; i < 1000 && (i < 10 || awake() > 0); ++i) bare->world.stepSimulation(kStep, 0, kStep);
  for (auto _ : state) bare->world.stepSimulation(kStep, 0, kStep);
  state.counters["awake"] = awake();
}

// The hole at work: an opening of radius 0.5 gliding at 3 m/s along a row of resting food
// wakes what it reaches and lets it through. Food that fell clear of the ground is removed
// between steps, as the game's collector does.
void BM_HoleSweep(benchmark::State& state) {
  engine::World world;
  const int count = static_cast<int>(state.range(0));
  auto& physics = BuildEngineScene(world, count, 0.0f);
  for (int k = 0; k < 1000 && (k < 10 || physics.AwakeBodyCount() > 0); ++k) world.Step(kStep);
  engine::Object& hole = world.CreateObject("Hole");
  hole.AddComponent<engine::HoleOpening>().SetRadius(0.5f);
  const float half = 0.5f * kSpacing * static_cast<float>(Side(count));
  float z = GridPosition(count / 2, Side(count)).z;  // along a row of food
  float x = -half;
  int fallen = 0;
  for (auto _ : state) {
    // Back and forth over fresh rows.
    x += 3.0f * kStep;
    if (x > half) {
      x = -half;
      z += kSpacing;
      if (z > half) z = -half;
    }
    hole.GetTransform().SetPosition({x, 0.0f, z});
    world.Step(kStep);
    state.PauseTiming();
    for (auto* body : world.FindAll<engine::Rigidbody>())
      if (body->GetTransform().Position().y < -1.5f) {
        world.Destroy(body->GetObject());
        ++fallen;
      }
    state.ResumeTiming();
  }
  state.counters["fallen/step"] = static_cast<double>(fallen) / static_cast<double>(state.iterations());
  state.counters["awake"] = static_cast<double>(physics.AwakeBodyCount());
}

// Awake bodies: the first steps after dropping them 0.3 m (falling, landing, settling),
// where the engine's contact bookkeeping and pose write-back run for every body. Arguments:
// the bodies, and the steps (25: the landing; 100: the first two seconds).

void BM_EngineLanding(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<engine::World>();
    engine::PhysicsWorld& physics = BuildEngineScene(*world, static_cast<int>(state.range(0)), 0.3f);
    physics.Sync();
    state.ResumeTiming();
    for (int i = 0; i < state.range(1); ++i) world->Step(kStep);
    state.PauseTiming();
    state.counters["awake"] = static_cast<double>(physics.AwakeBodyCount());
    world.reset();
    state.ResumeTiming();
  }
}

void BM_BareBulletLanding(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto bare = BuildBareScene(static_cast<int>(state.range(0)), 0.3f);
    state.ResumeTiming();
    for (int i = 0; i < state.range(1); ++i) bare->world.stepSimulation(kStep, 0, kStep);
    state.PauseTiming();
    state.counters["awake"] = bare->AwakeCount();
    bare.reset();
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(BM_EngineLanding)->Args({2000, 25})->Args({10000, 100})->Unit(benchmark::kMillisecond);
// A fixed number of steps: 2,000 sweep about a tenth of the grid, so each run crosses food
// (left to run for a time, a fast step would empty the grid and time the empty ground).
BENCHMARK(BM_HoleSweep)->Arg(2000)->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBulletLanding)->Args({2000, 25})->Args({10000, 100})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineStep)->Arg(500)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBulletStep)->Arg(500)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
