// Keyboard and controller play through the real frame loop: SDL key and controller events steer the column
// cursor, lift and drop through the touch path, and a controller can come and go in the middle of a level.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "FrameLoop.h"
#include "engine/Engine.h"
#include "level/LevelEditor.h"
#include "shell/General.h"

namespace {

using eng::Director;

constexpr int kFrameW = 640, kFrameH = 1136;

SDL_Event keyDown(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = key;
  return e;
}

class KeyboardPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    Director::instance().reset();
    display_ = eng::sdl::SdlDisplay::openHeadless(kFrameW, kFrameH);
    ASSERT_NE(display_, nullptr);
    renderer_ = std::make_unique<eng::sdl::SdlRenderer>(display_->renderer());
    Director& director = Director::instance();
    director.setRenderer(renderer_.get());
    director.setFrameSize({kFrameW, kFrameH});
    General::windowSize = {kFrameW, kFrameH};
    General::centerPoint = {kFrameW / 2, kFrameH / 2};
    director.setDesignResolutionSize(General::windowSize, eng::ResolutionPolicy::ShowAll);
    eng::Files::instance().setSearchPaths({QV_APP_FIXTURES "/keyboard", QV_ASSET_DIR});
    eng::Audio::instance().setBackend(nullptr);
    eng::seedRandom(5);
    // Three reds at column 0's foot, one red at column 3's: lifting column 3 and dropping under column 0
    // breaks four and scores past the target of 10.
    LevelEditor::openLevelDirectly(2);
    level_ = LevelEditor::sharedInstance();
    // The start window flies in; Play starts the board 0.4 s later.
    for (int i = 0; i < 90; ++i) Director::instance().mainLoop(1.0f / 60);
    level_->playButtonPressed(nullptr);
    for (int i = 0; i < 30; ++i) Director::instance().mainLoop(1.0f / 60);
    ASSERT_FALSE(level_->playStopped);
  }
  void TearDown() override {
    LevelEditor::releaseSharedScene();
    Director::instance().setRenderer(nullptr);
    Director::instance().reset();
    renderer_.reset();
    display_.reset();
    SDL_Quit();
  }

  // Runs the loop for `frames` frames; at each listed frame its events are pushed before that frame's
  // events are read, and its check runs after the frame before it.
  int run(int frames, std::map<int, std::function<void()>> atFrame, app::LoopSettings settings = {}) {
    settings.frames = frames;
    settings.fixedDt = 1.0 / 60;
    int frame = 0;
    eng::Node* clock = eng::Node::create();
    LevelEditor::getScene()->addChild(clock);
    clock->schedule(
        "script",
        [&](float) {
          auto it = atFrame.find(++frame);
          if (it != atFrame.end()) it->second();
        },
        0);
    app::FrameLoop loop(*display_, *renderer_, {[](int, int) {}, [] {}, [] {}, [] {}, [] {}}, settings,
                        app::InputPlayer({}));
    loop_ = &loop;
    int status = loop.run();
    loop_ = nullptr;
    clock->removeFromParent(true);
    return status;
  }
  static void push(std::vector<SDL_Event> events) {
    for (SDL_Event& e : events) SDL_PushEvent(&e);
  }

  std::unique_ptr<eng::sdl::SdlDisplay> display_;
  std::unique_ptr<eng::sdl::SdlRenderer> renderer_;
  LevelEditor* level_ = nullptr;
  app::FrameLoop* loop_ = nullptr;
};

TEST_F(KeyboardPlay, TheKeyboardAlonePlaysALevelToItsTargetScore) {
  ASSERT_EQ(level_->maxScore, 10);
  size_t liftedAfterSpace = 0;
  int cursorAfterSteer = -1;
  bool draggedAlong = false;
  run(240, {
               {2,
                [] {
                  push({keyDown(SDLK_RIGHT), keyDown(SDLK_d), keyDown(SDLK_RIGHT)});
                }},
               {3, [&] { cursorAfterSteer = loop_->cursor().column(); }},
               {4, [] { push({keyDown(SDLK_SPACE)}); }},
               {5, [&] { liftedAfterSpace = level_->tapBricks.size(); }},
               // Past the left edge the cursor stays on column 0.
               {30,
                [] {
                  push({keyDown(SDLK_LEFT), keyDown(SDLK_a), keyDown(SDLK_LEFT), keyDown(SDLK_LEFT)});
                }},
               {31, [&] { draggedAlong = level_->tapMoved; }},
               {32, [] { push({keyDown(SDLK_RETURN)}); }},
           });
  EXPECT_EQ(cursorAfterSteer, 3);
  EXPECT_EQ(liftedAfterSpace, 1u) << "Space lifts the red at the cursor's column";
  EXPECT_TRUE(draggedAlong) << "the lifted red follows the cursor";
  EXPECT_TRUE(level_->tapBricks.empty()) << "Enter dropped it";
  EXPECT_GE(level_->score, level_->maxScore);
  EXPECT_EQ(level_->movesLeft, 4);
  EXPECT_EQ(level_->levelResult, LevelEditor::LevelResult::Won);
}

