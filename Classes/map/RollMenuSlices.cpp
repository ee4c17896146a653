// Slice pictures are large; only those within two of the bottom visible slice stay loaded.
#include <algorithm>
#include <cstdio>

#include "engine/Sprite.h"
#include "map/RollMenu.h"

namespace {

constexpr int kReach = 2;
// Slice 5 carries no levels and never gets a picture.
constexpr int kFirstBareSlice = 5;

}  // namespace

void RollMenu::animateSlices() {
  int bottom = sliceAtHeight(int(-getPosition().y));
  if (bottom == picturesBottom_) return;
  picturesBottom_ = bottom;
  for (int i = bottom - kReach; i <= bottom + kReach; ++i) {
    if (i >= kFirstBareSlice || i < 0 || i >= maxSliceCount) continue;
    if (pictures_->getChildByTag(i)) continue;
    char file[32];
    std::snprintf(file, sizeof file, "map_part_%d.png", mapNames[i]);
    eng::Sprite* picture = eng::Sprite::create(file);
    picture->setPosition(sliceFrames_[i]->getPosition());
    pictures_->addChild(picture, 0, i);
  }
  std::vector<eng::Node*> far;
  for (eng::Node* child : pictures_->getChildren())
    if (child->getTag() < bottom - kReach || child->getTag() > bottom + kReach) far.push_back(child);
  for (eng::Node* child : far) child->removeFromParent(true);
}

std::vector<int> RollMenu::loadedSlices() const {
  std::vector<int> slices;
  for (eng::Node* child : pictures_->getChildren()) slices.push_back(child->getTag());
  std::sort(slices.begin(), slices.end());
  return slices;
}

void RollMenu::update(float) {
  // While a drag or its throw moves the roll, the pictures follow every frame.
  if (moving_) animateSlices();
}
