// One saved-progress write, durable before the setter returns (WAL, full sync), timed one by one so the
// slow tail shows: p50 and p99 of 400 commits into a store in the temporary folder.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "engine/Store.h"

namespace {

constexpr int kCommits = 400;

void BM_StoreCommit(benchmark::State& state) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "qv-bench-store";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  eng::Store& store = eng::Store::instance();
  if (!store.open((dir / "progress.db").string())) state.SkipWithError("cannot open the store");
  std::vector<double> micros;
  for (auto _ : state) {
    micros.clear();
    for (int i = 0; i < kCommits; ++i) {
      auto start = std::chrono::steady_clock::now();
      store.setIntegerForKey("level_score_" + std::to_string(i % 69), i);
      micros.push_back(
          std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
  }
  store.close();
  std::filesystem::remove_all(dir);
  std::sort(micros.begin(), micros.end());
  state.counters["p50_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}

}  // namespace

BENCHMARK(BM_StoreCommit)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
