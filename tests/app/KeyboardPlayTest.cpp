// Keyboard and controller play through the real frame loop: SDL key and controller events steer the column
// cursor, lift and drop through the touch path, and a controller can come and go in the middle of a level.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "LoopScript.h"
#include "engine/Engine.h"
#include "level/LevelEditor.h"
#include "level/window/LevelWindowTags.h"
#include "map/Map.h"
#include "shell/GameData.h"
#include "shell/General.h"
#include "widgets/ButtonFocus.h"

namespace {

using apptest::keyDown;
using apptest::push;
using eng::Director;

// The frame and the design resolution are both given this size, so ShowAll scales by 1 and leaves
// no bars: a design length equals the same number of pixels.
constexpr int kFrameW = 640, kFrameH = 1136;

// Level 2 of the keyboard fixtures with its start window open.
class LevelKeys : public ::testing::Test {
 protected:
  // The director is reset before the screen is made, so nothing from an earlier test survives into
  // this one, and the sizes are set before the level is opened. A failed ASSERT here keeps the
  // test body from running, but TearDown still runs.
  void SetUp() override {
    Director::instance().reset();
    screen_ = std::make_unique<apptest::HeadlessScreen>(kFrameW, kFrameH);
    ASSERT_TRUE(screen_->ok());
    Director& director = Director::instance();
    director.setFrameSize({kFrameW, kFrameH});
    General::windowSize = {kFrameW, kFrameH};
    General::centerPoint = {kFrameW / 2, kFrameH / 2};
    director.setDesignResolutionSize(General::windowSize, eng::ResolutionPolicy::ShowAll);
    eng::Files::instance().setSearchPaths({QV_APP_FIXTURES "/keyboard", QV_ASSET_DIR});
    eng::Audio::instance().setBackend(nullptr);
    // Both switches on, whatever an earlier test left.
    eng::Audio::instance().setEffectsVolume(1);
    eng::Audio::instance().setBackgroundMusicVolume(1);
    GameData::reset();
    // A fixed seed gives the same random choices on each run, so the boards the tests count on do
    // not vary.
    eng::seedRandom(5);
    // Three reds at column 0's foot, one red at column 3's: lifting column 3 and dropping under column 0
    // breaks four and scores past the target of 10.
    LevelEditor::openLevelDirectly(2);
    // A borrowed pointer: TearDown ends the level with releaseSharedScene(), and level_ must not
    // be used after that.
    level_ = LevelEditor::sharedInstance();
    // The start window flies in.
    for (int i = 0; i < 90; ++i) Director::instance().mainLoop(1.0f / 60);
  }
  // Teardown goes from the inside out: first the level's scene, then the screen it was drawn on,
  // then the director, and SDL itself last, once nothing made with it is left.
  void TearDown() override {
    LevelEditor::releaseSharedScene();
    screen_.reset();
    Director::instance().reset();
    SDL_Quit();
  }
  // Script steps are keyed by frame number, counted afresh for each call, while the level keeps
  // its state between calls. loop_ is handed over to be filled in, as nothing else in the fixture
  // sets it; steps may therefore use it while the run lasts.
  int run(int frames, apptest::FrameScript script, app::LoopSettings settings = {}) {
    return screen_->run(frames, std::move(script), loop_, settings);
  }
  // The cast is unchecked, so the tag must belong to a TouchableSprite that is a direct child of
  // the window's frame. The lookup is made afresh at each call, so the result fits the window as
  // it is at that moment.
  TouchableSprite* windowButton(int tag) const {
    return static_cast<TouchableSprite*>(level_->window().frame()->getChildByTag(tag));
  }

