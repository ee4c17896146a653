/*
 * Turns the engine's draws into SDL calls in two stages. drawTriangles converts each draw to pixel
 * vertices and rebased indices in shared arrays and adds a PendingDraw that records how it should
 * be drawn. flush then marks the hidden draws, clears the frame if that is still due, emits the
 * rest in order and empties the arrays. Waiting draws carry neither a clip nor a target, so
 * whatever changes one of those, or destroys SDL textures, has to flush first. Clips and targets
 * are stacks, and beginTarget saves the whole clip stack together with the pixel mapping.
 */
#include "sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "culling/DrawCulling.h"
#include "culling/DrawQueue.h"
#include "engine/Log.h"
#include "engine/Texture.h"
#include "sdl/FrameBlits.h"
#include "sdl/RectangleCopies.h"
#include "sdl/SdlBlend.h"
#include "sdl/VisibleCrop.h"

namespace eng::sdl {
namespace {

using culling::intersect;

// Out-of-range input is clamped before scaling, and halves round up: 0.5 gives 127.5 and so 128.
uint8_t toByte(float v) {
  return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// True only for exactly four vertices with equal colour and alpha. The first vertex is read before
// the count is tested, so there must be at least one.
bool isOneColour(const SDL_Vertex* vertices, int vertexCount) {
  const SDL_Color& c = vertices[0].color;
  return vertexCount == 4 && std::all_of(vertices, vertices + 4, [&](const SDL_Vertex& v) {
           return v.color.r == c.r && v.color.g == c.g && v.color.b == c.b && v.color.a == c.a;
         });
}

// A renderer whose info cannot be read counts as not software, which leaves the direct drawing
// paths off.
bool isSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* frame)
    : renderer_(renderer),
      frame_(frame),
      textures_(renderer),
      scaledBlend_(renderer),
      customBlend_(supportsCustomBlendModes(renderer)),
      software_(isSoftware(renderer)) {}

// Draws still waiting are discarded, not emitted. dropAll writes to each owner's handle, so the
// engine textures in the table must still be alive here.
SdlRenderer::~SdlRenderer() {
  textures_.dropAll();
}

void SdlRenderer::dropAllTextures() {
  // Waiting draws hold raw SDL_Texture pointers, which dropAll is about to destroy.
  flush();
  textures_.dropAll();
  scaledBlend_.drop();
}

void SdlRenderer::beginFrame(Size frame, Rect viewport, Size design) {
  // Leftover draws belong to the old target, clip and counters, so they go out before any of these
  // is reset.
  flush();
  batches_ = 0;
  skipped_ = 0;
  targets_.clear();
  clips_.stack.clear();
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  // Cleared with the first draws, unless one of them paints over the whole frame anyway.
  clearDue_ = true;
  // A viewport 960 pixels wide for a design 480 wide gives 2; a design without a width is drawn at
  // scale 1.
  float scale = design.width > 0 ? viewport.size.width / design.width : 1.0f;
  // Where the window's shape differs from the design's, the bars stay as cleared: the scene is clipped to
  // the design area.
  const SDL_Rect whole{0, 0, int(std::lround(frame.width)), int(std::lround(frame.height))};
  // Both edges are rounded and the size taken from their difference, so the area ends on the pixel
  // nearest its true edge. From 10.4 to 110.7 this gives 10 to 111, 101 wide, where rounding the
  // width of 100.3 alone would give 100.
  const int x0 = int(std::lround(viewport.minX())), y0 = int(std::lround(viewport.minY()));
  const SDL_Rect designArea{x0, y0, int(std::lround(viewport.maxX())) - x0,
                            int(std::lround(viewport.maxY())) - y0};
  space_ = {scale, viewport.origin.x, viewport.origin.y, design.height, intersect(whole, designArea)};
  applyClip();
}

void SdlRenderer::endFrame() {
  // Even a frame without draws gets its clear here, through flush's empty case. Targets left open
  // are then closed, which binds the frame again.
  flush();
  while (!targets_.empty()) endTarget();
}

// Looking at the top is enough, because pushClip has already cut it by the clips below.
bool SdlRenderer::clippedAway() const {
  return !clips_.stack.empty() && (clips_.stack.back().w <= 0 || clips_.stack.back().h <= 0);
}

// The route is settled here, once per draw: a filled rectangle, a ScaledCopy or plain triangles.
// emit only follows what the PendingDraw says.
void SdlRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                                const uint16_t* indices, int indexCount, BlendFunc blend) {
  if (vertexCount <= 0 || indexCount <= 0 || clippedAway()) return;
  // The indices are used further on without another range check.
  if (!culling::indicesFit(indices, indexCount, vertexCount)) return;
  SDL_BlendMode mode = blendModeFor(blend, customBlend_);
  int base = int(batchVertices_.size());
  for (int i = 0; i < vertexCount; ++i) {
    const Vertex& v = vertices[i];
    batchVertices_.push_back(
        {space_.map(v.pos), {v.color.r, v.color.g, v.color.b, v.color.a}, {v.uv.x, v.uv.y}});
  }
  const SDL_Vertex* mine = &batchVertices_[size_t(base)];
  // In these two modes the source is multiplied by its alpha, so alpha 0 changes nothing. In a
  // mode such as SDL_BLENDMODE_NONE a transparent draw still overwrites what is there.
  const bool weighsSourceByAlpha = mode == SDL_BLENDMODE_BLEND || mode == SDL_BLENDMODE_ADD;
  if (skipsHidden_ && culling::leavesPixelsAlone(mine, vertexCount, weighsSourceByAlpha)) {
    batchVertices_.resize(size_t(base));
    ++skipped_;
    // A picture still invisible (a window about to fade in) is made ready now, so its decoding does not
    // stall the first frame that shows it.
    if (texture) ready(*texture);
    return;
  }
  SDL_Texture* sdlTexture = nullptr;
  if (texture) {
    sdlTexture = ready(*texture);
    if (!sdlTexture) {
      batchVertices_.resize(size_t(base));
      return;
    }
    // Creating a target texture binds it, clears it and binds the previous target again, so the
    // clip is set anew afterwards.
    if (texture->isRenderTarget()) applyClip();
  }
  // The shape tests look at one quad: its six indices, widened to SDL's index type.
  int quadIndices[6] = {0, 0, 0, 0, 0, 0};
  for (int i = 0; i < indexCount && i < 6; ++i) quadIndices[i] = indices[i];
  std::optional<ScaledCopy> upright;
  if (software_ && texture) {
    const SDL_Rect visible = visibleNow();
    cropToVisible(&batchVertices_[size_t(base)], vertexCount, quadIndices, indexCount, visible,
                  texture->getPixelsWide(), texture->getPixelsHigh());
    if (mode == SDL_BLENDMODE_BLEND)
      upright =
          uprightCopy(&batchVertices_[size_t(base)], vertexCount, quadIndices, indexCount, *texture, visible);
  }
  // Plain colour has no picture to turn: only its blending needs the triangle path.
  const bool overOrCopy = mode == SDL_BLENDMODE_BLEND || mode == SDL_BLENDMODE_NONE;
  if (software_ && (texture || !overOrCopy)) {
    wideIndices_.assign(indices, indices + indexCount);
    keepOffRectangleCopies(&batchVertices_[size_t(base)], wideIndices_.data(), indexCount, !overOrCopy);
  }
  PendingDraw draw{sdlTexture, mode, int(batchIndices_.size()), indexCount};
  // Stored indices count from the start of batchVertices_, not of the draw: with base 8, index 2
  // becomes 10. Draws can then be joined into one batch without rewriting them.
  for (int i = 0; i < indexCount; ++i) batchIndices_.push_back(base + indices[i]);
  mine = &batchVertices_[size_t(base)];
  if (skipsHidden_ && !texture && mode == SDL_BLENDMODE_BLEND) {
    // On whole pixels the rectangle is filled outright, far cheaper than rasterising its triangles; an
    // opaque one without blending.
    if (culling::isOneOpaqueColour(mine, vertexCount)) draw.blend = SDL_BLENDMODE_NONE;
    // A part-transparent rectangle becomes a fill only on the software renderer, where emit may
    // blend it straight into the frame.
    if (draw.blend == SDL_BLENDMODE_NONE || (software_ && isOneColour(mine, vertexCount)))
      draw.fill = culling::wholePixelRect<SDL_Rect>(mine, vertexCount, quadIndices, indexCount);
  }
  // An opaque picture drawn opaque replaces what is under it: copying gives the same pixels as blending.
  if (skipsHidden_ && texture && mode == SDL_BLENDMODE_BLEND && paintsOpaque(texture, mode) &&
      culling::allOpaque(mine, vertexCount)) {
    draw.blend = SDL_BLENDMODE_NONE;
  }
  if (upright) {
    const bool scales = upright->from.w != upright->to.w || upright->from.h != upright->to.h;
    // Below this many pixels SDL's own scaling costs too little to matter; unscaled, our loops beat SDL's
    // at any size where they draw into the frame.
    constexpr int kWorthIt = 128 * 128;
    draw.copies = !scales && draw.blend == SDL_BLENDMODE_NONE;
    // 256 by 64 is exactly 16384 pixels and qualifies. 100 by 100 does so only unscaled and while
    // drawing on the frame's surface.
    const bool worthIt = upright->to.w * upright->to.h >= kWorthIt || (!scales && drawsOnFrameSurface());
    // Unscaled at part opacity SDL weighs the opacity in with another rounding: left to SDL.
    if (worthIt && (scales || draw.copies || upright->alpha == 255)) draw.scaled = upright;
  }
  if (skipsHidden_ && paintsOpaque(texture, mode)) {
    if (auto over = culling::paintedOver(mine, vertexCount, quadIndices, indexCount, space_.bounds)) {
      SDL_Rect pixels = *over;
      if (!clips_.stack.empty()) pixels = intersect(pixels, clips_.stack.back());
      // pending_.size() is the index this draw gets from the push below, so the cover must be
      // recorded first. It tells which draws came earlier and may lie underneath.
      covers_.push_back({pixels, pending_.size()});
    }
  }
  pending_.push_back(draw);
}

// Gives a copy only for an unrotated quad of an ordinary picture; with nullopt the draw stays on
// the triangle path.
std::optional<SdlRenderer::ScaledCopy> SdlRenderer::uprightCopy(const SDL_Vertex* quad, int vertexCount,
                                                                const int* indices, int indexCount,
                                                                const Texture& texture,
                                                                const SDL_Rect& visible) const {
  if (texture.isRenderTarget()) return std::nullopt;
  const std::optional<UprightQuad> q = uprightQuad(quad, vertexCount, indices, indexCount);
  if (!q) return std::nullopt;
  const SDL_Color& tint = quad[0].color;
  // ScaledCopy carries an alpha but no colour, so a coloured tint cannot be expressed. One corner
  // speaks for all four, as uprightQuad refuses mixed colours.
  if (tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a == 0) return std::nullopt;
  // Whole texels and pixels as SDL's software renderer makes them of a rectangle: by truncation.
  const float wide = float(texture.getPixelsWide()), high = float(texture.getPixelsHigh());
  // On a picture 64 texels wide, u from 0.25 to 0.75 gives texels 16 to 48. A mirrored quad gets a
  // negative size and is refused below.
  const int u0 = int(q->uAtMinX * wide), u1 = int(q->uAtMaxX * wide);
  const int v0 = int(q->vAtMinY * high), v1 = int(q->vAtMaxY * high);
  const SDL_Rect from{u0, v0, u1 - u0, v1 - v0};
  // The size is truncated from the difference, not from the two edges: 10.6 to 20.4 gives x 10 and
  // width 9.
  const SDL_Rect to{int(q->minX), int(q->minY), int(q->maxX - q->minX), int(q->maxY - q->minY)};
  if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0) return std::nullopt;
  return ScaledCopy{from, to, visible, tint.a};
}

