#include "sdl/SdlTextures.h"

#include <atomic>

#include "culling/PicturePixels.h"
#include "engine/Log.h"
#include "engine/Texture.h"

namespace eng::sdl {
namespace {

// Tokens are never reused, across every renderer of the process.
uintptr_t nextToken() {
  static std::atomic<uintptr_t> counter{0};
  return ++counter;
}

// A new target starts transparent rather than with whatever memory SDL handed out.
void clearTarget(SDL_Renderer* renderer, SDL_Texture* target) {
  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  SDL_SetRenderTarget(renderer, target);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
  SDL_RenderClear(renderer);
  SDL_SetRenderTarget(renderer, previous);
}

}  // namespace

// The software renderer blends a picture fastest in its surface's own channel order (a window's is
// XRGB8888): RGBA32 pictures go through SDL's slowest blitters there. Other renderers take RGBA32.
Uint32 pictureFormatFor(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE) ||
      info.num_texture_formats == 0)
    return SDL_PIXELFORMAT_RGBA32;
  const Uint32 surface = info.texture_formats[0];
  return surface == SDL_PIXELFORMAT_RGB888 || surface == SDL_PIXELFORMAT_ARGB8888 ? SDL_PIXELFORMAT_ARGB8888
                                                                                  : SDL_PIXELFORMAT_RGBA32;
}

SdlTextures::SdlTextures(SDL_Renderer* renderer)
    : renderer_(renderer), pictureFormat_(pictureFormatFor(renderer)) {}

SDL_Texture* SdlTextures::create(const Texture& texture) {
  // A picture in another format than its pixels' is converted straight into the texture it locks.
  const bool converted = pictureFormat_ != SDL_PIXELFORMAT_RGBA32;
  int access = texture.isRenderTarget() ? SDL_TEXTUREACCESS_TARGET
               : converted              ? SDL_TEXTUREACCESS_STREAMING
                                        : SDL_TEXTUREACCESS_STATIC;
  const Uint32 format = texture.isRenderTarget() ? Uint32(SDL_PIXELFORMAT_RGBA32) : pictureFormat_;
  SDL_Texture* made =
      SDL_CreateTexture(renderer_, format, access, texture.getPixelsWide(), texture.getPixelsHigh());
  if (!made) {
    logLine("Renderer: cannot create a %dx%d texture for '%s': %s", texture.getPixelsWide(),
            texture.getPixelsHigh(), texture.getSource().c_str(), SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
  if (texture.isRenderTarget()) clearTarget(renderer_, made);
  return made;
}

bool SdlTextures::upload(Entry& entry, Texture& texture) {
  // A picture from a file is decoded here, on its first draw, or read again when its pixels went to
  // another renderer before.
  const std::vector<uint8_t>* pixels = culling::pixelsToUpload(texture, entry.opaque);
  if (!pixels) return false;
  const int pitch = texture.getPixelsWide() * 4;
  if (pictureFormat_ == SDL_PIXELFORMAT_RGBA32) {
    if (SDL_UpdateTexture(entry.sdl, nullptr, pixels->data(), pitch) != 0) return false;
  } else {
    void* locked = nullptr;
    int lockedPitch = 0;
    if (SDL_LockTexture(entry.sdl, nullptr, &locked, &lockedPitch) != 0) return false;
    const int rc = SDL_ConvertPixels(texture.getPixelsWide(), texture.getPixelsHigh(), SDL_PIXELFORMAT_RGBA32,
                                     pixels->data(), pitch, pictureFormat_, locked, lockedPitch);
    SDL_UnlockTexture(entry.sdl);
    if (rc != 0) return false;
  }
  // SDL keeps the pixels now; a picture from a file can read them again if SDL loses them.
  texture.releasePixels();
  return true;
}

SdlTextures::Entry* SdlTextures::find(const Texture& texture) {
  auto it = entries_.find(reinterpret_cast<uintptr_t>(texture.backendHandle));
  return it != entries_.end() && it->second.owner == &texture ? &it->second : nullptr;
}

SDL_Texture* SdlTextures::prepare(Texture& texture) {
  if (texture.getPixelsWide() <= 0 || texture.getPixelsHigh() <= 0) return nullptr;
  Entry* entry = find(texture);
  if (entry && texture.isRenderTarget()) return entry->sdl;
  if (entry && texture.backendVersion == texture.getVersion()) return entry->sdl;
  // Said once in the log; tried again when the picture changes.
  if (entry && entry->refusedVersion == texture.getVersion()) return nullptr;
  int w = 0, h = 0;
  // A reloaded picture may have a new size: then it needs a new SDL texture.
  if (entry && (SDL_QueryTexture(entry->sdl, nullptr, nullptr, &w, &h) != 0 || w != texture.getPixelsWide() ||
                h != texture.getPixelsHigh())) {
    forget(texture);
    entry = nullptr;
  }
  if (!entry) {
    SDL_Texture* made = create(texture);
    if (!made) return nullptr;
    uintptr_t token = nextToken();
    entry = &entries_.emplace(token, Entry{made, &texture}).first->second;
    texture.backendHandle = reinterpret_cast<void*>(token);
    texture.backendVersion = 0;
    if (texture.isRenderTarget()) return made;
  }
  if (!upload(*entry, texture)) {
    entry->refusedVersion = texture.getVersion();
    return nullptr;
  }
  texture.backendVersion = texture.getVersion();
  return entry->sdl;
}

bool SdlTextures::wouldReplace(const Texture& texture) {
  Entry* entry = find(texture);
  return entry && !texture.isRenderTarget() && texture.backendVersion != texture.getVersion() &&
         entry->refusedVersion != texture.getVersion();
}

bool SdlTextures::isOpaque(const Texture& texture) {
  Entry* entry = find(texture);
  return entry && entry->opaque;
}

void SdlTextures::forget(Texture& texture) {
  Entry* entry = find(texture);
  if (!entry) return;
  SDL_DestroyTexture(entry->sdl);
  entries_.erase(reinterpret_cast<uintptr_t>(texture.backendHandle));
  texture.backendHandle = nullptr;
  texture.backendVersion = 0;
}

void SdlTextures::dropAll() {
  for (auto& [token, entry] : entries_) {
    SDL_DestroyTexture(entry.sdl);
    entry.owner->backendHandle = nullptr;
    entry.owner->backendVersion = 0;
  }
  entries_.clear();
}

}  // namespace eng::sdl
