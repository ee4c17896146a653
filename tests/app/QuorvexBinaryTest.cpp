// The real program, run as a player's machine would: headless demo with scripted touches, its log and its
// screenshot; a bad command line's exit status.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "ProgramRun.h"
#include "engine/Texture.h"

namespace {

namespace fs = std::filesystem;
using apptest::slurp;

// Runs the built program as a child process and judges it from outside: exit status, printed text
// and the files it leaves. The fixture gives each test its own temporary folder; run() sends the
// two output streams to files there, waits for the child to end and reads both back. Log lines and
// errors are expected on stderr, the requested help on stdout. The status is 0 for a good run, 2
// for a refused command line and 1 for a level that cannot be opened, while -1 means the child
// never started.
struct RunResult {
  int status = -1;
  std::string out, err;
};

class QuorvexBinary : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep test processes that run side by side out of each
    // other's files.
    dir_ = fs::temp_directory_path() / ("qv-binary-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A parameterized test's name contains a slash, as in Name/0, so the path can be two levels
    // deep and both have to be created.
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Both files are emptied at each start, so a second run in the same test replaces the first
  // one's output; the returned strings are copies and stay valid. They are read after the child
  // has ended, when its output is complete.
  RunResult run(const std::vector<std::string>& args) {
    fs::path out = dir_ / "stdout.txt", err = dir_ / "stderr.txt";
    RunResult r;
    r.status = apptest::runQuorvex(args, out, err);
    r.out = slurp(out);
    r.err = slurp(err);
    return r;
  }

  fs::path dir_;
};

// Rows follow each other from the top, four bytes a pixel. In a picture 640 wide, (320, 1026)
// starts at byte (1026 * 640 + 320) * 4 = 2627840. The caller must keep x and y inside the
// picture, which is why the test asserts the size first.
eng::Color4B pixelOf(const std::vector<uint8_t>& rgba, int width, int x, int y) {
  const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
  return {p[0], p[1], p[2], p[3]};
}

TEST_F(QuorvexBinary, HeadlessDemoTakesScriptedTouchesAndWritesItsLastFrame) {
  fs::path shot = dir_ / "last.png";
  RunResult r = run({"--headless", "--demo", "--frames", "30", "--input", QV_APP_FIXTURES "/demo_tap.txt",
                     "--screenshot", shot.string(), "--data-dir", (dir_ / "data").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("Quorvex: headless 640x1136, demo"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("Demo: touch began at (320, 110)"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("Demo: tap target turned green"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("Demo: touch ended at (322, 116)"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("Ran 30 frames"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("Screenshot written: " + shot.string()), std::string::npos) << r.err;
  EXPECT_TRUE(fs::exists(dir_ / "data" / "progress.db")) << "the store opens in --data-dir";

  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  std::string error;
  auto bytes = slurp(shot);
  ASSERT_TRUE(eng::decodePng(std::vector<uint8_t>(bytes.begin(), bytes.end()), w, h, rgba, error)) << error;
  ASSERT_EQ(w, 640);
  ASSERT_EQ(h, 1136);
  // The touch was logged at (320, 110) with y counted from the bottom, while picture rows count
  // from the top: 1136 - 110 = 1026.
  eng::Color4B target = pixelOf(rgba, w, 320, 1026);
  EXPECT_GT(target.g, 180) << "the tapped target is green";
  EXPECT_LT(target.r, 80);
  eng::Color4B plain = pixelOf(rgba, w, 80, 1136 - 1030);
  EXPECT_GT(plain.r, 200) << "the plain sprite is red";
}

TEST_F(QuorvexBinary, ScreenshotsEveryHalfSecondOfPlay) {
  RunResult r = run({"--headless", "--demo", "--seconds", "1.25", "--screenshot-every", "0.5",
                     (dir_ / "shots").string(), "--size", "320x568", "--data-dir", (dir_ / "data").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  // At 0 s (the first frame, after one step), 0.5 s and 1.0 s.
  int files = 0;
  // The comparison adds 1 for a .png and 0 for anything else in the folder.
  for (const auto& entry : fs::directory_iterator(dir_ / "shots"))
    files += entry.path().extension() == ".png";
  // The next picture would be due at 1.5 s, after the run has ended at 1.25 s.
  EXPECT_EQ(files, 3);
  EXPECT_TRUE(fs::exists(dir_ / "shots" / "frame_00002.png"));
}

struct BadRun {
  std::vector<std::string> args;
  const char* message;
};

// Takes the folder and run() from QuorvexBinary. WithParamInterface adds just the parameter;
// TestWithParam would bring in ::testing::Test a second time.
class QuorvexBadCommandLine : public QuorvexBinary, public ::testing::WithParamInterface<BadRun> {};

TEST_P(QuorvexBadCommandLine, ExitsWithStatusTwoAnErrorAndTheUsage) {
  RunResult r = run(GetParam().args);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("Usage:"), std::string::npos) << r.err;
}

// Not all of these fail in the option parser. The third to sixth rows are well-formed options
// whose path leads to a bad script line, a missing file, a folder in place of a file, or a missing
// folder, and they must end with the same status and usage text. A script error starts with the
// file name and line, as in bad_phase.txt:2.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuorvexBadCommandLine,
    ::testing::Values(BadRun{{"--bogus"}, "unknown option '--bogus'"},
                      BadRun{{"--size", "huge"}, "--size expects WxH"},
                      BadRun{{"--headless", "--input", QV_APP_FIXTURES "/bad_phase.txt"},
                             "bad_phase.txt:2: phase must be down, move or up"},
                      BadRun{{"--input", "/nonexistent/touches.txt"}, "cannot be read"},
                      BadRun{{"--headless", "--input", QV_APP_FIXTURES}, "is a folder, not a script file"},
                      BadRun{{"--headless", "--resources", "/nonexistent/assets"},
                             "--resources '/nonexistent/assets' is not a folder"},
                      BadRun{{"--headless", "--fixed-dt", "1e308"}, "--fixed-dt expects"}));

TEST_F(QuorvexBinary, StatsLinesReportMemoryFilesAndTextures) {
  RunResult r =
      run({"--headless", "--frames", "40", "--stats-every", "0.001", "--data-dir", (dir_ / "data").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  const size_t at = r.err.find("Stats: ");
  ASSERT_NE(at, std::string::npos) << r.err;
  long resident = 0;
  int files = 0, textures = 0;
  // Cuts out the first stats line alone, so the scan below cannot read on into the next one.
  // Without a line end the count is huge and substr takes the rest of the text.
  const std::string line = r.err.substr(at, r.err.find('\n', at) - at);
  // %*d reads the seconds without storing them, so a full match counts three values, not four.
  ASSERT_EQ(std::sscanf(line.c_str(), "Stats: %*d s, resident %ld KiB, open files %d, textures %d", &resident,
                        &files, &textures),
            3)
      << line;
  EXPECT_GT(resident, 1000);
  EXPECT_GE(files, 3);  // at least the standard streams
  EXPECT_GT(textures, 0) << "the running level has its pictures loaded";
}

TEST_F(QuorvexBinary, ALevelThatCannotBeOpenedFailsTheRunWithAClearMessage) {
  fs::create_directories(dir_ / "levels");
  // The tag is never closed, which makes the XML malformed. The temporary stream closes the file
  // at the end of this statement, before the child starts.
  std::ofstream(dir_ / "levels" / "Level_003.xml") << "<param maxStep=";
  RunResult r = run({"--headless", "--level", "3", "--resources", (dir_ / "levels").string(), "--data-dir",
                     (dir_ / "data").string()});
  // The command line itself is valid here, hence 1 and not the 2 of a refused one.
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("quorvex: level 3 cannot be opened: Level_003.xml refused: not well-formed XML"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find("Ran "), std::string::npos) << "no frames are played: " << r.err;
}

TEST_F(QuorvexBinary, HelpPrintsTheUsageAndSucceeds) {
  RunResult r = run({"--help"});
  EXPECT_EQ(r.status, 0);
  // Help that was asked for goes to stdout, unlike the usage text that follows an error.
  EXPECT_NE(r.out.find("--screenshot-every S DIR"), std::string::npos) << r.out;
}

}  // namespace
