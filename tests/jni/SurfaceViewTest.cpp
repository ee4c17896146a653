// The drawing view's touches and back key, sent from the view's own Java thread as a phone's view sends
// them, and the host's pause and resume reaching the sound; the test's thread is the drawing thread.
#include <climits>
#include <cstdio>
#include <new>
#include <stdexcept>

#include "InboundQueue.h"
#include "JavaHost.h"
#include "JavaMachine.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Random.h"
#include "engine/Store.h"
#include "engine/Touch.h"
#include "level/LevelEditor.h"
#include "level/window/LevelWindowTags.h"
#include "map/Map.h"
#include "shell/DevEntry.h"
#include "widgets/ButtonFocus.h"

namespace {

using jnihost::kRendererClass;
using jnihost::kSurfaceViewClass;

// QuorvexSurfaceView's phases.
enum Phase { kBegan, kMoved, kEnded, kCancelled };

void touch(Phase phase, int pointer, eng::Vec2 pixels) {
  JavaMachine::callVoid(kSurfaceViewClass, "touch", "(IIFF)V", jint(phase), jint(pointer), jfloat(pixels.x),
                        jfloat(pixels.y));
}
void tap(eng::Vec2 pixels) {
  JavaMachine::callVoid(kSurfaceViewClass, "tap", "(IFF)V", jint(0), jfloat(pixels.x), jfloat(pixels.y));
}
void backKey() {
  JavaMachine::callVoid(kSurfaceViewClass, "backKey", "()V");
}

// Where a design point is on the surface: what the view would report for a finger there.
eng::Vec2 pixelsAt(eng::Vec2 design) {
  return eng::Director::instance().convertDesignToView(design);
}
eng::Vec2 pixelsOf(const TouchableSprite* button) {
  return pixelsAt(widgets::tapPoint(button));
}

// Takes every touch first and writes it down in design units.
class TouchLog : public eng::TouchDelegate {
 public:
  bool touchBegan(eng::Touch* t) override {
    note("began", t);
    return true;
  }
  void touchMoved(eng::Touch* t) override { note("moved", t); }
  void touchEnded(eng::Touch* t) override { note("ended", t); }
  void touchCancelled(eng::Touch* t) override { note("cancelled", t); }
  std::vector<std::string> lines;

 private:
  void note(const char* phase, eng::Touch* t) {
    char line[64];
    std::snprintf(line, sizeof line, "%s %d (%.1f, %.1f)", phase, t->getId(), t->getLocation().x,
                  t->getLocation().y);
    lines.emplace_back(line);
  }
};

class SurfaceViewTest : public JniTest {
 protected:
  void TearDown() override {
    eng::Director::instance().getTouchDispatcher().removeDelegate(&touches_);
    eng::Audio::instance().setBackend(nullptr);
    LevelEditor::releaseSharedScene();
    JniTest::TearDown();
  }
  // A frame (what the view sent reaches the game), then game time as the drawing thread's frames would
  // bring it, without waiting for the wall clock.
  static void play(float seconds) {
    frame();
    for (float t = 0; t < seconds; t += 1.0f / 60) eng::Director::instance().mainLoop(1.0f / 60);
  }
  static void startOnTheMap(int width, int height) {
    eng::Store::instance().setIntegerForKey("levelsCount", 3);
    JavaMachine::callVoid(kRendererClass, "nativeInit", "(II)V", jint(width), jint(height));
    play(3.5f);
    ASSERT_EQ(eng::Director::instance().getRunningScene(), Map::scene());
  }