  std::unique_ptr<apptest::HeadlessScreen> screen_;
  LevelEditor* level_ = nullptr;
  app::FrameLoop* loop_ = nullptr;
};

// The same with Play pressed: the board runs.
class KeyboardPlay : public LevelKeys {
 protected:
  // Play is pressed by a direct call, so tests built on this fixture do not depend on window
  // focus. The 30 frames, half a second, let the start window go, and the assertion stops a test
  // whose board is not yet taking moves.
  void SetUp() override {
    LevelKeys::SetUp();
    level_->playButtonPressed(nullptr);
    for (int i = 0; i < 30; ++i) Director::instance().mainLoop(1.0f / 60);
    ASSERT_FALSE(level_->flow().playStopped());
  }
};

// The cursor starts on column 0 and each key moves it by one, so Right, D, Right ends on column 3.
// Results are read at least one frame after the push, when the loop has handled the events. After
// the drop the run goes on to frame 240, which leaves time for the break, the scoring and the win.
TEST_F(KeyboardPlay, TheKeyboardAlonePlaysALevelToItsTargetScore) {
  ASSERT_EQ(level_->flow().maxScore(), 10);
  size_t liftedAfterSpace = 0;
  // -1 is no column, so the check on the cursor fails if the step that reads it did not run.
  int cursorAfterSteer = -1;
  bool draggedAlong = false;
  run(240, {
               {2,
                [] {
                  push({keyDown(SDLK_RIGHT), keyDown(SDLK_d), keyDown(SDLK_RIGHT)});
                }},
               {3, [&] { cursorAfterSteer = loop_->cursor().column(); }},
               {4, [] { push({keyDown(SDLK_SPACE)}); }},
               {5, [&] { liftedAfterSpace = level_->board().tapBricks().size(); }},
               // Past the left edge the cursor stays on column 0.
               {30,
                [] {
                  // Four presses from column 3 go 2, 1, 0 and then 0 again: the last one tests the
                  // edge, and a cursor that wrapped round would drop the red in the wrong column.
                  push({keyDown(SDLK_LEFT), keyDown(SDLK_a), keyDown(SDLK_LEFT), keyDown(SDLK_LEFT)});
                }},
               {31, [&] { draggedAlong = level_->board().tapMoved(); }},
               {32, [] { push({keyDown(SDLK_RETURN)}); }},
           });
  EXPECT_EQ(cursorAfterSteer, 3);
  EXPECT_EQ(liftedAfterSpace, 1u) << "Space lifts the red at the cursor's column";
  EXPECT_TRUE(draggedAlong) << "the lifted red follows the cursor";
  EXPECT_TRUE(level_->board().tapBricks().empty()) << "Enter dropped it";
  EXPECT_GE(level_->flow().score(), level_->flow().maxScore());
  EXPECT_EQ(level_->flow().movesLeft(), 4);
  EXPECT_EQ(level_->flow().result(), LevelEditor::LevelResult::Won);
}

// Select means different things by position: over the column the group came from it only lets go,
// and over another column it drops. The first Space lifts from column 3, the second lets go there,
// and the third, after three steps left, drops on column 0.
TEST_F(KeyboardPlay, AGroupLetGoOverItsOwnColumnStaysLiftedUntilTheNextSelect) {
  size_t liftedAfterLettingGo = 0;
  run(120, {
               {2,
                [] {
                  push({keyDown(SDLK_RIGHT), keyDown(SDLK_RIGHT), keyDown(SDLK_RIGHT)});
                }},
               {3, [] { push({keyDown(SDLK_SPACE)}); }},
               {20, [] { push({keyDown(SDLK_SPACE)}); }},
               {22, [&] { liftedAfterLettingGo = level_->board().tapBricks().size(); }},
               {24,
                [] {
                  // Events pushed together are handled in order, so the cursor is already on
                  // column 0 when Space arrives.
                  push({keyDown(SDLK_LEFT), keyDown(SDLK_LEFT), keyDown(SDLK_LEFT), keyDown(SDLK_SPACE)});
                }},
           });
  EXPECT_EQ(liftedAfterLettingGo, 1u) << "let go where it was lifted, the red waits on the bottom line";
  EXPECT_TRUE(level_->board().tapBricks().empty()) << "the next Space drops it under the cursor";
  EXPECT_GE(level_->flow().score(), level_->flow().maxScore());
}

// Waits for the completion window to open, then takes its next button with the arrows and Enter.
TEST_F(LevelKeys, TheKeyboardAloneStartsAWinsAndLeavesForTheNextLevel) {
  // These locals are captured by reference and filled in by script steps, which is sound because
  // run() returns before they go out of scope.
  const TouchableSprite* focusedFirst = nullptr;
  bool ringShown = false, playingAfterEnter = false;
  const TouchableSprite *completionFocus = nullptr, *afterRight = nullptr;
  int nextPressedAt = 0;
  apptest::FrameScript script = {
      {2, [] { push({keyDown(SDLK_DOWN)}); }},
      {3,
       [&] {
         focusedFirst = loop_->focus().focused();
         ringShown = loop_->focus().isShown();
         // Enter acts on the button that Down has just brought into focus; frame 40 then checks
         // that play began, once the window has had time to leave.
         push({keyDown(SDLK_RETURN)});
       }},
      {40, [&] { playingAfterEnter = !level_->flow().playStopped(); }},
      {60,
       [] {
         push({keyDown(SDLK_RIGHT), keyDown(SDLK_RIGHT), keyDown(SDLK_RIGHT), keyDown(SDLK_SPACE)});
       }},
      {70,
       [] {
         push({keyDown(SDLK_LEFT), keyDown(SDLK_LEFT), keyDown(SDLK_LEFT), keyDown(SDLK_RETURN)});
       }},
  };
  // The frame at which the completion window opens is not fixed, so one polling step is set for
  // each frame from 80 to 899. They start after the last scripted key at frame 70, so no earlier
  // entry is replaced.
  for (int f = 80; f < 900; ++f) {
    // f is captured by value, since the loop variable has moved on by the time the step runs.
    script[f] = [&, f] {
      // Full opacity alone would also fit another open window, and a finished level alone would
      // come too early, while the window is still fading in.
      const bool open = level_->window().frame()->getOpacity() == 255 && level_->flow().levelFinished();
      if (!open || nextPressedAt) return;
      // The work is split over two polls, because a pushed key takes effect only after the step.
      // If the window is open at frame 300, that step notes the focus and pushes Right; frame 301
      // sees the moved focus, pushes Enter and sets nextPressedAt to 301, which silences the later
      // polls.
      if (!completionFocus) {
        completionFocus = loop_->focus().focused();
        push({keyDown(SDLK_RIGHT)});
      } else {
        afterRight = loop_->focus().focused();
        push({keyDown(SDLK_RETURN)});
        nextPressedAt = f;
      }
    };
  }
  // The run lasts 100 frames beyond the last poll, so even a late Enter leaves time for the next
  // level to open. The checks below still read level_, so they count on the same LevelEditor
  // object serving both levels.
  run(1000, script);
  EXPECT_EQ(focusedFirst, windowButton(level::kPlayButtonTag)) << "the start window's focus starts on Play";
  EXPECT_TRUE(ringShown);
  EXPECT_TRUE(playingAfterEnter) << "Enter pressed Play";
  EXPECT_EQ(level_->flow().result(), LevelEditor::LevelResult::Playing) << "the next level was opened";
  ASSERT_GT(nextPressedAt, 0) << "the completion window opened";
  EXPECT_EQ(completionFocus, windowButton(level::kReplayButtonTag)) << "its focus starts in the middle";
  EXPECT_EQ(afterRight, windowButton(level::kNextButtonTag));
  EXPECT_EQ(level_->levelIndex, 2);
}

// Each step reads the focus left by the previous key before pushing the next one, so the walk is
// recorded button by button. Pause is given until frame 100 to open its window fully before the
// arrows are used.
TEST_F(LevelKeys, PKeyPausesArrowsWalkThePauseWindowAndEscapeResumes) {
  const std::string shot = ::testing::TempDir() + "focused_window_button.png";
  bool pausedAfterP = false;
  const TouchableSprite *first = nullptr, *left = nullptr, *up = nullptr;
  apptest::FrameScript script = {
      {2, [] { push({keyDown(SDLK_RETURN)}); }},
      {40, [] { push({keyDown(SDLK_p)}); }},
      {41, [&] { pausedAfterP = level_->paused; }},
      {100,
       [&] {
         first = loop_->focus().focused();
         push({keyDown(SDLK_LEFT)});
       }},
      {101,
       [&] {
         left = loop_->focus().focused();
         push({keyDown(SDLK_UP)});
       }},
      {102, [&] { up = loop_->focus().focused(); }},
      {103, [] { push({keyDown(SDLK_RETURN)}); }},
  };
  app::LoopSettings settings;
  settings.screenshot = shot;
  run(110, script, settings);
  EXPECT_TRUE(pausedAfterP);
  EXPECT_EQ(first, windowButton(level::kReplayButtonTag));
  EXPECT_EQ(left, windowButton(level::kMenuButtonTag));
  ASSERT_NE(up, nullptr);
  EXPECT_EQ(up->getParent(), level_->window().frame());
  // Design y grows upwards, so the larger value is the higher button; the margin of 100 rules out
  // a neighbour in the same row.
  EXPECT_GT(up->getPosition().y, left->getPosition().y + 100) << "Up reaches the switches above the buttons";
  EXPECT_EQ(eng::Audio::instance().getEffectsVolume(), 0.0f) << "Enter pressed the sound switch";

  // The last frame shows the ring: orange pixels just outside the focused switch's picture.
  int w = 0, h = 0;
  std::vector<uint8_t> rgba = screen_->display().readPixels(w, h);
  // The box is in design coordinates, so it is turned into view coordinates before indexing
  // pixels. The sample lies 6 units below the middle of the bottom edge, outside the picture,
  // where only the ring can supply the orange.
  const eng::Rect box = widgets::worldBox(up);
  eng::Vec2 view =
      Director::instance().convertDesignToView({box.origin.x + box.size.width / 2, box.origin.y - 6});
  // Pixels are stored row by row with four bytes each: at width 640, the point (100, 10) starts at
  // byte (10 * 640 + 100) * 4 = 26000.
  const uint8_t* p = &rgba[(size_t(view.y) * size_t(w) + size_t(view.x)) * 4];
  EXPECT_GT(p[0], 200);
  EXPECT_LT(p[2], 120) << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);