SDL_Texture* SdlRenderer::ready(const Texture& texture) {
  // The engine hands textures as const; their backend handle is ours to keep up to date.
  Texture& mutableTexture = const_cast<Texture&>(texture);
  // New pixels must not reach draws made before them.
  if (textures_.wouldReplace(mutableTexture)) flush();
  return textures_.prepare(mutableTexture);
}

// Other modes mix with what is underneath, so they never count as opaque. Vertex alpha is not
// looked at here, and a picture that has no entry in textures_ yet counts as not opaque.
bool SdlRenderer::paintsOpaque(const Texture* texture, SDL_BlendMode mode) {
  if (mode != SDL_BLENDMODE_BLEND && mode != SDL_BLENDMODE_NONE) return false;
  return !texture || (!texture->isRenderTarget() && textures_.isOpaque(*texture));
}

// Runs over all waiting draws at once, since a cover may come later than the draws it hides. The
// current clip is valid for all of them because clip changes flush first.
void SdlRenderer::markHidden() {
  const SDL_Rect* clip = clips_.stack.empty() ? nullptr : &clips_.stack.back();
  skipped_ += culling::markHidden(pending_, covers_, batchVertices_.data(), batchIndices_.data(),
                                  space_.bounds, clip);
}

SDL_Rect SdlRenderer::visibleNow() const {
  return clips_.stack.empty() ? space_.bounds : intersect(space_.bounds, clips_.stack.back());
}

