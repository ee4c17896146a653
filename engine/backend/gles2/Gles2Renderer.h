#pragma once
// The engine's renderer on OpenGL ES 2.0. It draws into whatever GL context is current when a frame
// begins (on a phone the host's surface view owns EGL; on the desktop SDL's GL ES context; in tests a
// headless EGL context) and into the framebuffer bound then, of the frame size the director gives. The
// design area is shown whole (the director's show-all viewport) with plain black bars: nothing is drawn
// outside it. Draws wait until the target or the clip changes, so a draw that cannot change a pixel
// (transparent, or under a later opaque rectangle) is left out; consecutive ones sharing a texture and a
// blend reach GL as one draw call. Render textures are framebuffer objects; clips are scissor rectangles.
//
// A lost context (the host's surface made again): call `renderContextLost()` with the new context current or
// before it is; every GL object is then made again at its next use, none drawn with a stale name.
#include <GLES2/gl2.h>

#include <memory>
#include <vector>

#include "culling/DrawCulling.h"
#include "engine/Renderer.h"
#include "gles2/Gles2Blend.h"
#include "gles2/Gles2Programs.h"
#include "gles2/Gles2Textures.h"

namespace eng::gles2 {

class Gles2Renderer : public Renderer {
 public:
  Gles2Renderer() = default;
  // Deletes its GL objects: the context it drew with must still be current.
  ~Gles2Renderer() override;

  void beginFrame(Size frame, Rect viewport, Size design) override;
  void endFrame() override;
  void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const uint16_t* indices,
                     int indexCount, BlendFunc blend) override;
  void pushClip(const Rect& worldRect) override;
  void popClip() override;
  void beginTarget(Texture* target, Color4F clear, bool doClear) override;
  void endTarget() override;
  void forgetTexture(Texture* texture) override;
  // The context went away with every object in it: nothing is deleted, everything is made again.
  void renderContextLost() override;
  // GL textures currently held for engine textures.
  int textureCount() const { return textures_.count(); }
  // Draw calls handed to GL in the current frame.
  int batchesThisFrame() const { return batches_; }
  // Draws of the current frame left out because they could not change a pixel.
  int skippedThisFrame() const { return skipped_; }
  // With false, every draw reaches GL as it came (never left out).
  void setSkipsHiddenDraws(bool skips) { skipsHidden_ = skips; }

  // Pixel-space types the shared culling reads.
  struct Point {
    float x, y;
  };
  struct GlVertex {
    Point position;
    Color4B color;
    Point tex_coord;
  };
  struct PixelRect {
    int x, y, w, h;
  };

 private:
  // World design units to pixels of the current surface (y down): x' = x0 + x*scale, y' = y0 + (height -
  // y)*scale. `bounds` is where drawing may go (the design viewport on the frame, all of a target);
  // `flipped` when row 0 of the surface is its bottom (a window's framebuffer, not a render target).
  struct PixelSpace {
    float scale = 1, x0 = 0, y0 = 0, height = 0;
    int width = 0, rows = 0;
    PixelRect bounds{0, 0, 0, 0};
    bool flipped = true;
    Point map(Vec2 p) const { return {x0 + p.x * scale, y0 + (height - p.y) * scale}; }
  };
  struct TargetState {
    const Texture* target;  // null when the target could not be made
    GLuint previous;
    PixelSpace space;
    std::vector<PixelRect> clips;
  };
  struct PendingDraw {
    GLuint texture;  // 0: plain colour
    GlBlend blend;
    int firstVertex, vertexCount;
    int firstIndex, indexCount;
    bool hidden = false;
  };
  // The shader programs (made once per context) and the GL state drawing relies on.
  void setUpState();
  void useSurface(GLuint framebuffer);
  void flush();
  void emit(size_t first, size_t end);
  void drawStaged(const PendingDraw& head);
  void applyClip();
  PixelRect currentClip() const;
  bool clippedAway() const;
  GLuint ready(const Texture& texture);

  Gles2Programs programs_;
  Gles2Textures textures_;
  PixelSpace space_;
  std::vector<PixelRect> clips_;
  std::vector<TargetState> targets_;
  std::vector<PendingDraw> pending_;
  std::vector<culling::Cover<PixelRect>> covers_;
  std::vector<GlVertex> vertices_;
  std::vector<int> indices_;  // into vertices_
  // One draw call's vertices and 16-bit indices, gathered from a run of pending draws.
  std::vector<GlVertex> stagedVertices_;
  std::vector<uint16_t> stagedIndices_;
  bool skipsHidden_ = true;
  bool failed_ = false;  // the shaders would not build: frames stay black, said once
  int batches_ = 0, skipped_ = 0;
};

// The renderer for the GL ES 2 context current now (a host's surface, a desktop window's, a headless one).
std::unique_ptr<Gles2Renderer> makeGles2Renderer();

// The frame drawn so far in the bound framebuffer, RGBA8 rows top to bottom.
std::vector<uint8_t> readFramePixels(int width, int height);

}  // namespace eng::gles2
