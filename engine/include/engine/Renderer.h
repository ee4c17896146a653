#pragma once
// What a drawing backend implements. Nodes hand it triangles in design units (y up); the backend maps the
// design area into its frame with the director's show-all viewport.
#include <cstdint>
#include <vector>

#include "engine/Types.h"

namespace eng {

class Texture;

struct Vertex {
  Vec2 pos;       // design units, world space
  Color4B color;  // straight alpha
  Vec2 uv;        // 0..1, v down (row 0 at the top of the texture)
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  // `frame` is the whole frame in pixels, `viewport` the design area inside it (pixels, y down).
  virtual void beginFrame(Size frame, Rect viewport, Size design) = 0;
  virtual void endFrame() = 0;
  // Indexed triangles; a null texture means plain colour.
  virtual void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                             const uint16_t* indices, int indexCount, BlendFunc blend) = 0;
  // Drawing is clipped to the rectangle (world design units) until the matching pop. Clips nest.
  virtual void pushClip(const Rect& worldRect) = 0;
  virtual void popClip() = 0;
  // Later drawing goes into the render target texture (its own pixel space, design units 1:1).
  virtual void beginTarget(Texture* target, Color4F clear, bool doClear) = 0;
  virtual void endTarget() = 0;
  // Frees backend handles of a texture that is going away.
  virtual void forgetTexture(Texture* texture) = 0;
  // The platform lost the drawing context or device with every handle in it: each texture and render
  // target is made again at its next use. A renderer that holds no handles has nothing to do.
  virtual void renderContextLost() {}
};

// Draws nothing; keeps a count of what it was given so tests can see drawing reach it.
class NullRenderer : public Renderer {
 public:
  void beginFrame(Size, Rect, Size) override { ++frames; }
  void endFrame() override {}
  void drawTriangles(const Texture*, const Vertex*, int vertexCount, const uint16_t*, int indexCount,
                     BlendFunc) override {
    ++drawCalls;
    vertices += vertexCount;
    indicesDrawn += indexCount;
  }
  void pushClip(const Rect&) override { ++clipDepth; }
  void popClip() override { --clipDepth; }
  void beginTarget(Texture*, Color4F, bool) override { ++targets; }
  void endTarget() override {}
  void forgetTexture(Texture*) override {}
  int frames = 0, drawCalls = 0, vertices = 0, indicesDrawn = 0, clipDepth = 0, targets = 0;
};

// Passed down the tree while drawing: the renderer and this node's world transform and displayed colour.
class RenderContext {
 public:
  explicit RenderContext(Renderer& renderer) : renderer_(renderer) {}
  Renderer& renderer() { return renderer_; }
  AffineTransform transform;  // node space -> world space of the node being drawn
  uint8_t opacity = 255;      // displayed opacity of the node being drawn
  Color3B color;              // displayed colour of the node being drawn
  // Helper: a textured or plain quad in node space (bl, br, tl, tr order), with colour and blend.
  void drawQuad(const Texture* texture, const Vec2 pos[4], const Vec2 uv[4], Color4B color, BlendFunc blend);

 private:
  Renderer& renderer_;
};

}  // namespace eng
