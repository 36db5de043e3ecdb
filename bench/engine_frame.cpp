// Cost of one frame of the world loop: components with a per-frame hook, and sequences
// that resume every frame. Counters give the time per component and per resumed
// sequence, per frame.
#include <cstdint>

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

}  // namespace

BENCHMARK_MAIN();
