// Every window of the level scene in every state, for all 69 shipped levels, in every shipped language at
// every design size: each text lies inside the window's white panel and overlaps no other text and no
// picture of its window (stars, buttons, the separator); the offer's caption stays on its button.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "DesktopHost.h"
#include "engine/Files.h"
#include "engine/Labels.h"
#include "engine/Sprite.h"
#include "friends/ConnectButton.h"
#include "level/LayoutChecks.h"
#include "level/LevelSceneFixture.h"
#include "level/window/LevelWindowTags.h"
#include "shell/DesignResolution.h"
#include "shell/HostBridge.h"
#include "widgets/LabelTTF.h"
#include "widgets/TextFit.h"
#include "widgets/TouchableSprite.h"

namespace {

constexpr int kLevels = 69;

using layout::shippedLanguages;

using layout::describe;
using layout::WindowCheck;

// Fixes the tolerance at kWindowSlack, so the checks made directly in this file use one and the
// same slack.
bool overlap(const eng::Rect& a, const eng::Rect& b) {
  return layout::overlap(a, b, layout::kWindowSlack);
}
bool inside(const eng::Rect& inner, const eng::Rect& outer) {
  return layout::inside(inner, outer, layout::kWindowSlack);
}

// One run of the test: the language of the texts and the screen frame from which SetUp derives the
// design size.
struct WindowCase {
  std::string language;
  eng::Size frame;
};

class WindowLayoutTest : public LevelSceneTest, public ::testing::WithParamInterface<WindowCase> {
 public:
  // The host comes first, so the language is in place before the scene creates its texts. The
  // scene is then built at this case's design size, and the search path is set again afterwards so
  // that open() reads the shipped levels.
  void SetUp() override {
    host::installDesktopHost(GetParam().language, {QV_ASSET_DIR});
    window = shell::chooseDesignSize(GetParam().frame);
    buildScene(window);
    eng::Files::instance().setSearchPaths({QV_ASSET_DIR});
  }
  // The scene goes before the host bridge, so whatever its teardown still asks of the host finds
  // one.
  void TearDown() override {
    LevelSceneTest::TearDown();
    shell::installHostBridge(nullptr);
  }

  eng::Node* child(int tag) const { return layer->windowChild(tag); }

  // The level window as it stands: its texts, and the pictures they must keep clear of.
  WindowCheck levelWindow() const {
    // The same list serves the start, pause, failure and completion states, although each of them
    // hides part of it. A new text or picture in the window has to be added here to be checked.
    WindowCheck check{layer->window().frame(), {}, {}};
    check.text("title", child(level::kTitleLabelTag));
    check.text("goal text", layer->window().goalLabel());
    check.text("score", child(level::kWindowScoreTag));
    check.text("sound caption", child(level::kSoundCaptionTag));
    check.text("music caption", child(level::kMusicCaptionTag));
    check.text("hints caption", child(level::kHintsCaptionTag));
    for (int tag : {level::kPlayButtonTag, level::kMenuButtonTag, level::kReplayButtonTag,
                    level::kNextButtonTag, level::kOfferButtonTag, level::kSeparatorTag})
      check.picture("button or separator", child(tag));
    // The empty stars mark the three places; an earned star is drawn over its empty one.
    for (int i = 0; i < 3; ++i) check.picture("star", child(level::kStarOffTag + i));
    check.picture("music switch", layer->window().musicButton());
    check.picture("sound switch", layer->window().soundButton());
    check.picture("hints switch", child(level::kHintsBoxTag));
    return check;
  }

  // The offer's caption keeps left of its price and coin, on its button.
  void expectOfferCaptionOnItsButton(const std::string& where) const {
    const eng::Node* offer = child(level::kOfferButtonTag);
    const eng::Node* caption = offer->getChildByTag(level::kOfferLabelTag);
    const eng::Node* price = offer->getChildByTag(level::kOfferPriceTag);
    // The caption and price are children of the button, so their boxes are in its coordinates and
    // the button itself is the rectangle from 0,0 to its content size.
    const eng::Rect box = widgets::textBox(caption);
    const eng::Size button = offer->getContentSize();
    EXPECT_TRUE(inside(box, {0, 0, button.width, button.height})) << where << " " << describe(box);
    EXPECT_FALSE(overlap(box, price->boundingBox())) << where << " " << describe(box);
    // An empty box would pass both checks above, so a caption that lost its text has to be caught
    // here.
    EXPECT_GT(box.size.width, 0) << where;
  }

