#pragma once
// The frame loop every host shares: what runs in a frame and in which order (frame tasks, the host's
// events, the host's touches due before the step, one director step, drawing), which frames are stepped
// by a fixed time and which by the real one, when frames are drawn, the frame and time limits, the pause
// in the background and the periodic screenshots. The platform is behind FrameHost.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/FrameTimes.h"
#include "engine/HostEvent.h"

namespace eng {

struct FrameSettings {
  std::optional<int> frames;
  std::optional<double> seconds;
  std::optional<double>
      fixedDt;                 // hosts that show no frames always step by a fixed dt (default: the interval)
  std::string screenshot;      // written after the last frame
  double screenshotEvery = 0;  // seconds of play between "frame_00000.png", ... in screenshotDir
  std::string screenshotDir;
  bool drawEveryFrame = false;  // also where nobody sees the frames
};

// What the loop asks of the platform it runs on, and where it hands over what is the platform's to answer.
class FrameHost {
 public:
  virtual ~FrameHost() = default;
  // False for a headless host: nothing is presented and no frame waits for the clock.
  virtual bool showsFrames() const = 0;
  // The next event, waiting up to `waitSeconds` for one; false when none came.
  virtual bool nextEvent(HostEvent& event, double waitSeconds) = 0;
  // Every event the loop does not answer itself (it answers quitting, focus and render resets).
  virtual void handle(const HostEvent& event) = 0;
  virtual void enteredBackground() = 0;
  virtual void willEnterForeground() = 0;
  virtual void closing() = 0;
  // Once per batch of events however many resets it held; `deviceLost` when any lost every texture.
  virtual void renderLost(bool deviceLost) = 0;
  // Sleeps until the next frame is due; returns the real seconds since the previous one.
  virtual double waitForFrame(double interval) = 0;
  // Forgets the time spent in the background.
  virtual void restartPacing() = 0;
  // Just before the director's step, with the play time so far (scripted touches are due here).
  virtual void beforeStep(double playTime) = 0;
  virtual void afterStep(int frames, double playTime) = 0;
  virtual void draw() = 0;
  virtual void present() = 0;
  virtual bool writeScreenshot(const std::string& path) = 0;
};

class FrameLoop {
 public:
  FrameLoop(FrameHost& host, FrameSettings settings);
  // Runs until the director ends, the host quits or the frame/time limit is reached; returns the exit
  // status (1 when a screenshot could not be written).
  int run();
  // Runs `task` at the start of every frame, before the frame's events are read.
  void addFrameTask(std::function<void()> task) { tasks_.push_back(std::move(task)); }
  double playTime() const { return playTime_; }
  int frames() const { return frames_; }
  bool inBackground() const { return background_; }

 private:
  void handleEvents();
  void handle(const HostEvent& e);
  double nextDt();
  bool limitReached() const;
  bool periodicShotDue() const;
  void writePeriodicScreenshot();

  FrameHost& host_;
  FrameSettings settings_;
  std::vector<std::function<void()>> tasks_;
  bool quit_ = false, background_ = false, screenshotFailed_ = false;
  bool renderReset_ = false, renderDeviceLost_ = false;  // seen in the current batch of events
  int frames_ = 0;
  double playTime_ = 0, nextShotAt_ = 0;
  int shotsWritten_ = 0;
  FrameTimes times_;
};

}  // namespace eng
