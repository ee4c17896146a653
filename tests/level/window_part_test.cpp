// LevelWindow on its own: a made-up stage in place of the level layer shows that the window takes one
// button action per opening, shows each state's buttons, and hands the level only what WindowStage offers,
// at the moment it must (play resumes once the window flies out, a reload comes under the flash).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Labels.h"
#include "engine/Layer.h"
#include "level/LevelSceneFixture.h"
#include "level/window/LevelWindow.h"
#include "level/window/LevelWindowTags.h"
#include "widgets/ButtonFocus.h"
#include "widgets/TouchableSprite.h"

namespace {

// Answers what a test sets and counts what the window asks of it.
class FakeWindowStage : public WindowStage {
 public:
  // A plain pointer: the scene tree keeps the node alive, so replacing the stage must carry this
  // over.
  eng::Node* carrierNode = nullptr;
  // `level` is an index, so Next should ask for 4. `stars` is what the start window shows,
  // `earned` what the completion window shows.
  int level = 3, stars = 2, points = 1200, earned = 3;
  bool lostByHeight = false, runs = true, isPaused = false, offerDue = false;
  // Set by a test to choose how a press on the continue offer turns out.
  Continue continueResult = Continue::Resumes;
  // Each counter goes up once per call, so a test can tell a refused press (no change) from an
  // action that ran twice.
  int taps = 0, pauses = 0, resumes = 0, plays = 0, lessons = 0, continues = 0, endChecks = 0, exits = 0;
  // Keep the arguments in call order. A level made current and a level loaded are recorded apart
  // because they happen at different moments.
  std::vector<int> currentLevels, loads;
  std::vector<int> coinFades;

  eng::Node* carrier() const override { return carrierNode; }
  void playTap() override { ++taps; }
  int levelIndex() const override { return level; }
  int savedStars() const override { return stars; }
  std::string goalText() const override { return "Score 500 points"; }
  int score() const override { return points; }
  int starsEarned() const override { return earned; }
  bool overflowed() const override { return lostByHeight; }
  eng::Animation* coinSpin() const override { return nullptr; }
  // Returns a real action that can be run like any other but makes no sound; the effect's name
  // travels with it as its object.
  eng::CallFuncO* delayedEffect(const char* name) override {
    return eng::CallFuncO::create([](eng::Ref*) {}, eng::RefString::create(name));
  }
  void restartEffectPitch() override {}
  bool firstLessonRuns() const override { return false; }
  bool playRuns() const override { return runs; }
  bool paused() const override { return isPaused; }
  void pauseBoard() override {
    isPaused = true;
    ++pauses;
  }
  // Clears the flag without counting a resume, which lets a test tell the end of the pause from
  // the later moment when the board runs again.
  void endPause() override { isPaused = false; }
  void resumeGame() override {
    isPaused = false;
    ++resumes;
  }
  void startPlay() override { ++plays; }
  void showWaitingLesson() override { ++lessons; }
  Continue continuePlay() override {
    ++continues;
    return continueResult;
  }
  void endLevel() override { ++endChecks; }
  void makeCurrentLevel(int index) override { currentLevels.push_back(index); }
  void loadLevel(int index) override { loads.push_back(index); }
  void leaveForMap() override { ++exits; }
  // The answer stays as the test set it; asking does not use the offer up.
  bool takeConnectionOffer() override { return offerDue; }
  void fadeCoins(uint8_t opacity) override { coinFades.push_back(opacity); }
};

class WindowPart : public LevelSceneTest {
 public:
  // The carrier is in the tree before the window is built, and buildLayers() comes before build().
  // The scene starts running last, with everything in place.
  void SetUp() override {
    LevelSceneTest::SetUp();
    parent = eng::Layer::create();
    scene->addChild(parent, 1);
    stage.carrierNode = eng::Node::create();
    parent->addChild(stage.carrierNode);
    window.buildLayers(parent);
    window.build(parent);
    runScene();
  }

  // A fresh window and stage, as a new visit of the scene would have.
  void fresh() {
    // The stage is assigned in place because the window was constructed on this very object. The
    // assignment resets all counters and answers, and the carrier with them, so the carrier is
    // saved first and put back.
    window.remove();
    window.build(parent);
    eng::Node* carrier = stage.carrierNode;
    stage = FakeWindowStage{};
    stage.carrierNode = carrier;
  }
  eng::Node* child(int tag) const { return window.child(tag); }
  bool shown(int tag) const { return child(tag)->isVisible(); }
  // A tap on a button of the window, as a finger would.
  void press(eng::Node* button) {
    widgets::tapButton(static_cast<TouchableSprite*>(button), 1);
    // One frame at 60 per second, far too short for a flight of the window to finish, so checks
    // right after a press see the state at its start.
    step(1.0f / 60);
  }
  void startOpen() {
    // showStart() only fills the window in; unlike the other states, it stays closed until open()
    // is called.
    window.showStart();
    window.open();
    advance(1);
    ASSERT_TRUE(window.ready());
  }
  // Play pressed on the start window: the board runs, the window is gone.
  void playing() {
    startOpen();
    press(child(level::kPlayButtonTag));
    advance(1);
    // Expects exactly one start, so this helper needs a stage whose counters are still at zero.
    ASSERT_EQ(stage.plays, 1);
    ASSERT_FALSE(window.showing());
  }

