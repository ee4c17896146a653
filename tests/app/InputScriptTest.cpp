// Scripted touches: the line format, its errors, and handing touches out as play time passes.
#include <gtest/gtest.h>

#include <fstream>

#include "InputScript.h"

namespace {

using app::parseInputScript;
using eng::TouchPhase;

// Five lines give three touches: the comment and the blank line vanish, while leading spaces, a
// trailing comment and a carriage return before the newline do no harm.
TEST(InputScript, ReadsTouchesSkippingCommentsAndBlankLines) {
  auto s = parseInputScript("# a tap\n\n0.5 down 10 20\n  0.6 move 11.5 21 # sliding\n0.7 up 12 22\r\n", "t");
  ASSERT_EQ(s.error, "");
  ASSERT_EQ(s.touches.size(), 3u);
  EXPECT_DOUBLE_EQ(s.touches[0].time, 0.5);
  EXPECT_EQ(s.touches[0].phase, TouchPhase::Began);
  EXPECT_EQ(s.touches[1].phase, TouchPhase::Moved);
  EXPECT_EQ(s.touches[1].pixels, eng::Vec2(11.5f, 21));
  EXPECT_EQ(s.touches[2].phase, TouchPhase::Ended);
}

// One faulty script and the complete message expected for it, including the file name and the line
// number, which counts from 1.
struct BadScript {
  const char* text;
  const char* error;
};

class BadInputScript : public ::testing::TestWithParam<BadScript> {};

TEST_P(BadInputScript, NamesTheLineAndTheProblem) {
  auto s = parseInputScript(GetParam().text, "touches.txt");
  EXPECT_EQ(s.error, GetParam().error);
  EXPECT_TRUE(s.touches.empty());
}

// Two kinds of bad number get different messages. 1.7e11 and -1e308 are readable as doubles and
// fail the range check, while 1e999 is too large for a double and fails as a malformed line. A
// wrong phase is quoted by itself, but a malformed line is quoted whole up to the cut.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadInputScript,
    ::testing::Values(
        BadScript{"0.1 down 1 2\n0.2 lift 1 2\n",
                  "touches.txt:2: phase must be down, move or up, got 'lift'"},
        BadScript{"0.1 down 1\n", "touches.txt:1: expected 'time phase x y', got '0.1 down 1'"},
        BadScript{"0.1 down 1 2 3\n", "touches.txt:1: expected 'time phase x y', got '0.1 down 1 2 3'"},
        BadScript{"soon down 1 2\n", "touches.txt:1: expected 'time phase x y', got 'soon down 1 2'"},
        BadScript{"0.5 down 1 2\n0.4 up 1 2\n", "touches.txt:2: times must not go backwards"},
        BadScript{"-1 down 1 2\n", "touches.txt:1: time must be 0..86400 s and x, y within +-100000 pixels"},
        // A finger far off the screen would overflow the board's column index.
        BadScript{"0 down 1.7e11 2\n",
                  "touches.txt:1: time must be 0..86400 s and x, y within +-100000 pixels"},
        BadScript{"0 down 1 -1e308\n",
                  "touches.txt:1: time must be 0..86400 s and x, y within +-100000 pixels"},
        BadScript{"1e9 down 1 2\n", "touches.txt:1: time must be 0..86400 s and x, y within +-100000 pixels"},
        BadScript{"0.1 down 1 2\n0.2 up 1e999 2\n",
                  "touches.txt:2: expected 'time phase x y', got '0.2 up 1e999 2'"},
        // Raw bytes are escaped, and a long line is cut at 80 characters.
        BadScript{"0.1 d\x1b[2Jown 1 2\n",
                  "touches.txt:1: phase must be down, move or up, got 'd\\x1b[2Jown'"},
        BadScript{
            "0.1 down 1 2 "
            "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\n",
            "touches.txt:1: expected 'time phase x y', got '0.1 down 1 2 "
            "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...'"},
        BadScript{"0.1 move 1 2\n", "touches.txt:1: 'move' without a 'down' before it"},
        BadScript{"0.1 down 1 2\n0.2 down 1 2\n", "touches.txt:2: 'down' while the finger is already down"}));

// The first text has no newline at its end, so the last line must count without one; the second
// checks that errors agree as well.
TEST(InputScript, AFileReadLineByLineGivesWhatItsTextGives) {
  const std::string file = ::testing::TempDir() + "streamed_touches.txt";
  for (const char* text : {"0.5 down 10 20\n0.6 move 11 21\n0.7 up 12 22", "0.1 down 1 2\n0.2 lift 1 2\n"}) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load, and opening it again replaces the previous round's text.
    std::ofstream(file) << text;
    // The path is passed as the source name so that both error messages begin alike.
    const app::InputScript read = app::loadInputScript(file), parsed = parseInputScript(text, file);
    EXPECT_EQ(read.error, parsed.error) << text;
    // Stops the test on a difference in length, since the loop below indexes both lists by the
    // first one's size.
    ASSERT_EQ(read.touches.size(), parsed.touches.size()) << text;
    for (size_t i = 0; i < read.touches.size(); ++i)
      EXPECT_EQ(read.touches[i].pixels, parsed.touches[i].pixels);
  }
}

// The message has no line number, as no line was ever read.
TEST(InputScript, AFolderIsNoScript) {
  auto s = app::loadInputScript(QV_APP_FIXTURES);
  EXPECT_EQ(s.error, std::string(QV_APP_FIXTURES) + ": is a folder, not a script file");
}

TEST(InputPlayer, HandsOutEachTouchOnceWhenItsTimeComes) {
  auto s = parseInputScript("0.1 down 1 1\n0.1 move 2 2\n0.3 up 2 2\n", "t");
  app::InputPlayer player(s.touches);
  EXPECT_TRUE(player.due(0.05).empty());
  EXPECT_EQ(player.due(0.1).size(), 2u);
  EXPECT_TRUE(player.due(0.2).empty());
  // An empty answer does not mean the end: the touch at 0.3 is still waiting.
  EXPECT_FALSE(player.finished());
  EXPECT_EQ(player.due(1.0).size(), 1u);
  EXPECT_TRUE(player.finished());
}

}  // namespace
