/*
 * Checks how a text lookup goes through the host and what the player sees when it fails. The
 * scripted host supplies or withholds the text, and the captured log shows the reason for falling
 * back to the key.
 */
#include <cstring>

#include "ShellTestEnvironment.h"
#include "shell/Localization.h"

namespace {

TEST_F(ShellTest, AsksTheHostOnEveryCallAndKeepsTheText) {
  host->texts["LEVEL"] = "Level";
  // Holds the returned pointer across a second lookup of the same key, which must not overwrite or
  // free it.
  const char* first = Localization::getString("LEVEL");
  host->texts["LEVEL"] = "Stage";
  const char* second = Localization::getString("LEVEL");
  EXPECT_EQ(host->count("getLocalizationStr LEVEL"), 2);
  EXPECT_STREQ(second, "Stage");
  // The earlier text is still readable.
  EXPECT_STREQ(first, "Level");
}

struct MissingTextCase {
  const char* key;
  // Without a value the host has no entry for the key; with one, it answers with text that must be
  // rejected.
  std::optional<std::string> hostText;
  const char* logFragment;
};

void PrintTo(const MissingTextCase& c, std::ostream* os) {
  *os << c.key;
}

class LocalizationFallbackTest : public ShellTest, public ::testing::WithParamInterface<MissingTextCase> {};

TEST_P(LocalizationFallbackTest, ShowsTheKeyAndSaysWhy) {
  const MissingTextCase c = GetParam();
  if (c.hostText) host->texts[c.key] = *c.hostText;
  const char* text = Localization::getString(c.key);
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, c.key);
  EXPECT_TRUE(log.contains(c.logFragment));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LocalizationFallbackTest,
    ::testing::Values(MissingTextCase{"NO_SUCH_KEY", std::nullopt, "no text for key \"NO_SUCH_KEY\""},
                      MissingTextCase{"BROKEN", std::string("bad \xC3\x28 text"), "not valid UTF-8"},
                      MissingTextCase{"OVERLONG", std::string("\xC0\xAF"), "not valid UTF-8"}));

TEST_F(ShellTest, NullKeyGivesAnEmptyText) {
  EXPECT_STREQ(Localization::getString(nullptr), "");
  EXPECT_TRUE(log.contains("without a key"));
  // A null key is answered without asking the host.
  EXPECT_TRUE(host->calls.empty());
}

}  // namespace
