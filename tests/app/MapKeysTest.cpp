// The map's fold-out menu and its settings window driven by keys through the real frame loop.
#include <gtest/gtest.h>

#include "LoopScript.h"
#include "ShellTestEnvironment.h"
#include "level/LevelEditor.h"
#include "level/window/LevelWindowTags.h"
#include "map/Map.h"
#include "shell/AppEntry.h"
#include "shell/ObjCCalls.h"
#include "widgets/ButtonFocus.h"

namespace {

using apptest::keyDown;
using apptest::push;

// Pushes SDL key events into the running game at chosen frames and reads back the focus, the
// opacity of menus and windows, and the running scene. SetUp brings the program up to its map with
// three levels unlocked, and each test then hands HeadlessScreen::run a script. A step runs before
// its frame's events are read, so a key pushed in frame N shows in a step of frame N+1 at the
// earliest. Each such run builds a new FrameLoop and counts frames from 1 again, while the scenes
// carry on as the last run left them.
class MapKeys : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    screen_ = std::make_unique<apptest::HeadlessScreen>(640, 960);
    ASSERT_TRUE(screen_->ok());
    // Stored before surfaceCreated brings the map up, so that it comes up with level indices 0, 1
    // and 2 unlocked; the walk over the levels below relies on 2 being the last.
    eng::Store::instance().setIntegerForKey("levelsCount", 3);
    shell::surfaceCreated(640, 960);
    // This is the base fixture's run, not the screen's: it gives the start-up time to reach the
    // map, which the next line insists on before a test may push keys.
    run(3.5f);
    ASSERT_EQ(eng::Director::instance().getRunningScene(), Map::scene());
  }
  void TearDown() override {
    // The screen goes first: the director's reset no longer tells it about the textures the scenes free.
    screen_.reset();
    shell::resetAfterClose();
    ShellTest::TearDown();
  }
  static Map* map() { return Map::sharedInstance(); }

  std::unique_ptr<apptest::HeadlessScreen> screen_;
  // Points at a loop on the stack of HeadlessScreen::run, which sets it before the first frame and
  // clears it at the end. Script steps may use it; code after the run must not, which is why the
  // steps copy what they see into locals.
  app::FrameLoop* loop_ = nullptr;
};

TEST_F(MapKeys, ArrowsAndEnterOpenTheMenuAndSettingsAndEscapeClosesThemOneByOne) {
  int firstLevel = -1;
  const TouchableSprite *first = nullptr, *toSettings = nullptr, *inWindow = nullptr, *upToSound = nullptr;
  // Each starts at the opposite of the value expected later, so a step that never ran fails the
  // test instead of passing it.
  uint8_t menuAfterEnter = 0, windowAfterFirstEscape = 255, menuAfterSecondEscape = 255;
  const std::string shot = ::testing::TempDir() + "map_settings_focus.png";
  apptest::FrameScript script = {
      {2, [] { push({keyDown(SDLK_DOWN)}); }},
      {3,
       [&] {
         firstLevel = loop_->focus().focusedLevel();
         push({keyDown(SDLK_LEFT)});
       }},
      {4,
       [&] {
         first = loop_->focus().focused();
         push({keyDown(SDLK_RETURN)});
       }},
      {35,
       [&] {
         // Read 31 frames after Enter, about half a second at 60 frames per second, so that the
         // menu has finished fading in.
         menuAfterEnter = map()->menuBackground()->getOpacity();
         push({keyDown(SDLK_RIGHT)});
       }},
      {36,
       [&] {
         toSettings = loop_->focus().focused();
         push({keyDown(SDLK_RETURN)});
       }},
      {80,
       [&] {
         // The window gets 44 frames, about 0.7 seconds, to open and take the focus before the
         // next key goes out.
         inWindow = loop_->focus().focused();
         push({keyDown(SDLK_UP)});
       }},
      // The logout button, once it has an action, is one row further down.
      {81,
       [&] {
         if (loop_->focus().focused() != map()->soundButton()) push({keyDown(SDLK_UP)});
       }},
      {82,
       [&] {
         upToSound = loop_->focus().focused();
         push({keyDown(SDLK_RETURN)});
       }},
  };
  app::LoopSettings settings;
  settings.screenshot = shot;
  screen_->run(84, script, loop_, settings);
  EXPECT_EQ(firstLevel, 0) << "the focus starts on the mark of the level to play";
  EXPECT_EQ(first, map()->toggleButton()) << "Left reaches the menu's toggle";
  EXPECT_EQ(menuAfterEnter, 255) << "Enter fanned the menu out";
  EXPECT_EQ(toSettings, map()->menuButton(Map::kSettings));
  // Fatal, because the lines below and the second script go through this pointer.
  ASSERT_NE(map()->settingsWindow(), nullptr) << "Enter opened the settings window";
  ASSERT_NE(inWindow, nullptr);
  EXPECT_EQ(inWindow->getParent(), map()->settingsWindow()) << "the open window takes the focus";
  // Positions grow upwards, so the lowest row has the smallest y. The comparison allows equality,
  // since the focused button meets itself in the list and may share its row.
  for (const TouchableSprite* b : widgets::windowButtons(map()->settingsWindow()))
    EXPECT_LE(inWindow->getPosition().y, b->getPosition().y) << "it starts on the lowest row";
  EXPECT_EQ(upToSound, map()->soundButton());

  // The window and the menu are still open from the first run. Each Escape is followed by about 40
  // frames before the opacity is read, and the second is pushed only after the first reading, so
  // the two closings are told apart.
  screen_->run(120,
               {{2, [] { push({keyDown(SDLK_RETURN)}); }},
                {10, [] { push({keyDown(SDLK_ESCAPE)}); }},
                {50, [&] { windowAfterFirstEscape = map()->settingsWindow()->getOpacity(); }},
                {52, [] { push({keyDown(SDLK_ESCAPE)}); }},
                {90, [&] { menuAfterSecondEscape = map()->menuBackground()->getOpacity(); }}},
               loop_);
  EXPECT_EQ(windowAfterFirstEscape, 0) << "the first Escape closed the window";
  EXPECT_EQ(menuAfterSecondEscape, 0) << "the second folded the menu";
  EXPECT_EQ(eng::Director::instance().getRunningScene(), Map::scene());
}

