/*
 * Draws a person as a photo with a ring over it, both children of the node, and keeps the values
 * shown beside it. create gives each avatar both parts, setPhotoWithTexture exchanges the photo
 * alone, and logOut takes both away.
 */
#include "friends/FacebookUser.h"

#include <algorithm>

#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace {

constexpr const char* kDefaultPhoto = "avatar_default.png";
constexpr const char* kRing = "avatar_ring.png";
// A first avatar puts its photo and ring here; a replaced photo goes under the ring from below.
constexpr int kFirstPhotoZ = 3, kFirstRingZ = 4;
constexpr int kNewPhotoZ = 0, kNewRingZ = 1;

}  // namespace

FacebookUser::FacebookUser(uint64_t id, const char* name, int score, int level)
    : id_(id), score_(score), level_(std::max(level, 1)) {
  // A null name leaves the optional empty, which getName reports as null.
  setName(name);
}

FacebookUser* FacebookUser::create(uint64_t id, eng::Texture* photo, const char* name, int score, int level) {
  auto* user = new FacebookUser(id, name, score, level);
  user->autorelease();
  user->showPhoto(
      photo ? eng::Sprite::createWithTexture(photo) : eng::Sprite::createWithSpriteFrameName(kDefaultPhoto),
      kFirstPhotoZ);
  user->addRing(kFirstRingZ);
  return user;
}

void FacebookUser::showPhoto(eng::Sprite* photo, int photoZ) {
  photo->setPosition(0, 0);
  photo->setScale(1);
  // The bounding box includes the scale, hence the reset to 1 before measuring. A photo 92 wide
  // gets scale 0.5, one 40 wide stays as it is.
  const float width = photo->boundingBox().size.width;
  if (width > kPhotoWidth) photo->setScale(kPhotoWidth / width);
  addChild(photo, photoZ);
  photo_ = photo;
}

void FacebookUser::addRing(int ringZ) {
  ring_ = eng::Sprite::createWithSpriteFrameName(kRing);
  ring_->setPosition(0, 0);
  addChild(ring_, ringZ);
}

void FacebookUser::setPhotoWithTexture(eng::Texture* photo) {
  if (!photo) return;
  if (photo_) removeChild(photo_, true);
  showPhoto(eng::Sprite::createWithTexture(photo), kNewPhotoZ);
  // The ring is missing only after logOut; a new photo then brings it back.
  if (!ring_) addRing(kNewRingZ);
}

void FacebookUser::setName(const char* name) {
  if (name) name_ = name;
}

void FacebookUser::setScore(int score) {
  // A late, smaller value changes nothing: 300 after 500 leaves 500.
  score_ = std::max(score_, score);
}

void FacebookUser::setLevel(int level) {
  level_ = std::max(level_, level);
}

void FacebookUser::logOut() {
  if (photo_) removeChild(photo_, true);
  if (ring_) removeChild(ring_, true);
  // Cleared because the sprites may be gone once removed, and setPhotoWithTexture and a second
  // logOut test these pointers.
  photo_ = nullptr;
  ring_ = nullptr;
}