  // A second run on the same paused level; its frames count from the start again, so Escape goes
  // in at its frame 2.
  run(60, {{2, [] { push({keyDown(SDLK_ESCAPE)}); }}});
  EXPECT_FALSE(level_->paused) << "Escape resumed";
  EXPECT_LE(level_->window().frame()->getOpacity(), level::kClosedOpacity);
  // The audio object is shared by the tests in this process, so the switched-off volume is put
  // back. SetUp sets it too, which covers a test that stops at a failed ASSERT.
  eng::Audio::instance().setEffectsVolume(1);
}

// Escape depends on the state: it pauses a running board, resumes from the pause window and leaves
// for the map from the failure window. The test goes through all three in one run.
TEST_F(LevelKeys, EscapeInPlayPausesAndTheFailureWindowTakesTheKeys) {
  bool pausedByEscape = false;
  // Read while the window is there: leaving the level forgets it.
  const TouchableSprite* failureFocus = nullptr;
  bool focusInWindow = false, upReachedOffer = false, lost = false;
  int leftAt = 0;
  bool sawMap = false;
  apptest::FrameScript script = {
      {2, [] { push({keyDown(SDLK_RETURN)}); }},
      {40, [] { push({keyDown(SDLK_ESCAPE)}); }},
      {41, [&] { pausedByEscape = level_->paused; }},
      {80, [] { push({keyDown(SDLK_ESCAPE)}); }},
      // The last move: a blue lifted from column 1 and dropped under the green of column 2 breaks nothing.
      {140,
       [&] {
         // With one move left, the next drop that breaks nothing loses the level. From column 0,
         // Right reaches column 1, Space lifts, Right reaches column 2 and Enter drops, all
         // handled in this order.
         level_->flow().setMovesLeft(1);
         push({keyDown(SDLK_RIGHT), keyDown(SDLK_SPACE), keyDown(SDLK_RIGHT), keyDown(SDLK_RETURN)});
       }},
  };
  for (int f = 150; f < 700; ++f) {
    // The map check comes before the early return, so it goes on after Escape has been pushed, and
    // its result is kept once true because the map may be on screen only briefly.
    script[f] = [&, f] {
      // Back on the map (which, on a first start, opens level 1 again at once).
      sawMap = sawMap || (Map::sharedInstance() && Director::instance().getRunningScene() == Map::scene());
      // Once the level has been left, its window must no longer be read, so the step ends here.
      if (leftAt) return;
      const bool open = level_->window().frame()->getOpacity() == 255 && level_->flow().levelFinished();
      if (!open) return;
      if (!failureFocus) {
        failureFocus = loop_->focus().focused();
        // Parent and result are compared inside the step and kept as flags, since neither can be
        // looked up after the level is gone.
        focusInWindow = failureFocus && failureFocus->getParent() == level_->window().frame();
        lost = level_->flow().result() == LevelEditor::LevelResult::Lost;
        push({keyDown(SDLK_UP)});
      } else {
        upReachedOffer = loop_->focus().focused() == windowButton(level::kOfferButtonTag);
        push({keyDown(SDLK_ESCAPE)});
        leftAt = f;
      }
    };
  }
  run(800, script);
  EXPECT_TRUE(pausedByEscape);
  ASSERT_GT(leftAt, 0) << "the failure window opened";
  EXPECT_TRUE(lost);
  EXPECT_TRUE(focusInWindow);
  EXPECT_TRUE(upReachedOffer) << "the offer to continue lies above";
  EXPECT_TRUE(sawMap) << "Escape left for the map";
}