  TouchLog touches_;
};

// 480x854 shows the 640x960 design at 0.75 with bars of 67 pixels above and below.
TEST_F(SurfaceViewTest, TouchesWaitForTheNextFrameAndArriveInOrderInDesignUnitsThroughTheLetterbox) {
  JavaMachine::callVoid(kRendererClass, "nativeInit", "(II)V", jint(480), jint(854));
  ASSERT_EQ(eng::Director::instance().getDesignResolutionSize().width, 640);
  ASSERT_EQ(eng::Director::instance().getDesignResolutionSize().height, 960);
  eng::Director::instance().getTouchDispatcher().addTargetedDelegate(&touches_, INT_MIN, true);
  touch(kBegan, 0, {0, 67});
  touch(kBegan, 1, {480, 787});
  touch(kMoved, 0, {240, 427});
  touch(kEnded, 1, {480, 787});
  touch(kMoved, 0, {120, 10});  // on the bar above: beyond the design's top
  touch(kCancelled, 0, {120, 10});
  EXPECT_TRUE(touches_.lines.empty()) << "touches wait for the game loop";
  frame();
  EXPECT_EQ(touches_.lines, (std::vector<std::string>{
                                "began 0 (0.0, 960.0)",
                                "began 1 (640.0, 0.0)",
                                "moved 0 (320.0, 480.0)",
                                "ended 1 (640.0, 0.0)",
                                "moved 0 (160.0, 1036.0)",
                                "cancelled 0 (160.0, 1036.0)",
                            }));
}

// Level 2 of the keyboard fixtures: three reds at column 0's foot, one at column 3's. Play, the lift and
// the drop are fingers on the view; the result is read from the level.
TEST_F(SurfaceViewTest, ALevelIsWonWithTouchesFromJavaAlone) {
  eng::Files::instance().setSearchPaths({QV_FIXTURE_DIR "/backend/keyboard", QV_ASSET_DIR});
  startOnTheMap(720, 1280);
  eng::seedRandom(5);
  std::string error;
  ASSERT_TRUE(shell::dev::openLevelDirectly(2, error)) << error;
  play(1.5f);
  LevelEditor* level = LevelEditor::sharedInstance();
  ASSERT_TRUE(level->flow().playStopped());
  tap(pixelsOf(static_cast<TouchableSprite*>(level->window().frame()->getChildByTag(level::kPlayButtonTag))));
  play(0.5f);
  ASSERT_FALSE(level->flow().playStopped()) << "Play was tapped";

  const shell::dev::LevelBoard board = shell::dev::levelBoard();
  auto foot = [&board](int column) {
    return pixelsAt({board.leftX + board.columnWidth * (float(column) + 0.5f), board.bottomRowY});
  };
  touch(kBegan, 0, foot(3));
  play(0.5f);
  EXPECT_TRUE(shell::dev::levelHoldsLift()) << "the red at column 3 is lifted";
  touch(kMoved, 0, foot(1));
  play(0.1f);
  touch(kMoved, 0, foot(0));
  play(0.1f);
  touch(kEnded, 0, foot(0));
  play(4.0f);
  EXPECT_FALSE(shell::dev::levelHoldsLift());
  EXPECT_GE(level->flow().score(), level->flow().maxScore());
  EXPECT_EQ(level->flow().movesLeft(), 4);
  EXPECT_EQ(level->flow().result(), LevelEditor::LevelResult::Won);
}

TEST_F(SurfaceViewTest, BackClosesTheMapsWindowThenFoldsTheMenuThenAsksTheHostToQuit) {
  startOnTheMap(640, 960);
  Map* map = Map::sharedInstance();
  tap(pixelsOf(map->toggleButton()));
  play(1.0f);
  ASSERT_EQ(map->menuBackground()->getOpacity(), 255) << "the menu fanned out";
  tap(pixelsOf(map->menuButton(Map::kSettings)));
  play(1.0f);
  ASSERT_NE(map->settingsWindow(), nullptr);
  ASSERT_EQ(map->settingsWindow()->getOpacity(), 255) << "the settings window opened";
  JavaMachine::takeHostCalls();

  backKey();
  EXPECT_EQ(map->settingsWindow()->getOpacity(), 255) << "back waits for the game loop too";
  play(1.0f);
  EXPECT_LT(map->settingsWindow()->getOpacity(), 50) << "the first back closes the window";
  EXPECT_EQ(map->menuBackground()->getOpacity(), 255) << "and leaves the menu open";

  backKey();
  play(1.0f);
  EXPECT_EQ(map->menuBackground()->getOpacity(), 0) << "the second folds the menu";
  EXPECT_EQ(JavaMachine::takeHostCalls().find("quitApplication"), std::string::npos);

  backKey();
  frame();
  EXPECT_EQ(JavaMachine::takeHostCalls(), "quitApplication") << "the third asks the host to quit";
  EXPECT_TRUE(JavaMachine::callBoolean(kSurfaceViewClass, "inMainMenuFromViewThread", "()Z"));
}

TEST_F(SurfaceViewTest, BackOnALevelInPlayPausesItAndBackAgainResumes) {
  startOnTheMap(640, 960);
  std::string error;
  ASSERT_TRUE(shell::dev::openLevelDirectly(2, error)) << error;
  play(1.5f);
  LevelEditor* level = LevelEditor::sharedInstance();
  tap(pixelsOf(static_cast<TouchableSprite*>(level->window().frame()->getChildByTag(level::kPlayButtonTag))));
  play(1.0f);
  ASSERT_FALSE(level->flow().playStopped());
  backKey();
  play(1.0f);
  EXPECT_TRUE(shell::dev::levelPaused());
  backKey();
  play(1.0f);
  EXPECT_FALSE(shell::dev::levelPaused());
  EXPECT_EQ(JavaMachine::takeHostCalls().find("quitApplication"), std::string::npos);
}

TEST_F(SurfaceViewTest, TheHostsPauseAndResumePauseAndResumeMusicAndEffects) {
  auto owned = std::make_unique<eng::RecordingAudioBackend>();
  eng::RecordingAudioBackend* sound = owned.get();
  eng::Audio::instance().setBackend(std::move(owned));
  startOnTheMap(640, 960);
  sound->calls.clear();
  JavaMachine::callVoid(kRendererClass, "nativeOnPause", "()V");
  const std::vector<std::string> paused(sound->calls.begin(), sound->calls.end());
  sound->calls.clear();
  JavaMachine::callVoid(kRendererClass, "nativeOnResume", "()V");
  EXPECT_NE(std::find(paused.begin(), paused.end(), "pauseMusic"), paused.end());
  EXPECT_NE(std::find(paused.begin(), paused.end(), "pauseAllEffects"), paused.end());
  EXPECT_NE(std::find(sound->calls.begin(), sound->calls.end(), "resumeMusic"), sound->calls.end());
  EXPECT_NE(std::find(sound->calls.begin(), sound->calls.end(), "resumeAllEffects"), sound->calls.end());
}

// Nothing the game throws may reach the Java machine: the native logs it and gives the neutral answer,
// and the frame's other callbacks still run.
TEST_F(SurfaceViewTest, AnExceptionStopsAtTheNativeAndTheOtherCallbacksStillRun) {
  JavaMachine::callVoid(kRendererClass, "nativeInit", "(II)V", jint(640), jint(960));
  bool later = false;
  jnihost::postToGameLoop([] { throw std::bad_alloc(); });
  jnihost::postToGameLoop([&later] { later = true; });
  frame();
  EXPECT_TRUE(log.contains("Native callback failed: out of memory"));
  EXPECT_TRUE(later);

  // The sound is stepped after the director in every frame.
  struct BrokenSound : eng::NullAudioBackend {
    void update() override { throw std::runtime_error("the sound device went away"); }
  };
  eng::Audio::instance().setBackend(std::make_unique<BrokenSound>());
  frame();
  EXPECT_TRUE(log.contains("Native nativeRender failed: the sound device went away"));
  eng::Audio::instance().setBackend(nullptr);
  // The next frame runs as usual.
  bool delivered = false;
  jnihost::postToGameLoop([&delivered] { delivered = true; });
  frame();
  EXPECT_TRUE(delivered);
}

}  // namespace
