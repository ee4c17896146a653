// Unscheduling N timers and N updates one by one between two steps, as a frame of many touches does.
// Constant time per removal shows as a flat time per item when N grows tenfold.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Engine.h"

namespace {

void BM_UnscheduleOneByOne(benchmark::State& state) {
  using namespace eng;
  const int count = int(state.range(0));
  Scheduler scheduler;
  std::vector<RefPtr<Node>> nodes;
  for (int i = 0; i < count; ++i) nodes.emplace_back(Node::create());
  AutoreleasePool::instance().drain();
  for (auto _ : state) {
    for (auto& node : nodes) {
      scheduler.schedule(
          node.get(), "tick", [](float) {}, 0.5f, false);
      scheduler.scheduleUpdate(node.get(), 0, false);
    }
    for (auto& node : nodes) {
      scheduler.unschedule(node.get(), "tick");
      scheduler.unscheduleUpdate(node.get());
    }
    scheduler.update(1.0f / 60);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_UnscheduleOneByOne)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
