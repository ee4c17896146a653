// Recording a game and playing it back: the header round trip, a recording of another build refused, one
// finger recorded, and the real program replaying a recording to the same end state as the scripted run.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "BuildVersion.h"
#include "ProgramRun.h"
#include "Recording.h"
#include "RecordingSample.h"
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
  // A recording made by this build, headless, of a second on `level`: its header carries the seed, size,
  // frame step and progress.
  void recordStart(const std::string& level, app::Recording& empty) {
    const fs::path out = dir_ / "record.log";
    ASSERT_EQ(apptest::runQuorvex({"--headless", "--level", level, "--seconds", "1", "--record",
                                   (dir_ / "empty.rec").string(), "--data-dir", (dir_ / "d0").string()},
                                  out, out),
              0)
        << slurp(out);
    empty = app::loadRecording((dir_ / "empty.rec").string(), app::buildVersion());
    ASSERT_EQ(empty.error, "") << slurp(dir_ / "empty.rec");
  }
  fs::path dir_;
};

app::RecordingHeader sampleHeader() {
  app::RecordingHeader h;
  h.build = "quorvex 0.9 abc";
  // The largest unsigned 64-bit number. It would come back changed if it went through a signed
  // integer or a double on the way.
  h.seed = 18446744073709551615ull;
  h.level = 12;
  h.width = 640;
  h.height = 1136;
  // 1/60 has no exact decimal form, so it shows whether the text keeps enough digits.
  h.fixedDt = 1.0 / 60;
  h.progress = {{"levelsCount", "14"}, {"starsCount3", "2"}};
  return h;
}

TEST(RecordingHeader, ReadsBackWhatItWroteWithTheTouchesAndTheEnd) {
  const std::string text =
      app::recordingHeaderText(sampleHeader()) + "1.5 down 40 700\n1.55 up 40 700\n# end 3.25\n";
  // The last argument stands for the running build and matches the one in the header.
  app::Recording rec = app::parseRecording(text, "r", "quorvex 0.9 abc");
  ASSERT_EQ(rec.error, "");
  EXPECT_EQ(rec.header.seed, 18446744073709551615ull);
  EXPECT_EQ(rec.header.level, 12);
  EXPECT_EQ(rec.header.width, 640);
  EXPECT_EQ(rec.header.height, 1136);
  // An exact comparison on purpose: a step written as 0.016667 would fail here, and in a replay
  // the small difference would add up over the frames.
  EXPECT_EQ(rec.header.fixedDt, 1.0 / 60) << "the frame step must come back bit for bit";
  EXPECT_EQ(rec.header.progress, sampleHeader().progress);
  EXPECT_EQ(rec.header.endTime, 3.25);
  ASSERT_EQ(rec.input.touches.size(), 2u);
  EXPECT_EQ(rec.input.touches[1].time, 1.55);

  app::Options options;
  // Copies the header into the command-line options, so a replay runs as if those flags had been
  // given; the end time becomes the length of the run.
  app::applyRecording(rec.header, options);
  EXPECT_EQ(options.seed, rec.header.seed);
  EXPECT_EQ(options.level, 12);
  EXPECT_EQ(options.seconds, 3.25);
  EXPECT_EQ(options.fixedDt, 1.0 / 60);
}

// The sample header (lines 1 to 8: first line, build, seed, level, size, fixed-dt, two progress lines) with
// the line of `word` replaced by `line`, or dropped when `line` is empty.
std::string sampleWith(const std::string& word, const std::string& line) {
  std::istringstream in(app::recordingHeaderText(sampleHeader()));
  std::string out;
  for (std::string l; std::getline(in, l);) {
    if (l.rfind("# " + word + " ", 0) == 0) {
      if (!line.empty()) out += line + "\n";
    } else {
      // getline removes the line end, so it is put back.
      out += l + "\n";
    }
  }
  return out;
}

