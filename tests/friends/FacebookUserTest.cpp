/*
 * Checks one person's avatar: a photo sprite under a ring, plus a name, score and level. A photo
 * may come at creation or later through setPhotoWithTexture; both ways cut it round, scale it to
 * the ring and keep the ring on top. Logging out strips the sprites, and the next photo has to
 * build them again.
 */
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "friends/FacebookUser.h"
#include "shell/ShellTestEnvironment.h"

namespace {

class FacebookUserTest : public ShellTest {
 protected:
  // The avatar needs the default photo's frame from this sheet. A fatal failure in SetUp makes the
  // test framework skip the test body.
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(eng::SpriteFrameCache::instance().addSpriteFramesWithFile("map_parts.plist"));
  }
  static eng::Texture* square(int side) {
    return eng::Texture::createWithPixels(side, side, std::vector<uint8_t>(size_t(side * side * 4), 200));
  }
};

TEST_F(FacebookUserTest, AvatarIsAPhotoUnderARingScaledDownToFit) {
  FacebookUser* plain = FacebookUser::create(5, nullptr, "Ada", 10, 2);
  EXPECT_TRUE(plain->photoSprite()->isFrameDisplayed(
      eng::SpriteFrameCache::instance().spriteFrameByName("avatar_default.png")));
  EXPECT_GT(plain->ringSprite()->getZOrder(), plain->photoSprite()->getZOrder());

  FacebookUser* big = FacebookUser::create(6, square(92), "Bo", 10, 2);
  // Photos are fitted to 46 units: 46 / 92 = 0.5. A side of 30 would need about 1.53, but the
  // scale stops at 1, so small photos are not enlarged.
  EXPECT_FLOAT_EQ(big->photoSprite()->getScaleX(), 0.5f);
  FacebookUser* small = FacebookUser::create(7, square(30), "Cy", 10, 2);
  EXPECT_FLOAT_EQ(small->photoSprite()->getScaleX(), 1.0f);
  EXPECT_EQ(small->photoSprite()->getPosition(), eng::Vec2(0, 0));
}

// A square photo would stick out of the round ring with its corners: it is cut to the circle that fits it.
TEST_F(FacebookUserTest, APhotoIsCutRoundToSitInsideItsRing) {
  for (bool replaced : {false, true}) {
    SCOPED_TRACE(replaced);
    eng::Texture* photo = eng::Texture::createWithPixels(92, 92, std::vector<uint8_t>(92 * 92 * 4, 255));
    FacebookUser* user = FacebookUser::create(5, replaced ? nullptr : photo, "Ada", 10, 2);
    if (replaced) user->setPhotoWithTexture(photo);
    const std::vector<uint8_t>& rgba = user->photoSprite()->getTexture()->getPixels();
    // Four bytes a pixel with alpha last: (10, 10) is at (10 * 92 + 10) * 4 + 3 = 3723.
    const auto alpha = [&](int x, int y) { return int(rgba[(size_t(y) * 92 + size_t(x)) * 4 + 3]); };
    // The source is fully opaque, so a zero comes from the cut. From the centre at 45.5, (10, 10)
    // is about 50.2 away and outside the radius of 46.
    for (auto [x, y] : {std::pair{0, 0}, {91, 0}, {0, 91}, {91, 91}, {10, 10}})
      EXPECT_EQ(alpha(x, y), 0) << x << "," << y;
    // Points inside the circle, the closest to its edge about 44.5 from the centre, must stay
    // untouched.
    for (auto [x, y] : {std::pair{46, 46}, {46, 1}, {1, 46}, {90, 46}, {20, 20}})
      EXPECT_EQ(alpha(x, y), 255) << x << "," << y;
    // Drawn 46 wide, the circle stays inside the ring's inner edge.
    EXPECT_LE(92 * user->photoSprite()->getScaleX() / 2, user->ringSprite()->getContentSize().width / 2 - 5);
  }
}

TEST_F(FacebookUserTest, ANewPhotoReplacesTheOldUnderTheRing) {
  FacebookUser* user = FacebookUser::create(5, nullptr, "Ada", 10, 2);
  // Null brings no photo, yet the avatar keeps both children: the picture and the ring.
  user->setPhotoWithTexture(nullptr);
  EXPECT_EQ(user->getChildrenCount(), 2);
  eng::Texture* photo = square(184);
  user->setPhotoWithTexture(photo);
  EXPECT_EQ(user->getChildrenCount(), 2);
  EXPECT_EQ(user->photoSprite()->getTexture(), photo);
  EXPECT_FLOAT_EQ(user->photoSprite()->getScaleX(), 0.25f);
  EXPECT_GT(user->ringSprite()->getZOrder(), user->photoSprite()->getZOrder());

  user->logOut();
  EXPECT_EQ(user->getChildrenCount(), 0);
  // A photo after a log-out brings the ring back above it.
  user->setPhotoWithTexture(photo);
  ASSERT_NE(user->ringSprite(), nullptr);
  EXPECT_GT(user->ringSprite()->getZOrder(), user->photoSprite()->getZOrder());
}

TEST_F(FacebookUserTest, ScoreAndLevelOnlyRiseAndANameIsOnlyReplaced) {
  FacebookUser* user = FacebookUser::create(5, nullptr, nullptr, 300, 0);
  EXPECT_EQ(user->getName(), nullptr);
  // Created with level 0, the user is raised to 1, the lowest level.
  EXPECT_EQ(user->getLevel(), 1);
  user->setScore(200);
  user->setLevel(4);
  user->setLevel(3);
  user->setName("Zo\u00eb");
  // Null does not erase a known name, while the null given at creation stays null until a name
  // comes.
  user->setName(nullptr);
  EXPECT_EQ(user->getScore(), 300);
  EXPECT_EQ(user->getLevel(), 4);
  EXPECT_STREQ(user->getName(), "Zo\u00eb");
}

}  // namespace
