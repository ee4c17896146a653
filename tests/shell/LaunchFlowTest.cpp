// Each test here launches the application, which happens once per process (ctest runs every test in a
// process of its own).
#include "ShellTestEnvironment.h"
#include "app_flow/LaunchScene.h"
#include "engine/Notifications.h"
#include "engine/Transition.h"
#include "level/LevelEditor.h"
#include "map/Map.h"
#include "shell/AppEntry.h"
#include "shell/ObjCCalls.h"

namespace {

// Map and director are shared by the whole process, so each test launches once and reads the
// outcome from them. Times count from the launch: the splash hands over at 2.25 s and a fade of
// about a second follows.
class LaunchFlowTest : public ShellTest {
 protected:
  void SetUp() override {
    // The base SetUp comes first even if the test is then skipped, because TearDown still runs and
    // cleans up what it opened.
    ShellTest::SetUp();
    if (Map::sharedInstance() || eng::Director::instance().hasView())
      GTEST_SKIP() << "launching needs a process of its own; run through ctest";
  }
  // A later start: three unlocked levels, so the splash hands over to the map.
  static void launchWithThreeLevels() {
    // SetUp starts from a new store without this key, which makes a first start, so it has to be
    // written before the launch.
    eng::Store::instance().setIntegerForKey("levelsCount", 3);
    shell::surfaceCreated(640, 960);
  }
  // While a fade runs, the transition itself is the running scene and the incoming one takes over
  // when it ends, so null means no fade is under way.
  static eng::TransitionFade* runningFade() {
    return dynamic_cast<eng::TransitionFade*>(eng::Director::instance().getRunningScene());
  }
};

TEST_F(LaunchFlowTest, FirstStartGoesFromTheSplashStraightToLevelOne) {
  shell::surfaceCreated(640, 960);
  eng::Director& director = eng::Director::instance();
  // run(0) advances no frame, since 0 is not below 0 - 1e-4, so the reminder was already cancelled
  // within surfaceCreated.
  run(0);
  EXPECT_EQ(host->count("cancelTryPlayAgainNotification"), 1);
  // These 132 frames stay short of the hand-over at 2.25 s; the 6 frames of the next run bring the
  // total to 2.3 s.
  run(2.2f);
  EXPECT_EQ(director.getRunningScene(), LaunchScene::scene());
  EXPECT_EQ(Map::sharedInstance(), nullptr);

  run(0.1f);
  ASSERT_NE(Map::sharedInstance(), nullptr);
  EXPECT_TRUE(log.contains("Map: openLevel."));
  eng::TransitionFade* fade = runningFade();
  ASSERT_NE(fade, nullptr);
  // The map exists by now and has opened the level itself, but the fade leads past it to the
  // level's scene. Levels count from 0 in getLastLevel, so 0 is level one.
  EXPECT_EQ(fade->getIncomingScene(), LevelEditor::getScene());
  EXPECT_EQ(fade->getFadeColor(), (eng::Color3B{255, 255, 255}));
  EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
  EXPECT_TRUE(director.isDepthTestEnabled());
  EXPECT_EQ(ObjCCalls::getLastLevel(), 0);
  EXPECT_EQ(host->count("loginFacebook false"), 1);
  EXPECT_EQ(host->count("loginFacebook true"), 0);
  // No tap sound and no progress dialog on the way in.
  EXPECT_TRUE(audio->effects.empty());
  EXPECT_EQ(host->count("showProgressDialog"), 0);

  run(1.1f);
  EXPECT_EQ(director.getRunningScene(), LevelEditor::getScene());
  EXPECT_FALSE(shell::inMainMenu());
}

TEST_F(LaunchFlowTest, LaterStartFadesToTheMapThroughBlackAfterTwoAndAQuarterSeconds) {
  eng::Store::instance().setIntegerForKey("levelsCount", 3);
  shell::surfaceCreated(800, 1280);
  eng::Director& director = eng::Director::instance();
  run(2.2f);
  EXPECT_EQ(director.getRunningScene(), LaunchScene::scene());
  EXPECT_FALSE(director.isDepthTestEnabled());

  run(0.1f);
  eng::TransitionFade* fade = runningFade();
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->getIncomingScene(), Map::scene());
  EXPECT_EQ(fade->getFadeColor(), (eng::Color3B{0, 0, 0}));
  EXPECT_TRUE(director.isDepthTestEnabled());
  EXPECT_FALSE(shell::inMainMenu());

  run(1.1f);
  EXPECT_EQ(director.getRunningScene(), Map::scene());
  EXPECT_TRUE(shell::inMainMenu());
  EXPECT_EQ(Map::getUnlockedLevelsCount(), 3);
  EXPECT_EQ(host->count("loginFacebook false"), 1);
}

