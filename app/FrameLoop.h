#pragma once
// The desktop frame loop: SDL events to touches and lifecycle calls, scripted touches, one director step
// per frame, and drawing only when a frame is shown or written.
#include <functional>
#include <optional>
#include <string>

#include "ColumnCursor.h"
#include "InputScript.h"
#include "LifecycleHooks.h"
#include "ProcessStats.h"
#include "sdl/FramePacer.h"
#include "sdl/SdlDisplay.h"
#include "sdl/SdlEvents.h"
#include "sdl/SdlRenderer.h"

namespace app {

struct LoopSettings {
  std::optional<int> frames;
  std::optional<double> seconds;
  std::optional<double> fixedDt;  // headless runs always step by a fixed dt (default: the frame interval)
  std::string screenshot;         // written after the last frame
  double screenshotEvery = 0;
  std::string screenshotDir;
  bool drawEveryFrame = false;  // headless too, though nobody sees the frames
  // Sees each touch from the host before the game does, with the play time; false keeps it from the game.
  std::function<bool(double time, eng::TouchPhase phase, int id, eng::Vec2 pixels)> touchFilter;
  double statsEvery = 0;  // wall-clock seconds between "Stats:" lines; 0 for none
};

class FrameLoop {
 public:
  FrameLoop(eng::sdl::SdlDisplay& display, eng::sdl::SdlRenderer& renderer, LifecycleHooks hooks,
            LoopSettings settings, InputPlayer input);
  // Runs until the director ends, the window closes or the frame/time limit is reached; returns the exit
  // status (1 when a screenshot could not be written).
  int run();
  const ColumnCursor& cursor() const { return cursor_; }
  int controllerCount() const { return events_.controllerCount(); }
  double playTime() const { return playTime_; }

 private:
  void handleEvents();
  void handle(const eng::sdl::HostEvent& e);
  void reloadAfterRenderReset();
  void deliverScriptedTouches();
  double nextDt();
  bool limitReached() const;
  void draw();
  bool periodicShotDue() const;
  void writePeriodicScreenshot();

  eng::sdl::SdlDisplay& display_;
  eng::sdl::SdlRenderer& renderer_;
  LifecycleHooks hooks_;
  LoopSettings settings_;
  InputPlayer input_;
  eng::sdl::SdlEventTranslator events_;
  ColumnCursor cursor_;
  eng::sdl::FramePacer pacer_;
  bool quit_ = false, background_ = false, screenshotFailed_ = false;
  bool renderReset_ = false, renderDeviceLost_ = false;  // seen in the current batch of events
  int frames_ = 0;
  double playTime_ = 0, nextShotAt_ = 0;
  int shotsWritten_ = 0;
  StatsLogger stats_;
};

}  // namespace app
