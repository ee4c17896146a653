/*
 * Drives the shell's background and foreground entry points and checks the calls that reach the
 * recording host and audio, along with the director's animation state. One parameterized test
 * makes the round trip with the reminder setting on and off; the others cover a return while
 * logged in and the menu query before a map exists.
 */
#include "ShellTestEnvironment.h"
#include "shell/AppEntry.h"
#include "shell/ObjCCalls.h"

namespace {

struct ReminderCase {
  bool reminderOn;
  int scheduled;
};

void PrintTo(const ReminderCase& c, std::ostream* os) {
  *os << (c.reminderOn ? "reminder on" : "reminder off");
}

class BackgroundTest : public ShellTest, public ::testing::WithParamInterface<ReminderCase> {};

TEST_P(BackgroundTest, BackgroundAndForegroundFollowTheReminderSetting) {
  ObjCCalls::setNotificated(GetParam().reminderOn);
  eng::Director& director = eng::Director::instance();
  // Animation is started first so that the later false shows that going to the background stopped
  // it.
  director.startAnimation();

  shell::enteredBackground();
  EXPECT_EQ(host->count("tryPlayAgainNotification"), GetParam().scheduled);
  EXPECT_FALSE(director.isAnimating());
  // A reference, so the foreground checks below also see the calls added later.
  const auto& calls = audio->calls;
  EXPECT_NE(std::find(calls.begin(), calls.end(), "pauseMusic"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "pauseAllEffects"), calls.end());

  shell::willEnterForeground();
  // The pending reminder is cancelled whatever the setting.
  EXPECT_EQ(host->count("cancelTryPlayAgainNotification"), 1);
  EXPECT_TRUE(director.isAnimating());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "resumeMusic"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "resumeAllEffects"), calls.end());
  // Logged out: no friends' scores asked for.
  EXPECT_EQ(host->count("getScores"), 0);
}

INSTANTIATE_TEST_SUITE_P(Reminder, BackgroundTest,
                         ::testing::Values(ReminderCase{true, 1}, ReminderCase{false, 0}));

TEST_F(ShellTest, ForegroundWhileLoggedInAsksForScoresThenRequests) {
  host->loggedIn = true;
  shell::willEnterForeground();
  auto scores = std::find(host->calls.begin(), host->calls.end(), "getScores");
  auto requests = std::find(host->calls.begin(), host->calls.end(), "checkRequest");
  // Both must be found first, as an end iterator would make the order check meaningless.
  ASSERT_NE(scores, host->calls.end());
  ASSERT_NE(requests, host->calls.end());
  EXPECT_LT(scores, requests);
}

TEST_F(ShellTest, InMainMenuIsFalseBeforeTheMapExists) {
  EXPECT_FALSE(shell::inMainMenu());
}

}  // namespace