  eng::Size window;
};

TEST_P(WindowLayoutTest, EveryTextOfEveryWindowFitsItsPanel) {
  const auto started = std::chrono::steady_clock::now();
  // One scene serves all the levels. The body steps no clock itself: it brings up each state by
  // direct calls and measures the window at once.
  for (int index = 0; index < kLevels; ++index) {
    const std::string level = "level " + std::to_string(index + 1);
    open(index);
    ASSERT_NE(layer->window().frame(), nullptr) << level;
    levelWindow().expectFits(level + " start");

    // Pause needs play running and the window closed.
    layer->lessons().setStage(LevelLessons::kNoLessonStage);
    // These flags stand in for pressing Play and waiting. Opacity 0 counts as closed, and `paused`
    // is cleared because the previous pass turned it on; pausePressed() refuses when any of this
    // is wrong.
    layer->flow().setPlayStopped(false);
    layer->paused = false;
    layer->window().frame()->setOpacity(0);
    layer->pausePressed(nullptr);
    ASSERT_TRUE(layer->paused) << level;
    levelWindow().expectFits(level + " pause");

    // The two ways to lose have different texts, so both are measured: false for running out of
    // moves, true for bricks over the line.
    for (bool overflowed : {false, true}) {
      layer->flow().setOverflowed(overflowed);
      layer->failLevel();
      const std::string where = level + (overflowed ? " failed by the line" : " failed by the moves");
      levelWindow().expectFits(where);
      expectOfferCaptionOnItsButton(where);
      // Changes the offer after a purchase that cannot be paid, so its caption is measured a
      // second time.
      layer->showNotEnoughCoins("");
      expectOfferCaptionOnItsButton(where + ", without the coins");
    }

    // Three is the full row of stars.
    layer->flow().setStarsEarned(3);
    layer->completeLevel();
    levelWindow().expectFits(level + " completed");
  }

  // The lesson window with each lesson's text.
  layer->createLessonLabels();
  // Full scale, so the text and panel are measured at their final size without an animation having
  // to run first.
  layer->lessons().window()->setScale(1);
  for (const char* key : {"WELCOME", "LESSON_1.1", "LESSON_1.2", "LESSON_1.3", "FREEZ_LESSON", "LIGHT_LESSON",
                          "STEAL_LESSON", "CRACK_LESSON", "BOMB_LESSON"}) {
    layer->setLessonText(key);
    WindowCheck lesson{layer->lessons().window(), {}, {}};
    lesson.text(key, layer->lessons().text());
    lesson.expectFits(key);
  }

  // The map's connect offer (the about and settings windows are checked with the map, in test_map).
  eng::RefPtr<TouchableSprite> connect(friends::createConnectWindow(
      window, [] {}, [](eng::Ref*) {}));
  // Built on its own with callbacks that do nothing, as only the layout matters. Its children are
  // sorted by type: labels become texts, touchable sprites become pictures, and others are left
  // out.
  WindowCheck offer{connect.get(), {}, {}};
  for (const eng::Node* node : connect->getChildren()) {
    if (dynamic_cast<const LabelTTF*>(node)) offer.text("connect text", node);
    if (dynamic_cast<const TouchableSprite*>(node)) offer.picture("button", node);
  }
  // Without this, a label the cast failed to find would leave no text to compare and the check
  // would prove nothing.
  ASSERT_EQ(offer.texts.size(), 1u);
  offer.expectFits("connect offer");

  // Recorded in the report and printed for information; no limit is set on it.
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  RecordProperty("seconds", std::to_string(seconds));
  std::printf("window layout of %d levels: %.2f s\n", kLevels, seconds);
}

// Pairs each language with each frame: 3 languages and 2 frames would give 6 cases, each running
// all the levels.
std::vector<WindowCase> allCases() {
  std::vector<WindowCase> cases;
  for (const std::string& language : shippedLanguages()) {
    for (const eng::Size& frame : layout::kDesignFrames) cases.push_back({language, frame});
  }
  return cases;
}

// gtest builds this list when it registers the tests, before any SetUp, so allCases() cannot rely
// on the host installed there.
INSTANTIATE_TEST_SUITE_P(LanguagesAndSizes, WindowLayoutTest, ::testing::ValuesIn(allCases()));

}  // namespace
