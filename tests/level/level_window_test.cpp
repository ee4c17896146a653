// The level window's states and buttons: the start window, pause with its switches, replay, next and
// back to the map, each acting once per opening; and the coin counter.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Transition.h"
#include "friends/ConnectButton.h"
#include "level/LevelEndFixture.h"
#include "map/Map.h"
#include "widgets/LabelTTF.h"

namespace {

using LevelWindow = LevelEndTest;
using Result = LevelEditor::LevelResult;

// Kind 2 over three 1s in the first column, kind 2 over a single 1 in the second. Dropping the
// foot of column 1 under column 0 joins four 1s and scores 40. A maxScore of 40 is therefore won
// by that one move, while 500 leaves the level running after it.
const std::vector<std::string> kFourReds = {"2 1 1 1", "2 1"};

// Reads the node's own visibility flag only. Opacity is separate, so a check that a star is really
// drawn must look at getOpacity() as well.
bool visible(eng::Node* node) {
  return node->isVisible();
}

TEST_F(LevelWindow, TheStartWindowShowsTheStoredStarsTitleAndGoals) {
  struct Case {
    // `stored` is the star count saved before the level opens, with -1 for nothing saved; `on` is
    // how many lit stars the window should then show.
    int stored, on;
  };
  for (Case c : {Case{-1, 0}, Case{2, 2}, Case{3, 3}}) {
    SCOPED_TRACE(c.stored);
    // gtest runs SetUp and TearDown around the whole test, not around a loop pass, so they are
    // called by hand to keep one case's saved stars out of the next.
    TearDown();
    SetUp();
    // Must come before play(), which opens the level and fills its window. Index 1 is the level
    // titled LEVEL 2: indices count from 0, titles from 1.
    if (c.stored >= 0) ObjCCalls::setStarsForLevel(c.stored, 1);
    play(kFourReds, {.maxStep = 12, .maxScore = 500});
    for (int i = 0; i < 3; ++i) {
      // One star of the two shows at each place. With 2 stored, places 0 and 1 show the lit star
      // and place 2 the empty one.
      EXPECT_EQ(visible(child(level::kStarOnTag + i)), i < c.on) << i;
      EXPECT_EQ(visible(child(level::kStarOffTag + i)), i >= c.on) << i;
      EXPECT_FALSE(visible(child(level::kStarSplashTag + i)));
    }
    EXPECT_EQ(windowText(level::kTitleLabelTag), "LEVEL 2");
    EXPECT_EQ(layer->window().goalLabel()->lineCount(), 2) << "score and moves stand on two lines";
    for (int shown : {level::kPlayButtonTag, level::kCloseButtonTag, level::kTitleLabelTag})
      EXPECT_TRUE(visible(child(shown))) << shown;
    for (int hidden : {level::kMenuButtonTag, level::kReplayButtonTag, level::kNextButtonTag,
                       level::kOfferButtonTag, level::kSeparatorTag, level::kWindowScoreTag})
      EXPECT_FALSE(visible(child(hidden))) << hidden;
  }
}

TEST_F(LevelWindow, PlayStartsTheBoardOnceAndOnlyWhenTheWindowIsOpen) {
  BoardSettings settings{.maxScore = 500};
  runScene();
  openText(levelXml(kFourReds, settings));
  // openText pressed Play once the window was open: a second press of that opening does nothing.
  const int taps = played("tap2.mp3");
  // Calls the handler directly, so it is the window's own guard that must refuse the press. An
  // unchanged tap count shows that it returned before playing the sound.
  layer->playButtonPressed(nullptr);
  EXPECT_EQ(played("tap2.mp3"), taps);
  EXPECT_FALSE(layer->flow().playStopped());
  EXPECT_FALSE(windowOpen());
}

TEST_F(LevelWindow, PauseOpensItsStateOnceAndTheSecondPressWhileItMovesIsIgnored) {
  play(kFourReds, {.maxStep = 12, .maxScore = 500});
  press(layer->hud().pauseButton());
  EXPECT_TRUE(layer->paused);
  // 0.2 s falls inside the fly-in; the 0.6 s further down completes it.
  advance(0.2f);
  press(layer->hud().pauseButton());  // the window is still flying in
  // Had this press been taken it would have ended the pause, as a press on the fully open pause
  // window does.
  EXPECT_TRUE(layer->paused);
  advance(0.6f);
  ASSERT_TRUE(windowOpen());
  for (int shown : {level::kMenuButtonTag, level::kReplayButtonTag, level::kNextButtonTag,
                    level::kSeparatorTag, level::kMusicCaptionTag, level::kSoundCaptionTag})
    EXPECT_TRUE(visible(child(shown))) << shown;
  for (int hidden : {level::kPlayButtonTag, level::kCloseButtonTag, level::kTitleLabelTag,
                     level::kOfferButtonTag, level::kStarOffTag})
    EXPECT_FALSE(visible(child(hidden))) << hidden;
  EXPECT_TRUE(visible(layer->window().musicButton()));
  // y grows upwards, so the label must sit at least 58 units below the middle of the frame.
  EXPECT_LE(layer->window().goalLabel()->getPosition().y,
            layer->window().frame()->getContentSize().height / 2 - 58);
  // A line's position is given in the label's own coordinates, so its top is multiplied by the
  // label's scale before the label's y is added. At scale 0.8, a line top 50 above the label's
  // origin stands 40 above it in the frame, where the separator is placed.
  const eng::BitmapLabel* firstLine = layer->window().goalLabel()->line(1);
  // A long text is drawn smaller: its lines stand at the label's scale.
  EXPECT_LT(layer->window().goalLabel()->getPosition().y +
                layer->window().goalLabel()->getScale() *
                    (firstLine->getPosition().y + firstLine->boundingBox().size.height / 2),
            child(level::kSeparatorTag)->getPosition().y)
      << "the goal text stays below the separator";
  // Taps on the board do nothing while paused.
  tap(1);
  EXPECT_TRUE(layer->board().tapBricks().empty());

  // In the pause window the next button resumes play.
  press(child(level::kNextButtonTag));
  // The pause flag drops with the press itself, while the window still needs time to leave; hence
  // the wait before windowOpen() is checked.
  EXPECT_FALSE(layer->paused);
  advance(1);
  EXPECT_FALSE(windowOpen());
  // The same button loads the next level from the completion window. An unchanged index shows that
  // here it only resumed.
  EXPECT_EQ(layer->levelIndex, 1);
  move(1, 0, 1);
  EXPECT_EQ(layer->flow().score(), 40) << "the board plays again";
}

TEST_F(LevelWindow, PauseIsRefusedWhileTheResumedWindowStillFliesOut) {
  play(kFourReds, {.maxStep = 12, .maxScore = 500});
  press(layer->hud().pauseButton());
  advance(1);
  ASSERT_TRUE(windowOpen());
  press(layer->hud().pauseButton());
  ASSERT_FALSE(layer->paused) << "the second press resumed";
  advance(0.25f);
  // Taken 0.25 s into the fly-out. The two asserts below prove that the window is neither gone nor
  // fully open, since the refusal being tested exists only between those two states.
  const uint8_t opacity = layer->window().frame()->getOpacity();
  ASSERT_GT(opacity, level::kClosedOpacity);
  ASSERT_LE(opacity, level::kOpenOpacity);
  press(layer->hud().pauseButton());
  EXPECT_FALSE(layer->paused) << "a window still on its way out is not opened again";
  // The opacity went on falling across the press, so the fly-out was neither stopped nor turned
  // back.
  EXPECT_LT(layer->window().frame()->getOpacity(), opacity);
  advance(1);
  EXPECT_FALSE(windowOpen());
  move(1, 0, 1);
  EXPECT_EQ(layer->flow().score(), 40) << "the board plays on";
}

TEST_F(LevelWindow, PauseIsRefusedWhilePlayIsStopped) {
  play(kFourReds, {.maxStep = 1, .maxScore = 500});
  // The level loaded again waits in its start window.
  open(1);
  // Lets the start window open fully, because the Play button pressed below is ignored until then.
  advance(1);
  ASSERT_TRUE(windowOpen());
  press(layer->hud().pauseButton());
  EXPECT_FALSE(layer->paused);
  press(child(level::kPlayButtonTag));
  advance(1);
  // Play must really be running again here, or the refusals below could come from the start
  // window's wait and would prove nothing about a lost level.
  ASSERT_FALSE(layer->flow().playStopped());

  // The half second before the failure window opens.
  tap(0);
  // With maxStep 1 this drop spends the only move while the 500 points are still out of reach, so
  // the level ends as lost.
  tap(2);
  runUntilEnded(3);
  ASSERT_EQ(layer->flow().result(), Result::Lost);
  press(layer->hud().pauseButton());
  EXPECT_FALSE(layer->paused);
  // Covers the half second before the failure window as well as its fly-in, so the next press
  // meets the open window.
  advance(1.5f);
  press(layer->hud().pauseButton());
  EXPECT_FALSE(layer->paused);
  EXPECT_EQ(windowText(level::kTitleLabelTag), "NO_MOVES") << "the failure window stays as it is";
}

TEST_F(LevelWindow, TheSwitchesSetTheVolumeAndAreStoredAtOnce) {
  play(kFourReds, {.maxScore = 500});
  press(layer->hud().pauseButton());
  advance(0.8f);
  eng::Audio& audio = eng::Audio::instance();
  // 0.4 is neither of the values expected below, so a switch that did nothing would be caught. It
  // also shows that switching on sets full volume and does not bring back the earlier level.
  audio.setBackgroundMusicVolume(0.4f);
  press(layer->window().musicButton());
  EXPECT_EQ(audio.getBackgroundMusicVolume(), 0);
  // Read straight after the press, with no time advanced and the window still open: the setting is
  // saved by the switch, not by closing the window.
  EXPECT_FALSE(ObjCCalls::isMusicPlaying());
  EXPECT_EQ(layer->window().musicButton()->normalPictureName(), "small_music-off_button_off.png");
  press(layer->window().musicButton());
  EXPECT_EQ(audio.getBackgroundMusicVolume(), 1) << "on again at once, without a fade";
  EXPECT_TRUE(ObjCCalls::isMusicPlaying());
  press(layer->window().soundButton());
  EXPECT_EQ(audio.getEffectsVolume(), 0);
  EXPECT_FALSE(ObjCCalls::isEffectsPlaying());
  EXPECT_EQ(layer->window().soundButton()->normalPictureName(), "small_fx-off_button_off.png");
}

// A game started with both switched off shows them off on its first pause; a change made while the window
// was away (on the map's settings) shows at the next pause.
TEST_F(LevelWindow, ThePauseSwitchesShowTheStoredSettings) {
  eng::Store::instance().setBoolForKey("musicPlaying", false);
  eng::Store::instance().setBoolForKey("effectsPlaying", false);
  // Runs after the store is written and before the level opens, the order of a real start, so the
  // settings come from the store.
  GameData::init();
  play(kFourReds, {.maxScore = 500});
  press(layer->hud().pauseButton());
  advance(0.8f);
  EXPECT_EQ(layer->window().musicButton()->normalPictureName(), "small_music-off_button_off.png");
  // The lit picture shows the opposite state: a switch that is off lights up as "on", which is
  // what a press would make it.
  EXPECT_EQ(layer->window().musicButton()->litPictureName(), "small_music-on_button_on.png");
  EXPECT_EQ(layer->window().soundButton()->normalPictureName(), "small_fx-off_button_off.png");
  EXPECT_EQ(layer->window().soundButton()->litPictureName(), "small_fx-on_button_on.png");

  press(layer->hud().pauseButton());
  advance(0.8f);
  ASSERT_FALSE(windowOpen());
  // Changes the setting without touching the switch, so its picture can only be right if opening
  // the window refreshes it. Effects are left alone and must still show off.
  GameData::enableBackgroundMusic(true);
  press(layer->hud().pauseButton());
  advance(0.8f);
  EXPECT_EQ(layer->window().musicButton()->normalPictureName(), "small_music-on_button_off.png");
  EXPECT_EQ(layer->window().soundButton()->normalPictureName(), "small_fx-off_button_off.png");
}

TEST_F(LevelWindow, TheMenuButtonGoesToTheMapOnlyFromAnOpenWindow) {
  play(kFourReds, {.maxScore = 500});
  press(layer->hud().pauseButton());
  advance(0.2f);
  press(child(level::kMenuButtonTag));
  EXPECT_EQ(eng::Director::instance().getRunningScene(), scene) << "the window was still opening";
  advance(0.6f);
  // Counted after the refused press, so the difference below covers only the two presses on the
  // open window.
  const int taps = played("tap2.mp3");
  press(child(level::kMenuButtonTag));
  press(child(level::kMenuButtonTag));
  // While the fade runs, the transition itself is the running scene and the map is found as its
  // incoming one.
  auto* fade = dynamic_cast<eng::TransitionFade*>(eng::Director::instance().getRunningScene());
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->getIncomingScene(), Map::scene());
  EXPECT_EQ(played("tap2.mp3"), taps + 1) << "one menu tap acted";
}

