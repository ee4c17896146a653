/*
 * Drives the game one frame at a time against a host that supplies events, timing, drawing and
 * screenshots. Each pass of run() runs the tasks, takes in events, obtains a dt, steps the
 * director and the audio backend, then draws, writes a due screenshot and presents. Event handling
 * leaves flags for quitting, background and lost render state that later steps of the loop read.
 * Play time drives both the time limit and the periodic screenshots.
 */
#include "engine/FrameLoop.h"

#include <cstdio>
#include <filesystem>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Log.h"

namespace eng {
namespace {

// In the background nothing is drawn: a host that shows frames waits this long for events instead of
// spinning.
constexpr double kBackgroundWaitSeconds = 0.1;

}  // namespace

FrameLoop::FrameLoop(FrameHost& host, FrameSettings settings) : host_(host), settings_(std::move(settings)) {
  if (settings_.screenshotEvery > 0) {
    std::error_code ec;
    std::filesystem::create_directories(settings_.screenshotDir, ec);
  }
}

void FrameLoop::handle(const HostEvent& e) {
  switch (e.kind) {
    case HostEventKind::Quit:
      host_.closing();
      quit_ = true;
      break;
    case HostEventKind::FocusLost:
      // A repeated loss of focus reaches the host once; background_ tells the first from the rest.
      if (!background_) host_.enteredBackground();
      background_ = true;
      break;
    case HostEventKind::FocusGained:
      if (background_) {
        host_.willEnterForeground();
        host_.restartPacing();
      }
      background_ = false;
      break;
    case HostEventKind::RenderReset:
      // A platform may report the targets and the device lost together: one reload answers both.
      renderReset_ = true;
      renderDeviceLost_ = renderDeviceLost_ || e.deviceLost;
      break;
    default:
      host_.handle(e);
      break;
  }
}

void FrameLoop::handleEvents() {
  HostEvent event;
  // Waits for one event at most; whatever else is queued is then taken without waiting.
  if (background_ && host_.showsFrames() && host_.nextEvent(event, kBackgroundWaitSeconds)) handle(event);
  while (host_.nextEvent(event, 0)) handle(event);
  if (!renderReset_) return;
  const bool deviceLost = renderDeviceLost_;
  // Cleared before the host is called, so a reset reported from then on counts as a new one.
  renderReset_ = renderDeviceLost_ = false;
  host_.renderLost(deviceLost);
}

// A host that shows no frames is not waited for and steps by fixedDt or the director's interval.
// One that shows them waits even with fixedDt set, which then changes the step but not the pace.
double FrameLoop::nextDt() {
  const double interval = Director::instance().getAnimationInterval();
  if (!host_.showsFrames()) return settings_.fixedDt.value_or(interval);
  const double real = host_.waitForFrame(interval);
  if (!background_) times_.addInterval(real);
  return settings_.fixedDt.value_or(real);
}

bool FrameLoop::limitReached() const {
  if (settings_.frames && frames_ >= *settings_.frames) return true;
  // A hair of slack so 4 s at 1/60 s steps ends after 240 frames despite rounding.
  if (settings_.seconds && playTime_ >= *settings_.seconds - 1e-9) return true;
  return false;
}

bool FrameLoop::periodicShotDue() const {
  return settings_.screenshotEvery > 0 && playTime_ + 1e-9 >= nextShotAt_;
}

void FrameLoop::writePeriodicScreenshot() {
  if (!periodicShotDue()) return;
  // Moves by one period instead of restarting from playTime_, so a late frame does not shift later
  // shots. With a period of 0.5 s, a shot taken at 0.52 is still followed by one due at 1.0.
  nextShotAt_ += settings_.screenshotEvery;
  char name[32];
  std::snprintf(name, sizeof name, "/frame_%05d.png", shotsWritten_++);
  if (!host_.writeScreenshot(settings_.screenshotDir + name)) screenshotFailed_ = true;
}

int FrameLoop::run() {
  Director& director = Director::instance();
  times_.start();
  while (!quit_ && !director.isEnded() && !limitReached()) {
    for (const auto& task : tasks_) task();
    handleEvents();
    // Events may have ended the game, so no further step is run or counted.
    if (quit_ || director.isEnded()) break;
    host_.beforeStep(playTime_);
    const double dt = nextDt();
    director.mainLoop(float(dt));
    Audio::instance().backend().update();
    // While the director is paused only the frame count advances, so a limit in seconds waits and
    // one in frames does not.
    if (director.isAnimating()) playTime_ += dt;
    ++frames_;
    host_.afterStep(frames_, playTime_);
    const bool wantsShot = periodicShotDue();
    const bool shows = host_.showsFrames() && !background_;
    if (!shows && !wantsShot && !settings_.drawEveryFrame) continue;
    // What a player waits for: the drawing and its present, not the screenshot written in between.
    const double drawStart = wallSeconds();
    host_.draw();
    double drawn = wallSeconds() - drawStart;
    writePeriodicScreenshot();
    if (shows) {
      const double presentStart = wallSeconds();
      host_.present();
      drawn += wallSeconds() - presentStart;
    }
    times_.addDrawn(drawn);
  }
  // Drawn afresh, because the last pass may have skipped its drawing.
  if (!settings_.screenshot.empty()) {
    host_.draw();
    if (!host_.writeScreenshot(settings_.screenshot)) screenshotFailed_ = true;
  }
  logLine("Ran %d frames, %.3f s of play", frames_, playTime_);
  if (const std::string times = times_.summary(); !times.empty()) logLine("%s", times.c_str());
  return screenshotFailed_ ? 1 : 0;
}

}  // namespace eng
