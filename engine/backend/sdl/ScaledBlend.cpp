/*
 * Samples a picture's texels row by row with fixed-point steps, folds the opacity into their alpha
 * and blends the result over the visible pixels. With a frame whose channels match, rows go
 * straight onto its surface; otherwise they fill the scratch texture, which SDL then copies to the
 * renderer. The scratch texture, its format and its size outlive a call and are reused until drop
 * or a request they cannot meet.
 */
#include "sdl/ScaledBlend.h"

#include <algorithm>

#include "culling/DrawCulling.h"
#include "sdl/FrameBlits.h"

namespace eng::sdl {

// Has to run while the renderer still lives: SDL frees a renderer's textures along with it, and
// scratch_ would then dangle.
ScaledBlend::~ScaledBlend() {
  drop();
}

void ScaledBlend::drop() {
  if (scratch_) SDL_DestroyTexture(scratch_);
  scratch_ = nullptr;
  wide_ = high_ = 0;
}

bool ScaledBlend::scratchFor(const SDL_Rect& shown, Uint32 format) {
  if (scratch_ && format == format_ && shown.w <= wide_ && shown.h <= high_) return true;
  drop();
  // Sized for the whole frame once, so a zoom does not make a new one each frame.
  int outputW = 0, outputH = 0;
  // If the size cannot be read both stay 0 and the scratch is just as large as `shown`. With a
  // 1280x720 output, a 300x200 request makes a 1280x720 texture.
  SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
  const int w = std::max(shown.w, outputW), h = std::max(shown.h, outputH);
  scratch_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, w, h);
  if (!scratch_) return false;
  SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_BLEND);
  format_ = format, wide_ = w, high_ = h;
  return true;
}

bool ScaledBlend::draw(SDL_Texture* source, const SDL_Rect& from, const SDL_Rect& to, const SDL_Rect& visible,
                       Uint8 alpha, SDL_Surface* frame, bool copies) {
  Uint32 format = 0;
  int access = 0, texelsWide = 0, texelsHigh = 0;
  if (SDL_QueryTexture(source, &format, &access, &texelsWide, &texelsHigh) != 0 ||
      access != SDL_TEXTUREACCESS_STREAMING ||
      (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_ABGR8888))
    return false;
  if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0 || from.x < 0 || from.y < 0 ||
      from.x + from.w > texelsWide || from.y + from.h > texelsHigh)
    return false;
  // A frame with other channels is treated as no frame, so the scratch path takes over and SDL
  // converts the colours.
  if (frame && !sharesChannels(*frame, format)) frame = nullptr;
  if (copies && (!frame || from.w != to.w || from.h != to.h)) return false;
  SDL_Rect shown = culling::intersect(to, visible);
  if (frame) shown = culling::intersect(shown, SDL_Rect{0, 0, frame->w, frame->h});
  // Nothing visible counts as drawn, and returning here keeps columns_ from being empty when
  // columns[0] is read below.
  if (shown.w <= 0 || shown.h <= 0) return true;
  if (!frame && !scratchFor(shown, format)) return false;
  void* texels = nullptr;
  int texelPitch = 0;
  if (SDL_LockTexture(source, nullptr, &texels, &texelPitch) != 0) return false;
  void* pixels = frame ? frame->pixels : nullptr;
  int pixelPitch = frame ? frame->pitch : 0;
  const SDL_Rect scratchArea{0, 0, shown.w, shown.h};
  if (!frame && SDL_LockTexture(scratch_, &scratchArea, &pixels, &pixelPitch) != 0) {
    SDL_UnlockTexture(source);
    return false;
  }
  // SDL's nearest sampling: 16.16 steps from half a step in.
  const Uint32 stepX = (Uint32(from.w) << 16) / Uint32(to.w), stepY = (Uint32(from.h) << 16) / Uint32(to.h);
  std::vector<int>& columns = columns_;
  columns.resize(size_t(shown.w));
  // Counting from to.x keeps the sampling the same when the left side is clipped. Two texels over
  // four pixels give a step of 32768 and a start of 16384, so the columns are 0, 0, 1, 1.
  for (int x = 0; x < shown.w; ++x)
    columns[size_t(x)] = from.x + int((stepX / 2 + Uint32(shown.x - to.x + x) * stepX) >> 16);
  row_.resize(size_t(shown.w));
  const Uint32 opacity = alpha;
  // Into the frame, texels of a row used as they are (unscaled, fully opaque) are blended from the
  // picture itself, and a scaled row is made once for all the frame's rows it covers.
  const bool asTheyAre = frame && from.w == to.w && from.h == to.h && alpha == 255;
  // No row matches -1, since from.y is not negative, so the first pass always fills row_.
  int rowMade = -1;
  for (int y = 0; y < shown.h; ++y) {
    const int row = from.y + int((stepY / 2 + Uint32(shown.y - to.y + y) * stepY) >> 16);
    const Uint32* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(texels) + row * texelPitch);
    Uint32* onFrame =
        frame ? reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + (shown.y + y) * pixelPitch) + shown.x
              : nullptr;
    // Unscaled, the step is exactly one texel, so the columns are consecutive and columns[0] is
    // enough to find the whole run.
    if (copies) {
      copyRow(in + columns[0], onFrame, shown.w, *frame);
      continue;
    }
    if (asTheyAre) {
      blendRow(in + columns[0], onFrame, shown.w);
      continue;
    }
    Uint32* out =
        frame ? row_.data() : reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + y * pixelPitch);
    // The scratch needs its own copy of each row, even a repeated one, because `out` moves on with
    // y.
    if (!frame || row != rowMade) {
      for (int x = 0; x < shown.w; ++x) {
        const Uint32 texel = in[columns[size_t(x)]];
        // Alpha is the top byte of both orders taken.
        out[x] = (texel & 0x00ffffffu) | ((((texel >> 24) * opacity) / 255) << 24);
      }
      rowMade = row;
    }
    if (frame) blendRow(row_.data(), onFrame, shown.w);
  }
  SDL_UnlockTexture(source);
  if (frame) return true;
  // Unlocking hands the written pixels to SDL, so it must come before the copy.
  SDL_UnlockTexture(scratch_);
  return SDL_RenderCopy(renderer_, scratch_, &scratchArea, &shown) == 0;
}

}  // namespace eng::sdl
