// A headless scripted game of level 8 stepped as fast as it goes; reported as times real time
// (seconds of play per second of wall clock).
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Touch.h"
#include "level/LevelEditor.h"
#include "shell/General.h"

namespace {

constexpr float kStep = 1.0f / 60;
// Up to 25 s of live play: the run stops where the level ends, so an ended level is never timed.
constexpr float kPlaySeconds = 25;
constexpr int kLevelIndex = 7;
constexpr float kWindowOpen = 3;  // at most; Play is pressed as soon as the window is fully open

void setUpHeadlessLevel() {
  General::windowSize = {640, 1136};
  General::centerPoint = {320, 568};
  eng::Director::instance().setDesignResolutionSize(General::windowSize, eng::ResolutionPolicy::ShowAll);
  eng::Files::instance().setSearchPaths({QV_ASSET_DIR});
  eng::Audio::instance().setBackend(nullptr);
  eng::Director::instance().runWithScene(LevelEditor::scene());
}

// One lift-and-drop every 0.9 s across the board, the way a quick player moves.
void touchAt(float now, float& nextMove, int& move) {
  if (now < nextMove) return;
  const int from = (move * 3) % 8, to = (move * 5 + 1) % 8;
  auto& touches = eng::Director::instance().getTouchDispatcher();
  touches.handleTouchAt(eng::TouchPhase::Began, 1, {80.0f * from + 40, 500});
  touches.handleTouchAt(eng::TouchPhase::Moved, 1, {80.0f * to + 40, 500});
  touches.handleTouchAt(eng::TouchPhase::Ended, 1, {80.0f * to + 40, 500});
  ++move;
  nextMove += 0.9f;
}

void BM_LevelPlay(benchmark::State& state) {
  setUpHeadlessLevel();
  double played = 0, wall = 0;
  int score = 0, moves = 0;
  for (auto _ : state) {
    eng::seedRandom(42);
    eng::Node* sender = eng::Node::create();
    sender->setTag(kLevelIndex);
    LevelEditor::sharedInstance()->openLevel(sender);
    // Play is pressed once the start window has flown in.
    for (float t = 0; t < kWindowOpen && !LevelEditor::sharedInstance()->windowReady(); t += kStep)
      eng::Director::instance().mainLoop(kStep);
    LevelEditor::sharedInstance()->playButtonPressed(nullptr);
    float nextMove = 1, now = 0;
    int move = 0;
    const auto start = std::chrono::steady_clock::now();
    for (; now < kPlaySeconds && !LevelEditor::sharedInstance()->flow().levelFinished(); now += kStep) {
      touchAt(now, nextMove, move);
      eng::Director::instance().mainLoop(kStep);
    }
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    played += now;
    score = LevelEditor::sharedInstance()->flow().score();
    moves =
        LevelEditor::sharedInstance()->flow().maxStep() - LevelEditor::sharedInstance()->flow().movesLeft();
    if (LevelEditor::sharedInstance()->flow().playStopped() && now < 1)
      state.SkipWithError("the level never started");
  }
  state.counters["x_real_time"] = played / wall;
  state.counters["score"] = score;
  state.counters["moves"] = moves;
  state.counters["seconds_played"] = played / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(BM_LevelPlay)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