TEST_F(LaunchFlowTest, SplashHandsOverInTheFrameThatReachesTwoAndAQuarterSecondsAtSixtyFps) {
  launchWithThreeLevels();
  eng::Director& director = eng::Director::instance();
  director.mainLoop(1.0f / 60);  // the first frame shows the splash's start
  // The first frame adds no time, so these 134 make 2.233 s, just under the limit, and the next
  // one reaches 135 / 60 = 2.25 s. The fade is looked for one frame after that.
  for (int frame = 0; frame < 134; ++frame) director.mainLoop(1.0f / 60);
  EXPECT_EQ(Map::sharedInstance(), nullptr);
  director.mainLoop(1.0f / 60);  // 135 frames later: 2.25 s
  EXPECT_NE(Map::sharedInstance(), nullptr);
  director.mainLoop(1.0f / 60);
  EXPECT_NE(runningFade(), nullptr);
}

TEST_F(LaunchFlowTest, MapWithMusicOffKeepsTheVolumeAtZero) {
  eng::Store::instance().setBoolForKey("musicPlaying", false);
  launchWithThreeLevels();
  // Splash and fade take about 3.25 s, so the map has just taken over. The base SetUp set the
  // volume to 1, so the zero comes from the launch.
  run(3.5f);
  ASSERT_EQ(eng::Director::instance().getRunningScene(), Map::scene());
  EXPECT_EQ(eng::Audio::instance().getBackgroundMusicVolume(), 0.0f);
  run(2.0f);
  EXPECT_EQ(eng::Audio::instance().getBackgroundMusicVolume(), 0.0f);
  EXPECT_NE(std::find(audio->calls.begin(), audio->calls.end(), "preloadMusic music1.mp3"),
            audio->calls.end());
}

TEST_F(LaunchFlowTest, MapEntryResetsTheMusicAndFadesItInWithItsEffectsLoaded) {
  launchWithThreeLevels();
  run(3.5f);
  ASSERT_EQ(eng::Director::instance().getRunningScene(), Map::scene());
  EXPECT_NE(std::find(audio->calls.begin(), audio->calls.end(), "musicVolume 0.000000"), audio->calls.end());
  const float rising = eng::Audio::instance().getBackgroundMusicVolume();
  EXPECT_GT(rising, 0.0f);
  EXPECT_LT(rising, 1.0f);
  // At 3.5 s the music was caught on its way up; the rise takes about a second, so 4 s more end it
  // at full volume.
  run(4.0f);
  EXPECT_FLOAT_EQ(eng::Audio::instance().getBackgroundMusicVolume(), 1.0f);
  for (const char* effect : {"fly_in1.mp3", "tap2.mp3", "wrong.mp3", "coin_pickup1.mp3", "counter2.mp3",
                             "big_star2.mp3", "glass_tap1.mp3", "glass_tap2.mp3", "glass_tap3.mp3"})
    EXPECT_EQ(eng::Audio::instance().preloadCount(effect), 1) << effect;
}

TEST_F(LaunchFlowTest, OpeningALevelFromTheMapFadesTheMusicOutAndShowsTheDialog) {
  launchWithThreeLevels();
  run(5.5f);
  ASSERT_TRUE(shell::inMainMenu());
  const size_t callsBefore = audio->calls.size();
  Map::sharedInstance()->openLevel(2, 0, 0, true);
  // This request comes while the first is under way and is ignored, hence the single tap sound.
  // The index counts from 0 and the level number from 1, so index 2 is level 3.
  Map::sharedInstance()->openLevel(1, 0, 0, true);
  EXPECT_FALSE(shell::inMainMenu());
  EXPECT_EQ(Map::getCurrentLevelNumber(), 3);
  EXPECT_EQ(ObjCCalls::getLastLevel(), 2);
  ASSERT_EQ(audio->effects.size(), 1u);
  EXPECT_EQ(audio->effects[0].file, "tap2.mp3");
  run(0.55f);
  EXPECT_EQ(host->count("showProgressDialog"), 1);
  EXPECT_NE(std::find(audio->calls.begin() + long(callsBefore), audio->calls.end(), "stopMusic"),
            audio->calls.end());
  run(0.1f);
  eng::TransitionFade* fade = runningFade();
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->getIncomingScene(), LevelEditor::getScene());
  EXPECT_EQ(fade->getFadeColor(), (eng::Color3B{255, 255, 255}));
}

TEST_F(LaunchFlowTest, ContextLossPostsComeToForegroundOncePerRecreation) {
  int posted = 0;
  // Registered before the first surface, to see that the launch itself posts nothing. The callback
  // holds posted by reference, so it has to be removed before the test returns.
  eng::NotificationCenter::instance().addObserver(this, eng::kEventComeToForeground,
                                                  [&](eng::Ref*) { ++posted; });
  shell::surfaceCreated(640, 960);
  EXPECT_EQ(posted, 0);
  shell::surfaceCreated(640, 960);
  EXPECT_EQ(posted, 1);
  shell::surfaceCreated(640, 960);
  EXPECT_EQ(posted, 2);
  // A re-creation does not launch again.
  EXPECT_EQ(host->count("cancelTryPlayAgainNotification"), 1);
  eng::NotificationCenter::instance().removeAllObservers(this);
}

TEST_F(LaunchFlowTest, CloseApplicationEndsTheDirector) {
  shell::surfaceCreated(640, 960);
  run(0.1f);
  // No frame runs between this call and the check, so the call itself has to end the director.
  shell::closeApplication();
  EXPECT_TRUE(eng::Director::instance().isEnded());
}

}  // namespace