TEST_F(KeyboardPlay, AGroupLetGoOverItsOwnColumnStaysLiftedUntilTheNextSelect) {
  size_t liftedAfterLettingGo = 0;
  run(120, {
               {2,
                [] {
                  push({keyDown(SDLK_RIGHT), keyDown(SDLK_RIGHT), keyDown(SDLK_RIGHT)});
                }},
               {3, [] { push({keyDown(SDLK_SPACE)}); }},
               {20, [] { push({keyDown(SDLK_SPACE)}); }},
               {22, [&] { liftedAfterLettingGo = level_->tapBricks.size(); }},
               {24,
                [] {
                  push({keyDown(SDLK_LEFT), keyDown(SDLK_LEFT), keyDown(SDLK_LEFT), keyDown(SDLK_SPACE)});
                }},
           });
  EXPECT_EQ(liftedAfterLettingGo, 1u) << "let go where it was lifted, the red waits on the bottom line";
  EXPECT_TRUE(level_->tapBricks.empty()) << "the next Space drops it under the cursor";
  EXPECT_GE(level_->score, level_->maxScore);
}

// A virtual controller stands in for a real one: SDL reports it plugged and unplugged and turns its
// buttons and stick into the same controller events a pad sends.
class ControllerPlay : public KeyboardPlay {
 protected:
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
  void detach() {
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    SDL_JoystickDetachVirtual(index_);
  }
  void button(SDL_GameControllerButton b, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0);
  }
  void stickX(Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, value); }
  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

TEST_F(ControllerPlay, APadPluggedInMidLevelLiftsAndDropsAndCanBeUnplugged) {
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  int padsAfterPlug = 0, padsAfterUnplug = -1, cursorAfterPad = -1;
  size_t lifted = 0;
  std::map<int, std::function<void()>> script = {
      {10, [&] { attach(); }},
      {12, [&] { padsAfterPlug = loop_->controllerCount(); }},
  };
  // The D-pad right three times, a press and a release each.
  for (int i = 0; i < 3; ++i) {
    script[14 + 2 * i] = [&] { button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true); };
    script[15 + 2 * i] = [&] { button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false); };
  }
  script[21] = [&] { cursorAfterPad = loop_->cursor().column(); };
  script[22] = [&] { button(SDL_CONTROLLER_BUTTON_A, true); };
  script[23] = [&] { button(SDL_CONTROLLER_BUTTON_A, false); };
  script[25] = [&] { lifted = level_->tapBricks.size(); };
  // The stick pushed left and let back three times takes the cursor to column 0.
  for (int i = 0; i < 3; ++i) {
    script[30 + 2 * i] = [&] { stickX(-30000); };
    script[31 + 2 * i] = [&] { stickX(0); };
  }
  script[40] = [&] { button(SDL_CONTROLLER_BUTTON_A, true); };
  script[41] = [&] { button(SDL_CONTROLLER_BUTTON_A, false); };
  script[60] = [&] { detach(); };
  script[62] = [&] { padsAfterUnplug = loop_->controllerCount(); };
  run(240, script);
  EXPECT_EQ(padsAfterPlug, 1);
  EXPECT_EQ(cursorAfterPad, 3);
  EXPECT_EQ(lifted, 1u);
  EXPECT_TRUE(level_->tapBricks.empty());
  EXPECT_GE(level_->score, level_->maxScore);
  EXPECT_EQ(padsAfterUnplug, 0);
}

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
  std::vector<uint8_t> rgba = display_->readPixels(w, h);
  ASSERT_EQ(w, kFrameW);
  auto pixelAt = [&](float designX, float designY) {
    eng::Vec2 view = Director::instance().convertDesignToView({designX, designY});
    const uint8_t* p = &rgba[(size_t(view.y) * size_t(w) + size_t(view.x)) * 4];
    return eng::Color4B{p[0], p[1], p[2], p[3]};
  };
  const float barY = level_->bottomRowY - LevelEditor::kRowHeight / 2 - 30;
  const float column3 = level_->boardLeftX + LevelEditor::kColumnWidth * 3.5f;
  const float column5 = level_->boardLeftX + LevelEditor::kColumnWidth * 5.5f;
  eng::Color4B on = pixelAt(column3, barY), off = pixelAt(column5, barY);
  EXPECT_GT(on.r + on.g, off.r + off.g + 150)
      << "bar " << int(on.r) << "," << int(on.g) << " beside " << int(off.r) << "," << int(off.g);
}

}  // namespace