TEST_F(LevelKeys, EscapeInTheStartWindowGoesBackToTheMap) {
  run(120, {{2, [] { push({keyDown(SDLK_ESCAPE)}); }}});
  // Only the level's scene is ruled out as the running one; the 120 frames leave time for the
  // change of scene.
  EXPECT_NE(Director::instance().getRunningScene(), LevelEditor::getScene());
}

// Two key presses are sent, so a note written per key would be counted twice and fail the check.
// The capture is created before the run so that it sees all the run's log lines.
TEST_F(KeyboardPlay, ARecordingIsToldOnceThatItMissesTheKeys) {
  eng::LogCapture log;
  app::LoopSettings settings;
  settings.touchFilter = [](double, eng::TouchPhase, int, eng::Vec2) { return true; };
  run(10, {{2, [] { push({keyDown(SDLK_RIGHT), keyDown(SDLK_RIGHT)}); }}}, settings);
  int notes = 0;
  for (const std::string& line : log.lines())
    notes += line.find("keys and controllers are not recorded") != std::string::npos;
  EXPECT_EQ(notes, 1);
}

// A virtual controller stands in for a real one: SDL reports it plugged and unplugged and turns its
// buttons and stick into the same controller events a pad sends.
class ControllerPlay : public KeyboardPlay {
 protected:
  // The virtual pad offers as many buttons and axes as SDL's controller constants name, so those
  // constants serve directly as indices in button(), stickX() and stickY(). The joystick subsystem
  // must be up before this is called.
  void attach() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test pad";
    index_ = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index_, 0) << SDL_GetError();
    joystick_ = SDL_JoystickOpen(index_);
    ASSERT_NE(joystick_, nullptr) << SDL_GetError();
  }
  // The handle is closed before the device is removed. index_ is a device index and not an
  // instance id, so it holds only while no other joystick comes or goes between attach() and
  // detach().
  void detach() {
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    SDL_JoystickDetachVirtual(index_);
  }
  // SDL applies a virtual state at its next joystick update, so a press and its release need
  // separate frames; set together, the release would hide the press.
  void button(SDL_GameControllerButton b, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0);
  }
  // Axis values run from -32768 to 32767, with left and up negative, so the tests' -30000 is a
  // push of about 92 percent and 0 is the stick let go.
  void stickX(Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, value); }
  void stickY(Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, value); }
  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

