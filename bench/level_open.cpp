// Opening level 8 again after the level scene has let go of its pictures: with the pages kept for the run
// (as the program does) against decoding every page again (the cache left to drop unused pictures).
#include <benchmark/benchmark.h>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Node.h"
#include "engine/Texture.h"
#include "level/LevelEditor.h"
#include "shell/General.h"

namespace {

constexpr int kLevelIndex = 7;

void openAgain(benchmark::State& state, bool keepPages) {
  General::windowSize = {640, 1136};
  General::centerPoint = {320, 568};
  eng::Director& director = eng::Director::instance();
  director.setDesignResolutionSize(General::windowSize, eng::ResolutionPolicy::ShowAll);
  eng::Files::instance().setSearchPaths({QV_ASSET_DIR});
  eng::Audio::instance().setBackend(nullptr);
  eng::TextureCache& cache = eng::TextureCache::instance();
  cache.setKeepsPagesForTheRun(keepPages);
  eng::Node* sender = eng::Node::create();
  sender->setTag(kLevelIndex);
  sender->retain();
  for (auto _ : state) {
    director.runWithScene(LevelEditor::scene());
    LevelEditor::sharedInstance()->openLevel(sender);
    director.mainLoop(1.0f / 60);
    state.PauseTiming();
    // Leaving the level: the scene goes and the cache drops what nothing holds.
    LevelEditor::releaseSharedScene();
    director.reset();
    eng::AutoreleasePool::instance().drain();
    cache.removeUnusedTextures();
    state.ResumeTiming();
  }
  sender->release();
  cache.setKeepsPagesForTheRun(false);
  cache.removeAllTextures();
}

void BM_LevelOpenPagesKept(benchmark::State& state) {
  openAgain(state, true);
}
void BM_LevelOpenPagesDecodedAgain(benchmark::State& state) {
  openAgain(state, false);
}

}  // namespace

BENCHMARK(BM_LevelOpenPagesKept)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_LevelOpenPagesDecodedAgain)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_MAIN();
