// Level 8 opened and its first frame drawn on the SDL software renderer of a window-less surface, as the
// game does: the first time in the process (start-up: run each start-up case in a process of its own,
// e.g. with --benchmark_filter) and again after leaving the level, each with the pages kept for the run (as
// the program does) and with the cache left to drop unused pictures. Pictures are decoded at their first
// draw, so the time includes the decoding the first frame causes; the frames after it, until the start
// window is fully open, are drawn outside the benchmark's time but each is timed on its own (the slowest is
// reported: pictures first drawn there are decoded there). The counters account for every cached picture's
// memory once the window is open: bytes the engine holds (decoded pixels and PNG bytes not decoded yet)
// and the pixels SDL holds for the uploaded ones.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Node.h"
#include "engine/Texture.h"
#include "level/LevelEditor.h"
#include "sdl/SdlDisplay.h"
#include "sdl/SdlRenderer.h"
#include "shell/General.h"

namespace {

constexpr int kLevelIndex = 7;
constexpr int kFrameW = 640, kFrameH = 1136;
constexpr double kMiB = 1024.0 * 1024.0;

struct Held {
  double engine = 0;   // bytes in our textures
  double backend = 0;  // pixels uploaded to SDL
  int pictures = 0;
};

Held heldByCachedPictures() {
  Held held;
  for (eng::Texture* texture : eng::TextureCache::instance().allTextures()) {
    held.engine += double(texture->bytesHeld());
    if (texture->backendHandle)
      held.backend += double(texture->getPixelsWide()) * double(texture->getPixelsHigh()) * 4;
    ++held.pictures;
  }
  return held;
}

void openLevel(benchmark::State& state, bool keepPages, bool again) {
  General::windowSize = {kFrameW, kFrameH};
  General::centerPoint = {kFrameW / 2, kFrameH / 2};
  std::unique_ptr<eng::sdl::SdlDisplay> display = eng::sdl::SdlDisplay::openHeadless(kFrameW, kFrameH);
  if (!display) {
    state.SkipWithError("no SDL software renderer");
    return;
  }
  eng::sdl::SdlRenderer renderer(display->renderer());
  eng::Director& director = eng::Director::instance();
  // Set again after each reset of the director, which forgets them.
  auto setUpDirector = [&] {
    director.setFrameSize({kFrameW, kFrameH});
    director.setDesignResolutionSize(General::windowSize, eng::ResolutionPolicy::ShowAll);
    director.setRenderer(&renderer);
  };
  setUpDirector();
  eng::Files::instance().setSearchPaths({QV_ASSET_DIR});
  eng::Audio::instance().setBackend(nullptr);
  eng::TextureCache& cache = eng::TextureCache::instance();
  cache.setKeepsPagesForTheRun(keepPages);
  eng::Node* sender = eng::Node::create();
  sender->setTag(kLevelIndex);
  sender->retain();
  Held open;
  double slowestLaterFrame = 0;
  int laterFrames = 0;
  auto openAndDraw = [&] {
    director.runWithScene(LevelEditor::scene());
    LevelEditor::sharedInstance()->openLevel(sender);
    director.mainLoop(1.0f / 60);
    director.drawScene(renderer);
  };
  auto drawUntilTheWindowIsOpen = [&] {
    for (laterFrames = 0; laterFrames < 300 && !LevelEditor::sharedInstance()->windowReady(); ++laterFrames) {
      const auto start = std::chrono::steady_clock::now();
      director.mainLoop(1.0f / 60);
      director.drawScene(renderer);
      const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
      slowestLaterFrame = std::max(slowestLaterFrame, took.count());
    }
  };
  // Leaving the level: the scene goes and the cache drops what nothing holds.
  auto leave = [&] {
    LevelEditor::releaseSharedScene();
    director.reset();
    setUpDirector();
    eng::AutoreleasePool::instance().drain();
    cache.removeUnusedTextures();
  };
  if (again) {
    openAndDraw();
    drawUntilTheWindowIsOpen();
    leave();
    slowestLaterFrame = 0;
  }
  for (auto _ : state) {
    openAndDraw();
    state.PauseTiming();
    drawUntilTheWindowIsOpen();
    open = heldByCachedPictures();
    leave();
    state.ResumeTiming();
  }
  state.counters["pictures"] = open.pictures;
  state.counters["engine_MiB"] = open.engine / kMiB;
  state.counters["sdl_MiB"] = open.backend / kMiB;
  state.counters["later_frames"] = laterFrames;
  state.counters["slowest_later_frame_ms"] = slowestLaterFrame;
  sender->release();
  director.setRenderer(nullptr);
  cache.setKeepsPagesForTheRun(false);
  renderer.dropAllTextures();
  cache.removeAllTextures();
}

void BM_StartUpPagesKept(benchmark::State& state) {
  openLevel(state, true, false);
}
void BM_StartUpPagesNotKept(benchmark::State& state) {
  openLevel(state, false, false);
}
void BM_LevelOpenPagesKept(benchmark::State& state) {
  openLevel(state, true, true);
}
void BM_LevelOpenPagesDecodedAgain(benchmark::State& state) {
  openLevel(state, false, true);
}

}  // namespace

BENCHMARK(BM_StartUpPagesKept)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_StartUpPagesNotKept)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LevelOpenPagesKept)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_LevelOpenPagesDecodedAgain)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_MAIN();
