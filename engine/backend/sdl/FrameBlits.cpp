#include "sdl/FrameBlits.h"

#include <cstdint>
#include <cstring>

namespace eng::sdl {
namespace {

// Two pixels: eight channel bytes, and the same widened so the product of two bytes fits. Eight 16-bit
// lanes fill one vector register on every target we build for (SSE2, NEON).
typedef uint8_t Bytes __attribute__((vector_size(8)));
typedef uint16_t Lanes __attribute__((vector_size(16)));

// The byte of a pixel that holds the top byte of its 32-bit value.
constexpr int kTop = SDL_BYTEORDER == SDL_LIL_ENDIAN ? 3 : 0;

inline Lanes load(const Uint32* two) {
  Bytes b;
  std::memcpy(&b, two, sizeof b);
  return __builtin_convertvector(b, Lanes);
}

inline void store(Uint32* two, const Lanes& lanes) {
  const Bytes b = __builtin_convertvector(lanes, Bytes);
  std::memcpy(two, &b, sizeof b);
}

// x / 255, exact for x up to 255 * 255.
inline Lanes divideBy255(const Lanes& x) {
  return (x + 1 + (x >> 8)) >> 8;
}

inline Lanes twice(Uint32 pixel) {
  const Uint32 two[2] = {pixel, pixel};
  return load(two);
}

// Runs `two` on each two pixels of a row; a last odd pixel goes through a copy, so one loop body serves
// every pixel.
template <typename Two>
inline void eachTwo(const Uint32* texels, Uint32* pixels, int count, Two&& two) {
  int i = 0;
  for (; i + 2 <= count; i += 2) two(texels + i, pixels + i);
  if (i == count) return;
  const Uint32 in[2] = {texels[i], 0};
  Uint32 out[2] = {pixels[i], 0};
  two(in, out);
  pixels[i] = out[0];
}

bool byteAligned(Uint32 mask, Uint8 shift) {
  return mask == (Uint32(0xff) << shift) && shift % 8 == 0;
}

}  // namespace

bool isByteChannelFrame(const SDL_Surface& frame) {
  const SDL_PixelFormat& f = *frame.format;
  return f.BytesPerPixel == 4 && byteAligned(f.Rmask, f.Rshift) && byteAligned(f.Gmask, f.Gshift) &&
         byteAligned(f.Bmask, f.Bshift) && (f.Amask == 0 || byteAligned(f.Amask, f.Ashift));
}

bool sharesChannels(const SDL_Surface& frame, Uint32 pictureFormat) {
  Uint32 r = 0, g = 0, b = 0, a = 0;
  int bits = 0;
  if (!SDL_PixelFormatEnumToMasks(pictureFormat, &bits, &r, &g, &b, &a) || bits != 32 || a != 0xff000000u)
    return false;
  const SDL_PixelFormat& f = *frame.format;
  return isByteChannelFrame(frame) && f.Rmask == r && f.Gmask == g && f.Bmask == b &&
         (f.Amask == 0 || f.Amask == a);
}

void blendFill(SDL_Surface& frame, const SDL_Rect& area, SDL_Color colour) {
  // SDL premultiplies the colour, then keeps (255 - alpha) / 255 of each channel under it, dividing
  // each product down; a frame without alpha gets 0 in its spare byte.
  const SDL_PixelFormat& f = *frame.format;
  const Uint32 a = colour.a;
  const Lanes over = twice(((colour.r * a / 255) << f.Rshift) | ((colour.g * a / 255) << f.Gshift) |
                           ((colour.b * a / 255) << f.Bshift) | (f.Amask ? a << f.Ashift : 0));
  const Lanes kept = twice(f.Rmask | f.Gmask | f.Bmask | f.Amask);
  const uint16_t under = uint16_t(255 - a);
  for (int y = area.y; y < area.y + area.h; ++y) {
    Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(frame.pixels) + y * frame.pitch) + area.x;
    eachTwo(row, row, area.w, [&](const Uint32* in, Uint32* out) {
      store(out, (divideBy255(load(in) * under) + over) & kept);
    });
  }
}

void blendRow(const Uint32* texels, Uint32* pixels, int count) {
  // SDL's blend: each colour channel s * a / 256 + d * (255 - a) / 256, each product shifted down on its
  // own, the top byte weighted by 255 instead of a; a transparent texel leaves the pixel, an opaque one
  // replaces it whole.
  Lanes top{};
  top[kTop] = top[4 + kTop] = 255;
  eachTwo(texels, pixels, count, [&](const Uint32* in, Uint32* out) {
    const Lanes s = load(in), d = load(out);
    const Lanes a =
        __builtin_shufflevector(s, s, kTop, kTop, kTop, kTop, 4 + kTop, 4 + kTop, 4 + kTop, 4 + kTop);
    const Lanes blended = ((s * (a | top)) >> 8) + ((d * (255 - a)) >> 8);
    const Lanes takes = Lanes(a == 255), keeps = Lanes(a == 0);
    store(out, (s & takes) | (d & keeps) | (blended & ~(takes | keeps)));
  });
}

void copyRow(const Uint32* texels, Uint32* pixels, int count, const SDL_Surface& frame) {
  const Uint32 kept = frame.format->Amask ? 0xffffffffu : 0x00ffffffu;
  for (int i = 0; i < count; ++i) pixels[i] = texels[i] & kept;
}

}  // namespace eng::sdl