TEST_F(LevelWindow, NextAndReplayLoadOneLevelUnderTheFlash) {
  struct Case {
    // The level played has index 1, so Next must load index 2 and Replay index 1 again.
    int button, loadedIndex;
  };
  for (Case c : {Case{level::kNextButtonTag, 2}, Case{level::kReplayButtonTag, 1}}) {
    SCOPED_TRACE(c.button);
    TearDown();
    SetUp();
    play(kFourReds, {.maxScore = 40});
    move(1, 0, 8);
    ASSERT_TRUE(windowOpen());
    // Capturing starts only after the win, so the load made by play() is not counted.
    eng::LogCapture log;
    press(child(c.button));
    press(child(c.button));
    advance(1.5f);
    EXPECT_EQ(layer->levelIndex, c.loadedIndex);
    int loads = 0;
    // rfind with position 0 can match only at the start of the line, which makes it a prefix test;
    // each matching line adds 1.
    for (const std::string& line : log.lines()) loads += line.rfind("curLevel:", 0) == 0;
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(layer->flow().result(), Result::Playing);
    EXPECT_TRUE(layer->flow().playStopped()) << "the new level waits for Play";
    EXPECT_TRUE(visible(child(level::kPlayButtonTag)));
  }
}

TEST_F(LevelWindow, TheFirstNextAfterTheFirstWinOffersTheConnectionAndTheSecondGoesOn) {
  // A first start: the map, built on a fresh store, opens level 1 (a board the first lesson leaves out).
  writeLevel(levelXml(kFourReds, {.maxScore = 40}), 0);
  runScene();
  // Called for its effect: building the map on a fresh store is what opens level index 0, so the
  // returned scene is not needed.
  Map::scene();
  ASSERT_EQ(layer->levelIndex, 0);
  advance(1);
  press(child(level::kPlayButtonTag));
  advance(0.5f);
  move(1, 0, 8);
  ASSERT_EQ(layer->flow().result(), Result::Won);
  // The win has already unlocked the second level, so if the index stays at 0 below, it is the
  // offer that holds it back and not a locked level.
  ASSERT_EQ(Map::getUnlockedLevelsCount(), 2);
  ASSERT_TRUE(windowOpen());

  press(child(level::kNextButtonTag));
  advance(1.5f);
  EXPECT_EQ(layer->levelIndex, 0) << "the offer comes instead of level 2";
  ASSERT_NE(layer->window().connectOffer(), nullptr);
  EXPECT_GT(layer->window().connectOffer()->getOpacity(), level::kOpenOpacity);
  EXPECT_FALSE(windowOpen());
  EXPECT_TRUE(ObjCCalls::isFbConnectWindowShown()) << "shown once for good";

  TouchableSprite* close = nullptr;
  // The close button is found by elimination: the touchable child that does not carry the connect
  // button's tag.
  for (eng::Node* node : layer->window().connectOffer()->getChildren()) {
    auto* button = dynamic_cast<TouchableSprite*>(node);
    if (button && button->getTag() != friends::kConnectButtonTag) close = button;
  }
  ASSERT_NE(close, nullptr);
  press(close);
  advance(1);
  EXPECT_EQ(layer->window().connectOffer()->getOpacity(), 0);
  ASSERT_TRUE(windowOpen()) << "the completion window is back";
  // The completion window has opened anew, so it takes one more action although Next was already
  // used on its first opening.
  press(child(level::kNextButtonTag));
  advance(1.5f);
  EXPECT_EQ(layer->levelIndex, 1) << "the next tap goes on";
  Map::releaseSharedScene();
}

