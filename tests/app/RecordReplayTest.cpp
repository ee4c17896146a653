// Recording a game and playing it back: the header round trip, a recording of another build refused, one
// finger recorded, and the real program replaying a recording to the same end state as the scripted run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "BuildVersion.h"
#include "ProgramRun.h"
#include "Recording.h"
#include "TouchRecorder.h"

namespace {

namespace fs = std::filesystem;
using apptest::slurp;

class TempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("qv-record-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

app::RecordingHeader sampleHeader() {
  app::RecordingHeader h;
  h.build = "quorvex 0.9 abc";
  h.seed = 18446744073709551615ull;
  h.level = 12;
  h.width = 640;
  h.height = 1136;
  h.fixedDt = 1.0 / 60;
  h.progress = {{"levelsCount", "14"}, {"starsCount3", "2"}};
  return h;
}

TEST(RecordingHeader, ReadsBackWhatItWroteWithTheTouchesAndTheEnd) {
  const std::string text =
      app::recordingHeaderText(sampleHeader()) + "1.5 down 40 700\n1.55 up 40 700\n# end 3.25\n";
  app::Recording rec = app::parseRecording(text, "r", "quorvex 0.9 abc");
  ASSERT_EQ(rec.error, "");
  EXPECT_EQ(rec.header.seed, 18446744073709551615ull);
  EXPECT_EQ(rec.header.level, 12);
  EXPECT_EQ(rec.header.width, 640);
  EXPECT_EQ(rec.header.height, 1136);
  EXPECT_EQ(rec.header.fixedDt, 1.0 / 60) << "the frame step must come back bit for bit";
  EXPECT_EQ(rec.header.progress, sampleHeader().progress);
  EXPECT_EQ(rec.header.endTime, 3.25);
  ASSERT_EQ(rec.input.touches.size(), 2u);
  EXPECT_EQ(rec.input.touches[1].time, 1.55);

  app::Options options;
  app::applyRecording(rec.header, options);
  EXPECT_EQ(options.seed, rec.header.seed);
  EXPECT_EQ(options.level, 12);
  EXPECT_EQ(options.seconds, 3.25);
  EXPECT_EQ(options.fixedDt, 1.0 / 60);
}

TEST(RecordingHeader, RefusesWhatCannotBeReplayedFaithfully) {
  const std::string good = app::recordingHeaderText(sampleHeader());
  struct Case {
    std::string text, build, expected;
  } cases[] = {
      {good, "quorvex 0.9 def", "recorded by 'quorvex 0.9 abc', but this is 'quorvex 0.9 def'"},
      {"0.5 down 1 1\n0.6 up 1 1\n", "quorvex 0.9 abc", "not a recording"},
      {"# quorvex recording\n# seed 1\n# size 640x1136\n# fixed-dt 0.01\n", "x", "names no build"},
      {good + "# seed twelve\n", "quorvex 0.9 abc", "the seed 'twelve' is not a number"},
      {good + "# level 70\n", "quorvex 0.9 abc", "the level '70' is not 1..69"},
      {good + "# fixed-dt -1\n", "quorvex 0.9 abc", "frame step"},
      {good + "2 down 1 1\n1 up 1 1\n", "quorvex 0.9 abc", "times must not go backwards"},
  };
  for (const Case& c : cases) {
    app::Recording rec = app::parseRecording(c.text, "bug.rec", c.build);
    EXPECT_NE(rec.error.find(c.expected), std::string::npos) << rec.error;
    EXPECT_EQ(rec.error.rfind("bug.rec", 0), 0u) << rec.error;
  }
}

TEST_F(TempDir, RecordsOneFingerAndLiftsItAtTheEnd) {
  app::TouchRecorder recorder;
  const std::string path = (dir_ / "r.rec").string();
  ASSERT_TRUE(recorder.open(path, sampleHeader()));
  EXPECT_TRUE(recorder.touch(1.0, eng::TouchPhase::Began, 3, {40, 700}));
  EXPECT_FALSE(recorder.touch(1.1, eng::TouchPhase::Began, 4, {200, 700})) << "a second finger is not played";
  EXPECT_FALSE(recorder.touch(1.2, eng::TouchPhase::Moved, 4, {210, 700}));
  EXPECT_TRUE(recorder.touch(1.3, eng::TouchPhase::Moved, 3, {120, 701.5f}));
  recorder.finish(2.0);
  app::Recording rec = app::parseRecording(slurp(path), path, "quorvex 0.9 abc");
  ASSERT_EQ(rec.error, "");
  ASSERT_EQ(rec.input.touches.size(), 3u);
  EXPECT_EQ(rec.input.touches[1].pixels.y, 701.5f);
  EXPECT_EQ(rec.input.touches[2].phase, eng::TouchPhase::Ended) << "the finger still down is lifted";
  EXPECT_EQ(rec.header.endTime, 2.0);

  app::TouchRecorder unwritable;
  EXPECT_FALSE(unwritable.open((dir_ / "missing" / "r.rec").string(), sampleHeader()));
  EXPECT_NE(unwritable.error().find("cannot be written"), std::string::npos);
}

// Frame pixels at 640x1136: level 1's run at the foot of column 6 under column 1, then a drag.
constexpr const char* kTouches =
    "2.0 down 520 700\n2.05 up 520 700\n2.8 down 120 700\n2.85 up 120 700\n"
    "5.0 down 40 700\n5.2 move 200 700\n5.4 move 360 700\n5.5 up 360 700\n";

TEST_F(TempDir, AReplayEndsInTheStateOfTheScriptedRunWithTheRecordedSeed) {
  const fs::path out = dir_ / "out.log";
  // A recording made by this build, headless: its header carries the seed, size, frame step and progress.
  ASSERT_EQ(apptest::runQuorvex({"--headless", "--level", "1", "--seconds", "1", "--record",
                                 (dir_ / "empty.rec").string(), "--data-dir", (dir_ / "d0").string()},
                                out, out),
            0)
      << slurp(out);
  app::Recording empty = app::loadRecording((dir_ / "empty.rec").string(), app::buildVersion());
  ASSERT_EQ(empty.error, "") << slurp(dir_ / "empty.rec");
  EXPECT_EQ(empty.header.level, 1);
  EXPECT_GT(empty.header.endTime.value_or(0), 0.99);

  // The same header with the touches of a played game, ended at 9 s.
  app::RecordingHeader header = empty.header;
  std::ofstream(dir_ / "game.rec") << app::recordingHeaderText(header) << kTouches << "# end 9\n";
  std::ofstream(dir_ / "touches.txt") << kTouches;
  const std::string seed = std::to_string(header.seed);
  ASSERT_EQ(apptest::runQuorvex({"--headless", "--replay", (dir_ / "game.rec").string(), "--dump-state",
                                 (dir_ / "replayed.state").string()},
                                out, out),
            0)
      << slurp(out);
  ASSERT_EQ(apptest::runQuorvex({"--headless", "--level", "1", "--seed", seed, "--input",
                                 (dir_ / "touches.txt").string(), "--seconds", "9", "--dump-state",
                                 (dir_ / "scripted.state").string(), "--data-dir", (dir_ / "d1").string()},
                                out, out),
            0)
      << slurp(out);
  const std::string replayed = slurp(dir_ / "replayed.state");
  EXPECT_FALSE(replayed.empty());
  EXPECT_EQ(replayed, slurp(dir_ / "scripted.state"));

  // The same file from another build is refused with the reason, before any window opens.
  std::string other = slurp(dir_ / "game.rec");
  other.replace(other.find("# build ") + 8, 7, "quorvex 0.1 elsewhere ");
  std::ofstream(dir_ / "other.rec") << other;
  EXPECT_EQ(apptest::runQuorvex({"--headless", "--replay", (dir_ / "other.rec").string()}, out, out), 2);
  EXPECT_NE(slurp(out).find("another build may play the same touches differently"), std::string::npos)
      << slurp(out);
}

}  // namespace
