// The real program, headless, on a map after a few won levels: with the twelve-friend file the avatars stand
// beside their levels and the list is ranked; without it the player is alone and the connect button shows;
// after the first win, closing a window brings up the offer. The screenshots stay in the build folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "app/ProgramRun.h"
#include "engine/Store.h"
#include "engine/Texture.h"
#include "map/RollMenu.h"

namespace {

namespace fs = std::filesystem;

const std::string kFriendsFile = QV_FIXTURE_DIR "/friends/twelve_friends.xml";
constexpr int kWidth = 640, kHeight = 960;

struct Avatar {
  int rank = 0;
  uint64_t id = 0;
  int score = 0, level = 0, x = 0, y = 0;
  std::string name;
};

struct MapDump {
  int scroll = 0;
  std::vector<Avatar> avatars;
  int cells = -1, connectButton = -2, connectOffer = -2;
};

MapDump readDump(const fs::path& path) {
  MapDump dump;
  std::istringstream lines(apptest::slurp(path));
  for (std::string line; std::getline(lines, line);) {
    std::istringstream in(line);
    std::string map, what, word;
    in >> map >> what;
    if (what == "scroll") {
      in >> dump.scroll;
    } else if (what == "friend") {
      Avatar a;
      in >> a.rank >> a.id >> word >> a.score >> word >> a.level >> word >> a.x >> a.y;
      std::getline(in >> std::ws, a.name);
      dump.avatars.push_back(a);
    } else if (what == "friends") {
      in >> word >> dump.cells;
    } else if (what == "connect") {
      in >> word;
      in >> (word == "button" ? dump.connectButton : dump.connectOffer);
    }
  }
  return dump;
}

class FriendsProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(QV_BINARY_DIR) / "friends-program" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
  }
  // Five levels open, the first four won, the fifth the last one played.
  void storeProgress(int unlocked, const std::map<int, int>& stars, bool offerShown) {
    eng::Store& store = eng::Store::instance();
    ASSERT_TRUE(store.open((dir_ / "data" / "progress.db").string()));
    store.setIntegerForKey("levelsCount", unlocked);
    store.setIntegerForKey("lastLevel", unlocked - 1);
    for (auto [level, count] : stars) {
      store.setIntegerForKey("starsCount" + std::to_string(level), count);
      store.setIntegerForKey("scoreValue" + std::to_string(level), 1000 + 100 * level);
    }
    store.setBoolForKey("fbConnected", offerShown);
    store.close();
  }
  MapDump play(std::vector<std::string> extra, float seconds = 5) {
    std::vector<std::string> args = {"--headless",
                                     "--size",
                                     "640x960",
                                     "--seconds",
                                     std::to_string(seconds),
                                     "--data-dir",
                                     (dir_ / "data").string(),
                                     "--screenshot",
                                     (dir_ / "map.png").string(),
                                     "--dump-state",
                                     (dir_ / "dump.txt").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    const fs::path log = dir_ / "log.txt";
    EXPECT_EQ(apptest::runQuorvex(args, log, log), 0) << apptest::slurp(log);
    return readDump(dir_ / "dump.txt");
  }
  // The frame's pixel under a point of the roll.
  eng::Color4B pixelOnRoll(const MapDump& dump, int x, int y) {
    if (rgba_.empty()) {
      const std::string bytes = apptest::slurp(dir_ / "map.png");
      int w = 0, h = 0;
      std::string error;
      EXPECT_TRUE(eng::decodePng({bytes.begin(), bytes.end()}, w, h, rgba_, error)) << error;
      EXPECT_EQ(w, kWidth);
      EXPECT_EQ(h, kHeight);
    }
    const int row = kHeight - 1 - (y + dump.scroll);
    const uint8_t* p = &rgba_[(size_t(row) * kWidth + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  // Where the avatar in slot k beside level number `level` stands on the roll.
  static std::pair<int, int> besideLevel(int level, int k) {
    const eng::Vec2 anchor = RollMenu::levelAnchor(level - 1);
    return {int(anchor.x - 10 + 110 + 20 * k), int(anchor.y - 45 + 20)};
  }

  fs::path dir_;
  std::vector<uint8_t> rgba_;
};

TEST_F(FriendsProgramTest, TwelveFriendsStandBesideTheirLevelsAndTheListIsRanked) {
  storeProgress(5, {{0, 3}, {1, 2}, {2, 3}, {3, 1}}, true);
  const MapDump dump = play({"--friends", kFriendsFile});
  ASSERT_EQ(dump.avatars.size(), 13u);
  // The player is Sam, with the game's own total and unlocked count rather than the file's.
  const auto sam =
      std::find_if(dump.avatars.begin(), dump.avatars.end(), [](const Avatar& a) { return a.name == "Sam"; });
  ASSERT_NE(sam, dump.avatars.end());
  EXPECT_EQ(sam->id, 100001u);
  EXPECT_EQ(sam->score, 1000 + 1100 + 1200 + 1300);
  EXPECT_EQ(sam->level, 5);
  EXPECT_EQ(std::make_pair(sam->x, sam->y), besideLevel(5, 0));

  for (size_t i = 1; i < dump.avatars.size(); ++i)
    EXPECT_GE(dump.avatars[i - 1].score, dump.avatars[i].score) << "rank " << dump.avatars[i].rank;
  EXPECT_EQ(dump.avatars.front().name, "Ada");

  // Everybody in a row beside their level, no two in one slot.
  std::map<int, std::set<int>> slots;
  for (const Avatar& a : dump.avatars) {
    SCOPED_TRACE(a.name);
    const auto [x0, y] = besideLevel(a.level, 0);
    EXPECT_EQ(a.y, y);
    EXPECT_EQ((a.x - x0) % 20, 0);
    EXPECT_TRUE(slots[a.level].insert((a.x - x0) / 20).second);
  }
  EXPECT_EQ(slots[5], (std::set<int>{0, 1, 2, 3}));
  EXPECT_EQ(slots[2], (std::set<int>{0, 1}));
  // Thirteen persons and the invite cell; connected, the button has faded.
  EXPECT_EQ(dump.cells, 14);
  EXPECT_EQ(dump.connectButton, 0);

  // Friends alone at a level show their own photos: skin in the middle of the face, their hair above it.
  const struct {
    const char* name;
    eng::Color4B skin, hair;
  } faces[] = {{"Hana", {245, 215, 185, 255}, {20, 20, 40, 255}},
               {"Dee", {230, 190, 160, 255}, {240, 220, 120, 255}},
               {"Jo", {250, 210, 180, 255}, {230, 160, 60, 255}}};
  const auto expectNear = [](eng::Color4B seen, eng::Color4B want, const char* what) {
    EXPECT_NEAR(seen.r, want.r, 12) << what;
    EXPECT_NEAR(seen.g, want.g, 12) << what;
    EXPECT_NEAR(seen.b, want.b, 12) << what;
  };
  for (const auto& face : faces) {
    SCOPED_TRACE(face.name);
    const auto a = std::find_if(dump.avatars.begin(), dump.avatars.end(),
                                [&](const Avatar& x) { return x.name == face.name; });
    ASSERT_NE(a, dump.avatars.end());
    expectNear(pixelOnRoll(dump, a->x, a->y), face.skin, "skin");
    expectNear(pixelOnRoll(dump, a->x, a->y + 10), face.hair, "hair");
  }
}

TEST_F(FriendsProgramTest, WithoutAFriendsFileThePlayerIsAloneAndCanConnect) {
  storeProgress(5, {{0, 3}, {1, 2}, {2, 3}, {3, 1}}, true);
  const MapDump dump = play({});
  ASSERT_EQ(dump.avatars.size(), 1u);
  EXPECT_EQ(dump.avatars[0].id, 0u);
  EXPECT_EQ(dump.avatars[0].level, 5);
  EXPECT_EQ(std::make_pair(dump.avatars[0].x, dump.avatars[0].y), besideLevel(5, 0));
  // Not logged in: no invite cell.
  EXPECT_EQ(dump.cells, 1);
  EXPECT_EQ(dump.connectButton, 255);
  EXPECT_EQ(dump.connectOffer, -1);
}

TEST_F(FriendsProgramTest, AfterTheFirstWinClosingAWindowBringsUpTheOfferToConnect) {
  storeProgress(2, {{0, 2}}, false);
  const MapDump dump = play({"--input", QV_FIXTURE_DIR "/friends/offer_after_first_win.txt"}, 7);
  EXPECT_EQ(dump.connectOffer, 255);
  eng::Store& store = eng::Store::instance();
  ASSERT_TRUE(store.open((dir_ / "data" / "progress.db").string()));
  EXPECT_TRUE(store.getBoolForKey("fbConnected", false));
  store.close();
}

// Scripted touches, as a player's: the list dragged to its end, then a tap on the invite cell's button
// reaches the desktop host's invitation, which says in the log that it cannot send one offline.
TEST_F(FriendsProgramTest, ATapOnTheInviteCellReachesTheHostsInvitation) {
  storeProgress(5, {{0, 3}, {1, 2}, {2, 3}, {3, 1}}, true);
  const MapDump dump = play(
      {"--friends", kFriendsFile, "--input", QV_FIXTURE_DIR "/friends/invite_at_the_end_of_the_list.txt"},
      7.5);
  EXPECT_EQ(dump.cells, 14);
  const std::string log = apptest::slurp(dir_ / "log.txt");
  EXPECT_NE(log.find("Social network offline: invitations need the real network, none sent"),
            std::string::npos)
      << log;
}

}  // namespace