TEST(RecordingHeader, RefusesWhatCannotBeReplayedFaithfullyNamingTheLine) {
  const std::string good = app::recordingHeaderText(sampleHeader());
  struct Case {
    std::string text, build, expected;
  } cases[] = {
      {good, "quorvex 0.9 def", "bug.rec:2: recorded by 'quorvex 0.9 abc', but this is 'quorvex 0.9 def'"},
      {"0.5 down 1 1\n0.6 up 1 1\n", "quorvex 0.9 abc", "bug.rec:1: not a recording"},
      {"# quorvex recording, or so\n" + good.substr(good.find('\n') + 1), "quorvex 0.9 abc",
       "bug.rec:1: not a recording"},
      {sampleWith("build", ""), "x", "bug.rec: the recording names no build"},
      {sampleWith("seed", "# seed twelve"), "quorvex 0.9 abc",
       "bug.rec:3: the seed must be an unsigned 64-bit number, got 'twelve'"},
      // Read as a stream these wrap around to a huge seed; the recorder never writes them.
      {sampleWith("seed", "# seed -1"), "quorvex 0.9 abc", "bug.rec:3: the seed must be"},
      {sampleWith("seed", "# seed 18446744073709551616"), "quorvex 0.9 abc", "bug.rec:3: the seed must be"},
      {sampleWith("seed", ""), "quorvex 0.9 abc", "bug.rec: the recording has no seed line"},
      {sampleWith("level", "# level 70"), "quorvex 0.9 abc", "bug.rec:4: the level must be 1..69, got '70'"},
      {sampleWith("level", "# level 5.5"), "quorvex 0.9 abc", "bug.rec:4: the level must be 1..69"},
      {sampleWith("size", "# size 640x1136junk"), "quorvex 0.9 abc",
       "bug.rec:5: the size must be WxH with each side 16..8192, got '640x1136junk'"},
      {sampleWith("size", "# size 99999999999x640"), "quorvex 0.9 abc", "bug.rec:5: the size must be WxH"},
      {sampleWith("size", "# size 8193x640"), "quorvex 0.9 abc", "bug.rec:5: the size must be WxH"},
      {sampleWith("size", ""), "quorvex 0.9 abc", "bug.rec: the recording has no size line"},
      {sampleWith("fixed-dt", "# fixed-dt -1"), "quorvex 0.9 abc",
       "bug.rec:6: the frame step must be a positive number of seconds up to 10, got '-1'"},
      {sampleWith("fixed-dt", "# fixed-dt nan"), "quorvex 0.9 abc", "bug.rec:6: the frame step must be"},
      {sampleWith("fixed-dt", "# fixed-dt 10.5"), "quorvex 0.9 abc", "bug.rec:6: the frame step must be"},
      {sampleWith("fixed-dt", ""), "quorvex 0.9 abc", "bug.rec: the recording has no fixed-dt line"},
      {sampleWith("progress", "# progress levelsCount"), "quorvex 0.9 abc",
       "bug.rec:7: a progress line must be 'key value', got 'levelsCount'"},
      {good + "# end 86401\n", "quorvex 0.9 abc",
       "bug.rec:9: the end time must be 0..86400 seconds, got '86401'"},
      {good + "# end 1e300\n", "quorvex 0.9 abc", "bug.rec:9: the end time must be"},
      {good + "# end -0.5\n", "quorvex 0.9 abc", "bug.rec:9: the end time must be"},
      // A day at a nanosecond a frame would never end, and counts more frames than an int holds.
      {sampleWith("fixed-dt", "# fixed-dt 1e-9") + "# end 86400\n", "quorvex 0.9 abc",
       "bug.rec:9: the end time at this frame step takes more than"},
      {good + "# seed 5\n", "quorvex 0.9 abc", "bug.rec:9: a second seed line (the first is line 3)"},
      {good + "1 down 1 1\n# end 2\n# end 3\n", "quorvex 0.9 abc", "bug.rec:11: a second end line"},
      {good + "2 down 1 1\n1 up 1 1\n", "quorvex 0.9 abc", "bug.rec:10: times must not go backwards"},
  };
  for (const Case& c : cases) {
    app::Recording rec = app::parseRecording(c.text, "bug.rec", c.build);
    // True only when the error begins with the expected text, so the file name and line number
    // must be exact while the end of a long message may be left out of the table.
    EXPECT_EQ(rec.error.rfind(c.expected, 0), 0u) << "expected " << c.expected << "\ngot " << rec.error;
    EXPECT_TRUE(rec.input.touches.empty()) << c.expected;
  }
}

