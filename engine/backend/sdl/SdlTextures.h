#pragma once
// One SDL texture per engine texture, found through the texture's backend handle and uploaded again
// whenever the texture's pixels change. Render-target textures get a target SDL texture whose pixels stay
// in SDL. The handle is a token into this table, never a pointer, so a handle left by another renderer is
// simply not found and the texture is made again. Textures tell the director's renderer when they go away,
// so every owner in the table is alive while this renderer is the director's.
#include <SDL.h>

#include <cstdint>
#include <unordered_map>

namespace eng {
class Texture;
}

namespace eng::sdl {

// The format pictures are uploaded in for `renderer`: the software renderer blends fastest in its
// surface's own channel order (ARGB8888 for a window's XRGB8888); RGBA32 otherwise.
Uint32 pictureFormatFor(SDL_Renderer* renderer);

class SdlTextures {
 public:
  explicit SdlTextures(SDL_Renderer* renderer);
  ~SdlTextures() { dropAll(); }
  SdlTextures(const SdlTextures&) = delete;
  SdlTextures& operator=(const SdlTextures&) = delete;

  // The SDL texture to draw `texture` with, uploading it first when needed; null when it cannot be made.
  SDL_Texture* prepare(Texture& texture);
  void forget(Texture& texture);
  // True when drawing `texture` now would upload new pixels into, or replace, an SDL texture that earlier
  // draws may still be waiting to use.
  bool wouldReplace(const Texture& texture);
  // Every pixel of the uploaded picture is opaque (never true for render targets).
  bool isOpaque(const Texture& texture);
  // After a render-device loss every SDL texture is gone: each one is made again on its next use.
  void dropAll();
  int count() const { return int(entries_.size()); }

 private:
  struct Entry {
    SDL_Texture* sdl;
    Texture* owner;
    bool opaque = false;
    uint64_t refusedVersion = 0;  // the version whose upload failed
  };
  SDL_Texture* create(const Texture& texture);
  bool upload(Entry& entry, Texture& texture);
  Entry* find(const Texture& texture);
  SDL_Renderer* renderer_;
  Uint32 pictureFormat_;  // what pictures are uploaded as
  std::unordered_map<uintptr_t, Entry> entries_;
};

}  // namespace eng::sdl
