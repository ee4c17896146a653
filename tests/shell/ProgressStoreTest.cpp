/*
 * Checks how progress and settings are saved, read back and protected against bad stored values.
 * Tests write through ObjCCalls, saveWonLevel or GameData, or plant raw values in the store, and
 * then compare the getters with what the store holds. Getters repair a bad value only in their
 * answer and leave the stored one alone, whereas stars, scores and the level count are guarded on
 * writing so that they do not fall. The last level depends on the level count, so the count has to
 * be in place first.
 */
#include <climits>

#include "ShellTestEnvironment.h"
#include "shell/GameData.h"
#include "shell/LevelProgress.h"
#include "shell/ObjCCalls.h"
#include "shell/ProgressKeys.h"

namespace {

eng::Store& store() {
  return eng::Store::instance();
}

TEST_F(ShellTest, EmptyStoreReadsAsAFreshInstall) {
  EXPECT_EQ(ObjCCalls::getLevelsCount(), 1);
  EXPECT_EQ(ObjCCalls::getLastLevel(), 0);
  // Index 0 is the first level and 68 the last of 69; 10 is the first of these with a two-digit
  // key.
  for (int index : {0, 10, 68}) {
    // -1 means no stars were ever saved, which keeps an unplayed level apart from a played one.
    EXPECT_EQ(ObjCCalls::getLevelStars(index), -1);
    EXPECT_EQ(ObjCCalls::getLevelScore(index), 0);
  }
  EXPECT_EQ(ObjCCalls::getCoinsCount(), 50);
  EXPECT_TRUE(ObjCCalls::isMusicPlaying());
  EXPECT_TRUE(ObjCCalls::isEffectsPlaying());
  EXPECT_TRUE(ObjCCalls::isNotificated());
  EXPECT_FALSE(ObjCCalls::isFbConnectWindowShown());
}

TEST_F(ShellTest, PerLevelKeysHaveNoZeroPadding) {
  // The setters take the value first and the level index second: this saves 2 stars for index 10.
  ObjCCalls::setStarsForLevel(2, 10);
  ObjCCalls::setScoreForLevel(1234, 10);
  ObjCCalls::setStarsForLevel(1, 0);
  // The fallback -9 is a value that no setter here writes, so a missing key cannot pass for a
  // saved one.
  EXPECT_EQ(store().getIntegerForKey("starsCount10", -9), 2);
  EXPECT_EQ(store().getIntegerForKey("scoreValue10", -9), 1234);
  EXPECT_EQ(store().getIntegerForKey("starsCount0", -9), 1);
  EXPECT_FALSE(store().hasKey("starsCount010"));
  EXPECT_EQ(shell::keys::perLevel("scoreValue", 68), "scoreValue68");
}

TEST_F(ShellTest, EveryWriteSurvivesAReopenedStore) {
  // The count goes up before the last level is set, because a last level beyond the count is read
  // back clamped.
  ObjCCalls::setLevelsCount(5);
  ObjCCalls::setLastLevel(3);
  ObjCCalls::setStarsForLevel(3, 2);
  ObjCCalls::setScoreForLevel(900, 2);
  ObjCCalls::setCoinsCount(77);
  ObjCCalls::setMusicEnabled(false);
  ObjCCalls::setEffectsEnabled(false);
  ObjCCalls::setNotificated(false);
  ObjCCalls::setFbConnectWindowShown(true);
  // Closing and reopening the file means the values below come from disk and not from the open
  // store's memory.
  reopenStore();
  EXPECT_EQ(ObjCCalls::getLevelsCount(), 5);
  EXPECT_EQ(ObjCCalls::getLastLevel(), 3);
  EXPECT_EQ(ObjCCalls::getLevelStars(2), 3);
  EXPECT_EQ(ObjCCalls::getLevelScore(2), 900);
  EXPECT_EQ(ObjCCalls::getCoinsCount(), 77);
  EXPECT_FALSE(ObjCCalls::isMusicPlaying());
  EXPECT_FALSE(ObjCCalls::isEffectsPlaying());
  EXPECT_FALSE(ObjCCalls::isNotificated());
  EXPECT_TRUE(ObjCCalls::isFbConnectWindowShown());
}

TEST_F(ShellTest, StarsScoresAndCountOnlyRise) {
  ObjCCalls::setStarsForLevel(3, 4);
  ObjCCalls::setStarsForLevel(1, 4);
  EXPECT_EQ(ObjCCalls::getLevelStars(4), 3);
  ObjCCalls::setScoreForLevel(5000, 4);
  ObjCCalls::setScoreForLevel(4000, 4);
  EXPECT_EQ(ObjCCalls::getLevelScore(4), 5000);
  ObjCCalls::setLevelsCount(7);
  ObjCCalls::setLevelsCount(2);
  EXPECT_EQ(ObjCCalls::getLevelsCount(), 7);
  // 70 exceeds the 69 levels. A write out of range is refused and keeps 7, unlike a stored value
  // out of range, which is clamped when read.
  ObjCCalls::setLevelsCount(70);
  EXPECT_EQ(ObjCCalls::getLevelsCount(), 7);
  EXPECT_TRUE(log.contains("levelsCount 70 refused"));
}

// One win and the state before it. An oldStars of -1 means the level has no saved record, and the
// want fields hold the state and the returned figures afterwards.
struct WinCase {
  const char* name;
  int levelsCount;
  int index;
  int oldStars, oldScore;
  int stars, score;
  int wantStars, wantScore, wantGain, wantCount, wantLast;
};

class SavedWinTest : public ShellTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(SavedWinTest, FollowsTheRaiseOnlyAndFrontierRules) {
  const WinCase c = GetParam();
  store().setIntegerForKey("levelsCount", c.levelsCount);
  // Starts the last level at 0, so a wantLast of 0 shows that the win did not move it.
  store().setIntegerForKey("lastLevel", 0);
  // For a level without a record neither key is written, so the win meets truly missing keys and
  // not a stored -1.
  if (c.oldStars >= 0) {
    store().setIntegerForKey(shell::keys::perLevel("starsCount", c.index), c.oldStars);
    store().setIntegerForKey(shell::keys::perLevel("scoreValue", c.index), c.oldScore);
  }
  const shell::SavedWin saved = shell::saveWonLevel(c.index, c.stars, c.score);
  EXPECT_EQ(ObjCCalls::getLevelStars(c.index), c.wantStars);
  EXPECT_EQ(ObjCCalls::getLevelScore(c.index), c.wantScore);
  EXPECT_EQ(saved.scoreGain, c.wantGain);
  EXPECT_EQ(ObjCCalls::getLevelsCount(), c.wantCount);
  EXPECT_EQ(saved.levelsCount, c.wantCount);
  EXPECT_EQ(ObjCCalls::getLastLevel(), c.wantLast);
}

// A win unlocks a level only on the frontier, where the index is the count minus one: index 67
// with count 68 gives count 69 and last level 68. With count 69 there is nothing left to unlock.
// The gain is the rise over the old best, so 900 to 1000 gives 100, while 700 after 900 gives 0
// and keeps the old score.
INSTANTIATE_TEST_SUITE_P(
    Wins, SavedWinTest,
    ::testing::Values(WinCase{"FirstWinOnFrontier", 1, 0, -1, 0, 2, 800, 2, 800, 800, 2, 1},
                      WinCase{"ReplayWithFewerStarsKeepsThree", 5, 1, 3, 900, 1, 700, 3, 900, 0, 5, 0},
                      WinCase{"HigherScoreRaisesByTheDifference", 5, 1, 2, 900, 2, 1000, 2, 1000, 100, 5, 0},
                      WinCase{"OlderLevelUnlocksNothing", 5, 2, -1, 0, 1, 300, 1, 300, 300, 5, 0},
                      WinCase{"LastLevelUnlocksNothing", 69, 68, -1, 0, 3, 100, 3, 100, 100, 69, 0},
                      WinCase{"SecondToLastUnlocksTheLast", 68, 67, -1, 0, 3, 100, 3, 100, 100, 69, 68}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellTest, CountIsWrittenBeforeLastLevel) {
  // An empty store counts one level, so index 0 is the frontier and winning it raises the count to
  // 2 and the last level to 1.
  shell::saveWonLevel(0, 3, 10);
  // Both landed; the last level is readable only because the count was raised first.
  EXPECT_EQ(store().getIntegerForKey("levelsCount", 0), 2);
  EXPECT_EQ(store().getIntegerForKey("lastLevel", 0), 1);
}

struct BadValueCase {
  const char* key;
  int stored;
  int expected;
};

// GoogleTest finds this overload by argument type and uses it to print the case in failure
// messages.
void PrintTo(const BadValueCase& c, std::ostream* os) {
  *os << c.key << "=" << c.stored;
}

class BadStoredValueTest : public ShellTest, public ::testing::WithParamInterface<BadValueCase> {};

TEST_P(BadStoredValueTest, IsReadClampedWithALogLineAndKept) {
  const BadValueCase c = GetParam();
  // A count of 4 sets the upper bound for lastLevel at index 3. In the levelsCount cases the next
  // line replaces it.
  store().setIntegerForKey("levelsCount", 4);
  store().setIntegerForKey(c.key, c.stored);
  int read = 0;
  const std::string key = c.key;
  if (key == "levelsCount") read = ObjCCalls::getLevelsCount();
  if (key == "lastLevel") read = ObjCCalls::getLastLevel();
  if (key == "starsCount3") read = ObjCCalls::getLevelStars(3);
  EXPECT_EQ(read, c.expected);
  EXPECT_TRUE(log.contains("is outside"));
  // Nothing saved is rewritten by reading it.
  EXPECT_EQ(store().getIntegerForKey(c.key, 0), c.stored);
}

// Values are pulled to the nearest bound: the count to 1..69, the last level to 0..count-1, so 9
// becomes 3 with four levels, and stars to -1..3.
INSTANTIATE_TEST_SUITE_P(OutOfRange, BadStoredValueTest,
                         ::testing::Values(BadValueCase{"levelsCount", -3, 1},
                                           BadValueCase{"levelsCount", 500, 69},
                                           BadValueCase{"lastLevel", 9, 3}, BadValueCase{"lastLevel", -1, 0},
                                           BadValueCase{"starsCount3", 7, 3},
                                           BadValueCase{"starsCount3", -5, -1}));

struct UnreadableCase {
  const char* key;
  const char* stored;
  int expected;  // what the getter answers (booleans as 0 or 1)
};

void PrintTo(const UnreadableCase& c, std::ostream* os) {
  *os << c.key << "=" << c.stored;
}

class UnreadableStoredValueTest : public ShellTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableStoredValueTest, ReadsAsTheDefaultWithALogLineAndIsKept) {
  const UnreadableCase c = GetParam();
  store().setStringForKey(c.key, c.stored);
  const std::string key = c.key;
  // No case expects -100, so a key without a branch below fails instead of passing by chance.
  int read = -100;
  if (key == "levelsCount") read = ObjCCalls::getLevelsCount();
  if (key == "scoreValue5") read = ObjCCalls::getLevelScore(5);
  if (key == "coinsCount") read = ObjCCalls::getCoinsCount();
  if (key == "musicPlaying") read = ObjCCalls::isMusicPlaying();
  if (key == "fbConnected") read = ObjCCalls::isFbConnectWindowShown();
  EXPECT_EQ(read, c.expected);
  // The log line must name the key in quotes, so a complaint about some other key does not satisfy
  // the test.
  EXPECT_TRUE(log.contains("\"" + key + "\" is not a"));
  EXPECT_EQ(store().getStringForKey(c.key, ""), c.stored);
}

// A number must be readable as a whole: "12x" gives the default 0, not 12. A boolean stored as "2"
// is not taken for true either.
INSTANTIATE_TEST_SUITE_P(Texts, UnreadableStoredValueTest,
                         ::testing::Values(UnreadableCase{"levelsCount", "many", 1},
                                           UnreadableCase{"scoreValue5", "12x", 0},
                                           UnreadableCase{"coinsCount", "", 50},
                                           UnreadableCase{"musicPlaying", "yes", 1},
                                           UnreadableCase{"fbConnected", "2", 0}));

TEST_F(ShellTest, ExtremeStoredNumbersAreReadAsTheyAre) {
  // Coins and scores have no range to be clamped to, so even the extreme int values come back
  // unchanged and without a log line.
  store().setIntegerForKey("coinsCount", INT_MIN);
  store().setIntegerForKey("scoreValue2", INT_MAX);
  EXPECT_EQ(ObjCCalls::getCoinsCount(), INT_MIN);
  EXPECT_EQ(ObjCCalls::getLevelScore(2), INT_MAX);
  EXPECT_FALSE(log.contains("is not a"));
}

TEST_F(ShellTest, GameDataLoadsAndMutesOnlySwitchedOffChannels) {
  ObjCCalls::setCoinsCount(20);
  ObjCCalls::setMusicEnabled(false);
  // 0.4 is neither silent nor full, so any write to the effects volume during init would show.
  eng::Audio::instance().setEffectsVolume(0.4f);
  audio->calls.clear();
  GameData::init();
  EXPECT_EQ(GameData::getCoins(), 20);
  EXPECT_FALSE(GameData::isBackgroundMusicPlaying());
  EXPECT_TRUE(GameData::isEffectsPlaying());
  EXPECT_FLOAT_EQ(eng::Audio::instance().getBackgroundMusicVolume(), 0.0f);
  // A switched-on channel keeps its volume.
  EXPECT_FLOAT_EQ(eng::Audio::instance().getEffectsVolume(), 0.4f);

  // Adding a negative amount spends coins. 20 - 20 leaves 0, which is saved at once and must not
  // be mistaken for the default of 50.
  GameData::addCoins(-20);
  EXPECT_EQ(ObjCCalls::getCoinsCount(), 0);
  GameData::enableBackgroundMusic(true);
  GameData::enableEffects(false);
  EXPECT_TRUE(ObjCCalls::isMusicPlaying());
  EXPECT_FALSE(ObjCCalls::isEffectsPlaying());
}

}  // namespace