  // Must stay declared before `window`, which is constructed from it; members are destroyed in
  // reverse order, so the stage also outlives the window.
  FakeWindowStage stage;
  LevelWindow window{stage};
  eng::Node* parent = nullptr;
};

TEST_F(WindowPart, EachOpeningTakesOneButtonActionAndOnlyOnceItIsFullyOpen) {
  window.showStart();
  window.open();
  advance(0.2f);
  ASSERT_TRUE(window.showing());
  ASSERT_FALSE(window.ready()) << "still flying in";
  // Bypasses the button and calls the handler, so the window itself has to refuse. Zero taps as
  // well as zero plays shows that it refuses before the sound.
  window.playPressed(child(level::kPlayButtonTag));
  EXPECT_EQ(stage.plays, 0);
  EXPECT_EQ(stage.taps, 0);

  advance(1);
  ASSERT_TRUE(window.ready());
  press(child(level::kPlayButtonTag));
  press(child(level::kCloseButtonTag));  // the same opening: no second action
  EXPECT_EQ(stage.plays, 1);
  EXPECT_EQ(stage.lessons, 1);
  // One tap for two presses: the second was turned away before its sound, and no exit to the map
  // followed.
  EXPECT_EQ(stage.taps, 1);
  EXPECT_EQ(stage.exits, 0);

  // The next opening takes the next action.
  window.open();
  advance(1);
  press(child(level::kCloseButtonTag));
  EXPECT_EQ(stage.exits, 1);
  // Leaving through the close button fades the coins to opacity 0, and does so once.
  EXPECT_EQ(stage.coinFades, std::vector<int>{0});
}

TEST_F(WindowPart, EachStateShowsItsOwnButtons) {
  struct Case {
    const char* state;
    std::vector<int> shown, hidden;
  };
  // The stage has 2 saved stars, so on the start window the second lit star shows, the third lit
  // star is hidden and the third empty star takes its place.
  const std::vector<Case> cases = {
      {"start",
       {level::kPlayButtonTag, level::kCloseButtonTag, level::kTitleLabelTag, level::kStarOnTag + 1,
        level::kStarOffTag + 2},
       {level::kMenuButtonTag, level::kReplayButtonTag, level::kNextButtonTag, level::kOfferButtonTag,
        level::kSeparatorTag, level::kHintsBoxTag, level::kStarOnTag + 2}},
      {"pause",
       {level::kMenuButtonTag, level::kReplayButtonTag, level::kNextButtonTag, level::kSeparatorTag,
        level::kMusicCaptionTag, level::kSoundCaptionTag, level::kHintsBoxTag},
       {level::kPlayButtonTag, level::kCloseButtonTag, level::kOfferButtonTag, level::kTitleLabelTag,
        level::kStarOnTag, level::kStarOffTag}},
      {"failure",
       {level::kMenuButtonTag, level::kReplayButtonTag, level::kOfferButtonTag, level::kTitleLabelTag},
       {level::kNextButtonTag, level::kPlayButtonTag, level::kCloseButtonTag, level::kSeparatorTag,
        level::kHintsBoxTag, level::kStarOffTag}},
      {"completion",
       {level::kMenuButtonTag, level::kReplayButtonTag, level::kNextButtonTag, level::kWindowScoreTag,
        level::kTitleLabelTag},
       {level::kPlayButtonTag, level::kCloseButtonTag, level::kOfferButtonTag, level::kSeparatorTag,
        level::kHintsBoxTag}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    const std::string state = c.state;
    if (state == "start") {
      window.showStart();
    } else if (state == "pause") {
      // A pause is accepted only while the board runs and the window is closed, so the start
      // window has to be played through first. Failure and completion can be shown directly.
      playing();
      window.pausePressed(nullptr);
      EXPECT_EQ(stage.pauses, 1);
    } else if (state == "failure") {
      window.showFailure();
    } else {
      window.showCompletion();
    }
    advance(1);
    for (int tag : c.shown) EXPECT_TRUE(shown(tag)) << tag;
    for (int tag : c.hidden) EXPECT_FALSE(shown(tag)) << tag;
    // The switches are reached by accessor and not by tag, so they are checked apart from the
    // table; they belong to the pause only.
    EXPECT_EQ(window.musicButton()->isVisible(), state == "pause");
    EXPECT_EQ(window.showing(), state != "start") << "every state but the start opens the window";
    // Brings the counters back to zero, which playing() and the pause count rely on, and keeps one
    // state's buttons out of the next.
    fresh();
  }

  // The last level's completion has no next level to offer.
  stage.level = level::kLastLevelIndex;
  window.showCompletion();
  EXPECT_FALSE(shown(level::kNextButtonTag));
  EXPECT_TRUE(shown(level::kReplayButtonTag));
}

TEST_F(WindowPart, APauseResumesPlayOnlyAfterTheWindowHasBegunToFlyOut) {
  playing();
  // The start of play has already counted one resume, so the checks below are made against this
  // baseline.
  const int resumesOfPlay = stage.resumes;
  EXPECT_EQ(resumesOfPlay, 1) << "Play resumed the board once the window was on its way";

  window.pausePressed(nullptr);
  ASSERT_TRUE(stage.isPaused);
  window.pausePressed(nullptr);  // flying in: refused
  EXPECT_EQ(stage.pauses, 1);
  EXPECT_TRUE(stage.isPaused);
  advance(1);
  ASSERT_TRUE(window.ready());

  window.pausePressed(nullptr);
  EXPECT_FALSE(stage.isPaused) << "the pause ends at once";
  // Stops 0.1 s short of the delay. The 0.2 s further down then ends 0.1 s past it, which pins the
  // resume to kResumeDelay within a tenth of a second either way.
  advance(level::kResumeDelay - 0.1f);
  EXPECT_EQ(stage.resumes, resumesOfPlay) << "the board waits for the fly-out";
  EXPECT_TRUE(window.showing());
  window.pausePressed(nullptr);  // on its way out: not opened again
  // The pause flag is already off here, so it is the window still showing that makes the press be
  // refused.
  EXPECT_EQ(stage.pauses, 1);
  advance(0.2f);
  EXPECT_EQ(stage.resumes, resumesOfPlay + 1);
  advance(1);
  EXPECT_FALSE(window.showing());
}

TEST_F(WindowPart, TheContinueOfferActsOnlyWhenPaidAndEndsTheLevelWhenItCannotSaveIt) {
  using Continue = WindowStage::Continue;
  // What one press on the offer must lead to: whether the window closes, how often the level's end
  // is asked for, and how often the board resumes.
  struct Case {
    Continue result;
    bool closes;
    int endChecks, resumes;
  };
  // Refused leaves the window open and touches nothing. Resumes closes it and restarts the board.
  // Ends closes it too, but asks for the level's end and never resumes.
  for (Case c : {Case{Continue::Refused, false, 0, 0}, Case{Continue::Resumes, true, 0, 1},
                 Case{Continue::Ends, true, 1, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.result));
    stage.continueResult = c.result;
    window.showFailure();
    advance(1.5f);
    ASSERT_TRUE(window.ready());
    press(child(level::kOfferButtonTag));
    EXPECT_EQ(stage.continues, 1);
    // Checked before any time is advanced beyond the press: the end is asked for at once, whereas
    // the resume is counted only after the window has had time to fly out.
    EXPECT_EQ(stage.endChecks, c.endChecks);
    EXPECT_EQ(window.ready(), !c.closes) << "a refused offer may be pressed again";
    advance(1);
    EXPECT_EQ(window.showing(), !c.closes);
    EXPECT_EQ(stage.resumes, c.resumes);
    fresh();
  }
}

TEST_F(WindowPart, NextAndReplayLoadUnderTheFlashUnlessTheConnectOfferIsDue) {
  window.showCompletion();
  advance(1);
  press(child(level::kNextButtonTag));
  // Index 3 plus 1: level 4 becomes current with the press, while its loading waits for the flash.
  EXPECT_EQ(stage.currentLevels, std::vector<int>{stage.level + 1});
  EXPECT_TRUE(stage.loads.empty()) << "the flash has not covered the board yet";
  advance(0.6f);
  EXPECT_EQ(stage.loads, std::vector<int>{stage.level + 1});
  EXPECT_FALSE(window.showing());

  window.showCompletion();
  advance(1);
  press(child(level::kReplayButtonTag));
  advance(1);
  // Replay asks for 3, not 4, because the stage only records makeCurrentLevel() and its own
  // `level` stays at 3. The loads in order are 4, then 3.
  EXPECT_EQ(stage.loads, (std::vector<int>{stage.level + 1, stage.level}));

  // Due, the offer to connect flies in instead, and the completion comes back when it closes.
  stage.offerDue = true;
  window.showCompletion();
  advance(1);
  press(child(level::kNextButtonTag));
  advance(1);
  ASSERT_NE(window.connectOffer(), nullptr);
  EXPECT_GT(window.connectOffer()->getOpacity(), level::kOpenOpacity);
  EXPECT_FALSE(window.showing());
  EXPECT_EQ(stage.loads.size(), 2u) << "nothing reloaded";
  // Closing the offer brings the completion back by itself: no showCompletion() is called here,
  // yet the window is ready again a second later.
  window.closeConnectOffer();
  advance(1);
  EXPECT_TRUE(window.ready());
  // The offer's node is kept after closing and only made transparent, so a non-null connectOffer()
  // does not mean that it is on screen.
  EXPECT_EQ(window.connectOffer()->getOpacity(), 0);
}

}  // namespace
