// The map as the hub: opening a level through its transition, and coming back after a win.
#include "MapFixture.h"
#include "engine/Labels.h"
#include "engine/SpriteFrame.h"
#include "engine/Transition.h"
#include "level/LevelEditor.h"
#include "shell/GameData.h"

namespace {

// Each test builds the map by starting the game, so the checks cover the same route a player
// takes. Waits are in game seconds and add up across a test, so changing one shifts what the later
// checks see.
class MapHubTest : public MapTest {
 protected:
  // A null sprite counts as not showing the frame, so a missing mark fails the expectation instead
  // of crashing the test.
  static bool shows(const eng::Sprite* s, const char* frame) {
    return s && s->isFrameDisplayed(eng::SpriteFrameCache::instance().spriteFrameByName(frame));
  }
  // What the level scene does when the player leaves a level for the map.
  static void backToTheMap() {
    eng::Director::instance().setDepthTest(true);
    // The fade lasts 1.0 s, and callers run 1.2 s afterwards so that Map::scene() itself, not the
    // transition, is the running scene.
    eng::Director::instance().replaceScene(eng::TransitionFade::create(1.0f, Map::scene(), {255, 255, 255}));
    map()->menuPressed();
  }
};

// Level index 2 is tapped and level number 3 is expected: marks count from 0, level numbers from
// 1.
TEST_F(MapHubTest, ATapOpensTheLevelThroughTheCarrierSequence) {
  launch({.unlocked = 5, .last = 0, .stars = {}});
  EXPECT_TRUE(log.contains("unlockedLevelsCount = 5"));
  EXPECT_EQ(map()->coinLabel()->getString(), "50");
  roll()->centreLevel(0, false);
  tap(markOnScreen(2));
  // No frame has run since the tap, so the map must be marked hidden and the level chosen while
  // the touch is being handled.
  EXPECT_FALSE(Map::mapIsVisible());
  EXPECT_EQ(Map::getCurrentLevelNumber(), 3);
  run(0.55f);
  // At 0.55 s the progress dialog has been requested but the map is still on stage; by 0.65 s the
  // fade must have replaced it. During the fade the running scene is the transition, hence the
  // cast below.
  EXPECT_EQ(host->count("showProgressDialog"), 1);
  EXPECT_EQ(eng::Director::instance().getRunningScene(), Map::scene());
  run(0.1f);
  auto* fade = dynamic_cast<eng::TransitionFade*>(eng::Director::instance().getRunningScene());
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->getIncomingScene(), LevelEditor::getScene());
  run(1.1f);
  EXPECT_EQ(eng::Director::instance().getRunningScene(), LevelEditor::getScene());
  // The map's music faded out and stopped on the way.
  EXPECT_GE(std::count(audio->calls.begin(), audio->calls.end(), "stopMusic"), 1);
}

// Five unlocked levels make index 4 the frontier, and it is also the last one played, so a single
// glow serves both and frontierGlow() is null.
TEST_F(MapHubTest, AfterWinningTheFrontierTheMapShowsTheNewMarkAndOneGlow) {
  launch({.unlocked = 5, .last = 4, .stars = {{0, 3}, {1, 3}, {2, 3}, {3, 3}}});
  EXPECT_EQ(roll()->frontierGlow(), nullptr);
  roll()->centreLevel(0, false);
  tap(markOnScreen(4));
  run(1.8f);
  ASSERT_EQ(eng::Director::instance().getRunningScene(), LevelEditor::getScene());

  // The level scene's writes after a two-star win on the frontier.
  ObjCCalls::setStarsForLevel(2, 4);
  ObjCCalls::setScoreForLevel(900, 4);
  Map::setTotalScore(Map::getTotalScore() + 900);
  Map::setCurrentLevelNumber(5);
  Map::setUnlockedLevelsCount(6);
  // Refreshing the stars also blocks the roll's touches, which must work again once the map is
  // back on stage.
  roll()->refreshStarsPos(4);
  EXPECT_FALSE(roll()->isTouchEnabled());
  EXPECT_TRUE(shows(roll()->levelMark(4), "map_green_block.png"));

  backToTheMap();
  run(1.2f);
  ASSERT_EQ(eng::Director::instance().getRunningScene(), Map::scene());
  EXPECT_TRUE(Map::mapIsVisible());
  EXPECT_TRUE(roll()->isTouchEnabled());
  EXPECT_EQ(Map::getUnlockedLevelsCount(), 6);
  EXPECT_EQ(ObjCCalls::getLevelsCount(), 6);
  // The launch stored no scores, so the total is 0 + 900.
  EXPECT_EQ(Map::getTotalScore(), 900);
  // Centred on the newly opened level, index 5 at (341, 467).
  EXPECT_FLOAT_EQ(roll()->getPosition().y, 75 - 487 + 480);
  // Each visible star adds one, so the two-star win must show two of the three sprites.
  int visible = 0;
  for (int i = 0; i < 3; ++i) visible += roll()->levelStar(4, i)->isVisible();
  EXPECT_EQ(visible, 2);
  EXPECT_FLOAT_EQ(roll()->levelStar(4, 0)->getPosition().x, 282 + 10 + 7);
  ASSERT_NE(roll()->lastLevelGlow(), nullptr);
  EXPECT_EQ(roll()->lastLevelGlow()->getPosition(), roll()->levelMark(5)->getPosition());
  EXPECT_EQ(roll()->frontierGlow(), nullptr);
  // Now level 6 opens.
  tap(markOnScreen(5));
  EXPECT_EQ(Map::getCurrentLevelNumber(), 6);
}

