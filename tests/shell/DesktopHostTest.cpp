/*
 * Follows a text on the desktop from the language setting to the string the game shows: a language
 * is parsed from an argument or the environment, turned into a list of resource folders, and their
 * files become the tables that Localization answers from. The later tests check which web
 * addresses may be opened and how the desktop bridge handles page, login, reminder and progress
 * calls. Those that install a host or build a bridge run on ShellTest, which captures the log and
 * removes the installed host afterwards.
 */
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <set>

#include "Connectivity.h"
#include "DesktopHost.h"
#include "DesktopHostBridge.h"
#include "LanguageChoice.h"
#include "PageOpener.h"
#include "ShellTestEnvironment.h"
#include "StringTable.h"
#include "shell/Localization.h"

namespace {

// The fallback cases below depend on gaps in these fixtures: French is malformed and German lacks
// MOVES. ShippedStringsTest reads the real assets through QV_SOURCE_DIR instead.
const std::string kFixtureAssets = std::string(QV_FIXTURE_DIR) + "/shell/assets";

struct LanguageCase {
  const char* text;
  const char* code;
  const char* region;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LanguageCase.
void PrintTo(const LanguageCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class LanguageParseTest : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(LanguageParseTest, KeepsOnlyLetterCodes) {
  const host::Language l = host::parseLanguage(GetParam().text);
  EXPECT_EQ(l.code, GetParam().code);
  EXPECT_EQ(l.region, GetParam().region);
}

// Letter case is normalised: "pt-br" becomes pt and BR, with a dash separating as well as an
// underscore. A bad part rejects the whole text, not just itself: "de_AT1" yields no language at
// all, and "de/../x" does not yield "de".
INSTANTIATE_TEST_SUITE_P(Forms, LanguageParseTest,
                         ::testing::Values(LanguageCase{"de", "de", ""},
                                           LanguageCase{"de_AT.UTF-8@euro", "de", "AT"},
                                           LanguageCase{"pt-br", "pt", "BR"}, LanguageCase{"FR", "fr", ""},
                                           LanguageCase{"C", "", ""}, LanguageCase{"POSIX", "", ""},
                                           LanguageCase{"", "", ""}, LanguageCase{"../../etc", "", ""},
                                           LanguageCase{"de/../x", "", ""}, LanguageCase{"e", "", ""},
                                           LanguageCase{"de_AT1", "", ""}));

TEST(LanguageChoiceTest, CommandLineBeatsTheEnvironment) {
  // The variables belong to the whole process, so each is unset once used; with LANGUAGE gone,
  // "fr:de" can no longer answer for LC_ALL. Of that list the first entry, fr, is taken.
  setenv("LANGUAGE", "fr:de", 1);
  EXPECT_EQ(host::chooseLanguage("es").code, "es");
  EXPECT_EQ(host::chooseLanguage("").code, "fr");
  unsetenv("LANGUAGE");
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  EXPECT_EQ(host::chooseLanguage("").code, "de");
  unsetenv("LC_ALL");
}

TEST(LanguageChoiceTest, FoldersGoFromRegionToEnglish) {
  EXPECT_EQ(host::stringFolders({"pt", "BR"}),
            (std::vector<std::string>{"values-pt-rBR", "values-pt", "values"}));
  // English has no folder of its own: its texts are in plain "values", which ends each of these
  // lists, so en and an empty language come out the same.
  EXPECT_EQ(host::stringFolders({"en", ""}), (std::vector<std::string>{"values"}));
  EXPECT_EQ(host::stringFolders({}), (std::vector<std::string>{"values"}));
}

TEST(StringTableTest, ReadsAndroidEscapes) {
  EXPECT_EQ(host::unescapeResourceText(R"(It\'s \"here\"\nnext)"), "It's \"here\"\nnext");
  // Unescaped quotes vanish while the escaped ones above stay, and a backslash at the very end,
  // with nothing left to escape, is kept.
  EXPECT_EQ(host::unescapeResourceText(R"("quoted" \\ \@ \? tail\)"), "quoted \\ @ ? tail\\");
}

TEST(StringTableTest, MalformedFileIsEmptyWithALogLine) {
  eng::LogCapture log;
  const host::StringTable table =
      host::StringTable::loadFile(kFixtureAssets + "/strings/values-fr/strings.xml");
  EXPECT_EQ(table.size(), 0u);
  EXPECT_TRUE(log.contains("is malformed"));
}

TEST(StringTableTest, MissingFileIsEmptyWithALogLine) {
  eng::LogCapture log;
  EXPECT_EQ(host::StringTable::loadFile(kFixtureAssets + "/strings/values-xx/strings.xml").size(), 0u);
  EXPECT_TRUE(log.contains("cannot be read"));
}

// Ten million characters would take over a minute to lay out: a text is cut, at a whole character.
TEST(StringTableTest, AnOverlongTextIsCutWithALogLine) {
  // The limit is 4096 bytes, so this filler is 4095 bytes long and the first two-byte character
  // straddles the limit. Cutting at 4096 would leave half of it, so the expected text ends at
  // 4095. The length in the log is 4095 + 5000000 * 2 = 10004095.
  std::string text(host::StringTable::kMaxTextBytes - 1, 'a');
  for (int i = 0; i < 5000000; ++i) text += "\xc3\xa9";
  eng::LogCapture log;
  const host::StringTable table = host::StringTable::parse(
      "<resources><string name=\"LONG\">" + text + "</string><string name=\"OK\">fine</string></resources>",
      "s.xml");
  ASSERT_TRUE(table.text("LONG"));
  EXPECT_EQ(*table.text("LONG"), text.substr(0, host::StringTable::kMaxTextBytes - 1));
  EXPECT_EQ(table.text("OK"), "fine");
  EXPECT_TRUE(log.contains("Strings file s.xml: the text of \"LONG\" is 10004095 bytes long, cut to 4096"))
      << ::testing::PrintToString(log.lines());
}

TEST(StringTableTest, AFolderOrANamedPipeIsRefusedSayingWhatItIs) {
  const std::string dir = ::testing::TempDir() + "strings_not_files";
  std::filesystem::create_directories(dir);
  const std::string pipe = dir + "/strings.xml";
  // mkfifo fails if the path exists, so a pipe left by a run that stopped early is removed first.
  std::filesystem::remove(pipe);
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // Opening a pipe for reading normally blocks until a writer appears, and none does here, so a
  // loader that simply opened the path would hang the test.
  for (const auto& [path, said] : {std::pair<std::string, const char*>{dir, "it is a folder, not a file"},
                                   {pipe, "it is a named pipe nobody writes to, not a file"}}) {
    eng::LogCapture log;
    EXPECT_EQ(host::StringTable::loadFile(path).size(), 0u);
    EXPECT_TRUE(log.contains("Strings file " + path + " cannot be read: " + said))
        << ::testing::PrintToString(log.lines());
  }
  std::filesystem::remove_all(dir);
}

struct HostTextCase {
  const char* language;
  const char* key;
  const char* expected;
};

void PrintTo(const HostTextCase& c, std::ostream* os) {
  *os << c.language << " " << c.key;
}

// ShellTest is already a ::testing::Test, so just the parameter interface is added; TestWithParam
// would bring in a second Test base.
class DesktopTextsTest : public ShellTest, public ::testing::WithParamInterface<HostTextCase> {};

TEST_P(DesktopTextsTest, AnswersInTheLanguageWithEnglishStandingIn) {
  // Before "::" the compiler ignores variables, so "host" is the namespace here even though
  // ShellTest has a member of that name. The ScriptedHost from SetUp has no texts, so a translated
  // answer has to come from the folders given here.
  host::installDesktopHost(GetParam().language, {kFixtureAssets});
  EXPECT_STREQ(Localization::getString(GetParam().key), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Languages, DesktopTextsTest,
                         ::testing::Values(HostTextCase{"de", "PLAY", "play_text_de.png"},
                                           HostTextCase{"de", "LEVEL", "Stufe"},
                                           // German lacks the key: English.
                                           HostTextCase{"de", "MOVES", "Moves"},
                                           // French is malformed: all English.
                                           HostTextCase{"fr", "LEVEL", "Level"},
                                           // A region folder; its broken UTF-8 text falls back to English.
                                           HostTextCase{"pt_BR", "PLAY", "play_text_pt.png"},
                                           HostTextCase{"pt_BR", "LEVEL", "Level"},
                                           // No such language.
                                           HostTextCase{"xx", "PLAY", "play_text_en.png"},
                                           HostTextCase{"en", "ESCAPED", "It's \"here\"\nnext"},
                                           // Unknown everywhere: the key.
                                           HostTextCase{"de", "NO_SUCH_KEY", "NO_SUCH_KEY"}));

// Texts are found like every resource: a --resources folder's file replaces the shipped one of its language.
TEST_F(ShellTest, TextsInAnEarlierFolderReplaceTheShippedOnes) {
  const std::filesystem::path extra =
      std::filesystem::temp_directory_path() / ("qv_texts_" + std::to_string(getpid()));
  std::filesystem::create_directories(extra / "strings" / "values-de");
  // The unnamed stream is destroyed at the end of this statement, which writes out and closes the
  // file before the host is installed.
  std::ofstream(extra / "strings" / "values-de" / "strings.xml")
      << "<resources><string name=\"LEVEL\">Ebene</string></resources>";
  // The search goes file by file: values-de is found in the extra folder, while the English file,
  // absent there, still comes from the fixtures. MOVES is in neither German file, so it arrives in
  // English.
  host::installDesktopHost("de", {extra.string(), kFixtureAssets});
  EXPECT_STREQ(Localization::getString("LEVEL"), "Ebene");
  EXPECT_STREQ(Localization::getString("MOVES"), "Moves");  // English still from the shipped folder
  std::filesystem::remove_all(extra);
}

TEST_F(ShellTest, UnknownLanguageIsReported) {
  host::installDesktopHost("xx", {kFixtureAssets});
  EXPECT_TRUE(log.contains("No texts in language \"xx\""));
}

// Every shipped language has every key the game asks for, and only valid UTF-8.
TEST(ShippedStringsTest, EveryLanguageHasTheWholeVocabulary) {
  const std::vector<std::string> vocabulary = {
      "WELCOME", "LESSON_1.1", "LESSON_1.2", "LESSON_1.3", "FREEZ_LESSON", "LIGHT_LESSON", "STEAL_LESSON",
      "CRACK_LESSON", "BOMB_LESSON", "LEVEL", "COLLECT_SCORE", "BREAK", "AND", "BRICKS", "BRICKS2",
      "DEFEAT_BOSS", "STEPS", "RED", "BLUE", "GREEN", "VIOLET", "YELLOW", "GLASS", "RED2", "BLUE2", "GREEN2",
      "VIOLET2", "YELLOW2", "GLASS2", "PLAY", "SOUND_FX", "MUSIC", "SCORE", "SCORE2", "HEALTH", "MOVES",
      "COMPLETED", "NO_MOVES", "REACH_BLOCKS", "ADD_MOVES", "ADD_LINES", "COMING_SOON", "ME", "CONNECT",
      "CONNECT_FACEBOOK", "LOGOUT", "NOTIFICATION", "HINTS", "BRINDLEWICK_TEXT",
      // The goal sentences, the singular colours, the refusal.
      "GOAL_BREAK_ONE", "GOAL_BREAK_OTHER", "GOAL_ITEM_ONE", "GOAL_ITEM_OTHER", "GOAL_NEXT_ITEM_ONE",
      "GOAL_NEXT_ITEM_OTHER", "GOAL_BOSS", "GOAL_MOVES_ONE", "GOAL_MOVES_OTHER", "GOAL_SURVIVE_ONE",
      "GOAL_SURVIVE_OTHER", "RED_ONE", "BLUE_ONE", "GREEN_ONE", "VIOLET_ONE", "YELLOW_ONE", "GLASS_ONE",
      "NOT_ENOUGH_COINS"};
  // Notes the map shows.
  const std::vector<std::string> notes = {"SOCIAL_UNAVAILABLE"};
  const std::string root = std::string(QV_SOURCE_DIR) + "/assets/strings/";
  std::set<std::string> playPictures;
  for (const char* folder : {"values", "values-de", "values-fr", "values-es"}) {
    eng::LogCapture log;
    const host::StringTable table = host::StringTable::loadFile(root + folder + "/strings.xml");
    EXPECT_TRUE(log.lines().empty()) << folder;
    // The listed keys are checked one by one, so the equal count also rules out extra ones: a key
    // added to a strings file has to be added to a list here as well.
    EXPECT_EQ(table.size(), vocabulary.size() + notes.size()) << folder;
    for (const std::string& key : vocabulary) EXPECT_TRUE(table.text(key)) << folder << " lacks " << key;
    for (const std::string& key : notes) EXPECT_TRUE(table.text(key)) << folder << " lacks " << key;
    playPictures.insert(table.text("PLAY").value_or(""));
    // The two format texts take exactly one number.
    for (const char* formatKey : {"COLLECT_SCORE", "STEPS"}) {
      const std::string text = table.text(formatKey).value_or("");
      EXPECT_NE(text.find("%d"), std::string::npos) << folder << " " << formatKey;
      // First and last percent sign being the same one means there is no second placeholder, and
      // no "%%" either.
      EXPECT_EQ(text.find('%'), text.rfind('%')) << folder << " " << formatKey;
    }
  }
  EXPECT_EQ(playPictures.size(), 4u);
}

struct AddressCase {
  const char* address;
  bool openable;
};

void PrintTo(const AddressCase& c, std::ostream* os) {
  *os << '"' << c.address << '"';
}

class PageAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(PageAddressTest, OnlyPlainWebAddressesReachTheOpener) {
  EXPECT_EQ(host::isOpenableAddress(GetParam().address), GetParam().openable);
}

// A scheme alone is not enough, something must follow it, and a line break refuses the whole
// address. "--help" is text that a program started with it could take for an option.
INSTANTIATE_TEST_SUITE_P(Addresses, PageAddressTest,
                         ::testing::Values(AddressCase{"https://quorvex.example/", true},
                                           AddressCase{"http://example.org/a?b=c&d", true},
                                           AddressCase{"https://", false},
                                           AddressCase{"file:///etc/passwd", false},
                                           AddressCase{"--help", false},
                                           AddressCase{"javascript:alert(1)", false},
                                           AddressCase{"https://x\n--y", false}, AddressCase{"", false}));

TEST_F(ShellTest, DesktopPageCallsGoToTheOpener) {
  // Declared before the bridge, whose opener captures it by reference, so the list outlives the
  // bridge.
  std::vector<std::string> opened;
  host::DesktopHostBridge bridge(
      {}, [] { return true; },
      [&](const std::string& a) {
        opened.push_back(a);
        return true;
      });
  bridge.openURL("https://a.example/");
  bridge.openURLWithFacebook();
  bridge.openURLWithTwitter();
  EXPECT_EQ(opened, (std::vector<std::string>{"https://a.example/", host::DesktopHostBridge::kSocialPage,
                                              host::DesktopHostBridge::kMicroblogPage}));
  // No store or maker's site to open: the about window leaves those out.
  EXPECT_FALSE(bridge.opensMakerPages());
}

TEST_F(ShellTest, WithoutAFriendsFileNobodyLogsInAndRemindersAreLogged) {
  // The empty first argument means no friends file, so even a login with true leaves the player
  // logged out and the log names the option to run with.
  host::DesktopHostBridge bridge(
      {}, [] { return false; }, [](const std::string&) { return true; });
  EXPECT_FALSE(bridge.isLoggedIn());
  bridge.loginFacebook(true);
  EXPECT_FALSE(bridge.isLoggedIn());
  EXPECT_TRUE(log.contains("run with --friends FILE"));
  bridge.tryPlayAgainNotification();
  EXPECT_TRUE(bridge.reminderScheduled());
  bridge.cancelTryPlayAgainNotification();
  EXPECT_FALSE(bridge.reminderScheduled());
  bridge.showProgressDialog();
  EXPECT_TRUE(bridge.progressDialogShown());
  bridge.hideProgressDialog();
  EXPECT_FALSE(bridge.progressDialogShown());
  EXPECT_TRUE(log.contains("reminder scheduled"));
}

}  // namespace
