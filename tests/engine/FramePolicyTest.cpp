// The shared frame loop with a scripted host and no platform: the order of a frame, which frames are
// drawn, fixed and paced steps, the limits, the background and the periodic screenshots.
#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/FrameLoop.h"

namespace eng::test {
namespace {

HostEvent event(HostEventKind kind) {
  HostEvent e;
  e.kind = kind;
  return e;
}

// Writes down every call the loop makes; events are queued per frame (from 1), before that frame's
// events are read.
class ScriptedHost : public FrameHost {
 public:
  bool shows = false;
  double pacedDt = 0.02;  // what the clock says passed between frames
  bool screenshotsWork = true;
  std::map<int, std::vector<HostEvent>> eventsAtFrame;
  std::vector<std::string> journal;
  std::vector<std::string> screenshots;
  std::vector<double> waits;  // how long each read of events was allowed to wait

  // Called from the frame task that run() adds, which the loop runs before it reads events, so
  // what is queued here is read in the same frame. A frame with no entry gets an empty list from
  // the map's indexing.
  void startFrame(int frame) {
    for (const HostEvent& e : eventsAtFrame[frame]) queue_.push_back(e);
  }

  bool showsFrames() const override { return shows; }
  // The allowed wait is noted before the queue is looked at, so a read that finds nothing counts
  // in waits too. It returns at once whatever the allowance, which keeps the tests from sleeping.
  bool nextEvent(HostEvent& e, double waitSeconds) override {
    waits.push_back(waitSeconds);
    if (queue_.empty()) return false;
    e = queue_.front();
    queue_.pop_front();
    return true;
  }
  void handle(const HostEvent& e) override { journal.push_back("event " + std::to_string(int(e.kind))); }
  void enteredBackground() override {
    journal.push_back("background");
    Director::instance().stopAnimation();
  }
  void willEnterForeground() override {
    journal.push_back("foreground");
    Director::instance().startAnimation();
  }
  void closing() override { journal.push_back("close"); }
  void renderLost(bool deviceLost) override {
    journal.push_back(deviceLost ? "lost device" : "lost targets");
  }
  // Returns the scripted time at once. The "wait" entry shows that the loop asked for pacing, even
  // when a fixed dt sets the step.
  double waitForFrame(double) override {
    journal.push_back("wait");
    return pacedDt;
  }
  void restartPacing() override { journal.push_back("restart pacing"); }
  void beforeStep(double) override { journal.push_back("touches"); }
  void afterStep(int, double) override {}
  void draw() override { journal.push_back("draw"); }
  void present() override { journal.push_back("present"); }
  bool writeScreenshot(const std::string& path) override {
    screenshots.push_back(path);
    return screenshotsWork;
  }

 private:
  std::deque<HostEvent> queue_;
};

class FramePolicy : public EngineTest {
 protected:
  // The base SetUp comes first because it resets the director the scene then runs on. Interval 0
  // makes the probe run once per step with that step's dt, 0 included: steps keeps the sizes, the
  // journal keeps the place within the frame.
  void SetUp() override {
    EngineTest::SetUp();
    Scene* scene = runningScene();
    scene->schedule(
        "probe",
        [this](float dt) {
          steps.push_back(dt);
          host.journal.push_back("step");
        },
        0);
  }

  // Each call builds a new loop and counts frames from 1 again, but journal, waits and steps carry
  // over, so a test that runs twice clears what it reads. The results are copied out because the
  // loop ends with this call.
  int run(FrameSettings settings) {
    FrameLoop loop(host, std::move(settings));
    int frame = 0;
    loop.addFrameTask([&] {
      host.journal.push_back("task");
      host.startFrame(++frame);
    });
    const int status = loop.run();
    frames = loop.frames();
    playTime = loop.playTime();
    return status;
  }

  static FrameSettings framesAt(int count, std::optional<double> fixedDt = std::nullopt) {
    FrameSettings s;
    s.frames = count;
    s.fixedDt = fixedDt;
    return s;
  }

  long count(const std::string& entry) const {
    return std::count(host.journal.begin(), host.journal.end(), entry);
  }

