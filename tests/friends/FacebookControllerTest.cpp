/*
 * Drives the controller that keeps the player and friends as avatars on a map roll and as a ranked
 * list in a table. People arrive through addFBUser, possibly repeatedly; the game reports the
 * player's progress through setMyScoreAndLevel, and the host supplies the player's id, with 0
 * standing for the player until it is known. These calls change the same user list, from which
 * ranking, avatar places, table and scroll arrow follow. The order of delivery matters, since it
 * settles ties between friends and places within a level.
 */
#include <set>

#include "FriendsTestEnvironment.h"
#include "engine/Director.h"
#include "engine/Labels.h"
#include "engine/Sprite.h"

namespace {

// A uniform picture of side * side * 4 bytes; these tests compare texture identity, not content.
eng::Texture* square(int side) {
  return eng::Texture::createWithPixels(side, side, std::vector<uint8_t>(size_t(side * side * 4), 200));
}

TEST_F(FriendsTest, BeforeTheIdIsKnownTheGameUpdatesThePlayersOwnEntry) {
  // Id 0 is the player's placeholder, so setMyScoreAndLevel finds its entry without an id from the
  // host.
  controller->addFBUser(0, nullptr, "ME", 500, 3, nullptr);
  controller->setMyScoreAndLevel(800, 4, false, 0);
  FacebookUser* me = controller->getUserObjectForID(0);
  ASSERT_NE(me, nullptr);
  EXPECT_EQ(me->getScore(), 800);
  EXPECT_EQ(me->getLevel(), 4);
  EXPECT_EQ(me->getPosition(), slot(4, 0));
  // A lower score after a replay changes nothing.
  controller->setMyScoreAndLevel(100, 4, false, 0);
  EXPECT_EQ(me->getScore(), 800);
}

TEST_F(FriendsTest, AFriendDeliveredAgainIsUpdatedInPlaceAndOnlyRises) {
  eng::Texture* photo = square(46);
  controller->addFBUser(7, photo, "Ada", 300, 5, nullptr);
  // A null photo or name means nothing new and keeps the old one. Score and level are lower here
  // and must be ignored: 300 and 5 stay.
  controller->addFBUser(7, nullptr, nullptr, 200, 2, nullptr);
  ASSERT_EQ(controller->users().size(), 1u);
  // The pointer is kept through the later deliveries on purpose: an update has to reuse the same
  // object instead of replacing it.
  FacebookUser* ada = controller->users()[0].get();
  EXPECT_EQ(ada->getScore(), 300);
  EXPECT_EQ(ada->getLevel(), 5);
  EXPECT_STREQ(ada->getName(), "Ada");
  EXPECT_EQ(ada->photoSprite()->getTexture(), photo);
  eng::Texture* big = square(120);
  controller->addFBUser(7, nullptr, "Ada L.", 900, 9, big);
  EXPECT_EQ(ada->getScore(), 900);
  EXPECT_EQ(ada->getLevel(), 9);
  EXPECT_STREQ(ada->getName(), "Ada L.");
  EXPECT_EQ(ada->getBigPhotoTexture(), big);
  EXPECT_EQ(ada->getPosition(), slot(9, 0));
  // The direct setter follows the same rule as a delivery: 50 and 1 cannot pull 900 and 9 down.
  controller->setScoreAndLevelForUser(7, 50, 1, false, 0);
  EXPECT_EQ(ada->getScore(), 900);
  EXPECT_EQ(ada->getLevel(), 9);
}

TEST_F(FriendsTest, ThePlayersOwnEntryTakesTheIdAndTellsTheHostItsOwnValues) {
  controller->addFBUser(0, nullptr, "ME", 1200, 6, nullptr);
  EXPECT_EQ(controller->getMyFacebookID(), 0u);
  // With no id set, asking for it makes the controller ask the host, once, and it answers 0
  // meanwhile.
  EXPECT_EQ(host->count("getMyFBID"), 1);
  // The placeholder is renamed from 0 to 42 rather than joined by a second entry, so its score and
  // level carry over.
  controller->setMyFacebookID(42);
  EXPECT_EQ(controller->users()[0]->getUserID(), 42u);
  // The host sends the player like any friend: the photo and name are taken, the host's score is not.
  controller->addFBUser(42, square(46), "Ada", 99999, 60, square(120));
  ASSERT_EQ(controller->users().size(), 1u);
  FacebookUser* me = controller->users()[0].get();
  EXPECT_EQ(me->getScore(), 1200);
  EXPECT_EQ(me->getLevel(), 6);
  EXPECT_STREQ(me->getName(), "Ada");
  EXPECT_NE(me->getBigPhotoTexture(), nullptr);
  // The host's 99999 is higher, yet it does not win by the only-rises rule: the game owns the
  // player's values. Instead the host is told 1200 and 6, exactly once.
  EXPECT_EQ(host->count("setMyScore 1200 6"), 1);
  // The player's values come only from the game.
  controller->setScoreAndLevelForUser(42, 5000, 30, false, 0);
  EXPECT_EQ(me->getScore(), 1200);
}

TEST_F(FriendsTest, WhenTheHostAlreadySentThePlayerThePlaceholderGoes) {
  controller->addFBUser(0, nullptr, "ME", 100, 2, nullptr);
  controller->addFBUser(42, nullptr, "Ada", 100, 2, nullptr);
  controller->addFBUser(9, nullptr, "Bo", 50, 2, nullptr);
  // Entry 42 already exists, so renaming the placeholder would give two entries for one person.
  // Entry 0 is dropped from the list and its avatar from the roll, leaving two children.
  controller->setMyFacebookID(42);
  EXPECT_EQ(order(), (std::vector<uint64_t>{42, 9}));
  EXPECT_EQ(roll->getChildrenCount(), 2);
}

// One ranking example: people in order of delivery and the ids expected after sorting. Id 1 is the
// player in all of them.
struct RankCase {
  const char* name;
  std::vector<std::pair<uint64_t, int>> delivered;  // id, score
  std::vector<uint64_t> ranked;
};

class RankingTest : public FriendsTest, public ::testing::WithParamInterface<RankCase> {};

TEST_P(RankingTest, HighestScoreFirstThePlayerAheadOfEqualFriendsFriendsStable) {
  // The id is set before anyone is delivered, so entry 1 is known as the player's when ties are
  // settled. It is created by the delivery and starts with the delivered score.
  controller->setMyFacebookID(1);
  for (auto [id, score] : GetParam().delivered) controller->addFBUser(id, nullptr, "x", score, 1, nullptr);
  controller->sortFBUsers();
  EXPECT_EQ(order(), GetParam().ranked);
}

// In playerFirstOnATie 5, 1 and 6 all have 20: the player moves to the front while 5 stays ahead
// of 6. In friendsKeepOrderOnATie the player has only 10 and gets no advantage, ending last.
INSTANTIATE_TEST_SUITE_P(
    Lists, RankingTest,
    ::testing::Values(RankCase{"one", {{5, 10}}, {5}},
                      RankCase{"byScore", {{5, 10}, {6, 30}, {7, 20}}, {6, 7, 5}},
                      RankCase{"playerFirstOnATie", {{5, 20}, {1, 20}, {6, 20}}, {1, 5, 6}},
                      RankCase{"friendsKeepOrderOnATie", {{5, 20}, {6, 20}, {7, 20}, {1, 10}}, {5, 6, 7, 1}},
                      RankCase{"reversed", {{1, 1}, {5, 2}, {6, 3}, {7, 4}}, {7, 6, 5, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FriendsTest, AWonLevelRanksTheListAgain) {
  controller->addFBUser(0, nullptr, "ME", 100, 2, nullptr);
  controller->addFBUser(5, nullptr, "Ada", 300, 2, nullptr);
  controller->sortFBUsers();
  EXPECT_EQ(order(), (std::vector<uint64_t>{5, 0}));
  // The new score only equals Ada's 300, which is enough for the player to go first. No sort is
  // requested here; setMyScoreAndLevel has to do it.
  controller->setMyScoreAndLevel(300, 3, false, 0);
  EXPECT_EQ(order(), (std::vector<uint64_t>{0, 5}));
}

TEST_F(FriendsTest, SeveralAvatarsAtOneLevelStandInARowThePlayerFirst) {
  // The player's own entry first, as the map adds it.
  controller->addFBUser(0, nullptr, "ME", 1, 5, nullptr);
  controller->addFBUser(11, nullptr, "A", 1, 5, nullptr);
  controller->addFBUser(12, nullptr, "B", 1, 5, nullptr);
  controller->addFBUser(13, nullptr, "C", 1, 5, nullptr);
  controller->addFBUser(14, nullptr, "Zero", 1, 0, nullptr);
  // The last one placed leads the friends, the others follow in list order.
  EXPECT_EQ(controller->getUserObjectForID(0)->getPosition(), slot(5, 0));
  // Place 0 belongs to the player. C arrived last and takes place 1, then A and B follow in list
  // order on 2 and 3.
  EXPECT_EQ(controller->getUserObjectForID(13)->getPosition(), slot(5, 1));
  EXPECT_EQ(controller->getUserObjectForID(11)->getPosition(), slot(5, 2));
  EXPECT_EQ(controller->getUserObjectForID(12)->getPosition(), slot(5, 3));
  // Level 0 is raised to 1, so the avatar lands on the first level's place.
  EXPECT_EQ(controller->getUserObjectForID(14)->getPosition(), slot(1, 0));
  EXPECT_EQ(controller->getUserObjectForID(13)->getZOrder(), 0);
  // The friends overlap the player's avatar from the right; it is drawn over them.
  std::vector<eng::Node*> atLevel5;
  // Avatars in one row share their height, so comparing y picks out the four at level 5 and leaves
  // out the one at level 1. Child order then shows who is drawn last.
  for (eng::Node* child : roll->getChildren())
    if (child->getPosition().y == slot(5, 0).y) atLevel5.push_back(child);
  ASSERT_EQ(atLevel5.size(), 4u);
  EXPECT_EQ(atLevel5.back(), controller->getUserObjectForID(0));
}

// 24 friends on one level: the row fills up to the window's right edge and goes on in rows below, each
// avatar on the screen and on a place of its own, at both window widths.
TEST_F(FriendsTest, ManyFriendsOnOneLevelStayOnTheScreen) {
  for (float width : {640.0f, 768.0f}) {
    SCOPED_TRACE(width);
    General::windowSize = {width, 1024};
    // Clears the people placed for the previous width; otherwise the same ids would count as
    // updates of existing entries.
    controller->logOut();
    for (uint64_t id = 1; id <= 24; ++id) controller->addFBUser(id, nullptr, "F", 1, 30, nullptr);
    std::set<std::pair<float, float>> places;
    for (const auto& user : controller->users()) {
      const eng::Vec2 at = user->getPosition();
      // The position is the avatar's centre, so half the ring's width is added to get its right
      // edge.
      EXPECT_LE(at.x + user->ringSprite()->getContentSize().width / 2, width) << user->getUserID();
      EXPECT_LE(at.y, slot(30, 0).y);
      // insert reports false for a pair already in the set, which means two avatars share a place.
      EXPECT_TRUE(places.insert({at.x, at.y}).second) << "two avatars on one place";
    }
    // The first row is the usual one, led by the last one placed.
    const eng::Vec2 centring{(width - 640) / 2, 0};
    EXPECT_EQ(controller->users()[23]->getPosition(), slot(30, 0) + centring);
    EXPECT_EQ(controller->users()[0]->getPosition(), slot(30, 1) + centring);
  }
}

TEST_F(FriendsTest, AWiderWindowShiftsTheRowWithTheCentredRoll) {
  General::windowSize = {768, 1024};
  controller->addFBUser(11, nullptr, "A", 1, 3, nullptr);
  EXPECT_EQ(controller->getUserObjectForID(11)->getPosition(), slot(3, 0) + eng::Vec2(64, 0));
}

TEST_F(FriendsTest, AnAnimatedMoveWaitsSparklesAndTakesASecond) {
  controller->addFBUser(11, nullptr, "A", 1, 3, nullptr);
  // The move is spread over time, so the roll has to be in a running scene before it starts.
  eng::Director::instance().runWithScene(scene.get());
  scene->addChild(roll.get());
  controller->setScoreAndLevelForUser(11, 10, 4, true, 0.5f);
  FacebookUser* user = controller->getUserObjectForID(11);
  // With a delay of 0.5 the avatar is still in place at 0.4. By 0.6 the sparkle sound has played,
  // and at 1.6 the one-second move, due to end at 1.5, is over.
  run(0.4f);
  EXPECT_EQ(user->getPosition(), slot(3, 0));
  run(0.2f);
  ASSERT_EQ(audio->effects.size(), 1u);
  EXPECT_EQ(audio->effects[0].file, "red_sparks.mp3");
  run(1.0f);
  EXPECT_EQ(user->getPosition(), slot(4, 0));
}

TEST_F(FriendsTest, TheScrollArrowComesWithTheThirdPerson) {
  controller->addFBUser(0, nullptr, "ME", 1, 1, nullptr);
  controller->addFBUser(5, nullptr, "A", 1, 1, nullptr);
  // Two people already have a table but no arrow; the third brings it.
  EXPECT_EQ(controller->arrow(), nullptr);
  ASSERT_NE(controller->tableView(), nullptr);
  EXPECT_EQ(controller->tableView()->getParent(), scene.get());
  EXPECT_EQ(controller->tableView()->getViewSize(), eng::Size(520, 60));
  controller->addFBUser(6, nullptr, "B", 1, 1, nullptr);
  ASSERT_NE(controller->arrow(), nullptr);
  EXPECT_EQ(controller->arrow()->getPosition(), eng::Vec2(621, 49));
}

TEST_F(FriendsTest, LogOutForgetsEverybodyAndTheNextPersonRebuildsTheList) {
  controller->addFBUser(0, nullptr, "ME", 1, 1, nullptr);
  controller->setMyFacebookID(42);
  controller->addFBUser(5, nullptr, "A", 1, 1, nullptr);
  controller->addFBUser(6, nullptr, "B", 1, 1, nullptr);
  controller->logOut();
  EXPECT_TRUE(controller->users().empty());
  EXPECT_EQ(controller->tableView(), nullptr);
  EXPECT_EQ(controller->arrow(), nullptr);
  EXPECT_EQ(roll->getChildrenCount(), 0);
  // Table and arrow hang on the scene, not on the roll, so both parents are checked for leftovers.
  EXPECT_EQ(scene->getChildrenCount(), 0);
  EXPECT_EQ(controller->getMyFacebookID(), 0u);
  controller->addFBUser(0, nullptr, "ME", 1, 1, nullptr);
  EXPECT_NE(controller->tableView(), nullptr);
  // The old id is forgotten too: the new entry stands under 0 again and is not renamed to 42.
  EXPECT_EQ(controller->getUserObjectForID(42), nullptr);
}

// A level opened straight away (no map) still reports its win to the friends.
class FriendsWithoutMapTest : public ShellTest {
 protected:
  // The test creates the shared controller itself. It is destroyed before the base class cleans
  // up, and a later test can again start from a null sharedInstance.
  void TearDown() override {
    FacebookController::destroy();
    ShellTest::TearDown();
  }
};

TEST_F(FriendsWithoutMapTest, AWinReportedBeforeTheMapIsBuiltChangesNothingAndIsSafe) {
  ASSERT_EQ(FacebookController::sharedInstance(), nullptr);
  FacebookController* friends = FacebookController::create();
  friends->setMyScoreAndLevel(1200, 4, false, 0);
  friends->sortFBUsers();
  EXPECT_TRUE(friends->users().empty());
  // With no entry for the player there is nothing to report, so the host must not be called at
  // all.
  EXPECT_TRUE(host->calls.empty());

  // Not attached to a roll nor a scene: the person is kept, nothing is drawn.
  FacebookUser* me = friends->addFBUser(0, nullptr, "Me", 300, 2, nullptr);
  friends->setMyScoreAndLevel(1200, 4, false, 0);
  friends->sortFBUsers();
  EXPECT_EQ(me->getScore(), 1200);
  EXPECT_EQ(me->getLevel(), 4);
  EXPECT_EQ(me->getParent(), nullptr);
  EXPECT_EQ(friends->tableView(), nullptr);
}

}  // namespace
