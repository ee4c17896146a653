// A scripted run of a level, with the random streams seeded, ends in the same board every time, and the
// draws of sounds, paths and animations never change it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Random.h"
#include "engine/Touch.h"
#include "level/LevelSceneFixture.h"

namespace {

struct ScriptedTouch {
  float at;  // seconds after the level starts
  eng::TouchPhase phase;
  eng::Vec2 location;  // view coordinates
};

// Lifts and drops across the board for 22 s: taps, drags and a catch of a group in flight.
std::vector<ScriptedTouch> script() {
  using P = eng::TouchPhase;
  const float y = 400;
  auto column = [](int c) { return 80.0f * c + 40; };
  std::vector<ScriptedTouch> touches;
  float t = 1.0f;
  for (int move = 0; move < 24; ++move) {
    const int from = (move * 3) % 8, to = (move * 5 + 1) % 8;
    touches.push_back({t, P::Began, {column(from), y}});
    touches.push_back({t + 0.05f, P::Moved, {column((from + to) / 2), y}});
    touches.push_back({t + 0.1f, P::Moved, {column(to), y}});
    touches.push_back({t + 0.15f, P::Ended, {column(to), y}});
    if (move % 5 == 4) {  // catch it again while it flies, then drop it by a tap
      touches.push_back({t + 0.2f, P::Began, {column(to), y}});
      touches.push_back({t + 0.25f, P::Ended, {column(to), y}});
      touches.push_back({t + 0.35f, P::Began, {column(from), y}});
      touches.push_back({t + 0.4f, P::Ended, {column(from), y}});
    }
    t += 0.9f;
  }
  return touches;
}

// FNV-1a, 64 bits: the same number on every machine and library, so a change in the rules shows.
uint64_t fnv1a(const std::string& text) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

struct RunOutcome {
  uint64_t boardHash = 0;
  int score = 0;
  int rowsAdded = 0;
  int breaks = 0;    // "glass_tap" plays once per brick an explosion starts from
  int cascades = 0;  // "star.mp3" chimes once per cascade wave
};

// A seed under which the script breaks six groups, two of them in cascade waves.
constexpr uint64_t kSeed = 35;
// The state dump the script ends in under kSeed; a rule that plays differently changes it.
constexpr uint64_t kPinnedHash = 11586977281724763815ull;

class LevelDeterminism : public LevelSceneTest {
 public:
  // Plays the script on a freshly built scene, through the touch dispatcher and the main loop;
  // `effectsDrawsPerFrame` extra numbers are taken from the effects stream every frame.
  RunOutcome playScripted(uint64_t seed, int effectsDrawsPerFrame = 0) {
    TearDown();
    buildScene({640, 960});
    eng::seedRandom(seed);
    open(1);  // random cells, bombs, lightning, metal and a frozen column; a row every 8 s
    runScene();
    const float firstRowTop = layer->board().boardTopY();
    const float dt = 1.0f / 60;
    auto frame = [&] {
      for (int i = 0; i < effectsDrawsPerFrame; ++i) eng::effectsRandom();
      step(dt);
    };
    float now = 0;
    for (const ScriptedTouch& touch : script()) {
      for (; now < touch.at; now += dt) frame();
      eng::Director::instance().getTouchDispatcher().handleTouchAt(touch.phase, 1, touch.location);
    }
    for (float end = now + 5; now < end; now += dt) frame();
    RunOutcome outcome;
    std::string state;
    for (const std::string& line : layer->stateDumpLines()) state += line + "\n";
    outcome.boardHash = fnv1a(state);
    outcome.score = layer->flow().score();
    outcome.rowsAdded =
        static_cast<int>((layer->board().boardTopY() - firstRowTop) / LevelEditor::kRowHeight);
    for (const auto& effect : audio->effects) {
      outcome.breaks += effect.file.rfind("glass_tap", 0) == 0;
      outcome.cascades += effect.file == "star.mp3";
    }
    return outcome;
  }
};

TEST_F(LevelDeterminism, SameSeedAndTouchesGiveTheSameBoard) {
  const RunOutcome first = playScripted(kSeed);
  // A real game: several breaks and cascades, and rows pushed in by the timer.
  EXPECT_GE(first.breaks, 3);
  EXPECT_GE(first.cascades, 1);
  EXPECT_GT(first.score, 0);
  EXPECT_GE(first.rowsAdded, 2);
  EXPECT_EQ(first.boardHash, kPinnedHash) << "the scripted run ended in another board";
  EXPECT_EQ(playScripted(kSeed).boardHash, first.boardHash);
  EXPECT_EQ(playScripted(kSeed).boardHash, first.boardHash);
  EXPECT_NE(playScripted(99).boardHash, first.boardHash) << "a different seed should give a different board";
}

TEST_F(LevelDeterminism, EffectsDrawsDoNotChangeTheBoard) {
  const RunOutcome quiet = playScripted(kSeed);
  for (int draws : {1, 7}) {
    const RunOutcome busy = playScripted(kSeed, draws);
    EXPECT_EQ(busy.boardHash, quiet.boardHash) << draws << " extra effects draws per frame";
    EXPECT_EQ(busy.score, quiet.score) << draws;
  }
}

}  // namespace
