#pragma once
// Textured quads: sprites (whole textures or atlas frames) and sprite batches sharing one texture.
#include <string>

#include "engine/Node.h"

namespace eng {

class SpriteFrame;
class Texture;

class Sprite : public Node {
 public:
  // An empty sprite: no texture, draws nothing.
  static Sprite* create();
  // From an image file through the texture cache; empty (with a log line) when missing.
  static Sprite* create(const std::string& imageFile);
  // From a frame of the frame cache; empty (with a log line) when the name is unknown.
  static Sprite* createWithSpriteFrameName(const std::string& frameName);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  static Sprite* createWithTexture(Texture* texture);
  static Sprite* createWithTexture(Texture* texture, Rect rectInPixels);
  ~Sprite() override;

  // Shows another frame; its size becomes the content size. Null keeps the current picture.
  void setDisplayFrame(SpriteFrame* frame);
  // Looks the name up in the frame cache; an unknown name keeps the current picture (a log line).
  bool setDisplayFrameName(const std::string& frameName);
  SpriteFrame* displayFrame() const { return frame_; }
  bool isFrameDisplayed(const SpriteFrame* frame) const { return frame_ == frame; }
  void setTexture(Texture* texture);
  Texture* getTexture() const;
  void setTextureRect(Rect rectInPixels);
  Rect getTextureRect() const;
  void setFlipX(bool f) { flipX_ = f; }
  void setFlipY(bool f) { flipY_ = f; }
  bool isFlipX() const { return flipX_; }
  bool isFlipY() const { return flipY_; }
  void setBlendFunc(BlendFunc b) { blend_ = b; }
  BlendFunc getBlendFunc() const { return blend_; }
  // When on (default), drawing multiplies opacity into the colour as well for blends whose source factor is
  // ONE (additive, premultiplied); straight-alpha blends already weigh the colour by alpha.
  void setOpacityModifyRGB(bool on) { opacityModifyRGB_ = on; }
  bool isOpacityModifyRGB() const { return opacityModifyRGB_; }

  // The four corners in node space (trim offset applied) and their texture coordinates, in the order
  // bottom-left, bottom-right, top-left, top-right.
  struct Quad {
    Vec2 pos[4];
    Vec2 uv[4];
  };
  Quad getQuad() const;
  void draw(RenderContext& ctx) override;

 protected:
  Sprite();
  SpriteFrame* frame_ = nullptr;  // retained
  bool flipX_ = false, flipY_ = false;
  bool opacityModifyRGB_ = true;
  BlendFunc blend_;
};

// Children share the batch's texture; drawn in the batch's child order.
class SpriteBatch : public Node {
 public:
  static SpriteBatch* create(const std::string& imageFile, int capacity = 29);
  static SpriteBatch* createWithTexture(Texture* texture, int capacity = 29);
  ~SpriteBatch() override;
  Texture* getTexture() const { return texture_; }
  void setBlendFunc(BlendFunc b) { blend_ = b; }
  BlendFunc getBlendFunc() const { return blend_; }

 private:
  explicit SpriteBatch(Texture* texture);
  Texture* texture_;  // retained (may be null when the file is missing)
  BlendFunc blend_;
};

}  // namespace eng
