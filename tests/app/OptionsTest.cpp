// The option table: every flag, its values, and the errors a bad command line gets.
#include <gtest/gtest.h>

#include "Options.h"

namespace {

using app::parseOptions;

// Hands argument lists to parseOptions and checks the result's two halves: the options, and an
// error text that is empty when the command line is accepted. Refusals run as a table, one test
// per bad command line, matched by a fragment of the message. Whether a folder exists is a
// separate step, checkOptionPaths, which takes the parsed options.
TEST(Options, DefaultsWithoutArguments) {
  auto r = parseOptions({});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.width, 640);
  EXPECT_EQ(r.options.height, 1136);
  EXPECT_FALSE(r.options.headless);
  EXPECT_FALSE(r.options.frames);
  EXPECT_FALSE(r.options.demo);
}

// One command line with many flags at once, each given a value other than its default, so that a
// value landing in the wrong field shows. --screenshot-every takes two values, and --resources may
// be repeated, its folders kept in the order given. --renderer and --watch have tests of their own
// below.
TEST(Options, EveryFlagLandsInItsField) {
  auto r = parseOptions(
      {"--size",      "800x1280",   "--headless", "--frames",     "12",          "--seconds",
       "2.5",         "--fixed-dt", "0.02",       "--screenshot", "a.png",       "--screenshot-every",
       "0.5",         "shots",      "--input",    "t.txt",        "--data-dir",  "/tmp/d",
       "--lang",      "de",         "--seed",     "42",           "--resources", "r1",
       "--resources", "r2",         "--demo"});
  // Fatal, so that a refused line reports its message before the fields below are read, two of
  // them through a dereference.
  ASSERT_EQ(r.error, "");
  const app::Options& o = r.options;
  EXPECT_EQ(o.width, 800);
  EXPECT_EQ(o.height, 1280);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 12);
  EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
  EXPECT_DOUBLE_EQ(*o.fixedDt, 0.02);
  EXPECT_EQ(o.screenshot, "a.png");
  EXPECT_DOUBLE_EQ(o.screenshotEvery, 0.5);
  EXPECT_EQ(o.screenshotDir, "shots");
  EXPECT_EQ(o.inputFile, "t.txt");
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.language, "de");
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.resourceDirs, (std::vector<std::string>{"r1", "r2"}));
  EXPECT_TRUE(o.demo);
}

struct Bad {
  std::vector<std::string> args;
  std::string message;  // a fragment of the error
};

class BadCommandLine : public ::testing::TestWithParam<Bad> {};

// An accepted command line leaves the error empty, and no fragment is found in that, so it fails
// here too. The fragment itself must not be empty, since an empty string is found in every text.
TEST_P(BadCommandLine, IsRefusedWithAClearMessage) {
  auto r = parseOptions(GetParam().args);
  EXPECT_NE(r.error.find(GetParam().message), std::string::npos) << "error was: " << r.error;
}

