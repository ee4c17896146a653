#include "FrameLoop.h"

#include <cstdio>
#include <filesystem>

#include "WindowMemory.h"
#include "engine/Engine.h"

namespace app {

using eng::Director;
using eng::sdl::HostEvent;
using eng::sdl::HostEventKind;

FrameLoop::FrameLoop(eng::sdl::SdlDisplay& display, eng::sdl::SdlRenderer& renderer, LifecycleHooks hooks,
                     LoopSettings settings, InputPlayer input)
    : display_(display),
      renderer_(renderer),
      hooks_(std::move(hooks)),
      settings_(std::move(settings)),
      input_(std::move(input)),
      events_(&display),
      stats_(settings_.statsEvery) {
  // Controllers plugged in now and later arrive as device events; without the subsystem there are none.
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    eng::logLine("Controller: no game controller support (%s)", SDL_GetError());
  if (settings_.screenshotEvery > 0) {
    std::error_code ec;
    std::filesystem::create_directories(settings_.screenshotDir, ec);
  }
}

void FrameLoop::handle(const HostEvent& e) {
  switch (e.kind) {
    case HostEventKind::Touch:
      if (e.phase == eng::TouchPhase::Began) cursor_.hide();
      if (settings_.touchFilter && !settings_.touchFilter(playTime_, e.phase, e.touchId, e.pixels)) break;
      Director::instance().getTouchDispatcher().handleTouch(e.phase, e.touchId, e.pixels);
      break;
    case HostEventKind::Steer:
      cursor_.steer(e.step);
      break;
    case HostEventKind::Select:
      cursor_.select();
      break;
    case HostEventKind::FullScreen:
      display_.toggleFullScreen();
      break;
    case HostEventKind::Back:
      hooks_.back();
      break;
    case HostEventKind::Quit:
      hooks_.close();
      quit_ = true;
      break;
    case HostEventKind::FocusLost:
      if (!background_) hooks_.enteredBackground();
      background_ = true;
      break;
    case HostEventKind::FocusGained:
      if (background_) {
        hooks_.willEnterForeground();
        pacer_.restart();
      }
      background_ = false;
      break;
    case HostEventKind::Resized:
      Director::instance().setFrameSize(display_.frameSizeInPixels());
      break;
    case HostEventKind::RenderReset:
      // SDL may report the targets and the device lost together: one reload answers both.
      renderReset_ = true;
      renderDeviceLost_ = renderDeviceLost_ || e.deviceLost;
      break;
    case HostEventKind::None:
      break;
  }
}

void FrameLoop::handleEvents() {
  SDL_Event event;
  // In the background nothing is drawn: wait for events instead of spinning.
  if (background_ && !display_.isHeadless() && SDL_WaitEventTimeout(&event, 100))
    handle(events_.translate(event));
  while (SDL_PollEvent(&event)) handle(events_.translate(event));
  if (renderReset_) reloadAfterRenderReset();
}

void FrameLoop::reloadAfterRenderReset() {
  eng::logLine("Display: render %s lost; reloading textures", renderDeviceLost_ ? "device" : "targets");
  renderReset_ = renderDeviceLost_ = false;
  renderer_.dropAllTextures();
  eng::Size frame = display_.frameSizeInPixels();
  hooks_.surfaceCreated(int(frame.width), int(frame.height));
}

void FrameLoop::deliverScriptedTouches() {
  for (const ScriptedTouch& t : input_.due(playTime_)) {
    // The script is one finger: touch id 0, like the mouse.
    Director::instance().getTouchDispatcher().handleTouch(t.phase, 0, t.pixels);
  }
}

double FrameLoop::nextDt() {
  double interval = Director::instance().getAnimationInterval();
  if (display_.isHeadless()) return settings_.fixedDt.value_or(interval);
  double real = pacer_.waitForNextFrame(interval);
  return settings_.fixedDt.value_or(real);
}

bool FrameLoop::limitReached() const {
  if (settings_.frames && frames_ >= *settings_.frames) return true;
  // A hair of slack so 4 s at 1/60 s steps ends after 240 frames despite rounding.
  if (settings_.seconds && playTime_ >= *settings_.seconds - 1e-9) return true;
  return false;
}

void FrameLoop::draw() {
  Director::instance().drawScene(renderer_);
}

bool FrameLoop::periodicShotDue() const {
  return settings_.screenshotEvery > 0 && playTime_ + 1e-9 >= nextShotAt_;
}

void FrameLoop::writePeriodicScreenshot() {
  if (!periodicShotDue()) return;
  nextShotAt_ += settings_.screenshotEvery;
  char name[32];
  std::snprintf(name, sizeof name, "/frame_%05d.png", shotsWritten_++);
  if (!display_.writeScreenshot(settings_.screenshotDir + name)) screenshotFailed_ = true;
}

int FrameLoop::run() {
  Director& director = Director::instance();
  while (!quit_ && !director.isEnded() && !limitReached()) {
    handleEvents();
    if (quit_ || director.isEnded()) break;
    deliverScriptedTouches();
    double dt = nextDt();
    director.mainLoop(float(dt));
    eng::Audio::instance().backend().update();
    if (director.isAnimating()) playTime_ += dt;
    ++frames_;
    stats_.tick(frames_, playTime_);
    bool wantsShot = periodicShotDue();
    bool shows = !display_.isHeadless() && !background_;
    if (!shows && !wantsShot && !settings_.drawEveryFrame) continue;
    cursor_.update();
    draw();
    writePeriodicScreenshot();
    if (shows) display_.present();
  }
  if (!settings_.screenshot.empty()) {
    cursor_.update();
    draw();
    if (!display_.writeScreenshot(settings_.screenshot)) screenshotFailed_ = true;
  }
  eng::logLine("Ran %d frames, %.3f s of play", frames_, playTime_);
  // Full screen says nothing about the size the player wants back.
  if (display_.window() && !display_.isFullScreen()) {
    int w = 0, h = 0;
    SDL_GetWindowSize(display_.window(), &w, &h);
    rememberWindowSize(w, h);
  }
  return screenshotFailed_ ? 1 : 0;
}

}  // namespace app
