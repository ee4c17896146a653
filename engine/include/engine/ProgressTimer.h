#pragma once
// Shows part of a sprite: a radial sweep from 12 o'clock or a bar, by percentage.
#include <vector>

#include "engine/Node.h"
#include "engine/Renderer.h"

namespace eng {

class Sprite;

enum class ProgressType { Radial, Bar };

class ProgressTimer : public Node {
 public:
  static ProgressTimer* create(Sprite* sprite);
  ~ProgressTimer() override;
  void setType(ProgressType t);
  ProgressType getType() const { return type_; }
  // 0..100, clamped.
  void setPercentage(float percent);
  float getPercentage() const { return percent_; }
  // Radial: counter-clockwise instead of clockwise.
  void setReverseDirection(bool reverse);
  bool isReverseDirection() const { return reverse_; }
  // Bar: where the bar grows from (0..1 in the sprite) and along which axes (1 = grows on that axis).
  void setMidpoint(Vec2 m);
  void setBarChangeRate(Vec2 r);
  Sprite* getSprite() const { return sprite_; }
  void setOpacity(uint8_t o) override;
  void setColor(Color3B c) override;

  // Triangles of the visible part in node space (with texture coordinates), rebuilt when a setting changes.
  const std::vector<Vertex>& getVertices() const { return vertices_; }
  const std::vector<uint16_t>& getIndices() const { return indices_; }
  void draw(RenderContext& ctx) override;

 private:
  explicit ProgressTimer(Sprite* sprite);
  void rebuild();
  Sprite* sprite_;  // retained
  ProgressType type_ = ProgressType::Radial;
  float percent_ = 0;
  bool reverse_ = false;
  Vec2 midpoint_{0.5f, 0.5f};
  Vec2 barChangeRate_{1, 1};
  std::vector<Vertex> vertices_;  // node space
  std::vector<uint16_t> indices_;
};

}  // namespace eng
