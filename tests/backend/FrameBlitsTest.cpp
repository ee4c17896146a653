// Our loops on a frame surface give SDL's software renderer's own pixels, byte for byte (spare bytes
// included), on random pixels in every 32-bit layout a frame comes in.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "sdl/FrameBlits.h"

namespace {

using namespace eng::sdl;

constexpr int kW = 61, kH = 24;  // an odd width: the loops' last odd pixel

struct Frame {
  Uint32 format;
  Uint32 pictureFormat;  // the pictures uploaded for it
};
const Frame kFrames[] = {{SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888},
                         {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ARGB8888},
                         {SDL_PIXELFORMAT_BGR888, SDL_PIXELFORMAT_ABGR8888},
                         {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ABGR8888}};

// Two frames of the same random pixels: one SDL draws on, one our loops draw on.
struct Pair {
  explicit Pair(Uint32 format, std::mt19937& random)
      : sdl(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format)),
        ours(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format)),
        renderer(SDL_CreateSoftwareRenderer(sdl)) {
    for (int i = 0; i < kW * kH; ++i) pixels(sdl)[i] = pixels(ours)[i] = Uint32(random());
  }
  ~Pair() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(sdl);
    SDL_FreeSurface(ours);
  }
  static Uint32* pixels(SDL_Surface* s) { return static_cast<Uint32*>(s->pixels); }
  int differing() const {
    SDL_RenderFlush(renderer);
    int n = 0;
    for (int i = 0; i < kW * kH; ++i) n += pixels(sdl)[i] != pixels(ours)[i];
    return n;
  }
  SDL_Surface* sdl;
  SDL_Surface* ours;
  SDL_Renderer* renderer;
};

// Random texels, with many fully transparent and fully opaque ones (the blend's special cases).
SDL_Texture* randomPicture(const Pair& pair, Uint32 format, SDL_BlendMode mode, std::mt19937& random,
                           std::vector<Uint32>& texels) {
  texels.resize(size_t(kW) * kH);
  for (size_t i = 0; i < texels.size(); ++i) {
    Uint32 t = Uint32(random());
    if (i % 5 == 0) t &= 0x00ffffffu;
    if (i % 5 == 1) t |= 0xff000000u;
    texels[i] = t;
  }
  SDL_Texture* picture = SDL_CreateTexture(pair.renderer, format, SDL_TEXTUREACCESS_STATIC, kW, kH);
  SDL_UpdateTexture(picture, nullptr, texels.data(), kW * 4);
  SDL_SetTextureBlendMode(picture, mode);
  return picture;
}

TEST(FrameBlits, TheFrameLayoutsAreRecognised) {
  for (const Frame& f : kFrames) {
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, f.format);
    EXPECT_TRUE(isByteChannelFrame(*frame)) << SDL_GetPixelFormatName(f.format);
    EXPECT_TRUE(sharesChannels(*frame, f.pictureFormat)) << SDL_GetPixelFormatName(f.format);
    const Uint32 other =
        f.pictureFormat == SDL_PIXELFORMAT_ARGB8888 ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_ARGB8888;
    EXPECT_FALSE(sharesChannels(*frame, other)) << SDL_GetPixelFormatName(f.format);
    SDL_FreeSurface(frame);
  }
  SDL_Surface* narrow = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 16, SDL_PIXELFORMAT_RGB565);
  EXPECT_FALSE(isByteChannelFrame(*narrow));
  SDL_FreeSurface(narrow);
}

TEST(FrameBlits, ABlendedFillIsSdlsToTheByte) {
  std::mt19937 random(11);
  for (const Frame& f : kFrames) {
    Pair pair(f.format, random);
    SDL_SetRenderDrawBlendMode(pair.renderer, SDL_BLENDMODE_BLEND);
    // One random colour a row, over a random stretch of it; alpha 0 and 255 among them.
    for (int y = 0; y < kH; ++y) {
      SDL_Color c{Uint8(random()), Uint8(random()), Uint8(random()), Uint8(random())};
      if (y == 0) c.a = 0;
      if (y == 1) c.a = 255;
      const int x = int(random() % 9);
      const SDL_Rect row{x, y, kW - x - int(random() % 9), 1};
      SDL_SetRenderDrawColor(pair.renderer, c.r, c.g, c.b, c.a);
      SDL_RenderFillRect(pair.renderer, &row);
      blendFill(*pair.ours, row, c);
    }
    EXPECT_EQ(pair.differing(), 0) << SDL_GetPixelFormatName(f.format);
  }
}

TEST(FrameBlits, ABlendedAndACopiedRowAreSdlsToTheByte) {
  std::mt19937 random(12);
  for (const Frame& f : kFrames) {
    for (const SDL_BlendMode mode : {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_NONE}) {
      Pair pair(f.format, random);
      std::vector<Uint32> texels;
      SDL_Texture* picture = randomPicture(pair, f.pictureFormat, mode, random, texels);
      SDL_RenderCopy(pair.renderer, picture, nullptr, nullptr);
      for (int y = 0; y < kH; ++y) {
        Uint32* row = Pair::pixels(pair.ours) + y * kW;
        if (mode == SDL_BLENDMODE_BLEND) {
          blendRow(texels.data() + y * kW, row, kW);
        } else {
          copyRow(texels.data() + y * kW, row, kW, *pair.ours);
        }
      }
      EXPECT_EQ(pair.differing(), 0) << SDL_GetPixelFormatName(f.format) << " blend mode " << int(mode);
      SDL_DestroyTexture(picture);
    }
  }
}

}  // namespace
