#pragma once
// Draws nodes into a texture of its own, which it shows as a sprite.
#include "engine/Node.h"

namespace eng {

class Sprite;
class Texture;

class RenderTexture : public Node {
 public:
  static RenderTexture* create(int width, int height);
  ~RenderTexture() override;
  // Draws `node` (with its subtree, at its own transform) into the texture now, through the current renderer.
  void renderNode(Node* node);
  void clear(Color4F color);
  Texture* getTexture() const { return texture_; }
  Sprite* getSprite() const { return sprite_; }
  void visit(RenderContext& ctx) override;

 private:
  RenderTexture(int width, int height);
  Texture* texture_;  // retained
  Sprite* sprite_;    // retained; shows the texture
};

}  // namespace eng
