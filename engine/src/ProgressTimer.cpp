#include "engine/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "EngineInternal.h"
#include "QuadDrawing.h"
#include "engine/Sprite.h"

namespace eng {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// Maps a point of the unit square (0,0 bottom-left, 1,1 top-right) onto the sprite's quad, so trimmed
// and rotated frames keep their texture coordinates.
Vertex pointInQuad(const Sprite::Quad& q, Vec2 t, Color4B color) {
  auto mix = [&](const Vec2 c[4]) {
    Vec2 bottom = c[0] + (c[1] - c[0]) * t.x;
    Vec2 top = c[2] + (c[3] - c[2]) * t.x;
    return bottom + (top - bottom) * t.y;
  };
  return Vertex{mix(q.pos), color, mix(q.uv)};
}

// Clockwise angle from 12 o'clock of the direction `d`, in 0..2pi; mirrored when counter-clockwise.
float sweepAngle(Vec2 d, bool reverse) {
  float a = std::atan2(reverse ? -d.x : d.x, d.y);
  return a < 0 ? a + kTwoPi : a;
}

// Where a ray from `from` (inside the unit square) leaves the square.
Vec2 leaveUnitSquare(Vec2 from, Vec2 dir) {
  float t = std::numeric_limits<float>::max();
  if (dir.x > 0) t = std::min(t, (1 - from.x) / dir.x);
  if (dir.x < 0) t = std::min(t, -from.x / dir.x);
  if (dir.y > 0) t = std::min(t, (1 - from.y) / dir.y);
  if (dir.y < 0) t = std::min(t, -from.y / dir.y);
  return from + dir * t;
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
  return detail::autoreleased(new ProgressTimer(sprite));
}

ProgressTimer::ProgressTimer(Sprite* sprite) : sprite_(sprite) {
  if (sprite_) {
    sprite_->retain();
    setContentSize(sprite_->getContentSize());
  }
  setAnchorPoint({0.5f, 0.5f});
}

ProgressTimer::~ProgressTimer() {
  if (sprite_) sprite_->release();
}

void ProgressTimer::setType(ProgressType t) {
  type_ = t;
  rebuild();
}

void ProgressTimer::setPercentage(float percent) {
  percent_ = std::isnan(percent) ? 0.0f : std::clamp(percent, 0.0f, 100.0f);
  rebuild();
}

void ProgressTimer::setReverseDirection(bool reverse) {
  reverse_ = reverse;
  rebuild();
}

void ProgressTimer::setMidpoint(Vec2 m) {
  midpoint_ = {std::clamp(m.x, 0.0f, 1.0f), std::clamp(m.y, 0.0f, 1.0f)};
  rebuild();
}

void ProgressTimer::setBarChangeRate(Vec2 r) {
  barChangeRate_ = r;
  rebuild();
}

void ProgressTimer::setOpacity(uint8_t o) {
  Node::setOpacity(o);
  if (sprite_) sprite_->setOpacity(o);
  rebuild();
}

void ProgressTimer::setColor(Color3B c) {
  Node::setColor(c);
  if (sprite_) sprite_->setColor(c);
  rebuild();
}

void ProgressTimer::rebuild() {
  vertices_.clear();
  indices_.clear();
  if (!sprite_ || percent_ <= 0) return;
  const Sprite::Quad quad = sprite_->getQuad();
  const Color4B color{color_.r, color_.g, color_.b, opacity_};
  const float alpha = percent_ / 100.0f;

  if (type_ == ProgressType::Bar) {
    // Along an axis with change rate 1 the bar shows `alpha` of the sprite, grown out from the midpoint.
    auto extent = [&](float mid, float rate) {
      float shown = std::clamp((1 - rate) + rate * alpha, 0.0f, 1.0f);
      float lo = mid * (1 - shown);
      return std::pair{lo, lo + shown};
    };
    auto [x0, x1] = extent(midpoint_.x, barChangeRate_.x);
    auto [y0, y1] = extent(midpoint_.y, barChangeRate_.y);
    for (Vec2 t : {Vec2(x0, y0), Vec2(x1, y0), Vec2(x0, y1), Vec2(x1, y1)})
      vertices_.push_back(pointInQuad(quad, t, color));
    indices_ = {0, 1, 2, 2, 1, 3};
    return;
  }

  // Radial: a fan around the midpoint from 12 o'clock through every corner the sweep has passed.
  const float sweep = alpha * kTwoPi;
  const Vec2 centre = midpoint_;
  struct Corner {
    float angle;
    Vec2 point;
  };
  std::vector<Corner> corners;
  for (Vec2 c : {Vec2(1, 1), Vec2(1, 0), Vec2(0, 0), Vec2(0, 1)}) {
    Vec2 d = c - centre;
    if (d.x == 0 && d.y == 0) continue;
    float a = sweepAngle(d, reverse_);
    if (a < sweep) corners.push_back({a, c});
  }
  std::sort(corners.begin(), corners.end(),
            [](const Corner& a, const Corner& b) { return a.angle < b.angle; });
  const Vec2 dir{reverse_ ? -std::sin(sweep) : std::sin(sweep), std::cos(sweep)};

  vertices_.push_back(pointInQuad(quad, centre, color));
  vertices_.push_back(pointInQuad(quad, {centre.x, 1}, color));
  for (const Corner& c : corners) vertices_.push_back(pointInQuad(quad, c.point, color));
  vertices_.push_back(pointInQuad(quad, leaveUnitSquare(centre, dir), color));
  for (size_t i = 1; i + 1 < vertices_.size(); ++i) {
    indices_.push_back(0);
    indices_.push_back(static_cast<uint16_t>(i));
    indices_.push_back(static_cast<uint16_t>(i + 1));
  }
}

void ProgressTimer::draw(RenderContext& ctx) {
  if (vertices_.empty()) return;
  // The displayed colour already holds this node's colour and opacity (and any cascaded from parents);
  // a source factor of one needs the opacity folded into the colour, as sprites do.
  const BlendFunc blend = sprite_->getBlendFunc();
  const Color4B color = drawColor(ctx, sprite_->isOpacityModifyRGB() && blend.src == BF_ONE);
  std::vector<Vertex> world(vertices_);
  for (Vertex& v : world) {
    v.pos = ctx.transform.apply(v.pos);
    v.color = color;
  }
  ctx.renderer().drawTriangles(sprite_->getTexture(), world.data(), static_cast<int>(world.size()),
                               indices_.data(), static_cast<int>(indices_.size()), blend);
}

}  // namespace eng