  ScriptedHost host;
  std::vector<float> steps;
  int frames = 0;
  double playTime = 0;
};

// The list holds "wait" although the dt is fixed at 0.05, and "event 1" needs Touch to have the
// value 1 as an int.
TEST_F(FramePolicy, AShownFrameRunsTasksEventsTouchesStepDrawAndPresentInThatOrder) {
  host.shows = true;
  host.eventsAtFrame[1] = {event(HostEventKind::Touch)};
  EXPECT_EQ(run(framesAt(1, 0.05)), 0);
  EXPECT_EQ(host.journal,
            (std::vector<std::string>{"task", "event 1", "touches", "wait", "step", "draw", "present"}));
}

struct DrawCase {
  const char* name;
  bool shows;
  bool drawEveryFrame;
  double screenshotEvery;
  long draws, presents, shots;
};

class FramePolicyDraws : public FramePolicy, public ::testing::WithParamInterface<DrawCase> {};

// A frame is drawn when it is shown, when drawEveryFrame asks for it or when a shot of it is due,
// and presented only when it is shown. The step count stays 6 in each case, since skipping a draw
// must not skip a step.
TEST_P(FramePolicyDraws, DrawsOnlyFramesThatAreShownOrWritten) {
  const DrawCase& c = GetParam();
  host.shows = c.shows;
  FrameSettings s = framesAt(6, 0.05);
  s.drawEveryFrame = c.drawEveryFrame;
  s.screenshotEvery = c.screenshotEvery;
  s.screenshotDir = ::testing::TempDir() + "/frame_policy_shots";
  EXPECT_EQ(run(s), 0) << c.name;
  EXPECT_EQ(steps.size(), 6u) << c.name;
  EXPECT_EQ(count("draw"), c.draws) << c.name;
  EXPECT_EQ(count("present"), c.presents) << c.name;
  EXPECT_EQ(long(host.screenshots.size()), c.shots) << c.name;
}

// A due shot shares its frame's draw: the window with shots still draws 6 times, not 10, while the
// headless host draws just the 4 frames it writes. A screenshotEvery of 0 means no periodic shots.
INSTANTIATE_TEST_SUITE_P(
    Hosts, FramePolicyDraws,
    ::testing::Values(DrawCase{"headless", false, false, 0, 0, 0, 0},
                      DrawCase{"headless, every frame asked for", false, true, 0, 6, 0, 0},
                      // after each step the play time is 0.05, 0.1, ..., 0.3: shots at 0.05, 0.1, 0.2, 0.3
                      DrawCase{"headless, a shot every 0.1 s", false, false, 0.1, 4, 0, 4},
                      DrawCase{"window", true, false, 0, 6, 6, 0},
                      DrawCase{"window, a shot every 0.1 s", true, false, 0.1, 6, 6, 4}));

// A failed write does not end the run: all four shots are still tried, and the failure shows in
// the status of 1. Numbers start at 0 and are padded to five digits.
TEST_F(FramePolicy, PeriodicShotsAreNumberedAndAFailedOneFailsTheRun) {
  FrameSettings s = framesAt(4, 0.05);
  s.screenshotEvery = 0.05;
  s.screenshotDir = ::testing::TempDir() + "/frame_policy_numbered";
  host.screenshotsWork = false;
  EXPECT_EQ(run(s), 1);
  EXPECT_EQ(
      host.screenshots,
      (std::vector<std::string>{s.screenshotDir + "/frame_00000.png", s.screenshotDir + "/frame_00001.png",
                                s.screenshotDir + "/frame_00002.png", s.screenshotDir + "/frame_00003.png"}));
}

// The three headless frames draw nothing by themselves, so the one draw belongs to the screenshot
// and comes after the last step.
TEST_F(FramePolicy, TheLastScreenshotIsDrawnAfterTheLastFrameEvenHeadless) {
  FrameSettings s = framesAt(3);
  s.screenshot = "last.png";
  EXPECT_EQ(run(s), 0);
  EXPECT_EQ(count("draw"), 1);
  EXPECT_EQ(host.journal.back(), "draw");
  EXPECT_EQ(host.screenshots, std::vector<std::string>{"last.png"});
}

TEST_F(FramePolicy, HeadlessStepsByTheFixedDtOrTheIntervalAndNeverWaitsForTheClock) {
  director().setAnimationInterval(1.0 / 30);
  EXPECT_EQ(run(framesAt(2)), 0);
  EXPECT_EQ(steps, (std::vector<float>{float(1.0 / 30), float(1.0 / 30)}));
  EXPECT_EQ(count("wait"), 0);
  steps.clear();
  // The fixed dt of 0.01 wins over the interval of 1/30, which is still set.
  EXPECT_EQ(run(framesAt(2, 0.01)), 0);
  EXPECT_EQ(steps, (std::vector<float>{0.01f, 0.01f}));
}

TEST_F(FramePolicy, AWindowIsPacedByTheClockUnlessADtIsFixed) {
  host.shows = true;
  host.pacedDt = 0.02;
  EXPECT_EQ(run(framesAt(2)), 0);
  EXPECT_EQ(steps, (std::vector<float>{0.02f, 0.02f}));
  steps.clear();
  host.journal.clear();
  // A fixed dt still waits for the frame's time, so a window does not run flat out.
  EXPECT_EQ(run(framesAt(2, 0.05)), 0);
  EXPECT_EQ(steps, (std::vector<float>{0.05f, 0.05f}));
  EXPECT_EQ(count("wait"), 2);
}

TEST_F(FramePolicy, ATimeLimitEndsOnTheFrameThatReachesIt) {
  // No frame count is set, so time is the limit: 4 s at 1/60 is 240 steps. Comparing the sum with
  // 4 exactly would let a 241st frame run.
  FrameSettings s;
  s.seconds = 4;
  s.fixedDt = 1.0 / 60;
  EXPECT_EQ(run(s), 0);
  // 240 steps of 1/60 add up to a hair under 4 s.
  EXPECT_EQ(frames, 240);
  EXPECT_NEAR(playTime, 4.0, 1e-9);
}

TEST_F(FramePolicy, AQuitOrAnEndedDirectorStopsBeforeTheFramesStep) {
  // Back is queued ahead of Quit and is still handled, but the frame they arrive in is neither
  // stepped nor counted, so frames stays at 1 out of 5.
  host.eventsAtFrame[2] = {event(HostEventKind::Back), event(HostEventKind::Quit)};
  EXPECT_EQ(run(framesAt(5, 0.05)), 0);
  EXPECT_EQ(frames, 1);
  EXPECT_EQ(count("close"), 1);
  EXPECT_EQ(host.journal.back(), "close");
  EXPECT_EQ(count("event " + std::to_string(int(HostEventKind::Back))), 1);

  host.journal.clear();
  host.eventsAtFrame.clear();
  steps.clear();
  director().end();
  EXPECT_EQ(run(framesAt(5, 0.05)), 0);
  EXPECT_EQ(frames, 0);
  EXPECT_TRUE(steps.empty());
}

TEST_F(FramePolicy, TheBackgroundDrawsNothingWaitsForEventsAndCountsNoPlayTime) {
  host.shows = true;
  // Each focus event comes twice to show that a repeat changes nothing: one background call, one
  // foreground call and one restart of the pacing.
  host.eventsAtFrame[2] = {event(HostEventKind::FocusLost), event(HostEventKind::FocusLost)};
  host.eventsAtFrame[4] = {event(HostEventKind::FocusGained), event(HostEventKind::FocusGained)};
  EXPECT_EQ(run(framesAt(5, 0.05)), 0);
  EXPECT_EQ(count("background"), 1);
  EXPECT_EQ(count("foreground"), 1);
  EXPECT_EQ(count("restart pacing"), 1);
  // Frames 1 and 4, 5 are shown; 2 and 3 are in the background.
  EXPECT_EQ(count("draw"), 3);
  EXPECT_EQ(count("present"), 3);
  // Only the frames that begin in the background wait for an event (frames 3 and 4).
  EXPECT_EQ(std::count(host.waits.begin(), host.waits.end(), 0.1), 2);
  // The stopped director steps nothing in the background, and the first step back counts nothing.
  EXPECT_EQ(steps, (std::vector<float>{0.05f, 0.0f, 0.05f}));
  // Frames 1, 4 and 5 count 0.05 each, 0.15 in all, while the director's own steps add up to 0.10
  // because its first step after the restart is 0.
  EXPECT_NEAR(playTime, 0.15, 1e-9);
}

TEST_F(FramePolicy, RenderResetsOfOneBatchAreAnsweredOnceAfterIt) {
  HostEvent deviceReset = event(HostEventKind::RenderReset);
  deviceReset.deviceLost = true;
  // The plain reset and the device reset get a single "lost device", and only after Resized, which
  // was queued behind them. Neither reset reaches handle(). A batch with just the plain reset
  // gives "lost targets".
  host.eventsAtFrame[1] = {event(HostEventKind::RenderReset), deviceReset, event(HostEventKind::Resized)};
  host.eventsAtFrame[2] = {event(HostEventKind::RenderReset)};
  EXPECT_EQ(run(framesAt(2, 0.05)), 0);
  EXPECT_EQ(host.journal, (std::vector<std::string>{
                              "task", "event " + std::to_string(int(HostEventKind::Resized)), "lost device",
                              "touches", "step", "task", "lost targets", "touches", "step"}));
}

}  // namespace
}  // namespace eng::test
