#pragma once
// One person on the map, the player or a friend: a round avatar (photo under a ring, both centred on the
// node) with the person's id, name, total score and unlocked-level count. Score and level only ever rise.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Texture.h"

namespace eng {
class Sprite;
}  // namespace eng

class FacebookUser : public eng::Node {
 public:
  // No photo shows the default avatar; a null name means none; a level below 1 counts as 1.
  static FacebookUser* create(uint64_t id, eng::Texture* photo, const char* name, int score, int level);

  // Null is ignored.
  void setPhotoWithTexture(eng::Texture* photo);
  void setBigPhotoTexture(eng::Texture* bigPhoto) { bigPhoto_ = bigPhoto; }
  eng::Texture* getBigPhotoTexture() const { return bigPhoto_.get(); }
  // Null is ignored; getName is null while the person has none.
  void setName(const char* name);
  const char* getName() const { return name_ ? name_->c_str() : nullptr; }
  void setScore(int score);
  void setLevel(int level);
  int getScore() const { return score_; }
  int getLevel() const { return level_; }
  void setUserID(uint64_t id) { id_ = id; }
  uint64_t getUserID() const { return id_; }
  // Nothing of the person is drawn any more.
  void logOut();

  eng::Sprite* photoSprite() const { return photo_; }
  eng::Sprite* ringSprite() const { return ring_; }

  // Photos are scaled down to this width, never up.
  static constexpr float kPhotoWidth = 46;

 private:
  FacebookUser(uint64_t id, const char* name, int score, int level);
  void showPhoto(eng::Sprite* photo, int photoZ);
  void addRing(int ringZ);

  uint64_t id_;
  std::optional<std::string> name_;
  int score_;
  int level_;
  eng::Sprite* photo_ = nullptr;  // child
  eng::Sprite* ring_ = nullptr;   // child
  eng::RefPtr<eng::Texture> bigPhoto_;
};