bool SdlRenderer::drawsOnFrameSurface() const {
  return software_ && !SDL_GetRenderTarget(renderer_) && (frame_ || SDL_RenderGetWindow(renderer_));
}

// Surfaces that need locking are refused, as the pixels are written without a lock.
SDL_Surface* SdlRenderer::reachableFrame() {
  if (!drawsOnFrameSurface()) return nullptr;
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  SDL_Surface* frame = frame_ ? frame_ : window ? SDL_GetWindowSurface(window) : nullptr;
  if (!frame || SDL_MUSTLOCK(frame) || !isByteChannelFrame(*frame)) return nullptr;
  // SDL queues its commands; without this, earlier ones could land on top of pixels written
  // directly afterwards.
  SDL_RenderFlush(renderer_);
  return frame;
}

// Draws pending_[first, end) as one run, with the head's texture and blend standing for all. Fills
// and scaled copies always come alone, see sharesABatch.
void SdlRenderer::emit(size_t first, size_t end) {
  const PendingDraw& head = pending_[first];
  if (head.fill) {
    const SDL_Color& c = batchVertices_[size_t(batchIndices_[size_t(head.firstIndex)])].color;
    SDL_Surface* frame = head.blend == SDL_BLENDMODE_BLEND ? reachableFrame() : nullptr;
    if (frame) {
      // Direct writes bypass SDL's clip, so the rectangle is cut to the visible area and the
      // surface here.
      blendFill(*frame, intersect(intersect(*head.fill, visibleNow()), SDL_Rect{0, 0, frame->w, frame->h}),
                c);
    } else {
      SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
      SDL_SetRenderDrawBlendMode(renderer_, head.blend);
      if (SDL_RenderFillRect(renderer_, &*head.fill) != 0)
        logLine("Renderer: SDL_RenderFillRect failed: %s", SDL_GetError());
    }
    ++batches_;
    return;
  }
  if (head.scaled) {
    const ScaledCopy& s = *head.scaled;
    SDL_Surface* frame = reachableFrame();
    const bool scales = s.from.w != s.to.w || s.from.h != s.to.h;
    // Unscaled, only drawing into the frame saves anything.
    if ((frame || scales) &&
        scaledBlend_.draw(head.texture, s.from, s.to, s.visible, s.alpha, frame, head.copies)) {
      ++batches_;
      return;
    }
  }
  runIndices_.clear();
  for (size_t i = first; i < end; ++i) {
    const PendingDraw& draw = pending_[i];
    // The vertices of a hidden draw stay in the array; without its indices nothing refers to them.
    if (draw.hidden) continue;
    runIndices_.insert(runIndices_.end(), batchIndices_.begin() + draw.firstIndex,
                       batchIndices_.begin() + draw.firstIndex + draw.indexCount);
  }
  if (runIndices_.empty()) return;
  if (head.texture) {
    SDL_SetTextureBlendMode(head.texture, head.blend);
  } else {
    // Without a texture, SDL_RenderGeometry takes the blend mode from the renderer's draw state.
    SDL_SetRenderDrawBlendMode(renderer_, head.blend);
  }
  if (SDL_RenderGeometry(renderer_, head.texture, batchVertices_.data(), int(batchVertices_.size()),
                         runIndices_.data(), int(runIndices_.size())) != 0) {
    logLine("Renderer: SDL_RenderGeometry failed: %s", SDL_GetError());
  }
  ++batches_;
}