// What a killed or crashed recording leaves has no end line: it is played to its last touch, and says so.
TEST(RecordingHeader, ARecordingCutShortEndsAtItsLastTouchAndSaysTheEndLineIsMissing) {
  const struct {
    std::string touches;
    double end;
  } cases[] = {{"1.5 down 40 700\n2.25 up 40 700\n", 2.25}, {"", 0}};
  for (const auto& c : cases) {
    app::Recording rec = app::parseRecording(app::recordingHeaderText(sampleHeader()) + c.touches, "cut.rec",
                                             "quorvex 0.9 abc");
    ASSERT_EQ(rec.error, "");
    EXPECT_EQ(rec.header.endTime, c.end);
    EXPECT_NE(rec.warning.find("cut.rec: no '# end' line"), std::string::npos) << rec.warning;
  }
  app::Recording whole =
      app::parseRecording(app::recordingHeaderText(sampleHeader()) + "# end 3\n", "w.rec", "quorvex 0.9 abc");
  EXPECT_EQ(whole.warning, "");
  // At a tiny frame step the last touch would be more frames away than any run may take.
  app::RecordingHeader tiny = sampleHeader();
  tiny.fixedDt = 1e-300;
  EXPECT_NE(app::parseRecording(app::recordingHeaderText(tiny) + "1 down 1 1\n", "t.rec", "quorvex 0.9 abc")
                .error.find("t.rec: the last touch at this frame step is too many frames away"),
            std::string::npos);
}

TEST(RecordingHeader, QuotesAtMost80CharactersOfARefusedValueWithRawBytesEscaped) {
  // Starts with the escape byte, which must be shown as text, and ends with a byte outside ASCII,
  // far beyond the cut.
  const std::string value = "\x1b[2J" + std::string(200, '7') + "\xff";
  // Two ways to quote the same value: as a seed it is not a number, as a build name it differs
  // from the running build.
  for (const std::string& text :
       {sampleWith("seed", "# seed " + value), sampleWith("build", "# build " + value)}) {
    app::Recording rec = app::parseRecording(text, "bug.rec", "quorvex 0.9 abc");
    ASSERT_NE(rec.error, "");
    EXPECT_NE(rec.error.find("'\\x1b[2J7777"), std::string::npos) << rec.error;
    EXPECT_NE(rec.error.find("777...'"), std::string::npos) << rec.error;
    // The escape byte, [, 2 and J take four of the 80 characters, which leaves room for 76 sevens
    // at most; 77 in a row would mean a longer quote.
    EXPECT_EQ(rec.error.find(std::string(77, '7')), std::string::npos) << "more than 80 characters quoted";
    // A byte above 0x7f fails whether char is signed, where it is negative, or unsigned. Line
    // breaks fail too, so the error stays on one line.
    for (char c : rec.error)
      EXPECT_TRUE(c >= 0x20 && c < 0x7f) << "raw byte " << int(c) << " in " << rec.error;
  }
}

TEST(RecordingHeader, AcceptsEveryRunTheCommandLineCanRecord) {
  // --fixed-dt takes steps up to 10 s and --seconds runs up to a day; Windows line ends from an editor.
  std::string text =
      sampleWith("fixed-dt", "# fixed-dt 10") + "0 down 1 1\r\n86400 up 1 1\r\n# end 86400\r\n";
  app::Recording rec = app::parseRecording(text, "r", "quorvex 0.9 abc");
  ASSERT_EQ(rec.error, "");
  EXPECT_EQ(rec.header.fixedDt, 10);
  EXPECT_EQ(rec.header.endTime, 86400);
  EXPECT_EQ(rec.input.touches.size(), 2u);

  // The level is the header line that may be missing; without a build, seed, size or fixed-dt line
  // the recording is refused. An end at 0 is accepted as well.
  rec = app::parseRecording(sampleWith("level", "") + "# end 0\n", "r", "quorvex 0.9 abc");
  ASSERT_EQ(rec.error, "");
  EXPECT_FALSE(rec.header.level) << "a run that started on the map";
  EXPECT_EQ(rec.header.endTime, 0);
}

