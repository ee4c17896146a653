// Building the roll once: slice frames, the marks batch with marks and stars, and the level numbers
// drawn once into one render texture per slice.
#include <string>

#include "engine/Labels.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "map/Map.h"
#include "map/RollMenu.h"
#include "shell/General.h"
#include "shell/Localization.h"
#include "shell/ObjCCalls.h"
#include "widgets/LabelTTF.h"

namespace {

// Made on first use, after the director, so the roll's render textures go before the director at exit.
eng::RefPtr<RollMenu>& sharedRoll() {
  static eng::RefPtr<RollMenu> roll;
  return roll;
}

constexpr int kRollZ = -2;
constexpr int kMarksZ = 2;
constexpr int kMarkZ = 2;
constexpr int kStarZ = 3;
constexpr int kNumbersZ = 2;
constexpr int kComingSoonZ = 5;
constexpr int kMarksCapacity = 29;
constexpr float kSliceFrameWidth = 617;
// Numbers are drawn into textures that start this far below their slice's base.
constexpr float kNumbersDrop = 50;
constexpr float kNumberScale = 0.8f;
constexpr float kComingSoonAbove = 768;

// The factor of ten leaves room for star indexes 0 to 2 without overlap between levels: star 1 of
// level 12 gets tag 121.
int starTag(int level, int i) {
  return i + 10 * level;
}

}  // namespace

RollMenu* RollMenu::sharedInstance() {
  eng::RefPtr<RollMenu>& shared = sharedRoll();
  if (!shared) {
    auto* roll = new RollMenu();
    // Stored before build() runs, so a sharedInstance() call made during the build gets this roll
    // instead of starting a second one. The release() that follows gives up the creator's
    // reference and leaves the shared pointer holding the roll.
    shared = roll;
    roll->release();
    if (Map* map = Map::sharedInstance()) map->addChild(roll, kRollZ);
    roll->build();
  }
  return shared.get();
}

void RollMenu::releaseSharedInstance() {
  eng::RefPtr<RollMenu>& shared = sharedRoll();
  // Detached first, because the parent holds its own reference and resetting the pointer alone
  // would leave the roll alive on the map.
  if (shared) shared->removeFromParent(true);
  shared.reset();
}

RollMenu::RollMenu() {
  // touchBegan accepts every touch, so swallowing stays off to let the same touch reach other
  // handlers.
  setTouchPriority(5);
  setSwallowsTouches(false);
}

void RollMenu::build() {
  float w = General::windowSize.width;
  marks_ = eng::SpriteBatch::create("map_parts.png", kMarksCapacity);
  // The batch itself is shifted by pathLeft(), so marks, stars and glows use plain path
  // coordinates. Whatever is drawn outside the batch has to add pathLeft() itself.
  marks_->setPosition(pathLeft(), 0);
  addChild(marks_, kMarksZ);

  pictures_ = eng::Node::create();
  addChild(pictures_);

  for (int k = 0; k < maxSliceCount; ++k) {
    eng::Sprite* frame = eng::Sprite::createWithSpriteFrameName("map_red_block.png");
    // Never shown, but still needed: tapAt converts touches into a frame's space and animateSlices
    // copies its position for the slice picture.
    frame->setVisible(false);
    frame->setContentSize({kSliceFrameWidth, kSliceHeight});
    frame->setPosition(w / 2, kSliceHeight * k + kSliceHeight / 2);
    addChild(frame);
    sliceFrames_.push_back(frame);
  }

  eng::RenderTexture* numbers = nullptr;
  for (int level = 0; level < kLevelCount; ++level) {
    // Levels come in rising order, so a slice's first level finds one texture too few. Level 0
    // meets 0 <= 0, so a texture exists before the first buildLevel call.
    if (int(numberTextures_.size()) <= sliceOfLevel(level)) numbers = addNumberTexture(sliceOfLevel(level));
    buildLevel(level, numbers);
  }

  // Kept as a positive distance; scrolling clamps the roll's y to no less than its negative. It
  // has to follow the frame loop, and since size() is unsigned it needs at least two frames.
  maximumScroll_ = ADD_SCROLL_BEGIN + kSliceHeight * float(sliceFrames_.size() - 2) - 300;
  eng::logLine("MAXIMUM SCROLL HEIGHT: %f", double(maximumScroll_));

  LabelTTF* comingSoon = LabelTTF::create(Localization::getString("COMING_SOON"), "font_48pt.fnt", 36, 1);
  comingSoon->setPosition(w / 2, maximumScroll_ + kComingSoonAbove);
  addChild(comingSoon, kComingSoonZ);
  scheduleUpdate();
}

