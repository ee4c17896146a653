#pragma once
// Draws nodes into a texture of its own, which it shows as a sprite. The drawn pixels live only in the
// renderer's target, which a lost render context takes with it: the texture keeps what it was given since
// its last clear and draws it again when the game comes back to the foreground.
#include <vector>

#include "engine/Node.h"
#include "engine/Ref.h"

namespace eng {

class Sprite;
class Texture;

class RenderTexture : public Node {
 public:
  static RenderTexture* create(int width, int height);
  ~RenderTexture() override;
  // Draws `node` (with its subtree, at its own transform) into the texture now, through the current renderer.
  void renderNode(Node* node);
  // Also forgets what was drawn before.
  void clear(Color4F color);
  Texture* getTexture() const { return texture_; }
  Sprite* getSprite() const { return sprite_; }
  void visit(RenderContext& ctx) override;

 private:
  RenderTexture(int width, int height);
  void draw(Node* node);
  void clearTarget();
  void drawAgain();
  Texture* texture_;  // retained
  Sprite* sprite_;    // retained; shows the texture
  Color4F clearColour_{0, 0, 0, 0};
  std::vector<RefPtr<Node>> drawn_;  // since the last clear, in order
};

}  // namespace eng
