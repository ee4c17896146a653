// The costliest frames of play: level 8's start window flying in, Play pressed and the window flying out,
// then the pause window flying in and out, every frame stepped by 1/60 s and drawn through our renderer
// on SDL's software renderer into a surface of a window's pixel format (XRGB8888, what a desktop window
// gives), each frame timed alone (drawing only: a window's present comes on top). Reports the slowest
// frame and the 99th percentile. `--frames DIR` writes every frame's pixels (raw RGBA, "frame_NNN.rgba") to
// compare two builds.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "DesktopHost.h"
#include "LevelStage.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "level/LevelEditor.h"
#include "sdl/SdlRenderer.h"

namespace {

constexpr int kLevelIndex = 7;
constexpr float kStep = 1.0f / 60;

// A window-less surface in a window's pixel format, with SDL's software renderer on it.
struct WindowLikeSurface {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kFrameW, kFrameH, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  ~WindowLikeSurface() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  std::vector<uint8_t> pixels() const {
    std::vector<uint8_t> rgba(size_t(kFrameW) * kFrameH * 4);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), kFrameW * 4);
    return rgba;
  }
};

// Steps the level through its windows, calling `frame` after each step.
template <typename Frame>
void flyTheWindows(Frame&& frame) {
  setUpLevelStage({QV_ASSET_DIR}, 8);
  eng::Director& director = eng::Director::instance();
  // The windows' texts, in English, as a player reads them.
  host::installDesktopHost("en", {QV_ASSET_DIR});
  director.runWithScene(LevelEditor::scene());
  eng::Node* sender = eng::Node::create();
  sender->setTag(kLevelIndex);
  LevelEditor& level = *LevelEditor::sharedInstance();
  level.openLevel(sender);
  auto stepFor = [&](float seconds) {
    for (float t = 0; t < seconds; t += kStep) {
      director.mainLoop(kStep);
      frame();
    }
  };
  stepFor(1.3f);  // the start window flies in
  level.playButtonPressed(nullptr);
  stepFor(1.0f);  // and out
  level.pausePressed(nullptr);
  stepFor(1.0f);  // the pause window flies in
  level.pausePressed(nullptr);
  stepFor(1.0f);  // and out
  LevelEditor::releaseSharedScene();
  director.reset();
}

double msSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_WindowZoomFrames(benchmark::State& state) {
  WindowLikeSurface target;
  if (!target.renderer) {
    state.SkipWithError("no SDL software renderer");
    return;
  }
  std::vector<double> frames;
  for (auto _ : state) {
    eng::sdl::SdlRenderer renderer(target.renderer, target.surface);
    eng::Director::instance().setRenderer(&renderer);
    frames.clear();
    flyTheWindows([&] {
      const auto start = std::chrono::steady_clock::now();
      eng::Director::instance().drawScene(renderer);
      SDL_RenderFlush(target.renderer);
      frames.push_back(msSince(start));
    });
    eng::Director::instance().setRenderer(nullptr);
  }
  // The first frames decode the level's pictures: start-up, timed in level_open.
  frames.erase(frames.begin(), frames.begin() + std::min<size_t>(frames.size(), 2));
  std::sort(frames.begin(), frames.end());
  state.counters["frames"] = double(frames.size());
  state.counters["slowest_ms"] = frames.empty() ? 0 : frames.back();
  state.counters["p99_ms"] = frames.empty() ? 0 : frames[frames.size() * 99 / 100];
  state.counters["p50_ms"] = frames.empty() ? 0 : frames[frames.size() / 2];
}

// Every frame's pixels, for comparing the pictures of two builds.
void writeFrames(const std::string& dir) {
  WindowLikeSurface target;
  eng::sdl::SdlRenderer renderer(target.renderer, target.surface);
  eng::Director::instance().setRenderer(&renderer);
  int n = 0;
  flyTheWindows([&] {
    eng::Director::instance().drawScene(renderer);
    char name[32];
    std::snprintf(name, sizeof name, "/frame_%03d.rgba", n++);
    const std::vector<uint8_t> rgba = target.pixels();
    std::ofstream(dir + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(rgba.data()), rgba.size());
  });
  eng::Director::instance().setRenderer(nullptr);
  std::printf("%d frames of %dx%d written to %s\n", n, kFrameW, kFrameH, dir.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::string(argv[1]) == "--frames") {
    writeFrames(argv[2]);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RegisterBenchmark("BM_WindowZoomFrames", BM_WindowZoomFrames)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(3);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
