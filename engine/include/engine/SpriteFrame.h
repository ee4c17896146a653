#pragma once
// Named rectangles of atlas textures (rotated and trimmed frames) and their cache.
#include <map>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace eng {

class Texture;

class SpriteFrame : public Ref {
 public:
  // rect: pixels in the texture, y down from the top-left, unrotated size. offset: trimmed centre minus
  // source centre (y up). originalSize: the untrimmed size.
  static SpriteFrame* create(Texture* texture, Rect rect, bool rotated, Vec2 offset, Size originalSize);
  // The whole texture.
  static SpriteFrame* create(Texture* texture);
  ~SpriteFrame() override;
  Texture* getTexture() const { return texture_; }
  Rect getRect() const { return rect_; }
  bool isRotated() const { return rotated_; }
  Vec2 getOffset() const { return offset_; }
  Size getOriginalSize() const { return originalSize_; }

 private:
  SpriteFrame(Texture* texture, Rect rect, bool rotated, Vec2 offset, Size originalSize);
  Texture* texture_;  // retained
  Rect rect_;
  bool rotated_;
  Vec2 offset_;
  Size originalSize_;
};

class SpriteFrameCache {
 public:
  static SpriteFrameCache& instance();
  // Reads "name.plist" and the texture its metadata names (beside it). Loading the same file again is a
  // no-op. A bad or missing file gives one log line and adds nothing.
  bool addSpriteFramesWithFile(const std::string& plistFile);
  void addSpriteFrame(SpriteFrame* frame, const std::string& name);
  // Null, with a log line, for an unknown name.
  SpriteFrame* spriteFrameByName(const std::string& name) const;
  bool hasFrame(const std::string& name) const;
  void removeSpriteFramesFromFile(const std::string& plistFile);
  void removeUnusedSpriteFrames();
  void removeAll();
  std::vector<std::string> frameNames() const;

 private:
  SpriteFrameCache() = default;
  ~SpriteFrameCache();
  std::map<std::string, SpriteFrame*> frames_;  // retained
  std::map<std::string, std::vector<std::string>> framesByFile_;
};

// A series of frames shown in turn by the Animate action.
class Animation : public Ref {
 public:
  static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit);
  ~Animation() override;
  const std::vector<SpriteFrame*>& getFrames() const { return frames_; }
  float getDelayPerUnit() const { return delay_; }
  float getDuration() const { return delay_ * float(frames_.size()); }
  void setRestoreOriginalFrame(bool on) { restoreOriginal_ = on; }
  bool getRestoreOriginalFrame() const { return restoreOriginal_; }

 private:
  Animation(const std::vector<SpriteFrame*>& frames, float delay);
  std::vector<SpriteFrame*> frames_;  // retained
  float delay_;
  bool restoreOriginal_ = false;
};

}  // namespace eng