// Index 1 is replayed while the frontier stays at index 4, so the two need separate glows.
TEST_F(MapHubTest, AfterReplayingAnOldLevelTwoGlowsPulse) {
  launch({.unlocked = 5, .last = 1, .stars = {{0, 3}, {1, 1}}});
  roll()->centreLevel(0, false);
  tap(markOnScreen(1));
  run(1.8f);
  backToTheMap();
  run(1.2f);
  ASSERT_NE(roll()->lastLevelGlow(), nullptr);
  ASSERT_NE(roll()->frontierGlow(), nullptr);
  EXPECT_EQ(roll()->lastLevelGlow()->getPosition(), roll()->levelMark(1)->getPosition());
  EXPECT_EQ(roll()->frontierGlow()->getPosition(), roll()->levelMark(4)->getPosition());
  // Both pulse: each fades in and out again every second.
  uint8_t before = roll()->frontierGlow()->getOpacity();
  // A quarter of the one-second pulse is used because after a whole second the opacity could be
  // back where it began.
  run(0.25f);
  EXPECT_NE(roll()->frontierGlow()->getOpacity(), before);
}

// launch() is avoided here: it stores progress and then insists on the map being on stage, while
// an empty store must lead to the level.
TEST_F(MapHubTest, FirstStartGoesStraightIntoLevelOneWithTheRollBuilt) {
  shell::surfaceCreated(640, 960);
  run(2.4f);
  // At 2.4 s the map and its roll must already exist, although the map never becomes the running
  // scene at the end of this start.
  ASSERT_NE(Map::sharedInstance(), nullptr);
  EXPECT_EQ(roll()->getParent(), map());
  EXPECT_FLOAT_EQ(roll()->getPosition().y, 150);
  run(1.2f);
  EXPECT_EQ(eng::Director::instance().getRunningScene(), LevelEditor::getScene());
  EXPECT_EQ(Map::getCurrentLevelNumber(), 1);
  EXPECT_FALSE(shell::inMainMenu());
}

TEST_F(MapHubTest, TheInternetIndicatorSpinsUntilTheHostAnswers) {
  launch({.unlocked = 3, .last = 0, .stars = {}});
  EXPECT_GE(host->count("checkInternetConnection"), 1);
  run(0.3f);
  EXPECT_EQ(map()->connectivity().spinner()->getOpacity(), 255);
  EXPECT_EQ(map()->connectivity().sign()->getOpacity(), 255);
  // The test plays the host and delivers the answer itself; until then the spinner and sign stay
  // fully opaque.
  Map::intertetConnected(true);
  run(2.3f);
  EXPECT_TRUE(map()->connectivity().isConnected());
  EXPECT_EQ(map()->connectivity().spinner()->getOpacity(), 0);
  EXPECT_EQ(map()->connectivity().onlineMark()->getOpacity(), 255);
  run(3.5f);
  EXPECT_EQ(map()->connectivity().onlineMark()->getOpacity(), 0);
  // Lost again: the offline mark stays.
  Map::intertetConnected(false);
  run(3.0f);
  EXPECT_FALSE(map()->connectivity().isConnected());
  EXPECT_EQ(map()->connectivity().offlineMark()->getOpacity(), 255);
}

TEST_F(MapHubTest, WithMusicSwitchedOffTheMapStaysSilent) {
  // The flag goes into the store before the launch, so the game meets it while starting. Silence
  // is then judged by the volume being 0.
  eng::Store::instance().setBoolForKey("musicPlaying", false);
  launch({.unlocked = 3, .last = 0, .stars = {}});
  EXPECT_FALSE(GameData::isBackgroundMusicPlaying());
  EXPECT_EQ(eng::Audio::instance().getBackgroundMusicVolume(), 0.0f);
}

}  // namespace