bool SdlRenderer::sharesABatch(const PendingDraw& a, const PendingDraw& b) {
  return a.texture == b.texture && a.blend == b.blend && !a.fill && !b.fill && !a.scaled && !b.scaled;
}

// Runs at most once per frame, and on the frame itself, because beginTarget flushes before it
// binds another target.
void SdlRenderer::clearFrameIfDue() {
  if (!clearDue_) return;
  clearDue_ = false;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const SDL_Rect whole{0, 0, w, h};
  // One cover has to contain the whole frame: two opaque halves side by side still lead to a
  // clear.
  if (std::any_of(covers_.begin(), covers_.end(),
                  [&](const culling::Cover<SDL_Rect>& c) { return culling::containsRect(c.pixels, whole); }))
    return;
  // SDL clears the whole frame whatever the clip.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
}

void SdlRenderer::flush() {
  if (pending_.empty()) {
    clearFrameIfDue();
    return;
  }
  // Must come before anything is emitted, since emit skips draws by their hidden flag. The arrays
  // are emptied together at the end because draws, covers and indices refer to each other by
  // position.
  markHidden();
  clearFrameIfDue();
  // One batch per run of visible draws sharing texture and blend, hidden draws in between or not.
  culling::forEachRun(pending_, sharesABatch, [this](size_t begin, size_t end) { emit(begin, end); });
  pending_.clear();
  covers_.clear();
  batchVertices_.clear();
  batchIndices_.clear();
}

