#pragma once
// The engine's renderer on an SDL_Renderer (a window's or a software surface's): maps design units to
// pixels through the show-all viewport and hands every batch of triangles to SDL_RenderGeometry. Draws
// wait until the target or the clip changes, so a draw that cannot change a pixel (transparent, or under
// a later opaque rectangle) is left out; opaque plain rectangles are filled without blending (outright,
// not as triangles, where they sit on whole pixels), and plain colour is drawn without a texture.
#include <SDL.h>

#include <optional>
#include <vector>

#include "culling/DrawCulling.h"
#include "engine/Renderer.h"
#include "sdl/ScaledBlend.h"
#include "sdl/SdlTextures.h"

namespace eng::sdl {

class SdlRenderer : public Renderer {
 public:
  // `frame`: the surface a software renderer made with SDL_CreateSoftwareRenderer draws on, if the caller
  // has it (a window's is found through the window); the costliest draws are then blended into it by us.
  explicit SdlRenderer(SDL_Renderer* renderer, SDL_Surface* frame = nullptr);
  ~SdlRenderer() override;

  void beginFrame(Size frame, Rect viewport, Size design) override;
  void endFrame() override;
  void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const uint16_t* indices,
                     int indexCount, BlendFunc blend) override;
  void pushClip(const Rect& worldRect) override;
  void popClip() override;
  void beginTarget(Texture* target, Color4F clear, bool doClear) override;
  void endTarget() override;
  void forgetTexture(Texture* texture) override;
  void renderContextLost() override { dropAllTextures(); }

  // After SDL reports lost targets or a lost device: every texture is made and uploaded again on use.
  void dropAllTextures();
  bool hasCustomBlendModes() const { return customBlend_; }
  // SDL textures currently held for engine textures.
  int textureCount() const { return textures_.count(); }
  SDL_Renderer* sdlRenderer() const { return renderer_; }
  // Triangle batches handed to SDL in the current frame.
  int batchesThisFrame() const { return batches_; }
  // Draws of the current frame left out because they could not change a pixel.
  int skippedThisFrame() const { return skipped_; }
  // With false, every draw reaches SDL as it came (blended, never left out): the reference the frame
  // must match, and the figure the leaving out is measured against.
  void setSkipsHiddenDraws(bool skips) { skipsHidden_ = skips; }

 private:
  // World design units to pixels of the current drawing surface: x' = x0 + x*scale, y' = y0 + (height -
  // y)*scale. `bounds` is where drawing may reach, in pixels: a frame's design area, a whole target.
  struct PixelSpace {
    float scale = 1, x0 = 0, y0 = 0, height = 0;
    SDL_Rect bounds{0, 0, 0, 0};
    SDL_FPoint map(Vec2 p) const { return {x0 + p.x * scale, y0 + (height - p.y) * scale}; }
  };
  struct ClipState {
    std::vector<SDL_Rect> stack;
  };
  struct TargetState {
    SDL_Texture* previous;
    PixelSpace space;
    ClipState clips;
  };
  void flush();
  // The frame's clear at its first draws, left out when one of them covers the whole frame opaquely.
  void clearFrameIfDue();
  void applyClip();
  bool clippedAway() const;
  bool paintsOpaque(const Texture* texture, SDL_BlendMode mode);
  // The SDL texture for `texture`, uploaded first when needed; null when it cannot be made.
  SDL_Texture* ready(const Texture& texture);
  void markHidden();
  // The surface the software renderer draws the frame on, with SDL's waiting draws done, for drawing into
  // it directly; null while a render target is bound, on other renderers and for other pixel layouts.
  SDL_Surface* reachableFrame();
  // The drawing goes to a surface reachableFrame() may give (cheap: no flush, no format checked).
  bool drawsOnFrameSurface() const;
  SDL_Rect visibleNow() const;
  void emit(size_t first, size_t end);

  SDL_Renderer* renderer_;
  SDL_Surface* frame_;
  SdlTextures textures_;
  ScaledBlend scaledBlend_;
  bool customBlend_;
  bool software_;
  PixelSpace space_;
  ClipState clips_;
  std::vector<TargetState> targets_;
  // An upright picture drawn with a white tint: texels `from` into pixels `to`, over `visible`.
  struct ScaledCopy {
    SDL_Rect from, to, visible;
    Uint8 alpha;
  };
  std::optional<ScaledCopy> uprightCopy(const SDL_Vertex* quad, int vertexCount, const int* indices,
                                        int indexCount, const Texture& texture,
                                        const SDL_Rect& visible) const;
  // Draws waiting for the target or clip to change; all of them share the current target and clip.
  // Consecutive ones with one texture and one blend mode reach SDL as one batch.
  struct PendingDraw {
    SDL_Texture* texture;  // null: plain colour
    SDL_BlendMode blend;
    int firstIndex, indexCount;
    bool hidden = false;
    std::optional<SDL_Rect> fill = std::nullopt;      // a plain rectangle on whole pixels
    std::optional<ScaledCopy> scaled = std::nullopt;  // a large picture drawn by ScaledBlend
    bool copies = false;                              // `scaled` is an opaque picture drawn opaque, unscaled
  };
  static bool sharesABatch(const PendingDraw& a, const PendingDraw& b);
  std::vector<PendingDraw> pending_;
  std::vector<culling::Cover<SDL_Rect>> covers_;
  std::vector<SDL_Vertex> batchVertices_;
  std::vector<int> batchIndices_;  // into batchVertices_
  std::vector<int> runIndices_;    // scratch: the indices of one batch
  std::vector<int> wideIndices_;   // scratch: one draw's indices, widened to SDL's index type
  bool skipsHidden_ = true;
  bool clearDue_ = false;
  int batches_ = 0, skipped_ = 0;
};

}  // namespace eng::sdl
