/*
 * Builds one person's avatar from two child sprites, a photo and a ring over it, and keeps the
 * values that go with it. The first photo and a later one both pass through roundPhoto and
 * showPhoto, so they are cut and scaled alike and differ only in z order. The two sprite pointers
 * must be replaced or cleared whenever the child is removed.
 */
#include "friends/FacebookUser.h"

#include <algorithm>
#include <cmath>

#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace {

constexpr const char* kDefaultPhoto = "avatar_default.png";
constexpr const char* kRing = "avatar_ring.png";
// A first avatar puts its photo and ring here; a replaced photo goes under the ring from below.
constexpr int kFirstPhotoZ = 3, kFirstRingZ = 4;
// Photo 0 lies under a ring kept from create at 4, and also under one added at 1 after logOut.
constexpr int kNewPhotoZ = 0, kNewRingZ = 1;

// A photo is cut round, to the circle that fits it, so its corners do not stick out of the ring; cutting
// again changes nothing.
void cutRound(eng::Texture& photo) {
  const int w = photo.getPixelsWide(), h = photo.getPixelsHigh();
  // The loop below indexes four bytes per pixel, so a buffer of another size is left uncut.
  if (photo.getPixels().size() != size_t(w) * size_t(h) * 4) return;
  std::vector<uint8_t>& rgba = photo.mutablePixels();
  const float radius = float(std::min(w, h)) / 2, cx = float(w) / 2, cy = float(h) / 2;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Smoothed over one pixel at the edge.
      const float inside =
          std::clamp(radius - std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy) + 0.5f, 0.0f, 1.0f);
      uint8_t& alpha = rgba[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3];
      // Taking the smaller value keeps transparency the photo already had. In a 100 by 100 photo
      // the corner pixel is about 70 from the centre, beyond the radius of 50, and gets 0.
      alpha = std::min(alpha, uint8_t(std::lround(inside * 255)));
    }
  }
}

eng::Sprite* roundPhoto(eng::Texture* photo) {
  // The cut is made in the caller's texture itself, not in a copy.
  cutRound(*photo);
  return eng::Sprite::createWithTexture(photo);
}

}  // namespace

FacebookUser::FacebookUser(uint64_t id, const char* name, int score, int level)
    : id_(id), score_(score), level_(std::max(level, 1)) {
  setName(name);
}

FacebookUser* FacebookUser::create(uint64_t id, eng::Texture* photo, const char* name, int score, int level) {
  auto* user = new FacebookUser(id, name, score, level);
  user->autorelease();
  user->showPhoto(photo ? roundPhoto(photo) : eng::Sprite::createWithSpriteFrameName(kDefaultPhoto),
                  kFirstPhotoZ);
  user->addRing(kFirstRingZ);
  return user;
}

void FacebookUser::showPhoto(eng::Sprite* photo, int photoZ) {
  photo->setPosition(0, 0);
  // The width is measured at scale 1: a photo 92 wide gets 0.5, one 40 wide stays as it is.
  photo->setScale(1);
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
  showPhoto(roundPhoto(photo), kNewPhotoZ);
  if (!ring_) addRing(kNewRingZ);
}

void FacebookUser::setName(const char* name) {
  if (name) name_ = name;
}

void FacebookUser::setScore(int score) {
  score_ = std::max(score_, score);
}

void FacebookUser::setLevel(int level) {
  level_ = std::max(level_, level);
}

void FacebookUser::logOut() {
  // Clearing the pointers lets setPhotoWithTexture build photo and ring again later; id, name,
  // score and level stay.
  if (photo_) removeChild(photo_, true);
  if (ring_) removeChild(ring_, true);
  photo_ = nullptr;
  ring_ = nullptr;
}
