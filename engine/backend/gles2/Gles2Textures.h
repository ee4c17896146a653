#pragma once
// One GL texture per engine texture, found through the texture's backend handle and uploaded again
// whenever the texture's pixels change; render-target textures also get a framebuffer object whose pixels
// stay in GL. The handle is a token into this table, never a GL name, so a handle left by another renderer
// or by a lost context is simply not found and the texture is made again. After a context loss every entry
// is forgotten without deleting (its names belong to the lost context and may name new objects now).
#include <GLES2/gl2.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace eng {
class Texture;
}

namespace eng::gles2 {

struct GlTexture {
  GLuint texture = 0;
  GLuint framebuffer = 0;  // render targets only
};

class Gles2Textures {
 public:
  Gles2Textures() = default;
  Gles2Textures(const Gles2Textures&) = delete;
  Gles2Textures& operator=(const Gles2Textures&) = delete;

  // The GL texture (and target) to draw `texture` with, uploading it first when needed; none (all zero)
  // when it cannot be made.
  GlTexture prepare(Texture& texture);
  void forget(Texture& texture);
  // True when drawing `texture` now would upload new pixels into, or replace, a GL texture that earlier
  // draws may still be waiting to use.
  bool wouldReplace(const Texture& texture);
  // Every pixel of the uploaded picture is opaque (never true for render targets).
  bool isOpaque(const Texture& texture);
  // Something was drawn into this render target.
  void markDrawn(const Texture& target);
  // Copies the pixels of every target drawn into since the last call, for making it again after a loss.
  void keepDrawnTargets();
  // Deletes every GL object (the context is still current) and the kept targets' copies: each texture is
  // made again on its next use.
  void dropAll();
  // The context is gone with every name in it: each texture is made again on its next use.
  void forgetAll();
  int count() const { return int(entries_.size()); }

 private:
  struct Entry {
    GlTexture gl;
    Texture* owner;
    int width, height;
    bool opaque = false;
    bool drawn = false;           // a render target drawn into since its pixels were last kept
    uint64_t refusedVersion = 0;  // the version whose upload failed
  };
  bool create(Entry& entry, const Texture& texture);
  bool upload(Entry& entry, Texture& texture);
  Entry* find(const Texture& texture);
  void release(Entry& entry, bool deleteNames);
  std::unordered_map<uintptr_t, Entry> entries_;
  // The last pixels of each render target drawn into, kept across a context loss; rows in GL's order.
  std::unordered_map<const Texture*, std::vector<uint8_t>> keptTargets_;
};

}  // namespace eng::gles2
