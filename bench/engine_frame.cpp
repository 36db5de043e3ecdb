// Cost of one frame of the world loop: components with a per-frame hook, sequences that
// resume every frame, and a frame that destroys a few objects among many. Counters give the
// time per component and per resumed sequence, per frame.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/scene/World.h"

namespace {

class Counter final : public engine::Component {
 public:
  void Update() override { ++count; }
  std::uint64_t count = 0;
};

/// A component with no per-frame hook: the loop should not pay for it.
class Idle final : public engine::Component {};

/// A type searched for every frame, so the world keeps an index of it.
class Marker final : public engine::Component {};

engine::Sequence EveryFrame(std::uint64_t& resumes) {
  for (;;) {
    co_await engine::wait::NextFrame();
    ++resumes;
  }
}

void Populate(engine::World& w, int updating, int idle, int sequences, std::uint64_t& resumes) {
  const int objects = updating > sequences ? updating : sequences;
  for (int i = 0; i < objects; ++i) {
    engine::Object& o = w.CreateObject("o");
    if (i < updating) o.AddComponent<Counter>();
    if (i < idle) o.AddComponent<Idle>();
    if (i < sequences) o.AddComponent<Idle>().StartSequence(EveryFrame(resumes));
  }
  w.RunFrames(2);  // past Start
}

constexpr float kFrame = 1.0f / 60.0f;

// Args: components with Update, sequences.
void BM_Frame(benchmark::State& state) {
  const int components = static_cast<int>(state.range(0));
  const int sequences = static_cast<int>(state.range(1));
  engine::World w;
  std::uint64_t resumes = 0;
  Populate(w, components, 0, sequences, resumes);
  const std::uint64_t resumesBefore = resumes;
  for (auto _ : state) w.Step(kFrame);
  if (sequences > 0 && resumes - resumesBefore != static_cast<std::uint64_t>(state.iterations()) * sequences)
    state.SkipWithError("a sequence did not resume every frame");
  // Per-item figures only where the frame holds one kind; the mixed run shows the total.
  using benchmark::Counter;
  if (components > 0 && sequences == 0)
    state.counters["per_component"] = Counter(components, Counter::kIsIterationInvariantRate | Counter::kInvert);
  if (sequences > 0 && components == 0)
    state.counters["per_sequence"] = Counter(sequences, Counter::kIsIterationInvariantRate | Counter::kInvert);
}
BENCHMARK(BM_Frame)
    ->ArgNames({"components", "sequences"})
    ->Args({0, 0})
    ->Args({10'000, 0})
    ->Args({0, 1'000})
    ->Args({10'000, 1'000});

// Components without a per-frame hook next to the 10,000 that have one.
void BM_FrameWithIdleComponents(benchmark::State& state) {
  engine::World w;
  std::uint64_t resumes = 0;
  Populate(w, 10'000, static_cast<int>(state.range(0)), 0, resumes);
  for (auto _ : state) w.Step(kFrame);
  using benchmark::Counter;
  state.counters["per_component"] = Counter(10'000, Counter::kIsIterationInvariantRate | Counter::kInvert);
}
BENCHMARK(BM_FrameWithIdleComponents)->ArgName("idle")->Arg(10'000);

// A frame that destroys a few objects spread over a world of many, and makes as many new
// ones (food swallowed, a floating text made), with a type searched for every frame: what
// the frame costs should not grow with the objects that stay. Arg: objects in the world.
void BM_FrameDestroyingFew(benchmark::State& state) {
  const auto objects = static_cast<std::size_t>(state.range(0));
  constexpr int kPerFrame = 4;
  engine::World w;
  auto make = [&w] {
    engine::Object& o = w.CreateObject("o");
    o.AddComponent<Marker>();
    o.AddComponent<Idle>();
    return o.SelfRef();
  };
  std::vector<engine::Ref<engine::Object>> live;
  for (std::size_t i = 0; i < objects; ++i) live.push_back(make());
  w.RunFrames(2);
  std::size_t next = 0;
  for (auto _ : state) {
    for (int k = 0; k < kPerFrame; ++k) {
      next = (next + 7919) % live.size();  // a prime stride: all over the world, not the newest
      if (engine::Object* o = live[next].Get()) w.Destroy(*o);
      live[next] = make();
    }
    benchmark::DoNotOptimize(w.FindFirst<Marker>());
    w.Step(kFrame);
  }
  if (w.ObjectCount() != objects) state.SkipWithError("destroyed objects were not freed at the end of their frame");
}
BENCHMARK(BM_FrameDestroyingFew)->ArgName("objects")->Arg(1'000)->Arg(10'000)->Arg(100'000);

}  // namespace

BENCHMARK_MAIN();