TEST_F(ControllerPlay, APadPluggedInMidLevelPausesLiftsAndDropsAndCanBeUnplugged) {
  // The controller subsystem is started before the run, so that attach() at frame 10 works and the
  // loop meets the pad as one plugged in during play.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  // The two counts start at values their checks reject, 0 where 1 is expected and -1 where 0 is
  // expected, so a step that did not run cannot pass.
  int padsAfterPlug = 0, padsAfterUnplug = -1, cursorAfterPad = -1;
  bool pausedByStart = false, resumedByStart = false, padLeft = false, stickUp = false;
  size_t lifted = 0;
  apptest::FrameScript script = {
      {10, [&] { attach(); }},
      {12, [&] { padsAfterPlug = loop_->controllerCount(); }},
      // Start pauses; once the pause window is fully open Start resumes.
      {14, [&] { button(SDL_CONTROLLER_BUTTON_START, true); }},
      {15, [&] { button(SDL_CONTROLLER_BUTTON_START, false); }},
      {17, [&] { pausedByStart = level_->paused; }},
      // In the open pause window the D-pad and the stick walk its buttons.
      {55, [&] { button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true); }},
      {56, [&] { button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false); }},
      {57, [&] { button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true); }},
      {58, [&] { button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false); }},
      {59, [&] { padLeft = loop_->focus().focused() == windowButton(level::kMenuButtonTag); }},
      {60, [&] { stickY(-30000); }},
      {61, [&] { stickY(0); }},
      {62,
       [&] {
         const TouchableSprite* f = loop_->focus().focused();
         stickUp = f && f->getPosition().y > windowButton(level::kMenuButtonTag)->getPosition().y + 100;
       }},
      {70, [&] { button(SDL_CONTROLLER_BUTTON_START, true); }},
      {71, [&] { button(SDL_CONTROLLER_BUTTON_START, false); }},
      {73, [&] { resumedByStart = !level_->paused; }},
  };
  // Once the window has flown out, the D-pad right three times, a press and a release each.
  for (int i = 0; i < 3; ++i) {
    // Presses fall on frames 130, 132 and 134 and releases on 131, 133 and 135; each press moves
    // the cursor one column, so it stands on 3 when frame 137 reads it.
    script[130 + 2 * i] = [&] { button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true); };
    script[131 + 2 * i] = [&] { button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false); };
  }
  script[137] = [&] { cursorAfterPad = loop_->cursor().column(); };
  script[138] = [&] { button(SDL_CONTROLLER_BUTTON_A, true); };
  script[139] = [&] { button(SDL_CONTROLLER_BUTTON_A, false); };
  script[141] = [&] { lifted = level_->board().tapBricks().size(); };
  // The stick pushed left and let back three times takes the cursor to column 0.
  for (int i = 0; i < 3; ++i) {
    // The stick must come back to 0 between pushes for each push to count as one step: frames 146
    // to 151 make three steps, from column 3 to column 0.
    script[146 + 2 * i] = [&] { stickX(-30000); };
    script[147 + 2 * i] = [&] { stickX(0); };
  }
  // The same button that lifted the red at frame 138 now drops it, because the cursor has moved to
  // another column.
  script[156] = [&] { button(SDL_CONTROLLER_BUTTON_A, true); };
  script[157] = [&] { button(SDL_CONTROLLER_BUTTON_A, false); };
  script[180] = [&] { detach(); };
  script[182] = [&] { padsAfterUnplug = loop_->controllerCount(); };
  run(300, script);
  EXPECT_EQ(padsAfterPlug, 1);
  EXPECT_TRUE(pausedByStart);
  EXPECT_TRUE(padLeft) << "the first push shows the focus, the second moves it to the menu button";
  EXPECT_TRUE(stickUp) << "the stick pushed up reaches the switches";
  EXPECT_TRUE(resumedByStart);
  EXPECT_EQ(cursorAfterPad, 3);
  EXPECT_EQ(lifted, 1u);
  EXPECT_TRUE(level_->board().tapBricks().empty());
  EXPECT_GE(level_->flow().score(), level_->flow().maxScore());
  EXPECT_EQ(padsAfterUnplug, 0);
}