TEST_F(LevelWindow, TheCompletionWindowPopsTheEarnedStarsOverTheEmptyOnesAndCountsTheirCoins) {
  play(kFourReds, {.maxStep = 10, .maxScore = 40});
  // Set before the winning move, since the stars are settled by the time the level has ended. Five
  // of the ten moves left at this point gives two stars.
  layer->flow().setMovesLeft(5);
  move(1, 0, 10);
  ASSERT_EQ(layer->flow().starsEarned(), 2);
  const std::vector<eng::Node*>& drawn = layer->window().frame()->getChildren();
  // Gives a child's place in the frame's list. Later children are drawn on top, so a higher index
  // means the earned star covers the empty one.
  auto drawIndex = [&](int tag) { return std::find(drawn.begin(), drawn.end(), child(tag)) - drawn.begin(); };
  for (int i = 0; i < 3; ++i) {
    eng::Node* on = child(level::kStarOnTag + i);
    // Both conditions are needed: a star may be visible yet still transparent. The third must fail
    // at least one of them.
    EXPECT_EQ(on->isVisible() && on->getOpacity() == 255, i < 2) << i;
    EXPECT_TRUE(visible(child(level::kStarOffTag + i)));
    EXPECT_GT(drawIndex(level::kStarOnTag + i), drawIndex(level::kStarOffTag + i))
        << "drawn over the empty star";
  }
  EXPECT_EQ(windowText(level::kRewardLabelTag), "10");
  EXPECT_EQ(windowText(level::kWindowScoreTag), "SCORE " + std::to_string(layer->flow().score()));
  // One star sound for each of the two earned stars.
  EXPECT_EQ(played("big_star2.mp3"), 2);
  EXPECT_EQ(played("ball_pop1.mp3"), 1);
}

