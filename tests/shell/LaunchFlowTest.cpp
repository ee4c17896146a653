// Each test here launches the application, which happens once per process (ctest runs every test in a
// process of its own).
#include "ShellTestEnvironment.h"
#include "engine/Notifications.h"
#include "engine/Transition.h"
#include "level/LevelEditor.h"
#include "map/Map.h"
#include "shell/AppEntry.h"
#include "shell/LaunchScene.h"
#include "shell/ObjCCalls.h"

namespace {

class LaunchFlowTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    if (Map::sharedInstance() || eng::Director::instance().hasView())
      GTEST_SKIP() << "launching needs a process of its own; run through ctest";
  }
  static eng::TransitionFade* runningFade() {
    return dynamic_cast<eng::TransitionFade*>(eng::Director::instance().getRunningScene());
  }
};

TEST_F(LaunchFlowTest, FirstStartGoesFromTheSplashStraightToLevelOne) {
  shell::surfaceCreated(640, 960);
  eng::Director& director = eng::Director::instance();
  run(0);
  EXPECT_EQ(host->count("cancelTryPlayAgainNotification"), 1);
  run(2.2f);
  EXPECT_EQ(director.getRunningScene(), LaunchScene::scene());
  EXPECT_EQ(Map::sharedInstance(), nullptr);

  run(0.1f);
  ASSERT_NE(Map::sharedInstance(), nullptr);
  EXPECT_TRUE(log.contains("Map: openLevel."));
  eng::TransitionFade* fade = runningFade();
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->getIncomingScene(), LevelEditor::getScene());
  EXPECT_EQ(fade->getFadeColor(), (eng::Color3B{255, 255, 255}));
  EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
  EXPECT_TRUE(director.isDepthTestEnabled());
  EXPECT_EQ(ObjCCalls::getLastLevel(), 0);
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
}

TEST_F(LaunchFlowTest, ContextLossPostsComeToForegroundOncePerRecreation) {
  int posted = 0;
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
  shell::closeApplication();
  EXPECT_TRUE(eng::Director::instance().isEnded());
}

}  // namespace