// Wins a level by setting its state directly instead of playing it, then reaches the offer by a
// tap. Only the Escape goes through the frame loop; the waits before it use the base fixture's
// run.
TEST_F(MapKeys, EscapeClosesTheOfferToConnectAndBringsBackTheCompletionWindow) {
  map()->openLevel(1, 0, 0, false);
  run(3);
  LevelEditor* level = LevelEditor::sharedInstance();
  ASSERT_EQ(eng::Director::instance().getRunningScene(), LevelEditor::getScene());
  level->flow().setPlayStopped(false);
  level->flow().setScore(level->flow().maxScore());  // the level's goal met
  level->flow().setLevelFinished(true);
  level->endLevel();
  run(8);
  ASSERT_EQ(level->flow().result(), LevelEditor::LevelResult::Won);
  ASSERT_EQ(level->window().frame()->getOpacity(), 255) << "the completion window";
  // As after the first win, when only the first two levels are open: "next" shows the offer.
  map()->setUnlockedLevelsCount(2);
  ObjCCalls::setStarsForLevel(1, 0);
  // The cast is unchecked: the child under this tag has to exist and be a TouchableSprite.
  widgets::tapButton(
      static_cast<TouchableSprite*>(level->window().frame()->getChildByTag(level::kNextButtonTag)), 1);
  run(1);
  ASSERT_NE(level->window().connectOffer(), nullptr);
  ASSERT_EQ(level->window().connectOffer()->getOpacity(), 255) << "the offer instead of the next level";
  uint8_t offerAfterEscape = 255;
  screen_->run(60,
               {{2, [] { push({keyDown(SDLK_ESCAPE)}); }},
                {40, [&] { offerAfterEscape = level->window().connectOffer()->getOpacity(); }}},
               loop_);
  EXPECT_EQ(offerAfterEscape, 0);
  EXPECT_EQ(level->window().frame()->getOpacity(), 255) << "the completion window is back";
  EXPECT_EQ(eng::Director::instance().getRunningScene(), LevelEditor::getScene());
}

// The same key does both, so the second press waits until frame 36, after the opacity has been
// read in frame 35.
TEST_F(MapKeys, PauseFansTheMenuOutAndFoldsItBack) {
  uint8_t fanned = 0, folded = 255;
  screen_->run(80,
               {{2, [] { push({keyDown(SDLK_p)}); }},
                {35, [&] { fanned = map()->menuBackground()->getOpacity(); }},
                {36, [] { push({keyDown(SDLK_p)}); }},
                {70, [&] { folded = map()->menuBackground()->getOpacity(); }}},
               loop_);
  EXPECT_EQ(fanned, 255);
  EXPECT_EQ(folded, 0);
}

TEST_F(MapKeys, UpAndDownWalkTheUnlockedLevelsAndEnterOpensOne) {
  std::vector<int> levels;
  // Looks at loop_ when a step calls it, not when it is defined, as there is no loop yet at this
  // point. Steps record before they push, so each entry is the result of the key before.
  auto record = [&] { levels.push_back(loop_->focus().focusedLevel()); };
  screen_->run(240,
               {{2, [] { push({keyDown(SDLK_DOWN)}); }},
                {3,
                 [&] {
                   record();
                   push({keyDown(SDLK_UP)});
                 }},
                {4,
                 [&] {
                   record();
                   push({keyDown(SDLK_UP)});
                 }},
                // Level 4 is locked: the focus stays on the last unlocked one.
                {5,
                 [&] {
                   record();
                   push({keyDown(SDLK_UP)});
                 }},
                {30,
                 [&] {
                   // Read 25 frames after the third Up instead of one, so a focus that moved on
                   // late would be caught as well.
                   record();
                   push({keyDown(SDLK_DOWN)});
                 }},
                {31,
                 [&] {
                   record();
                   push({keyDown(SDLK_RETURN)});
                 }}},
               loop_);
  // Indices count from 0: Down lands on 0, two Ups reach 2, the third stays there, and Down
  // returns to 1, which Enter then opens.
  EXPECT_EQ(levels, (std::vector<int>{0, 1, 2, 2, 1}));
  ASSERT_NE(LevelEditor::sharedInstance(), nullptr) << "Enter opened the level";
  EXPECT_EQ(eng::Director::instance().getRunningScene(), LevelEditor::getScene());
  EXPECT_EQ(LevelEditor::sharedInstance()->levelIndex, 1);
}

}  // namespace