TEST_F(LevelWindow, TheCoinCounterRollsToTheBalanceWithItsSound) {
  struct Case {
    int balance, amount;
    std::vector<std::string> firstShown;
    int frames;
  };
  // Spending 20 coins takes 20 frames at one coin a frame: 19, 18, 17, down to 0. Gaining 500
  // takes 50 frames at ten a frame: 10, 20, 30, up to 500.
  const std::vector<Case> cases = {
      {20, -20, {"19", "18", "17"}, 20},
      {0, 500, {"10", "20", "30"}, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    TearDown();
    SetUp();
    // The balance as saved: coins are added in the store.
    ObjCCalls::setCoinsCount(c.balance);
    GameData::coinsCount = c.balance;
    play(kFourReds, {.maxScore = 500});
    // The roll starts from the number last shown, so it is set to the case's balance; otherwise
    // the first three labels would not match.
    layer->hud().coinRoll().shown = c.balance;
    layer->addCoins(c.amount, true, false);
    // The balance is complete in memory and in the store before a single frame has run; only the
    // label takes time to catch up.
    EXPECT_EQ(GameData::getCoins(), c.balance + c.amount);
    EXPECT_EQ(ObjCCalls::getCoinsCount(), c.balance + c.amount);
    std::vector<std::string> shown;
    int frames = 0;
    // The limit of 200 frames turns a roll that never ends into a failed count instead of a
    // hanging test.
    while (layer->hud().coinRoll().counting && frames < 200) {
      step(1.0f / 60);
      shown.push_back(layer->hud().coinsLabel()->getString());
      ++frames;
    }
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 3), c.firstShown);
    EXPECT_EQ(shown.back(), std::to_string(c.balance + c.amount));
    // Started once for the whole roll, not once for every number shown.
    EXPECT_EQ(played("counter2.mp3"), 1);
    EXPECT_EQ(played("coin_pickup1.mp3"), 1);
    EXPECT_EQ(layer->hud().coinRoll().soundId, -1) << "the counting sound stopped";
  }
}

}  // namespace
