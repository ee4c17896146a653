#pragma once
// SDL's software renderer blends a scaled, tinted picture with its generic per-pixel blitter, about ten
// times slower than its unscaled blend of a picture's own alpha. A window zooming in at low opacity is
// the costliest draw of play, so a large scaled picture is first scaled here (nearest texel, as SDL
// samples) with its opacity folded into its alpha, and that is blended unscaled: straight into the frame
// where its surface can be reached (FrameBlits, SDL's own rounding), else by SDL from a scratch picture.
#include <SDL.h>

#include <vector>

namespace eng::sdl {

class ScaledBlend {
 public:
  explicit ScaledBlend(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~ScaledBlend();
  ScaledBlend(const ScaledBlend&) = delete;
  ScaledBlend& operator=(const ScaledBlend&) = delete;

  // Blends texels `from` of `source` (a streaming picture) scaled into pixels `to`, at opacity `alpha`,
  // over the part of `to` inside `visible`, into `frame` when it is not null (the surface SDL draws on,
  // nothing of SDL's left waiting). With `copies` (an opaque picture drawn opaque, unscaled, only into a
  // frame) the texels replace the pixels. False, nothing drawn, where this cannot be done.
  bool draw(SDL_Texture* source, const SDL_Rect& from, const SDL_Rect& to, const SDL_Rect& visible,
            Uint8 alpha, SDL_Surface* frame, bool copies = false);
  // Dropped with the renderer's other textures.
  void drop();

 private:
  // The scratch picture of at least `shown`'s size, made when needed; false when it cannot be.
  bool scratchFor(const SDL_Rect& shown, Uint32 format);
  SDL_Renderer* renderer_;
  std::vector<Uint32> row_;   // one scaled row on its way into the frame
  std::vector<int> columns_;  // the texel column of each pixel column
  SDL_Texture* scratch_ = nullptr;
  Uint32 format_ = 0;
  int wide_ = 0, high_ = 0;
};

}  // namespace eng::sdl
