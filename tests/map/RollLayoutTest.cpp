// Where levels sit on the roll, which mark each shows, and the scroll that centres one.
#include "MapFixture.h"
#include "engine/SpriteFrame.h"

namespace {

struct AnchorCase {
  int level, slice, position;
  eng::Vec2 anchor;
};

class RollAnchorTest : public ::testing::TestWithParam<AnchorCase> {};

// The cases pin sixteen levels to a slice and 1234 units to a slice's height. Level 68 is 4 * 16 +
// 4, so slice 4, position 4, and y = 4 * 1234 + 348 = 5284. Levels 15 and 16 stand on the two
// sides of a slice boundary.
TEST_P(RollAnchorTest, LevelsFollowTheirSliceLayout) {
  const AnchorCase& c = GetParam();
  EXPECT_EQ(RollMenu::sliceOfLevel(c.level), c.slice);
  EXPECT_EQ(RollMenu::positionOfLevel(c.level), c.position);
  EXPECT_EQ(RollMenu::levelAnchor(c.level), c.anchor);
}

INSTANTIATE_TEST_SUITE_P(Roll, RollAnchorTest,
                         ::testing::Values(AnchorCase{0, 0, 0, {341, 54}}, AnchorCase{15, 0, 15, {222, 1113}},
                                           AnchorCase{16, 1, 0, {282, 1234 + 53}},
                                           AnchorCase{31, 1, 15, {341, 1234 + 1113}},
                                           AnchorCase{32, 2, 0, {341, 2468 + 54}},
                                           AnchorCase{68, 4, 4, {282, 4936 + 348}}));

// -1233 must still give 0, where rounding down would give -1. The answer is not capped at slice 4,
// which holds level 68: 7404 is 6 * 1234 and gives 6.
TEST(RollGeometry, HeightsMapToSlicesWithTheFirstSliceReachingBelowTheFoot) {
  EXPECT_EQ(RollMenu::sliceAtHeight(-1233), 0);
  EXPECT_EQ(RollMenu::sliceAtHeight(1233), 0);
  EXPECT_EQ(RollMenu::sliceAtHeight(1234), 1);
  EXPECT_EQ(RollMenu::sliceAtHeight(4935), 3);
  EXPECT_EQ(RollMenu::sliceAtHeight(7404), 6);
}

class RollLayoutTest : public MapTest {
 protected:
  static bool shows(const eng::Sprite* s, const char* frame) {
    return s->isFrameDisplayed(eng::SpriteFrameCache::instance().spriteFrameByName(frame));
  }
};

TEST_F(RollLayoutTest, MarksShowStateBossAndCentredStars) {
  // Level 10 (index 9) is a boss level; index 16 is one never completed.
  launch({.unlocked = 20, .last = 0, .stars = {{0, 3}, {1, 2}, {2, 1}, {3, 0}, {9, 2}}});
  // An entry in `stars` turns the mark green; without one it stays red, even below `unlocked`, as
  // for 16 and 5.
  EXPECT_TRUE(shows(roll()->levelMark(0), "map_green_block.png"));
  EXPECT_TRUE(shows(roll()->levelMark(9), "map_green_ice_block.png"));
  EXPECT_TRUE(shows(roll()->levelMark(16), "map_red_ice_block.png"));
  EXPECT_TRUE(shows(roll()->levelMark(5), "map_red_block.png"));

  struct StarRow {
    int level;
    std::vector<float> visibleX;
  };
  // Visible stars stand 15 units apart. Level 0 has its three centred on x = 366, which is its
  // anchor's 341 plus 25. An entry with 0 stars looks the same as no entry.
  for (const StarRow& row : {StarRow{0, {351, 366, 381}}, StarRow{1, {299, 314}}, StarRow{2, {128}},
                             StarRow{3, {}}, StarRow{5, {}}}) {
    std::vector<float> xs;
    for (int i = 0; i < 3; ++i) {
      // The three star sprites exist whatever the score; one not earned is hidden, not absent.
      eng::Sprite* star = roll()->levelStar(row.level, i);
      ASSERT_NE(star, nullptr) << "level " << row.level;
      if (star->isVisible()) xs.push_back(star->getPosition().x);
    }
    EXPECT_EQ(xs, row.visibleX) << "level " << row.level;
  }
  // Marks, stars and glows share one batch; the numbers are pictures, not live labels.
  EXPECT_GE(roll()->marksBatch()->getChildrenCount(), 69 * 4);
  EXPECT_TRUE(log.contains("MAXIMUM SCROLL HEIGHT: 4786.000000"));
}

TEST_F(RollLayoutTest, CentringKeepsTheRollInsideItsRange) {
  launch({.unlocked = 69, .last = 68, .stars = {}});
  // The offset is 75 - (anchor y + 20) + 480, here -4749, just inside the lower bound of -4786.
  EXPECT_FLOAT_EQ(roll()->getPosition().y, 75 - (4936 + 348 + 20) + 480);

  struct CentreCase {
    int level;
    float offset;
  };
  // Level 0 would need 75 - 74 + 480 = 481, so it is cut to the upper bound, 150. Level 20 fits
  // without a cut, at -1110.
  for (CentreCase c : {CentreCase{0, 150}, CentreCase{3, 150},
                       CentreCase{20, 75 - (1234 + 411 + 20) + 480.0f}, CentreCase{68, 75 - 5304 + 480.0f}}) {
    // No step follows, so with `false` the roll has to be in place when the call returns.
    eng::Vec2 point = roll()->centreLevel(c.level, false);
    EXPECT_FLOAT_EQ(roll()->getPosition().y, c.offset) << "level " << c.level;
    EXPECT_GE(roll()->getPosition().y, -roll()->getMaximumScroll());
    // The point is where the level's mark sits now.
    eng::Vec2 mark = markOnScreen(c.level);
    // The returned point is not the mark's own position but lies 9 to its left and 44 above it.
    EXPECT_NEAR(point.x, mark.x - 9, 0.01) << "level " << c.level;
    EXPECT_NEAR(point.y, mark.y + 44, 0.01) << "level " << c.level;
  }
}

TEST_F(RollLayoutTest, TallWindowsNeverCentreTheTopLevelPastTheRange) {
  launch({.unlocked = 69, .last = 68, .stars = {}}, 640, 1136);
  EXPECT_GE(roll()->getPosition().y, -roll()->getMaximumScroll());
  EXPECT_LE(roll()->getPosition().y, ADD_SCROLL_BEGIN);
}

TEST_F(RollLayoutTest, FriendsStandAtAFixedOffsetFromTheAnchor) {
  launch({});
  // The offset from the anchor (282, 1287) is (-10, -45).
  EXPECT_EQ(roll()->getPointForLevel(16), (eng::Vec2{272, 1234 + 53 - 45}));
  EXPECT_EQ(roll()->getRectForPoint(100, 200), (eng::Rect{90, 130, 100, 100}));
}

}  // namespace
