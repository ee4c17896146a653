#pragma once
// The desktop's side of the frame loop: SDL's events reach the director's touches, the column cursor, the
// key focus and the lifecycle hooks; scripted touches are played; the SDL display is drawn and shown.
// What a frame does and when is the engine's frame loop.
#include <functional>
#include <string>

#include "ColumnCursor.h"
#include "InputScript.h"
#include "KeyFocus.h"
#include "LifecycleHooks.h"
#include "ProcessStats.h"
#include "engine/FrameLoop.h"
#include "engine/FramePacer.h"
#include "engine/Renderer.h"
#include "sdl/SdlDisplay.h"
#include "sdl/SdlEvents.h"

namespace app {

struct LoopSettings : eng::FrameSettings {
  // Sees each touch from the host before the game does, with the play time; false keeps it from the game.
  std::function<bool(double time, eng::TouchPhase phase, int id, eng::Vec2 pixels)> touchFilter;
  double statsEvery = 0;  // wall-clock seconds between "Stats:" lines; 0 for none
};

class FrameLoop : private eng::FrameHost {
 public:
  FrameLoop(eng::sdl::SdlDisplay& display, eng::Renderer& renderer, LifecycleHooks hooks,
            LoopSettings settings, InputPlayer input);
  // Runs until the director ends, the window closes or the frame/time limit is reached; returns the exit
  // status (1 when a screenshot could not be written).
  int run();
  // Runs `task` at the start of every frame, before the frame's events are read (a level watcher, a test's
  // script).
  void addFrameTask(std::function<void()> task) { loop_.addFrameTask(std::move(task)); }
  const ColumnCursor& cursor() const { return cursor_; }
  const KeyFocus& focus() const { return focus_; }
  int controllerCount() const { return events_.controllerCount(); }
  double playTime() const { return loop_.playTime(); }

 private:
  bool showsFrames() const override { return !display_.isHeadless(); }
  bool nextEvent(eng::HostEvent& event, double waitSeconds) override {
    return events_.next(event, waitSeconds);
  }
  void handle(const eng::HostEvent& e) override;
  void enteredBackground() override { hooks_.enteredBackground(); }
  void willEnterForeground() override { hooks_.willEnterForeground(); }
  void closing() override { hooks_.close(); }
  void renderLost(bool deviceLost) override;
  double waitForFrame(double interval) override { return pacer_.waitForNextFrame(interval); }
  void restartPacing() override { pacer_.restart(); }
  void beforeStep(double playTime) override;
  void afterStep(int frames, double playTime) override { stats_.tick(frames, playTime); }
  void draw() override;
  void present() override { display_.present(); }
  bool writeScreenshot(const std::string& path) override { return display_.writeScreenshot(path); }
  void noteKeysInRecording(const eng::HostEvent& e);

  eng::sdl::SdlDisplay& display_;
  eng::Renderer& renderer_;
  LifecycleHooks hooks_;
  std::function<bool(double, eng::TouchPhase, int, eng::Vec2)> touchFilter_;
  InputPlayer input_;
  eng::sdl::SdlEventTranslator events_;
  ColumnCursor cursor_;
  KeyFocus focus_;
  eng::FramePacer pacer_;
  bool keysNoted_ = false;  // the recording was told it misses key and controller moves
  StatsLogger stats_;
  eng::FrameLoop loop_;
};

}  // namespace app
