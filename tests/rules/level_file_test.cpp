// Reading level files into plain data: the settings, the brick lists, and the files that are refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "board/LevelFile.h"

namespace {

LevelFileResult parse(const std::string& xml) {
  return parseLevelFile(std::vector<uint8_t>(xml.begin(), xml.end()));
}

// The columns given, then empty ones up to the eight a level has.
std::string level(const std::string& param, std::string columns, const std::string& collect = "") {
  size_t given = 0;
  // Counts each '<' that does not begin a closing tag, so "<a>1,0,0</a><b/>" gives two columns
  // whatever the tags are called.
  for (size_t at = columns.find('<'); at != std::string::npos; at = columns.find('<', at + 1))
    given += at + 1 < columns.size() && columns[at + 1] != '/';
  // A list that already has more than eight columns is left as it is, which is how the case with
  // nine columns reaches the parser.
  for (; given < 8; ++given) columns += "<c/>";
  // The three elements stand side by side with no root around them, and the parser has to accept
  // that form.
  return "<param " + param + "/>\n<briks>" + columns + "</briks>\n<collect " + collect + "/>";
}

TEST(LevelFile, ReadsEveryParameterAndMissingOnesAsZero) {
  LevelFileResult r = parse(level(
      R"(maxScore="900" maxStep="25" randColor="4" ADD_ONE_ROW_TIME="7.5" maxLights="1" maxBombs="2" )"
      R"(maxSteal="3" maxBossHealth="40" freezStep="5" maxColors="2" bossMaxColors="3" crackLevel="true")",
      "", R"(i0="11" i1="6")"));
  ASSERT_TRUE(r.level) << r.error;
  const LevelFile& f = *r.level;
  EXPECT_EQ(f.maxScore, 900);
  EXPECT_EQ(f.maxStep, 25);
  EXPECT_EQ(f.randColor, 4);
  EXPECT_FLOAT_EQ(f.addOneRowTime, 7.5f);
  EXPECT_EQ(f.maxLights, 1);
  EXPECT_EQ(f.maxBombs, 2);
  EXPECT_EQ(f.maxSteal, 3);
  EXPECT_EQ(f.maxBossHealth, 40);
  EXPECT_EQ(f.freezStep, 5);
  EXPECT_EQ(f.maxColors, 2);
  EXPECT_EQ(f.bossMaxColors, 3);
  EXPECT_TRUE(f.crackLevel);
  EXPECT_EQ(f.collectCounts, (std::vector<int>{11, 6}));
  // maxColors 2 plus one for the crack goal.
  EXPECT_EQ(f.goalCount(), 3);

  // Leaving briks out altogether is accepted and gives no columns. An empty <briks/> is refused,
  // because a brick list that is present must have eight.
  LevelFileResult bare = parse(R"(<param randColor="2"/>)");
  ASSERT_TRUE(bare.level) << bare.error;
  EXPECT_EQ(bare.level->maxScore, 0);
  EXPECT_EQ(bare.level->maxStep, 0);
  EXPECT_FALSE(bare.level->crackLevel);
  EXPECT_TRUE(bare.level->columns.empty());
}

TEST(LevelFile, ReadsBricksInGroupsOfThreeTopRowFirst) {
  // Spaces around numbers are allowed and the names of the column tags do not matter. Numbers may
  // have a fraction that is cut off: 11.9 reads as 11.
  LevelFileResult r =
      parse(level(R"(randColor="3")", "<a>1,0,0, 77,1,0 ,9,0,2</a><b/><zz>11.9,0,0,8,0.0,5</zz>"));
  ASSERT_TRUE(r.level) << r.error;
  const auto& c = r.level->columns;
  ASSERT_EQ(c.size(), 8u);
  ASSERT_EQ(c[0].size(), 3u);
  EXPECT_EQ(c[0][0].kind, 1);
  EXPECT_EQ(c[0][1].kind, 77);
  EXPECT_TRUE(c[0][1].frozen);
  EXPECT_EQ(c[0][2].kind, 9);
  EXPECT_EQ(c[0][2].crack, 2);
  EXPECT_TRUE(c[1].empty());
  EXPECT_EQ(c[2][0].kind, 11);  // truncated
  EXPECT_EQ(c[2][1].crack, 0);  // crack is read only for cracked bricks
  EXPECT_EQ(r.level->crackedCount(), 1);
}

TEST(LevelFile, BooleanRuleOfCrackLevel) {
  for (const char* value : {"1", "true", "True", "yes", "Y"}) {
    auto r = parse(level(std::string(R"(randColor="2" crackLevel=")") + value + "\"", ""));
    ASSERT_TRUE(r.level);
    EXPECT_TRUE(r.level->crackLevel) << value;
  }
  for (const char* value : {"0", "false", "no", ""}) {
    auto r = parse(level(std::string(R"(randColor="2" crackLevel=")") + value + "\"", ""));
    ASSERT_TRUE(r.level);
    EXPECT_FALSE(r.level->crackLevel) << value;
  }
}

struct RefusedCase {
  const char* name;
  std::string xml;
  // A piece of the expected message, long enough to show that the file was refused for this reason
  // and not for some other one.
  const char* reason;
};

TEST(LevelFile, RefusesFilesTheBoardCannotHold) {
  // Fifteen bricks, one more than a column may hold. The comma goes before every brick but the
  // first, since a trailing comma would be refused for its own reason and hide the one under test.
  const std::string fourteen = [] {
    std::string s;
    for (int i = 0; i < 15; ++i) s += std::string(i ? "," : "") + "1,0,0";
    return s;
  }();
  // Most cases go through level(), so the rest of the file is sound and one thing is wrong. The
  // cases with seven and with no columns are written out in full, because level() would fill them
  // up to eight.
  const std::vector<RefusedCase> cases = {
      {"randColor 0", level(R"(randColor="0")", ""), "randColor 0"},
      {"randColor 6", level(R"(randColor="6")", ""), "randColor 6"},
      // The refusal quotes what the file says, not the number it reads as.
      {"randColor past int", level(R"(randColor="99999999999999999999")", ""),
       "randColor 99999999999999999999 is"},
      {"randColor not a number", level(R"(randColor="five")", ""), "randColor five is not 1..5"},
      {"no randColor", level("", ""), "no randColor (it must be 1..5)"},
      {"maxColors past int", level(R"(randColor="2" maxColors="-99999999999999999999")", ""),
       "maxColors -99999999999999999999 is"},
      {"more goal colours than colours", level(R"(randColor="2" maxColors="3")", ""), "maxColors 3"},
      {"more boss colours than colours", level(R"(randColor="2" maxBossHealth="5" bossMaxColors="3")", ""),
       "bossMaxColors 3"},
      {"seven goals", level(R"(randColor="5" maxColors="6")", ""), "maxColors 6"},
      {"fifteen bricks", level(R"(randColor="3")", "<c>" + fourteen + "</c>"), "more than 14 bricks"},
      {"count not a multiple of three", level(R"(randColor="3")", "<c>1,0,0,2,0</c>"), "multiple of three"},
      {"unknown kind", level(R"(randColor="3")", "<c>12,0,0</c>"), "unknown kind 12"},
      {"spent cracked in a file", level(R"(randColor="3")", "<c>20,0,0</c>"), "unknown kind 20"},
      {"kind zero", level(R"(randColor="3")", "<c>0,0,0</c>"), "unknown kind 0"},
      {"frozen empty cell", level(R"(randColor="3")", "<c>11,1,0</c>"), "frozen empty cell"},
      {"crack above two", level(R"(randColor="3")", "<c>9,0,3</c>"), "a cracked brick with 3 hits left"},
      {"negative crack", level(R"(randColor="3")", "<c>9,0,-1</c>"), "a cracked brick with -1 hits left"},
      {"not a number", level(R"(randColor="3")", "<c>1,x,0</c>"), "'x' is not a number"},
      {"trailing comma", level(R"(randColor="3")", "<c>1,0,0,</c>"), "is not a number"},
      {"huge number", level(R"(randColor="3")", "<c>1e30,0,0</c>"), "is not a number"},
      {"nine columns", level(R"(randColor="3")", "<a/><a/><a/><a/><a/><a/><a/><a/><a/>"),
       "more than eight columns"},
      {"seven columns", R"(<param randColor="3"/><briks><a/><a/><a/><a/><a/><a/><a>1,0,0</a></briks>)",
       "7 columns in briks, where a level has exactly eight"},
      {"an empty brick list", R"(<param randColor="3"/><briks/>)",
       "0 columns in briks, where a level has exactly eight"},
  };
  for (const RefusedCase& c : cases) {
    LevelFileResult r = parse(c.xml);
    EXPECT_FALSE(r.level) << c.name;
    // The XML itself is well formed in these cases. badXml keeps a broken rule apart from a file
    // that cannot be parsed.
    EXPECT_FALSE(r.badXml) << c.name;
    EXPECT_FALSE(r.error.empty()) << c.name;
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.name << ": " << r.error;
  }
}

TEST(LevelFile, AnyBrickButAHoleMayBeFrozen) {
  // Six groups of three, each with 1 in the middle for frozen. The cracked brick also has 2 hits
  // left, the most a file may give.
  LevelFileResult r = parse(level(R"(randColor="3")", "<c>1,1,0,7,1,0,8,1,0,9,1,2,10,1,0,77,1,0</c>"));
  ASSERT_TRUE(r.level) << r.error;
  const std::vector<LevelCell>& column = r.level->columns[0];
  ASSERT_EQ(column.size(), 6u);
  for (const LevelCell& cell : column) EXPECT_TRUE(cell.frozen) << "kind " << cell.kind;
}

TEST(LevelFile, SixGoalsWithTheCrackGoalAreAllowed) {
  // Five is the most goal colours there can be, as maxColors may not exceed randColor and
  // randColor ends at 5. The crack goal comes on top, which makes six.
  LevelFileResult r = parse(level(R"(randColor="5" maxColors="5" crackLevel="1")", ""));
  ASSERT_TRUE(r.level) << r.error;
  EXPECT_EQ(r.level->goalCount(), 6);
}

TEST(LevelFile, FourteenBricksAreAllowed) {
  std::string bricks;
  // The largest column that is accepted; the refused case with fifteen bricks is the other side of
  // this limit.
  for (int i = 0; i < 14; ++i) bricks += std::string(i ? "," : "") + "2,0,0";
  LevelFileResult r = parse(level(R"(randColor="3")", "<c>" + bricks + "</c>"));
  ASSERT_TRUE(r.level) << r.error;
  EXPECT_EQ(r.level->columns[0].size(), 14u);
}

TEST(LevelFile, BadXmlIsReportedAsSuch) {
  // A param and a briks left open, stray brackets, and a briks left open after a sound param: what
  // was read before the error must not come back as a level.
  for (const std::string& xml : {std::string("<param randColor=\"3\"><briks>"), std::string("<<>"),
                                 std::string("<param randColor='3'/><briks><c>1,0,0</c>")}) {
    LevelFileResult r = parse(xml);
    EXPECT_FALSE(r.level) << xml;
    EXPECT_TRUE(r.badXml) << xml;
    EXPECT_NE(r.error.find("not well-formed XML ("), std::string::npos) << r.error;
  }
}

TEST(LevelFile, ShippedLevelsAreAllAccepted) {
  for (int index = 0; index < 69; ++index) {
    std::string path = std::string(QV_SOURCE_DIR "/assets/levels/") + levelFileName(index);
    FILE* file = std::fopen(path.c_str(), "rb");
    // Stops the test here, since reading from a null file would crash it.
    ASSERT_NE(file, nullptr) << path;
    std::vector<uint8_t> bytes;
    // ch is an int so that EOF stays distinct from the byte 0xFF; as a char the loop could end in
    // the middle of a file or never.
    for (int ch; (ch = std::fgetc(file)) != EOF;) bytes.push_back(static_cast<uint8_t>(ch));
    std::fclose(file);
    LevelFileResult r = parseLevelFile(bytes);
    ASSERT_TRUE(r.level) << path << ": " << r.error;
    EXPECT_EQ(r.level->columns.size(), 8u) << path;
    // Any goal ends a level: a met collect or crack goal wins at once when there is no move limit, and a
    // move limit alone is won by the last move. A crack goal needs cracked bricks to count down.
    const LevelFile& f = *r.level;
    bool collects = false;
    for (int count : f.collectCounts) collects = collects || count > 0;
    // The crackLevel flag alone is not enough: with no cracked brick in the columns there is
    // nothing to count down.
    const bool cracks = f.crackLevel && f.crackedCount() > 0;
    EXPECT_TRUE(f.maxScore > 0 || f.maxStep > 0 || f.maxBossHealth > 0 || collects || cracks)
        << path << " has no goal";
    if (f.crackLevel) {
      EXPECT_GT(f.crackedCount(), 0) << path << ": a crack goal without cracked bricks never ends";
    }
    for (int count : f.collectCounts) EXPECT_GT(count, 0) << path << ": a collect goal of nothing";
  }
}

TEST(LevelFile, FileNameUsesTheLevelNumber) {
  EXPECT_EQ(levelFileName(0), "Level_001.xml");
  EXPECT_EQ(levelFileName(9), "Level_010.xml");
  EXPECT_EQ(levelFileName(68), "Level_069.xml");
  // The number is index + 1, which for the largest int no longer fits in an int, so the sum needs
  // a wider type. Three digits are a minimum width, and longer numbers are written in full.
  EXPECT_EQ(levelFileName(2147483647), "Level_2147483648.xml");
}

}  // namespace
