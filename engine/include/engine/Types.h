#pragma once
// Plain value types shared by every engine module: points, sizes, rectangles, colours, blending, transforms.
#include <cmath>
#include <cstdint>

namespace eng {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float ax, float ay) : x(ax), y(ay) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  // Exact float comparison without tolerance: results of different arithmetic may differ in the
  // last bit and compare unequal.
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
  float distance(Vec2 o) const { return (*this - o).length(); }
};

struct Size {
  float width = 0, height = 0;
  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  constexpr bool operator==(const Size&) const = default;
};

// The origin is the corner with the smallest x and y only while the size is not negative; with a
// negative width or height containsPoint is false for every point.
struct Rect {
  Vec2 origin;
  Size size;
  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr float minX() const { return origin.x; }
  constexpr float maxX() const { return origin.x + size.width; }
  constexpr float minY() const { return origin.y; }
  constexpr float maxY() const { return origin.y + size.height; }
  constexpr float midX() const { return origin.x + size.width * 0.5f; }
  constexpr float midY() const { return origin.y + size.height * 0.5f; }
  // Inclusive on every edge, as touch tests expect.
  constexpr bool containsPoint(Vec2 p) const {
    return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
  }
  constexpr bool intersects(const Rect& o) const {
    // Touching edges count as overlap: x ranges 0..10 and 10..15 intersect because 10 < 10 is
    // false.
    return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
  }
  constexpr bool operator==(const Rect&) const = default;
};

struct Color3B {
  uint8_t r = 255, g = 255, b = 255;
  constexpr bool operator==(const Color3B&) const = default;
};

struct Color4B {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color4F&) const = default;
};

// Blend factors keep the classic GL enum values, since particle definition files store them as numbers.
enum BlendFactor : uint32_t {
  BF_ZERO = 0,
  BF_ONE = 1,
  BF_SRC_COLOR = 0x0300,
  BF_ONE_MINUS_SRC_COLOR = 0x0301,
  BF_SRC_ALPHA = 0x0302,
  BF_ONE_MINUS_SRC_ALPHA = 0x0303,
  BF_DST_ALPHA = 0x0304,
  BF_ONE_MINUS_DST_ALPHA = 0x0305,
  BF_DST_COLOR = 0x0306,
  BF_ONE_MINUS_DST_COLOR = 0x0307,
};

struct BlendFunc {
  uint32_t src = BF_SRC_ALPHA;
  uint32_t dst = BF_ONE_MINUS_SRC_ALPHA;
  constexpr bool operator==(const BlendFunc&) const = default;
  // Textures are stored straight (not premultiplied), so this is the normal "over" blend.
  static constexpr BlendFunc alphaBlend() { return {BF_SRC_ALPHA, BF_ONE_MINUS_SRC_ALPHA}; }
  static constexpr BlendFunc additive() { return {BF_ONE, BF_ONE}; }
  // What a renderer draws for this blend. Our textures are straight, not premultiplied: a source factor of
  // one would add a texture's transparent pixels at full strength (a soft particle would show as a
  // square), so its coverage weighs in instead.
  constexpr BlendFunc forStraightAlpha() const {
    return src == BF_ONE && dst != BF_ZERO ? BlendFunc{BF_SRC_ALPHA, dst} : *this;
  }
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  static constexpr AffineTransform identity() { return {}; }
  constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // this applied after `inner`.
  constexpr AffineTransform concat(const AffineTransform& inner) const {
    // Order matters: with this scaling by 2 and `inner` shifting x by 10, tx becomes 2 * 10 + 0 =
    // 20, so x = 1 maps to 22.
    return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,        a * inner.c + c * inner.d,
            b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
  }
  AffineTransform inverse() const {
    float det = a * d - b * c;
    // A flattened transform, such as one with scale 0, cannot be undone; the identity avoids
    // dividing by zero, but callers get no sign of it.
    if (det == 0) return identity();
    float id = 1.0f / det;
    // The shift is undone through the inverted matrix: scale 2 with tx = 10 gives scale 0.5 and tx
    // = -5, taking 16 back to 3.
    return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
  }
  Rect applyToRect(const Rect& r) const;
};

constexpr Vec2 vec2(float x, float y) {
  return {x, y};
}

}  // namespace eng