eng::RenderTexture* RollMenu::addNumberTexture(int slice) {
  float w = General::windowSize.width;
  auto* numbers = eng::RenderTexture::create(int(w), int(kSliceHeight));
  numbers->ignoreAnchorPointForPosition(true);
  numbers->setPosition(0, kSliceHeight * slice - kNumbersDrop);
  addChild(numbers, kNumbersZ);
  numberTextures_.push_back(numbers);
  return numbers;
}

void RollMenu::buildLevel(int level, eng::RenderTexture* numbers) {
  eng::Vec2 a = levelAnchor(level);
  int stars = ObjCCalls::getLevelStars(level);

  eng::Sprite* mark = eng::Sprite::createWithSpriteFrameName(markFrameName(level, stars));
  mark->setPosition(a.x + 39, a.y - 24);
  marks_->addChild(mark, kMarkZ);
  // Appended in level order, so the index is the level; the glows and refreshStarsPos rely on
  // that.
  levelMarks_.push_back(mark);

  for (int i = 0; i < 3; ++i) {
    eng::Sprite* star = eng::Sprite::createWithSpriteFrameName("map_star.png");
    star->ignoreAnchorPointForPosition(true);
    // Only the height is final here; placeStars sets x and reads this y back.
    star->setPosition(0, a.y - 13);
    marks_->addChild(star, kStarZ, starTag(level, i));
  }
  placeStars(level, stars);

  // Drawn once and dropped: 69 live labels would cost a draw call each on every frame.
  eng::BitmapLabel* number =
      eng::BitmapLabel::create(std::to_string(level + 1), "font_30pt.fnt", -1, eng::TextAlignment::Center);
  number->setScale(kNumberScale);
  // Coordinates inside the slice's texture, hence the slice base is taken off. The texture hangs
  // 50 below that base, so + 22 here lands at a.y - 28 on the roll, close to the mark's centre at
  // a.y - 24.
  number->setPosition(a.x + 38 + pathLeft(), a.y - kSliceHeight * float(sliceOfLevel(level)) + 22);
  numbers->renderNode(number);
}

// Measured from the anchor's x, three stars stand at 10, 25 and 40, two at 17 and 32, and one at
// 24. A count of zero or less hides all three.
void RollMenu::placeStars(int level, int stars) {
  // Each set of stars is centred on the same point whatever its size.
  float left = levelAnchor(level).x + 10 + 7 * float(3 - stars);
  for (int i = 0; i < 3; ++i) {
    eng::Sprite* star = levelStar(level, i);
    if (!star) continue;
    star->setPosition(left + 15 * float(i), star->getPosition().y);
    star->setVisible(i < stars);
  }
}

// Don't keep the result for long: refreshStarsPos replaces the level's mark with a new sprite.
eng::Sprite* RollMenu::levelMark(int level) const {
  if (level < 0 || level >= int(levelMarks_.size())) return nullptr;
  return levelMarks_[level];
}

eng::Sprite* RollMenu::levelStar(int level, int i) const {
  return static_cast<eng::Sprite*>(marks_->getChildByTag(starTag(level, i)));
}

void RollMenu::refreshStarsPos(int level) {
  if (level < 0 || level >= kLevelCount) return;
  int stars = ObjCCalls::getLevelStars(level);
  if (stars >= 0) placeStars(level, stars);

  eng::Sprite* old = levelMarks_[level];
  // Read before the removal, which may drop the last reference to the old mark.
  eng::Vec2 at = old->getPosition();
  old->removeFromParent();
  // A count of 0 selects the green frame whatever the stored stars are, so this call always turns
  // the mark green.
  eng::Sprite* mark = eng::Sprite::createWithSpriteFrameName(markFrameName(level, 0));
  mark->setPosition(at);
  marks_->addChild(mark, kMarkZ);
  levelMarks_[level] = mark;
  disableTouch();
}
