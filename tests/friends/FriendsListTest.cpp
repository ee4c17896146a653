/*
 * Tests the controller as the source of the friends table: how many cells it reports, and what it
 * writes into each. Cells are inspected through the controller's child tags, and the extra invite
 * cell at the end depends on whether the host says the player is logged in.
 */
#include "FriendsTestEnvironment.h"
#include "engine/Labels.h"
#include "engine/Sprite.h"

namespace {

// The cell must exist and hold a SystemLabel under this tag, as the cast checks neither. The
// reference belongs to the label and can read differently once the cell is refilled.
const std::string& caption(eng::TableViewCell* cell) {
  return static_cast<eng::SystemLabel*>(cell->getChildByTag(FacebookController::kNameTag))->getString();
}
const std::string& scoreText(eng::TableViewCell* cell) {
  return static_cast<eng::BitmapLabel*>(cell->getChildByTag(FacebookController::kScoreTag))->getString();
}
// Person and invite cells have the same children and differ in which are visible, so the plate and
// the photo must be hidden as well.
bool showsInvite(eng::TableViewCell* cell) {
  return cell->getChildByTag(FacebookController::kInviteTag)->isVisible() &&
         !cell->getChildByTag(FacebookController::kPlateTag)->isVisible() &&
         !cell->getChildByTag(FacebookController::kPhotoTag)->isVisible();
}

TEST_F(FriendsTest, TheListShowsEveryPersonRankedWithAnInviteCellWhileLoggedIn) {
  controller->addFBUser(0, nullptr, "ME", 150, 2, nullptr);
  controller->addFBUser(5, nullptr, "Zo\u00eb", 300, 2, nullptr);
  controller->sortFBUsers();
  eng::TableView* list = controller->tableView();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(controller->numberOfCellsInTableView(list), 2);
  EXPECT_EQ(controller->cellSizeForTable(list), eng::Size(200, 60));
  ASSERT_NE(list->cellAtIndex(0), nullptr);
  EXPECT_EQ(caption(list->cellAtIndex(0)), "1. Zo\u00eb");
  EXPECT_EQ(scoreText(list->cellAtIndex(0)), "300");
  EXPECT_EQ(caption(list->cellAtIndex(1)), "2. ME");
  EXPECT_EQ(list->cellAtIndex(2), nullptr);

  // The change of login alone does not refresh the table; reloadData makes it ask again, and two
  // people plus the invite give 3.
  host->loggedIn = true;
  list->reloadData();
  EXPECT_EQ(controller->numberOfCellsInTableView(list), 3);
  ASSERT_NE(list->cellAtIndex(2), nullptr);
  EXPECT_TRUE(showsInvite(list->cellAtIndex(2)));
  EXPECT_FALSE(showsInvite(list->cellAtIndex(0)));
}

TEST_F(FriendsTest, ACellTakesTheBigPhotoOrTheDefaultScaledTo53) {
  controller->addFBUser(5, nullptr, "A", 300, 2,
                        eng::Texture::createWithPixels(106, 106, std::vector<uint8_t>(106 * 106 * 4, 9)));
  controller->addFBUser(6, nullptr, "B", 200, 2, nullptr);
  eng::TableView* list = controller->tableView();
  auto* withPhoto =
      static_cast<eng::Sprite*>(list->cellAtIndex(0)->getChildByTag(FacebookController::kPhotoTag));
  EXPECT_EQ(withPhoto->getTexture(), controller->users()[0]->getBigPhotoTexture());
  // The photo is 106 wide, and 53 / 106 = 0.5.
  EXPECT_FLOAT_EQ(withPhoto->getScaleX(), 0.5f);
  EXPECT_EQ(withPhoto->getPosition(), eng::Vec2(36, 31));
  auto* without =
      static_cast<eng::Sprite*>(list->cellAtIndex(1)->getChildByTag(FacebookController::kPhotoTag));
  EXPECT_TRUE(without->isFrameDisplayed(
      eng::SpriteFrameCache::instance().spriteFrameByName("window_unlock_avatar.png")));
  // The default frame's own width is not fixed here, so the test checks the product of scale and
  // width.
  EXPECT_FLOAT_EQ(without->getScaleX() * without->getContentSize().width, 53);
}

// Scrolling hands cells that left the view to the ones coming in: each is refilled, never rebuilt.
TEST_F(FriendsTest, ReusedCellsAreRefilledNotRebuilt) {
  host->loggedIn = true;
  for (uint64_t id = 1; id <= 8; ++id) {
    // Scores fall from 999 to 992 as the ids rise, so the order of adding is already the ranking
    // and P8 is eighth.
    controller->addFBUser(id, nullptr, ("P" + std::to_string(id)).c_str(), int(1000 - id), 1, nullptr);
  }
  eng::TableView* list = controller->tableView();
  // Nine cells of 200 make 1800 units in a view 520 wide, so the cells at index 7 and 8 come in
  // only near the end of the scroll.
  list->setScrollOffset(list->maxScrollOffset());
  eng::TableViewCell* last = list->cellAtIndex(8);
  ASSERT_NE(last, nullptr);
  EXPECT_TRUE(showsInvite(last));
  eng::TableViewCell* person = list->cellAtIndex(7);
  ASSERT_NE(person, nullptr);
  EXPECT_EQ(caption(person), "8. P8");
  EXPECT_EQ(scoreText(person), "992");
  // One child for each of the five tags: name, score, invite, plate and photo. A cell rebuilt on
  // reuse would have more.
  EXPECT_EQ(person->getChildrenCount(), 5);
  EXPECT_EQ(last->getChildrenCount(), 5);
}

TEST_F(FriendsTest, TheInviteButtonAsksTheHost) {
  host->loggedIn = true;
  controller->addFBUser(0, nullptr, "ME", 1, 1, nullptr);
  controller->inviteFriendPressed(nullptr);
  EXPECT_EQ(host->count("sendInvite"), 1);
}

}  // namespace
