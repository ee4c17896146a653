/*
 * Checks the indicator that shows whether the internet can be reached. A call to check asks the
 * host and starts the spinner, and answer then reports the result, which shows either the online
 * or the offline mark. The tests play the host's part by calling answer themselves, and let time
 * pass with run before reading the sprites' opacity. The connected state is kept between calls and
 * decides whether later ones show anything.
 */
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "friends/ConnectivityIndicator.h"
#include "shell/ShellTestEnvironment.h"

namespace {

class ConnectivityIndicatorTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(eng::SpriteFrameCache::instance().addSpriteFramesWithFile("map_parts.plist"));
    scene = eng::Scene::create();
    eng::Director::instance().runWithScene(scene.get());
    // The scene must exist first, since the indicator is built into it.
    indicator.build(scene.get());
  }
  void TearDown() override {
    eng::Director::instance().reset();
    ShellTest::TearDown();
  }
  eng::RefPtr<eng::Scene> scene;
  ConnectivityIndicator indicator;
};

TEST_F(ConnectivityIndicatorTest, StartsTransparentAndACheckSpinsWhileAskingTheHost) {
  for (eng::Sprite* s :
       {indicator.spinner(), indicator.sign(), indicator.onlineMark(), indicator.offlineMark()}) {
    EXPECT_EQ(s->getOpacity(), 0);
    // All four sprites share one spot, so opacity alone decides which is seen.
    EXPECT_EQ(s->getPosition(), eng::Vec2(40, 50));
  }
  indicator.check();
  EXPECT_EQ(host->count("checkInternetConnection"), 1);
  run(0.5f);
  EXPECT_EQ(indicator.spinner()->getOpacity(), 255);
  EXPECT_EQ(indicator.sign()->getOpacity(), 255);
  // Half a turn a second (the first frame after the scene starts counts no time).
  EXPECT_NEAR(indicator.spinner()->getRotation(), 90, 5);
}

TEST_F(ConnectivityIndicatorTest, OnlineShowsTheTickForAWhileAndOnlyOnce) {
  indicator.check();
  run(0.5f);
  indicator.answer(true);
  EXPECT_TRUE(indicator.isConnected());
  // The tick is fully visible 2.3 seconds after the answer and gone by 2.3 + 3.3 = 5.6 seconds.
  run(2.3f);
  EXPECT_EQ(indicator.onlineMark()->getOpacity(), 255);
  EXPECT_EQ(indicator.sign()->getOpacity(), 0);
  EXPECT_EQ(indicator.spinner()->getOpacity(), 0);
  run(3.3f);
  EXPECT_EQ(indicator.onlineMark()->getOpacity(), 0);
  // Already online: a second answer shows nothing, and a new check does not spin.
  indicator.answer(true);
  indicator.check();
  run(2.5f);
  EXPECT_EQ(indicator.onlineMark()->getOpacity(), 0);
  EXPECT_EQ(indicator.spinner()->getOpacity(), 0);
}

TEST_F(ConnectivityIndicatorTest, OfflineKeepsTheCrossUntilTheNextCheck) {
  indicator.check();
  indicator.answer(false);
  // Ten seconds is well past the time after which the online tick has faded, so the cross
  // evidently has no such limit.
  run(10);
  EXPECT_FALSE(indicator.isConnected());
  EXPECT_EQ(indicator.offlineMark()->getOpacity(), 255);
  indicator.check();
  // No time passes after the check, so the cross must vanish at once and not fade.
  EXPECT_EQ(indicator.offlineMark()->getOpacity(), 0);
}

}  // namespace
