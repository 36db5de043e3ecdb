// What the front end spends outside the GPU each frame: gathering a level's worth of food
// into draw lists (under a still and a moving view), and laying out a heads-up display.
#include <cmath>

#include <benchmark/benchmark.h>

#include "engine/render/Camera.h"
#include "engine/render/GroundRenderer.h"
#include "engine/render/HoleCutout.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFrame.h"
#include "engine/scene/World.h"
#include "engine/ui/UiLayout.h"

namespace {

// Places `items` food objects in rows on a grid that starts at the origin, the point the raised
// camera looks at. One camera, light, ground and hole join them, so the collector meets each of
// these besides the food meshes.
void BuildLevel(engine::World& world, int items) {
  engine::Object& cam = world.CreateObject("Camera");
  cam.GetTransform().SetPosition({0, 30, -30});
  cam.GetTransform().LookAt({0, 0, 0});
  cam.AddComponent<engine::Camera>();
  world.CreateObject("Sun").AddComponent<engine::Light>();
  engine::Object& ground = world.CreateObject("Ground");
  ground.GetTransform().SetPosition({0, -0.5f, 0});
  ground.GetTransform().SetLocalScale({100, 1, 100});
  ground.AddComponent<engine::GroundRenderer>(glm::vec4(1.0f));
  world.CreateObject("Hole").AddComponent<engine::HoleCutout>();
  // Rounding down and adding one gives a grid of at least `items` cells: 1000 gives 32 columns,
  // 5000 gives 71.
  const int side = static_cast<int>(std::sqrt(static_cast<float>(items))) + 1;
  for (int i = 0; i < items; ++i) {
    engine::Object& o = world.CreateObject("Food");
    // With 32 columns, item 999 falls in column 7 of row 31 and lands at x = 7 - 16 = -9, z = 31.
    o.GetTransform().SetPosition({static_cast<float>(i % side) - side * 0.5f, 0.5f, static_cast<float>(i / side)});
    o.AddComponent<engine::MeshRenderer>(static_cast<engine::PrimitiveShape>(i % 6));
  }
}

void BM_CollectRenderFrame(benchmark::State& state) {
  engine::World world;
  BuildLevel(world, static_cast<int>(state.range(0)));
  engine::RenderFrame frame;
  for (auto _ : state) {
    engine::CollectRenderFrame(world, 16.0f / 9.0f, frame);
    benchmark::DoNotOptimize(frame.OpaqueCount());
  }
  // Counts food only, so the reported rate is food items per second and can be compared between
  // sizes.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CollectRenderFrame)->Arg(1000)->Arg(5000);

// The same level under a camera that drifts and sways every frame, as it follows a hole:
// what a moving view costs beyond an idle one.
void BM_CollectRenderFrameMovingView(benchmark::State& state) {
  engine::World world;
  BuildLevel(world, static_cast<int>(state.range(0)));
  engine::Transform& camera = world.FindFirst<engine::Camera>()->GetTransform();
  engine::RenderFrame frame;
  // Runs one collection untimed, so work done only for the first view of a fresh world stays out
  // of the result.
  engine::CollectRenderFrame(world, 16.0f / 9.0f, frame);
  int step = 0;
  for (auto _ : state) {
    // Runs from 0 to 19.99 in steps of 0.01, then starts over, so long runs repeat the same path.
    const float t = 0.01f * static_cast<float>(step++ % 2000);
    // The sines run at different rates, so the motions do not stay in step: the point looked at
    // keeps x within 8 of 0 and z between 4 and 16, and the camera's height stays between 20 and
    // 28.
    const glm::vec3 at(8.0f * std::sin(t), 0.0f, 10.0f + 6.0f * std::sin(0.7f * t));
    camera.SetPosition(at + glm::vec3(0, 24.0f + 4.0f * std::sin(1.3f * t), -24.0f));
    camera.LookAt(at);
    engine::CollectRenderFrame(world, 16.0f / 9.0f, frame);
    benchmark::DoNotOptimize(frame.OpaqueCount());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CollectRenderFrameMovingView)->Arg(1000)->Arg(5000)->Arg(20000);

// Lays out 201 rectangles: the canvas, 100 elements in a ten by ten grid, and a stretched text
// inside each element. The tree is built before the timed loop.
void BM_BuildUiLayout(benchmark::State& state) {
  engine::World world;
  engine::Object& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  canvas.AddComponent<engine::UiRect>().Stretch();
  for (int i = 0; i < 100; ++i) {
    engine::Object& o = world.CreateObject("Element", &canvas.GetTransform());
    o.AddComponent<engine::UiRect>().Place({0.1f * static_cast<float>(i % 10), 0.1f * static_cast<float>(i / 10)},
                                           {80, 40});
    o.AddComponent<engine::Image>();
    engine::Object& text = world.CreateObject("Text", &o.GetTransform());
    text.AddComponent<engine::UiRect>().Stretch();
    text.AddComponent<engine::Label>("123");
  }
  engine::UiLayout layout;
  for (auto _ : state) {
    engine::BuildUiLayout(world, {1280, 720}, layout);
    benchmark::DoNotOptimize(layout.items.size());
  }
}
BENCHMARK(BM_BuildUiLayout);

}  // namespace

BENCHMARK_MAIN();