TEST_F(TempDir, RecordsOneFingerAndLiftsItAtTheEnd) {
  app::TouchRecorder recorder;
  const std::string path = (dir_ / "r.rec").string();
  // Opening already writes the header, so a recording without any touches can still be read back.
  ASSERT_TRUE(recorder.open(path, sampleHeader()));
  // The result tells whether the touch was taken into the recording. From here until it is lifted,
  // finger 3 is the one being recorded.
  EXPECT_TRUE(recorder.touch(1.0, eng::TouchPhase::Began, 3, {40, 700}));
  EXPECT_FALSE(recorder.touch(1.1, eng::TouchPhase::Began, 4, {200, 700})) << "a second finger is not played";
  EXPECT_FALSE(recorder.touch(1.2, eng::TouchPhase::Moved, 4, {210, 700}));
  // Finger 3 goes on as before; the refused finger in between has not ended its touch.
  EXPECT_TRUE(recorder.touch(1.3, eng::TouchPhase::Moved, 3, {120, 701.5f}));
  // Lifts the finger that is still down and writes the end line. The recorder is still alive when
  // the file is read below, so finish() must have put everything on disk.
  recorder.finish(2.0);
  app::Recording rec = app::parseRecording(slurp(path), path, "quorvex 0.9 abc");
  ASSERT_EQ(rec.error, "");
  // Down and move of finger 3, plus the lift that finish() added; nothing from finger 4.
  ASSERT_EQ(rec.input.touches.size(), 3u);
  // 701.5 is exact in binary, so an equal value proves that half pixels are kept.
  EXPECT_EQ(rec.input.touches[1].pixels.y, 701.5f);
  EXPECT_EQ(rec.input.touches[2].phase, eng::TouchPhase::Ended) << "the finger still down is lifted";
  EXPECT_EQ(rec.header.endTime, 2.0);

  app::TouchRecorder unwritable;
  // The folder does not exist, so the file cannot be created; open() reports that with false and
  // leaves the reason in error().
  EXPECT_FALSE(unwritable.open((dir_ / "missing" / "r.rec").string(), sampleHeader()));
  EXPECT_NE(unwritable.error().find("cannot be written"), std::string::npos);
}

// Frame pixels at 640x1136: level 1's run at the foot of column 6 under column 1, then a drag.
constexpr const char* kTouches =
    "2.0 down 520 700\n2.05 up 520 700\n2.8 down 120 700\n2.85 up 120 700\n"
    "5.0 down 40 700\n5.2 move 200 700\n5.4 move 360 700\n5.5 up 360 700\n";