void SdlRenderer::applyClip() {
  if (clips_.stack.empty()) {
    SDL_RenderSetClipRect(renderer_, &space_.bounds);
  } else if (!clippedAway()) {
    SDL_RenderSetClipRect(renderer_, &clips_.stack.back());
  }
}

void SdlRenderer::pushClip(const Rect& worldRect) {
  flush();
  // y flips, so the rectangle's top edge in pixels comes from its maxY.
  SDL_FPoint topLeft = space_.map({worldRect.minX(), worldRect.maxY()});
  SDL_FPoint bottomRight = space_.map({worldRect.maxX(), worldRect.minY()});
  // With scale 2, height 320 and no offset, world y from 100 to 200 becomes pixel rows 240 to 440.
  int x0 = int(std::lround(topLeft.x)), y0 = int(std::lround(topLeft.y));
  int x1 = int(std::lround(bottomRight.x)), y1 = int(std::lround(bottomRight.y));
  SDL_Rect rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  // Nested clips can only shrink the area. An empty result is pushed as well, so each pushClip
  // keeps its matching popClip.
  rect = intersect(rect, clips_.stack.empty() ? space_.bounds : clips_.stack.back());
  clips_.stack.push_back(rect);
  applyClip();
}

void SdlRenderer::popClip() {
  if (clips_.stack.empty()) {
    logLine("Renderer: popClip without a matching pushClip");
    return;
  }
  // The waiting draws were made under the clip about to be removed.
  flush();
  clips_.stack.pop_back();
  applyClip();
}

void SdlRenderer::beginTarget(Texture* target, Color4F clear, bool doClear) {
  flush();
  SDL_Texture* sdlTarget = target ? textures_.prepare(*target) : nullptr;
  if (!target || !target->isRenderTarget() || !sdlTarget) {
    logLine("Renderer: beginTarget needs a render-target texture; drawing stays on the frame");
    // A refused target still pushes the current state, so the matching endTarget restores it
    // unchanged instead of closing an outer target.
    targets_.push_back({SDL_GetRenderTarget(renderer_), space_, clips_});
    return;
  }
  targets_.push_back({SDL_GetRenderTarget(renderer_), space_, clips_});
  SDL_SetRenderTarget(renderer_, sdlTarget);
  // One unit is one pixel here, but y still flips: in a target 256 high, y 256 maps to row 0 and y
  // 0 to 256.
  space_ = {1.0f,
            0.0f,
            0.0f,
            float(target->getPixelsHigh()),
            {0, 0, target->getPixelsWide(), target->getPixelsHigh()}};
  // The outer clips are in the previous surface's pixels and mean nothing here; endTarget brings
  // them back from the saved state.
  clips_.stack.clear();
  applyClip();
  if (doClear) {
    SDL_SetRenderDrawColor(renderer_, toByte(clear.r), toByte(clear.g), toByte(clear.b), toByte(clear.a));
    SDL_RenderClear(renderer_);
  }
}

void SdlRenderer::endTarget() {
  if (targets_.empty()) {
    logLine("Renderer: endTarget without a matching beginTarget");
    return;
  }
  // Must run while the target is still bound, or its last draws would land on the previous one.
  flush();
  TargetState state = std::move(targets_.back());
  targets_.pop_back();
  SDL_SetRenderTarget(renderer_, state.previous);
  space_ = state.space;
  // Replaces the whole stack, so clips left unpopped inside the target do not leak out.
  clips_ = std::move(state.clips);
  applyClip();
}

void SdlRenderer::forgetTexture(Texture* texture) {
  if (!texture) return;
  // A waiting draw may still hold the SDL texture that forget destroys.
  flush();
  textures_.forget(*texture);
}

}  // namespace eng::sdl
