// A scripted run of a level, with the random streams seeded, ends in the same board every time.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Touch.h"
#include "level/LevelSceneFixture.h"

namespace {

struct ScriptedTouch {
  float at;  // seconds after the level starts
  eng::TouchPhase phase;
  eng::Vec2 location;  // design units
};

// Lifts and drops across the board: taps, drags and a catch of a group in flight.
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

class LevelDeterminism : public LevelSceneTest {
 public:
  // Plays the script on a freshly built scene and returns the hash of the final state.
  size_t playScripted(uint64_t seed) {
    TearDown();
    buildScene({640, 960});
    eng::seedRandom(seed);
    open(1);
    runScene();
    const float dt = 1.0f / 60;
    float now = 0;
    for (const ScriptedTouch& touch : script()) {
      for (; now < touch.at; now += dt) step(dt);
      eng::Director::instance().getTouchDispatcher().handleTouchAt(touch.phase, 1, touch.location);
    }
    for (float end = now + 5; now < end; now += dt) step(dt);
    std::string state;
    for (const std::string& line : layer->stateDumpLines()) state += line + "\n";
    return std::hash<std::string>{}(state);
  }
};

TEST_F(LevelDeterminism, SameSeedAndTouchesGiveTheSameBoard) {
  const size_t first = playScripted(1234);
  EXPECT_EQ(playScripted(1234), first);
  EXPECT_EQ(playScripted(1234), first);
  EXPECT_NE(playScripted(99), first) << "a different seed should give a different board";
}

}  // namespace