// Some cases turn on detail. "0x1136" is a width of 0 and a height of 1136, not a hexadecimal
// number, so the range is what refuses it. A long value is quoted by its first 80 characters and
// "...", and control bytes come back as readable \x escapes. The last two cases use values that
// pass alone and fail together: 86400 seconds at 0.0001 a frame make 8.64e+08 frames, ten times
// the limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLine,
    ::testing::Values(
        Bad{{"--bogus"}, "unknown option '--bogus'"}, Bad{{"level3"}, "unknown option 'level3'"},
        Bad{{"--size"}, "--size expects WxH"}, Bad{{"--size", "640"}, "expects WxH"},
        Bad{{"--size", "0x1136"}, "16..8192"}, Bad{{"--size", "640x1136x2"}, "expects WxH"},
        Bad{{"--frames", "0"}, "--frames expects a frame count"}, Bad{{"--frames", "ten"}, "got 'ten'"},
        Bad{{"--seconds", "-1"}, "positive number"}, Bad{{"--fixed-dt", "nan"}, "positive number"},
        Bad{{"--seed", "-3"}, "unsigned integer"},
        Bad{{"--screenshot-every", "1"}, "--screenshot-every expects S DIR"},
        Bad{{"--headless", "--input"}, "--input expects FILE"},
        // An empty value would quietly mean "none" or the current folder.
        Bad{{"--input", ""}, "--input expects a file name, got an empty value"},
        Bad{{"--screenshot", ""}, "--screenshot expects a file name"},
        Bad{{"--dump-state", ""}, "--dump-state expects a file name"},
        Bad{{"--resources", ""}, "--resources expects a folder"},
        Bad{{"--lang", ""}, "--lang expects a language code"},
        Bad{{"--data-dir", ""}, "--data-dir expects a folder"},
        Bad{{"--screenshot-every", "1", ""}, "--screenshot-every expects a folder"},
        Bad{{"--fixed-dt", "1e308"}, "up to 10, got '1e308'"}, Bad{{"--seconds", "1e308"}, "up to 86400"},
        Bad{{"--size", std::string(200, 'x')}, "got '" + std::string(80, 'x') + "...'"},
        Bad{{"--frames", "\x1b]0;x\x07"}, "got '\\x1b]0;x\\x07'"},
        Bad{{"--watch"}, "--watch needs --level N"},
        Bad{{"--watch", "--level", "2", "--record", "r.txt"}, "cannot be used with --record or --replay"},
        Bad{{"--renderer", "opengl"}, "--renderer expects sdl or gles2, got 'opengl'"},
        Bad{{"--renderer", "gles2", "--headless"}, "--renderer gles2 draws in a window"},
        // A run that would never end, as recordings refuse one.
        Bad{{"--fixed-dt", "1e-300", "--seconds", "1"},
            "1 seconds of play at a frame step of 1e-300 s take more than 8.64e+07 frames"},
        Bad{{"--seconds", "86400", "--fixed-dt", "0.0001"}, "take more than 8.64e+07 frames"}));

TEST(Options, TheRendererIsSdlsUnlessGles2IsAsked) {
  EXPECT_EQ(parseOptions({}).options.renderer, "sdl");
  EXPECT_EQ(parseOptions({"--renderer", "gles2"}).options.renderer, "gles2");
  EXPECT_EQ(parseOptions({"--renderer", "sdl"}).options.renderer, "sdl");
}

// Parsing accepts a folder that does not exist; only checkOptionPaths looks at the disk. The
// missing folder comes second here, which shows that the check goes past the first entry and names
// the one at fault.
TEST(Options, ResourceFoldersMustExist) {
  auto r = parseOptions({"--resources", QV_APP_FIXTURES, "--resources", "/no/such/folder"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(app::checkOptionPaths(r.options), "--resources '/no/such/folder' is not a folder");
  EXPECT_EQ(app::checkOptionPaths(parseOptions({"--resources", QV_APP_FIXTURES}).options), "");
}

// The counterpart of the refused lone --watch above. The level follows --watch, so the need for it
// can only be judged once the later arguments are read.
TEST(Options, WatchTakesTheLevelGiven) {
  auto r = parseOptions({"--watch", "--level", "5"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.watch);
  EXPECT_EQ(r.options.level, 5);
}

TEST(Options, UsageListsEveryFlag) {
  std::string text = app::usage("quorvex");
  // The value names are part of the search, so "--screenshot FILE" is not satisfied by the line
  // for --screenshot-every. Just the flags in this list are looked for, so a new one has to be
  // added here to be covered.
  for (const char* flag : {"--help", "--size WxH", "--headless", "--frames N", "--seconds S", "--fixed-dt S",
                           "--screenshot FILE", "--screenshot-every S DIR", "--input FILE", "--data-dir DIR",
                           "--lang CODE", "--seed N", "--resources DIR", "--demo", "--watch"}) {
    EXPECT_NE(text.find(flag), std::string::npos) << flag;
  }
}

}  // namespace
