#include "gles2/Gles2Textures.h"

#include <atomic>

#include "culling/PicturePixels.h"
#include "engine/Log.h"
#include "engine/Texture.h"

namespace eng::gles2 {
namespace {

// Tokens are never reused across every renderer of the process, and never meet the SDL renderer's (those
// count up from one, these down from the top).
uintptr_t nextToken() {
  static std::atomic<uintptr_t> counter{~uintptr_t(0)};
  return counter--;
}

}  // namespace

bool Gles2Textures::create(Entry& entry, const Texture& texture) {
  // Errors of earlier calls must not count against this texture.
  while (glGetError() != GL_NO_ERROR) {
  }
  entry.width = texture.getPixelsWide();
  entry.height = texture.getPixelsHigh();
  glGenTextures(1, &entry.gl.texture);
  glBindTexture(GL_TEXTURE_2D, entry.gl.texture);
  // Pictures of any size: no mipmaps, edges clamped (what GL ES 2 allows for sizes other than powers of 2).
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // A target made again after a loss starts with what it showed.
  const auto kept = keptTargets_.find(&texture);
  const bool restores = texture.isRenderTarget() && kept != keptTargets_.end();
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, entry.width, entry.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               restores ? kept->second.data() : nullptr);
  if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
    logLine("Renderer: cannot create a %dx%d texture for '%s' (GL error 0x%04x)", entry.width, entry.height,
            texture.getSource().c_str(), unsigned(error));
    release(entry, true);
    return false;
  }
  if (!texture.isRenderTarget()) return true;
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenFramebuffers(1, &entry.gl.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, entry.gl.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, entry.gl.texture, 0);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (complete && !restores) {
    // A new target starts transparent rather than with whatever memory the driver handed out.
    const GLboolean scissored = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    if (scissored) glEnable(GL_SCISSOR_TEST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
  if (!complete) {
    logLine("Renderer: a %dx%d render target is not complete", entry.width, entry.height);
    release(entry, true);
  }
  return complete;
}

bool Gles2Textures::upload(Entry& entry, Texture& texture) {
  // A picture from a file is decoded here, on its first draw, or when its pixels went away before (another
  // renderer, a lost context); pixels still held are uploaded as they are.
  const std::vector<uint8_t>* pixels = culling::pixelsToUpload(texture, entry.opaque);
  if (!pixels) return false;
  glBindTexture(GL_TEXTURE_2D, entry.gl.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, entry.width, entry.height, GL_RGBA, GL_UNSIGNED_BYTE,
                  pixels->data());
  if (glGetError() != GL_NO_ERROR) return false;
  // GL keeps the pixels now; a picture from a file can read them again if the context goes.
  texture.releasePixels();
  return true;
}

Gles2Textures::Entry* Gles2Textures::find(const Texture& texture) {
  auto it = entries_.find(reinterpret_cast<uintptr_t>(texture.backendHandle));
  return it != entries_.end() && it->second.owner == &texture ? &it->second : nullptr;
}

GlTexture Gles2Textures::prepare(Texture& texture) {
  if (texture.getPixelsWide() <= 0 || texture.getPixelsHigh() <= 0) return {};
  Entry* entry = find(texture);
  if (entry && texture.isRenderTarget()) return entry->gl;
  if (entry && texture.backendVersion == texture.getVersion()) return entry->gl;
  // Said once in the log; tried again when the picture changes.
  if (entry && entry->refusedVersion == texture.getVersion()) return {};
  // A reloaded picture may have a new size: then it needs a new GL texture.
  if (entry && (entry->width != texture.getPixelsWide() || entry->height != texture.getPixelsHigh())) {
    forget(texture);
    entry = nullptr;
  }
  if (!entry) {
    Entry made{{}, &texture, 0, 0};
    if (!create(made, texture)) return {};
    uintptr_t token = nextToken();
    entry = &entries_.emplace(token, made).first->second;
    texture.backendHandle = reinterpret_cast<void*>(token);
    texture.backendVersion = 0;
    if (texture.isRenderTarget()) return entry->gl;
  }
  if (!upload(*entry, texture)) {
    entry->refusedVersion = texture.getVersion();
    return {};
  }
  texture.backendVersion = texture.getVersion();
  return entry->gl;
}

bool Gles2Textures::wouldReplace(const Texture& texture) {
  Entry* entry = find(texture);
  return entry && !texture.isRenderTarget() && texture.backendVersion != texture.getVersion() &&
         entry->refusedVersion != texture.getVersion();
}

bool Gles2Textures::isOpaque(const Texture& texture) {
  Entry* entry = find(texture);
  return entry && entry->opaque;
}

void Gles2Textures::release(Entry& entry, bool deleteNames) {
  if (deleteNames && entry.gl.framebuffer) glDeleteFramebuffers(1, &entry.gl.framebuffer);
  if (deleteNames && entry.gl.texture) glDeleteTextures(1, &entry.gl.texture);
  entry.gl = {};
}

void Gles2Textures::markDrawn(const Texture& target) {
  if (Entry* entry = find(target)) entry->drawn = true;
}

void Gles2Textures::keepDrawnTargets() {
  GLint previous = 0;
  bool bound = false;
  for (auto& [token, entry] : entries_) {
    if (!entry.drawn || !entry.gl.framebuffer) continue;
    if (!bound) glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    bound = true;
    std::vector<uint8_t>& pixels = keptTargets_[entry.owner];
    pixels.resize(size_t(entry.width) * size_t(entry.height) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, entry.gl.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, entry.width, entry.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    entry.drawn = false;
  }
  if (bound) glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
}

void Gles2Textures::forget(Texture& texture) {
  keptTargets_.erase(&texture);
  Entry* entry = find(texture);
  if (!entry) return;
  release(*entry, true);
  entries_.erase(reinterpret_cast<uintptr_t>(texture.backendHandle));
  texture.backendHandle = nullptr;
  texture.backendVersion = 0;
}

void Gles2Textures::dropAll() {
  keptTargets_.clear();
  for (auto& [token, entry] : entries_) {
    release(entry, true);
    entry.owner->backendHandle = nullptr;
    entry.owner->backendVersion = 0;
  }
  entries_.clear();
}

void Gles2Textures::forgetAll() {
  for (auto& [token, entry] : entries_) {
    entry.owner->backendHandle = nullptr;
    entry.owner->backendVersion = 0;
  }
  entries_.clear();
}

}  // namespace eng::gles2
