// The desktop frame loop on a headless display: SDL's lifecycle events reach the hooks, the step after
// the window comes back counts no time, and a lost render context is answered once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameLoop.h"
#include "engine/Engine.h"
#include "sdl/SdlRenderer.h"

namespace {

using eng::Director;

void pushWindowEvent(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = Uint8(id);
  SDL_PushEvent(&e);
}

void pushEvent(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  SDL_PushEvent(&e);
}

class FrameLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    Director::instance().reset();
    display_ = eng::sdl::SdlDisplay::openHeadless(64, 64);
    ASSERT_NE(display_, nullptr);
    renderer_ = std::make_unique<eng::sdl::SdlRenderer>(display_->renderer());
    Director::instance().setFrameSize({64, 64});
    eng::Scene* scene = eng::Scene::create();
    scene->schedule(
        "probe", [this](float dt) { noteStep(dt); }, 0);
    Director::instance().runWithScene(scene);
  }
  void TearDown() override {
    Director::instance().reset();
    renderer_.reset();
    display_.reset();
    SDL_Quit();
  }

  void noteStep(float dt) {
    journal_.push_back("step " + std::to_string(dt).substr(0, 4));
    if (leaveAfterFirstStep_ && journal_.size() == 1) pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  }

  // The game's answers as far as the loop can tell: the frame loop stops in the background.
  app::LifecycleHooks recordingHooks() {
    Director& director = Director::instance();
    return {
        [this](int, int) { journal_.push_back("surface"); },
        [this, &director] {
          journal_.push_back("background");
          director.stopAnimation();
          if (leaveAfterFirstStep_) pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        },
        [this, &director] {
          journal_.push_back("foreground");
          director.startAnimation();
        },
        [this] { journal_.push_back("back"); },
        [this] { journal_.push_back("close"); },
        [this] { journal_.push_back("pause"); },
    };
  }

  int run(int frames) {
    app::LoopSettings settings;
    settings.frames = frames;
    settings.fixedDt = 0.05;
    app::FrameLoop loop(*display_, *renderer_, recordingHooks(), settings, app::InputPlayer({}));
    return loop.run();
  }

  std::unique_ptr<eng::sdl::SdlDisplay> display_;
  std::unique_ptr<eng::sdl::SdlRenderer> renderer_;
  std::vector<std::string> journal_;
  bool leaveAfterFirstStep_ = false;  // the window loses focus after the first step and gets it back
};

TEST_F(FrameLoopTest, FocusLostAndRegainedGoThroughTheLifecycleAndTheNextStepCountsZero) {
  leaveAfterFirstStep_ = true;
  EXPECT_EQ(run(6), 0);
  // SDL may hand the regained focus over in the same frame or the next; either way no step runs in
  // between and the first one after counts nothing.
  ASSERT_GE(journal_.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(journal_.begin(), journal_.begin() + 5),
            (std::vector<std::string>{"step 0.05", "background", "foreground", "step 0.00", "step 0.05"}));
}

TEST_F(FrameLoopTest, ASecondFocusLossChangesNothing) {
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_EQ(run(2), 0);
  EXPECT_EQ(journal_, (std::vector<std::string>{"background", "foreground", "step 0.00", "step 0.05"}));
}

TEST_F(FrameLoopTest, TargetsAndDeviceLostTogetherReloadOnce) {
  pushEvent(SDL_RENDER_TARGETS_RESET);
  pushEvent(SDL_RENDER_DEVICE_RESET);
  eng::LogCapture log;
  EXPECT_EQ(run(1), 0);
  EXPECT_EQ(journal_, (std::vector<std::string>{"surface", "step 0.05"}));
  EXPECT_TRUE(log.contains("Display: render device lost; reloading textures"));
}

TEST_F(FrameLoopTest, EscapeIsBackAndClosingTheWindowQuits) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&key);
  pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  EXPECT_EQ(run(5), 0);
  // The window closed before the first step.
  EXPECT_EQ(journal_, (std::vector<std::string>{"back", "close"}));
}

}  // namespace