// A key shows the cursor, a mouse press hides it and the next key shows it again. Hiding does not
// reset the column: two presses reach column 2, and the one after the click reaches 3, which the
// pixel check relies on.
TEST_F(KeyboardPlay, TheCursorIsDrawnOverTheBoardAndGoesWhenTheMouseIsUsed) {
  const std::string shot = ::testing::TempDir() + "column_cursor.png";
  bool shownAfterKey = false, shownAfterMouse = true;
  app::LoopSettings settings;
  settings.screenshot = shot;
  run(20,
      {
          {2,
           [] {
             push({keyDown(SDLK_RIGHT), keyDown(SDLK_RIGHT)});
           }},
          {4, [&] { shownAfterKey = loop_->cursor().isShown(); }},
          {6,
           [] {
             SDL_Event e{};
             e.type = SDL_MOUSEBUTTONDOWN;
             e.button.button = SDL_BUTTON_LEFT;
             e.button.x = 320;
             e.button.y = 60;
             SDL_PushEvent(&e);
           }},
          {8, [&] { shownAfterMouse = loop_->cursor().isShown(); }},
          {10, [] { push({keyDown(SDLK_RIGHT)}); }},
      },
      settings);
  EXPECT_TRUE(shownAfterKey);
  EXPECT_FALSE(shownAfterMouse);
  // The last frame shows the cursor on column 3: a bright bar under it on the waiting line.
  int w = 0, h = 0;
  // The checks use pixels read from the display; the screenshot file is written but not read back
  // here.
  std::vector<uint8_t> rgba = screen_->display().readPixels(w, h);
  ASSERT_EQ(w, kFrameW);
  // Takes a design point and returns its pixel. The point must lie inside the frame, as the index
  // is not checked.
  auto pixelAt = [&](float designX, float designY) {
    eng::Vec2 view = Director::instance().convertDesignToView({designX, designY});
    const uint8_t* p = &rgba[(size_t(view.y) * size_t(w) + size_t(view.x)) * 4];
    return eng::Color4B{p[0], p[1], p[2], p[3]};
  };
  const float barY = level_->board().bottomRowY() - LevelEditor::kRowHeight / 2 - 30;
  // Column c has its middle at the left edge plus c + 0.5 column widths, hence 3.5 for the
  // cursor's column and 5.5 for the one compared with it.
  const float column3 = level_->board().boardLeftX() + LevelEditor::kColumnWidth * 3.5f;
  const float column5 = level_->board().boardLeftX() + LevelEditor::kColumnWidth * 5.5f;
  eng::Color4B on = pixelAt(column3, barY), off = pixelAt(column5, barY);
  // The bar is judged against an uncovered spot at the same height, so a light background alone
  // cannot pass. The channels are added as int, so a sum above 255 does not wrap.
  EXPECT_GT(on.r + on.g, off.r + off.g + 150)
      << "bar " << int(on.r) << "," << int(on.g) << " beside " << int(off.r) << "," << int(off.g);
}

}  // namespace
