/*
 * Writes small friends files and avatar pictures into a scratch folder, loads them through the
 * desktop host and checks both what comes back and what is logged. The later tests hand the loaded
 * file to an offline social network, whose answers reach the game through delegates set on the
 * shared MFacebook object. These delegates outlast the test body that set them, so tear-down
 * clears them before the controller they call is destroyed.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "DesktopHostBridge.h"
#include "FriendsFile.h"
#include "FriendsTestEnvironment.h"
#include "OfflineSocial.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "shell/MFacebook.h"

namespace {

namespace fs = std::filesystem;

// A friends file with its avatars in a folder of its own.
class OfflineFriendsTest : public FriendsTest {
 protected:
  void SetUp() override {
    FriendsTest::SetUp();
    // Named after the base fixture's store path, which is why the base's set-up comes first.
    folder = storePath_.string() + ".friends";
    // Leftovers of an aborted run would make the later mkfifo and symlink calls fail on names
    // already taken.
    fs::remove_all(folder);
    fs::create_directories(folder / "photos");
    writeAvatar("photos/sam.png", 68);
    writeAvatar("photos/ada.png", 68);
    writeAvatar("photos/ada_big.png", 120);
  }
  void TearDown() override {
    // Some delegates call the controller and one writes into a vector local to its test, so none
    // may stay set once the test is over.
    MFacebook::sharedInstance()->clearDelegates();
    fs::remove_all(folder);
    FriendsTest::TearDown();
  }
  // Writes a square picture with every byte 120, alpha included. Only the side length tells one
  // picture from another: 68 for the small photos, 120 for the big one.
  void writeAvatar(const std::string& name, int side) {
    std::string error;
    ASSERT_TRUE(eng::writePng((folder / name).string(), side, side,
                              std::vector<uint8_t>(size_t(side * side * 4), 120), error));
  }
  std::string writeFile(const std::string& xml) {
    const fs::path path = folder / "friends.xml";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is returned. Each call overwrites the same friends.xml.
    std::ofstream(path) << xml;
    return path.string();
  }
  fs::path folder;
};

// One sound friend, then one with letters in the id, one whose photo lies outside the folder, and
// one with level 0 and a photo that does not exist. Bo and Cy share a score so that ranking meets
// a tie.
constexpr const char* kFriends = R"(<friends>
  <player id="100001" name="Sam" score="10" level="1" photo="photos/sam.png"/>
  <friend id="100002" name="Ada" score="8100" level="14" photo="photos/ada.png" big-photo="photos/ada_big.png"/>
  <friend id="12a" name="Bad id"/>
  <friend id="100003" name="Bo" score="300" level="2" photo="../outside.png"/>
  <friend id="100004" name="Cy" score="300" level="0" photo="photos/missing.png"/>
</friends>)";

TEST_F(OfflineFriendsTest, TheFileGivesThePlayerAndFriendsWithPhotosFromItsOwnFolder) {
  const auto file = host::loadFriendsFile(writeFile(kFriends));
  ASSERT_TRUE(file);
  EXPECT_EQ(file->player.id, "100001");
  EXPECT_TRUE(file->player.photo);
  // Only the entry with the bad id is dropped. A refused photo costs the friend the picture, not
  // the place in the list.
  ASSERT_EQ(file->friends.size(), 3u);
  EXPECT_EQ(file->friends[0].name, "Ada");
  EXPECT_TRUE(file->friends[0].bigPhoto);
  EXPECT_FALSE(file->friends[1].photo);
  EXPECT_FALSE(file->friends[2].photo);
  EXPECT_TRUE(log.contains("Social id \"12a\""));
  EXPECT_TRUE(log.contains("\"../outside.png\" is not a file beside the friends file"));
  EXPECT_TRUE(log.contains("\"photos/missing.png\" is missing"));
}

TEST_F(OfflineFriendsTest, AFileWithoutAPlayerOrNotXmlGivesNobody) {
  EXPECT_FALSE(host::loadFriendsFile(writeFile("<friends><friend id=\"5\"/></friends>")));
  EXPECT_FALSE(host::loadFriendsFile(writeFile("not xml <")));
  EXPECT_FALSE(host::loadFriendsFile((folder / "none.xml").string()));
}

// What is not a file is refused at once with what it is, never waited on.
TEST_F(OfflineFriendsTest, SomethingThatIsNotAFileIsRefusedAtOnceSayingWhatItIs) {
  // Opening a pipe for reading normally blocks until a writer appears; this is the case the time
  // limit below is meant for.
  ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
  const struct {
    std::string path;
    const char* said;
  } cases[] = {
      {folder.string(), "is a folder, not a file"},
      {(folder / "pipe").string(), "is a named pipe nobody writes to, not a file"},
      {"/dev/null", "is a device, not a file"},
      {(folder / "none.xml").string(), "is missing"},
  };
  for (const auto& c : cases) {
    // A capture for each case, so a line logged for an earlier path cannot satisfy this one.
    eng::LogCapture said;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(host::loadFriendsFile(c.path)) << c.path;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << c.path;
    EXPECT_TRUE(said.contains("\"" + c.path + "\" " + c.said)) << ::testing::PrintToString(said.lines());
  }
}

// As a shell's <(...) hands it over: a pipe somebody writes into.
TEST_F(OfflineFriendsTest, APipeWithAWriterIsReadLikeAFile) {
#ifdef QV_TESTS_UNDER_EMULATOR
  // The qemu-user of the cross check spins for ever in the first thread a program starts.
  GTEST_SKIP() << "the writer's thread cannot start under qemu-user";
#endif
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  // The pause lets the loader meet a pipe that is open but still empty, which must not be taken
  // for the end of the file. Closing the write end is what tells the reader that the text is
  // complete.
  std::thread writer([&] {
    const std::string xml = "<friends><player id=\"7\" name=\"Piped\"/></friends>";
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(write(ends[1], xml.data(), xml.size()), ssize_t(xml.size()));
    close(ends[1]);
  });
  const auto file = host::loadFriendsFile("/dev/fd/" + std::to_string(ends[0]));
  // Joined before the assertion below, which may leave the test early: destroying a thread that is
  // still joinable ends the program. The read end stays open until the writer is done.
  writer.join();
  close(ends[0]);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->player.name, "Piped");
}

TEST_F(OfflineFriendsTest, AnOverlongNameIsCutAtAWholeCharacterWithALogLine) {
  // Two-byte characters, so the limit falls inside one.
  std::string name;
  // With the leading "x" the name is 1 + 2 * 500000 = 1000001 bytes, and each two-byte character
  // starts at an odd offset. For a limit of 100, "x" and 49 characters make 99 bytes and the next
  // character would be split, so the result is one byte short of the limit.
  for (int i = 0; i < 500000; ++i) name += "\xc3\xa4";
  const auto file =
      host::loadFriendsFile(writeFile("<friends><player id=\"7\" name=\"x" + name + "\"/></friends>"));
  ASSERT_TRUE(file);
  EXPECT_EQ(file->player.name.size(), host::kMaxNameBytes - 1);
  EXPECT_EQ(file->player.name, "x" + name.substr(0, host::kMaxNameBytes - 2));
  EXPECT_TRUE(log.contains("the name of 7 is 1000001 bytes long, cut to 100"));
}

// A photo that is a link is followed only while it stays in the friends file's folder.
TEST_F(OfflineFriendsTest, APhotoLinkedOutOfTheFolderIsLeftOut) {
  const fs::path outside = folder.string() + ".outside.png";
  // A real picture, so that its place is the only ground for refusing it. It lies beside the
  // folder, not in it, so tear-down does not remove it and the test does so itself at the end.
  fs::copy_file(folder / "photos/sam.png", outside, fs::copy_options::overwrite_existing);
  fs::create_symlink(outside, folder / "photos/out.png");
  // A relative target is resolved from the link's own folder, so this one leads to photos/sam.png
  // and stays inside.
  fs::create_symlink("sam.png", folder / "photos/in.png");
  const auto file = host::loadFriendsFile(writeFile(R"(<friends>
  <player id="1" name="Sam" photo="photos/in.png"/>
  <friend id="2" name="Out" photo="photos/out.png" big-photo="photos/out.png"/>
</friends>)"));
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->player.photo);
  ASSERT_EQ(file->friends.size(), 1u);
  EXPECT_FALSE(file->friends[0].photo);
  EXPECT_FALSE(file->friends[0].bigPhoto);
  EXPECT_TRUE(log.contains("\"photos/out.png\" is a link out of the friends file's folder, left out"));
  fs::remove(outside);
}

// The map's social handlers, as they hand the host's answers to the friends list.
void forwardToTheFriendsList() {
  // Builds a chain: a login asks for the player's id, the id's arrival asks for the scores, each
  // person delivered is added to the list, and the sort request ranks it. The id is stored before
  // the scores are requested, so the controller already has it when people arrive.
  MFacebook* facebook = MFacebook::sharedInstance();
  facebook->setLoginSuccessfulDelegate([] { FacebookController::sharedInstance()->getMyFacebookID(); });
  facebook->setReceiveMyIdDelegate([](uint64_t id) {
    FacebookController::sharedInstance()->setMyFacebookID(id);
    MFacebook::getScores();
  });
  facebook->setReceiveFriendPhotoDelegate(
      [](uint64_t id, eng::Texture* photo, const std::string& name, int score, int level, eng::Texture* big) {
        FacebookController::sharedInstance()->addFBUser(id, photo, name.c_str(), score, level, big);
      });
  facebook->setSortFriendsDelegate([] { FacebookController::sharedInstance()->sortFBUsers(); });
}

TEST_F(OfflineFriendsTest, LoggingInFillsTheRankedListAndLoggingOutEndsIt) {
  host::OfflineSocial social(host::loadFriendsFile(writeFile(kFriends)));
  forwardToTheFriendsList();
  // The player as the game knows them before any login, under id 0. After the login the same score
  // is expected under the network's id.
  controller->addFBUser(0, nullptr, "ME", 4200, 7, nullptr);
  // The game's calls reach the offline network through the desktop's bridge (the scripted host goes).
  shell::installHostBridge(std::make_unique<host::DesktopHostBridge>(
      std::vector<host::StringTable>{}, [] { return true; }, [](const std::string&) { return true; },
      std::move(social)));
  host = nullptr;

  MFacebook::logIn(0);
  EXPECT_TRUE(MFacebook::isLogedIn());
  // Ada has 8100 and Sam the game's 4200; the file's 10 would have put Sam last. Bo and Cy tie at
  // 300 and keep the file's order.
  EXPECT_EQ(order(), (std::vector<uint64_t>{100002, 100001, 100003, 100004}));
  FacebookUser* me = controller->getUserObjectForID(100001);
  ASSERT_NE(me, nullptr);
  // The player's own values stay the game's; the photo and name come from the network.
  EXPECT_EQ(me->getScore(), 4200);
  EXPECT_STREQ(me->getName(), "Sam");
  EXPECT_EQ(me->photoSprite()->getTexture()->getPixelsWide(), 68);
  // The file says level 0, and the list shows the first level instead.
  EXPECT_EQ(controller->getUserObjectForID(100004)->getLevel(), 1);
  // Four people and the invite cell.
  EXPECT_EQ(controller->numberOfCellsInTableView(controller->tableView()), 5);

  MFacebook::logOut();
  controller->logOut();
  EXPECT_FALSE(MFacebook::isLogedIn());
  // The delegates are still set, so anything delivered after the logout would refill the list.
  MFacebook::getScores();
  EXPECT_TRUE(controller->users().empty());
}

TEST_F(OfflineFriendsTest, TheGamesScoreGoesBackWithTheNextDelivery) {
  host::OfflineSocial social(host::loadFriendsFile(writeFile(kFriends)));
  std::vector<std::pair<std::string, int>> delivered;
  // A static can be used in the lambda without a capture; it is pointed at this run's vector on
  // the next line.
  static std::vector<std::pair<std::string, int>>* sink = nullptr;
  sink = &delivered;
  MFacebook::sharedInstance()->setReceiveFriendPhotoDelegate(
      [](uint64_t id, eng::Texture*, const std::string&, int score, int, eng::Texture*) {
        sink->emplace_back(std::to_string(id), score);
      });
  social.logIn(false);
  // Replaces the 10 from the file, so the next delivery has to carry 9000 for the player, who
  // comes first.
  social.setMyScore(9000, 12);
  social.sendScores();
  ASSERT_FALSE(delivered.empty());
  EXPECT_EQ(delivered[0], (std::pair<std::string, int>{"100001", 9000}));
}

// Without a friends file a tap on "Connect" cannot log in: the game is told, so that it can say so; the
// quiet attempt at start-up tells nothing.
TEST_F(OfflineFriendsTest, WithoutAFileAnAskedLogInIsReportedUnavailable) {
  static int reported = 0;
  // The static keeps its count if the test is repeated in one process, so it is zeroed each time.
  reported = 0;
  MFacebook::sharedInstance()->setLoginUnavailableDelegate([] { ++reported; });
  host::OfflineSocial social(std::nullopt);
  social.logIn(false);
  EXPECT_EQ(reported, 0);
  social.logIn(true);
  EXPECT_EQ(reported, 1);
  EXPECT_FALSE(social.isLoggedIn());
}

}  // namespace