TEST_F(TempDir, AReplayEndsInTheStateOfTheScriptedRunWithTheRecordedSeed) {
  const fs::path out = dir_ / "out.log";
  app::Recording empty;
  ASSERT_NO_FATAL_FAILURE(recordStart("1", empty));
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

// Level 2 at 640x1136: Play, then two long idle stretches (a hint shows in each) around two moves.
constexpr const char* kIdleTouches =
    "1.5 down 320 593\n1.55 up 320 593\n"
    "13.0 down 40 700\n13.05 up 40 700\n13.6 down 120 700\n13.65 up 120 700\n"
    "26.0 down 520 700\n26.05 up 520 700\n26.6 down 440 700\n26.65 up 440 700\n";

TEST_F(TempDir, AReplayEndsByteIdenticalWithHintsOnAndOff) {
  const fs::path out = dir_ / "out.log";
  app::Recording empty;
  ASSERT_NO_FATAL_FAILURE(recordStart("2", empty));

  std::string states[2], logs[2];
  for (int on = 0; on < 2; ++on) {
    app::RecordingHeader header = empty.header;
    header.progress.emplace_back("hintsShown", on ? "1" : "0");
    const fs::path rec = dir_ / ("hints" + std::to_string(on) + ".rec");
    const fs::path state = dir_ / ("hints" + std::to_string(on) + ".state");
    std::ofstream(rec) << app::recordingHeaderText(header) << kIdleTouches << "# end 30\n";
    ASSERT_EQ(apptest::runQuorvex({"--headless", "--replay", rec.string(), "--dump-state", state.string()},
                                  out, out),
              0)
        << slurp(out);
    states[on] = slurp(state);
    logs[on] = slurp(out);
  }
  // The hint did show (once in each idle stretch) with the switch on, and never with it off.
  size_t hints = 0;
  for (size_t at = logs[1].find("Hint: lift column"); at != std::string::npos;
       at = logs[1].find("Hint: lift column", at + 1))
    ++hints;
  EXPECT_GE(hints, 2u) << logs[1];
  EXPECT_EQ(logs[0].find("Hint:"), std::string::npos) << logs[0];
  ASSERT_FALSE(states[0].empty());
  EXPECT_EQ(states[1], states[0]);
}

}  // namespace

namespace {

TEST_F(TempDir, ACutShortRecordingIsReplayedToItsLastTouchAndSaysSo) {
  const fs::path out = dir_ / "out.log";
  std::ofstream(dir_ / "cut.rec") << apptest::level1RecordingHeader({})
                                  << "2.0 down 520 700\n2.5 up 520 700\n";
  ASSERT_EQ(apptest::runQuorvex({"--headless", "--replay", (dir_ / "cut.rec").string()}, out, out), 0)
      << slurp(out);
  const std::string said = slurp(out);
  EXPECT_NE(said.find("no '# end' line (the recording was cut short); replayed to its last touch, 2.5 s"),
            std::string::npos)
      << said;
  EXPECT_NE(said.find(", 2.500 s of play"), std::string::npos) << said;
}

// What is not a recording file is refused at once, saying what it is.
TEST_F(TempDir, AReplayOfAFolderOrANamedPipeIsRefusedAtOnce) {
  ASSERT_EQ(mkfifo((dir_ / "pipe.rec").c_str(), 0600), 0);
  const fs::path out = dir_ / "out.log";
  for (const auto& [path, said] : {std::pair<fs::path, const char*>{dir_, "is a folder, not a file"},
                                   {dir_ / "pipe.rec", "is a named pipe nobody writes to, not a file"}}) {
    EXPECT_EQ(apptest::runQuorvex({"--headless", "--replay", path.string()}, out, out), 2);
    EXPECT_NE(slurp(out).find("--replay " + path.string() + ": " + said), std::string::npos) << slurp(out);
  }
}

// Progress lines are outside input: a key named over and over takes its last value, others are ignored,
// and two hundred thousand of them are read in one pass.
TEST_F(TempDir, ARecordingWithHugelyManyProgressLinesTakesTheLastValueOfEachKey) {
  std::vector<std::pair<std::string, std::string>> progress;
  for (int i = 0; i < 200000; ++i)
    progress.emplace_back(i % 2 ? "levelsCount" : "notAKey" + std::to_string(i), std::to_string(i % 60 + 1));
  progress.emplace_back("levelsCount", "7");
  std::ofstream(dir_ / "many.rec") << apptest::level1RecordingHeader(progress) << "# end 0.1\n";
  const fs::path out = dir_ / "out.log";
  ASSERT_EQ(apptest::runQuorvex({"--headless", "--replay", (dir_ / "many.rec").string(), "--dump-state",
                                 (dir_ / "state").string()},
                                out, out),
            0)
      << slurp(out);
  // Line 9 of the dump: the saved count of unlocked levels, then the total score.
  EXPECT_NE(slurp(dir_ / "state").find("\n7\n0\n"), std::string::npos) << slurp(dir_ / "state");
}

}  // namespace
