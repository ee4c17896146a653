/*
 * Checks how a file name becomes a full path and then bytes. Names are tried against an ordered
 * list of search paths held by the shared Files instance, which the fixture points at a fresh
 * scratch folder before each of its tests. Tests replace or extend that list, then compare the
 * path and contents found, or count the log lines when a lookup fails.
 */
#include <gtest/gtest.h>

#include "ResTestSupport.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace {

using restest::ScratchFolderTest;

class FilesTest : public ScratchFolderTest {};

TEST_F(FilesTest, EarlierSearchPathWins) {
  std::filesystem::create_directories(dir_ / "first");
  std::filesystem::create_directories(dir_ / "second");
  restest::writeText(path("first/shared.txt"), "first");
  restest::writeText(path("second/shared.txt"), "second");
  restest::writeText(path("second/only.txt"), "only");
  eng::Files& files = eng::Files::instance();
  // The second folder is given with a trailing slash, and only.txt must still be found through it.
  files.setSearchPaths({path("first"), path("second") + "/"});

  EXPECT_EQ(files.fullPathForFilename("shared.txt"), path("first/shared.txt"));
  EXPECT_EQ(files.getFileText("shared.txt").value_or(""), "first");
  EXPECT_EQ(files.getFileText("only.txt").value_or(""), "only");

  // Swapping the order must change the answer at once, so an earlier lookup of the same name may
  // not linger.
  files.setSearchPaths({path("second"), path("first")});
  EXPECT_EQ(files.getFileText("shared.txt").value_or(""), "second");
}

// The scratch folder is already on the list, so its own late.txt wins over the one in the added
// folder.
TEST_F(FilesTest, AddedSearchPathComesLast) {
  std::filesystem::create_directories(dir_ / "extra");
  restest::writeText(path("extra/late.txt"), "late");
  restest::writeText(path("late.txt"), "early");
  eng::Files::instance().addSearchPath(path("extra"));
  EXPECT_EQ(eng::Files::instance().getFileText("late.txt").value_or(""), "early");
}

TEST_F(FilesTest, AbsoluteNamesAreUsedAsTheyAre) {
  restest::writeText(path("abs.txt"), "x");
  eng::Files::instance().setSearchPaths({});
  EXPECT_EQ(eng::Files::instance().fullPathForFilename(path("abs.txt")), path("abs.txt"));
  EXPECT_EQ(eng::Files::instance().fullPathForFilename(path("absent.txt")), "");
}

TEST_F(FilesTest, FolderIsNotAFile) {
  std::filesystem::create_directories(dir_ / "folder");
  EXPECT_FALSE(eng::Files::instance().isFileExist("folder"));
}

// A name is refused when a whole component is "..", even if the folder before it does not exist;
// "..x" merely starts with dots and passes. The two lookups of a refused name leave one log line
// between them.
TEST_F(FilesTest, ParentComponentsAreRefused) {
  std::filesystem::create_directories(dir_ / "inner");
  restest::writeText(path("secret.txt"), "outside");
  restest::writeText(path("inner/..x"), "dots in a name are fine");
  eng::Files::instance().setSearchPaths({path("inner")});
  struct Case {
    const char* name;
    bool refused;
  };
  for (const Case& c : {Case{"../secret.txt", true}, Case{"a/../../secret.txt", true}, Case{"..", true},
                        Case{"a/..", true}, Case{"..x", false}}) {
    SCOPED_TRACE(c.name);
    eng::LogCapture log;
    std::string full = eng::Files::instance().fullPathForFilename(c.name);
    auto data = eng::Files::instance().getFileData(c.name);
    if (c.refused) {
      EXPECT_EQ(full, "");
      EXPECT_FALSE(data);
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_TRUE(log.contains(c.name));
      EXPECT_TRUE(log.contains("refused"));
    } else {
      EXPECT_EQ(full, path("inner/..x"));
      EXPECT_TRUE(data);
      EXPECT_TRUE(log.lines().empty());
    }
  }
  // The rule holds for absolute names too: this one leads to a file that exists, yet gives an
  // empty path.
  std::string absolute = path("inner/../secret.txt");
  EXPECT_EQ(eng::Files::instance().fullPathForFilename(absolute), "");
}

TEST_F(FilesTest, MissingFileGivesOneLineNamingIt) {
  eng::LogCapture log;
  EXPECT_FALSE(eng::Files::instance().getFileData("nowhere.bin").has_value());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("nowhere.bin"));
}

TEST_F(FilesTest, WholeFileIncludingZeroBytes) {
  std::vector<uint8_t> bytes(200000);
  // Multiplying by the odd number 7 runs through all 256 byte values, zeros and line ends
  // included, so any text handling on the way would show.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 7);
  restest::writeBytes(path("blob.bin"), bytes);
  EXPECT_EQ(eng::Files::instance().getFileData("blob.bin").value_or(std::vector<uint8_t>()), bytes);
}

// The slash stays on, so a sibling's name can be appended directly; a bare name gives an empty
// folder.
TEST(FilesDirectoryOf, KeepsTheFolderPart) {
  EXPECT_EQ(eng::Files::directoryOf("a/b/c.plist"), "a/b/");
  EXPECT_EQ(eng::Files::directoryOf("/abs/c.plist"), "/abs/");
  EXPECT_EQ(eng::Files::directoryOf("c.plist"), "");
}

}  // namespace
