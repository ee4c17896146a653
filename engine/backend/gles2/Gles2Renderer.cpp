/*
 * Queues triangles in surface pixels and turns them into as few GL calls as their order allows.
 * Drawing copies vertices and indices into shared arrays; a flush marks the hidden draws, splits
 * the rest into runs of equal texture and blend, and stages each run for glDrawElements. Queued
 * draws rely on the surface mapping, clip and framebuffer in force when they were added, so
 * whatever changes one of these flushes first. Render targets nest: each saves the surface, clips
 * and framebuffer around it and restores them at its end.
 */
#include "gles2/Gles2Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "culling/DrawQueue.h"
#include "engine/Log.h"
#include "engine/Texture.h"

namespace eng::gles2 {
namespace {

using culling::intersect;

// 16-bit indices reach this many vertices in one draw call.
constexpr size_t kMostVerticesPerCall = 65536;

GLfloat unit(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

std::unique_ptr<Gles2Renderer> makeGles2Renderer() {
  return std::make_unique<Gles2Renderer>();
}

// Reads the framebuffer bound at the time of the call. An empty result means a size of zero or
// less, or a GL error.
std::vector<uint8_t> readFramePixels(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  std::vector<uint8_t> bottomUp(size_t(width) * size_t(height) * 4);
  // A larger alignment left set by the host would pad the rows: at 8, a row of 3 pixels takes 16
  // bytes instead of 12, and the buffer would be too small.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  if (glGetError() != GL_NO_ERROR) {
    logLine("Renderer: cannot read the frame");
    return {};
  }
  // GL's row 0 is the bottom one.
  std::vector<uint8_t> rgba(bottomUp.size());
  // With a height of 3, output row 0 is copied from GL row 2, row 1 from row 1 and row 2 from row
  // 0.
  const size_t row = size_t(width) * 4;
  for (int y = 0; y < height; ++y)
    std::copy_n(&bottomUp[size_t(height - 1 - y) * row], row, &rgba[size_t(y) * row]);
  return rgba;
}

// Deletes GL objects, so the context that made them must still be current.
Gles2Renderer::~Gles2Renderer() {
  textures_.dropAll();
  programs_.destroy();
}

// Queued draws are dropped, not flushed, because the texture names they hold died with the
// context. Clearing `failed_` lets the next setUpState try the shaders again.
void Gles2Renderer::renderContextLost() {
  pending_.clear();
  covers_.clear();
  vertices_.clear();
  indices_.clear();
  targets_.clear();
  clips_.clear();
  textures_.forgetAll();
  programs_.forget();
  failed_ = false;
}

void Gles2Renderer::setUpState() {
  // `failed_` stops a driver that refused the shaders from being asked, and logged, again every
  // frame.
  if (!programs_.ready() && !failed_) {
    failed_ = !programs_.make();
    if (failed_) logLine("Renderer: no shader programs; nothing is drawn");
  }
  // Whatever the host or an earlier frame left set: only what drawing here relies on.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_DITHER);
  glEnable(GL_BLEND);
  glEnable(GL_SCISSOR_TEST);
  glBlendEquation(GL_FUNC_ADD);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // Vertices and indices are passed as plain memory pointers; with a buffer bound, GL would read
  // those pointers as offsets into it.
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  for (GLuint attribute : {kPosition, kColor, kTexCoord}) glEnableVertexAttribArray(attribute);
}

// `space_` and `clips_` must already describe the new surface, as the viewport and the scissor are
// taken from them.
void Gles2Renderer::useSurface(GLuint framebuffer) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, space_.width, space_.rows);
  applyClip();
}

void Gles2Renderer::beginFrame(Size frame, Rect viewport, Size design) {
  // Leftover draws were mapped with the old `space_`, so they go out before it changes.
  flush();
  batches_ = 0;
  skipped_ = 0;
  targets_.clear();
  clips_.clear();
  const int width = int(std::lround(frame.width)), rows = int(std::lround(frame.height));
  // Edges are rounded, not sizes, so areas that share an edge meet without a gap: an origin of
  // 10.4 and a width of 100.3 give 10 to 111, which is 101 pixels.
  const int left = int(std::lround(viewport.origin.x)), top = int(std::lround(viewport.origin.y));
  const int right = int(std::lround(viewport.origin.x + viewport.size.width));
  const int bottom = int(std::lround(viewport.origin.y + viewport.size.height));
  // A design width of zero falls back to a scale of 1 instead of dividing by it.
  float scale = design.width > 0 ? viewport.size.width / design.width : 1.0f;
  space_ = {scale,
            viewport.origin.x,
            viewport.origin.y,
            design.height,
            width,
            rows,
            intersect(PixelRect{left, top, right - left, bottom - top}, PixelRect{0, 0, width, rows}),
            true};
  setUpState();
  // The bars are plain black: the whole frame is cleared, the scene goes only inside the design area.
  glViewport(0, 0, width, rows);
  // glClear obeys the scissor, which would otherwise leave the bars uncleared.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  applyClip();
}

// Targets still open are ended here, which marks them drawn before keepDrawnTargets runs and
// brings back the framebuffer they were begun on.
void Gles2Renderer::endFrame() {
  flush();
  while (!targets_.empty()) endTarget();
  textures_.keepDrawnTargets();
}

// The top entry is enough: pushClip cuts each new clip to the one below it, and the lowest to the
// surface bounds.
Gles2Renderer::PixelRect Gles2Renderer::currentClip() const {
  return clips_.empty() ? space_.bounds : clips_.back();
}

bool Gles2Renderer::clippedAway() const {
  const PixelRect clip = currentClip();
  return clip.w <= 0 || clip.h <= 0;
}

// Clips count rows from the top, while the frame's scissor counts from the bottom: on 600 rows, a
// clip at y 100 with height 50 starts at 600 - 150 = 450. An empty clip becomes a zero scissor,
// since GL rejects a negative size and would keep the old one.
void Gles2Renderer::applyClip() {
  const PixelRect clip = currentClip();
  if (clip.w <= 0 || clip.h <= 0) {
    glScissor(0, 0, 0, 0);
    return;
  }
  glScissor(clip.x, space_.flipped ? space_.rows - (clip.y + clip.h) : clip.y, clip.w, clip.h);
}

GLuint Gles2Renderer::ready(const Texture& texture) {
  // The engine hands textures as const; their backend handle is ours to keep up to date.
  Texture& mutableTexture = const_cast<Texture&>(texture);
  // New pixels must not reach draws made before them.
  if (textures_.wouldReplace(mutableTexture)) flush();
  return textures_.prepare(mutableTexture).texture;
}

// Only queues the draw; GL draws it at the next flush. A null texture selects the coloured
// program. Draws that cannot show, such as those under an empty clip, are refused before anything
// is copied.
void Gles2Renderer::drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                                  const uint16_t* indices, int indexCount, BlendFunc blend) {
  if (failed_ || vertexCount <= 0 || indexCount <= 0 || clippedAway()) return;
  if (!culling::indicesFit(indices, indexCount, vertexCount)) return;
  const GlBlend mode = glBlendFor(blend);
  const int base = int(vertices_.size());
  for (int i = 0; i < vertexCount; ++i) {
    const Vertex& v = vertices[i];
    vertices_.push_back({space_.map(v.pos), v.color, {v.uv.x, v.uv.y}});
  }
  const GlVertex* mine = &vertices_[size_t(base)];
  if (skipsHidden_ && culling::leavesPixelsAlone(mine, vertexCount, weighsSourceByAlpha(mode))) {
    vertices_.resize(size_t(base));
    ++skipped_;
    // A picture still invisible (a window about to fade in) is made ready now, so its upload does not
    // stall the first frame that shows it.
    if (texture) ready(*texture);
    return;
  }
  GLuint glTexture = 0;
  if (texture) {
    glTexture = ready(*texture);
    if (!glTexture) {
      vertices_.resize(size_t(base));
      return;
    }
  }
  PendingDraw draw{glTexture, mode, base, vertexCount, int(indices_.size()), indexCount};
  for (int i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
  mine = &vertices_[size_t(base)];
  const bool paintsOpaque =
      opaqueReplaces(mode) && (!texture || (!texture->isRenderTarget() && textures_.isOpaque(*texture)));
  // With `skipsHidden_` off, no cover is recorded.
  if (skipsHidden_ && paintsOpaque) {
    // The shape test looks at one quad: its six indices, widened to int.
    int quadIndices[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < indexCount && i < 6; ++i) quadIndices[i] = indices[i];
    // The cover is cut to the clip, because the draw paints nothing outside it. pending_.size() is
    // the position this draw takes in the push below, which tells markHidden where in the order
    // the cover lies.
    if (auto over = culling::paintedOver(mine, vertexCount, quadIndices, indexCount, space_.bounds))
      covers_.push_back({intersect(*over, currentClip()), pending_.size()});
  }
  pending_.push_back(draw);
}

// `head` supplies the texture and blend for everything staged, so only draws that match it may be
// staged together. The staging arrays are left empty for the next call.
void Gles2Renderer::drawStaged(const PendingDraw& head) {
  if (stagedIndices_.empty()) return;
  const Program& program = head.texture ? programs_.textured() : programs_.coloured();
  glUseProgram(program.id);
  // On a flipped surface of 600 rows, y 0 maps to 1 and y 600 to -1; on a target, y 0 maps to -1,
  // which puts it in GL's row 0.
  const float sy = space_.flipped ? -2.0f / float(space_.rows) : 2.0f / float(space_.rows);
  glUniform4f(program.toClip, 2.0f / float(space_.width), sy, -1.0f, space_.flipped ? 1.0f : -1.0f);
  if (head.texture) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, head.texture);
    glUniform1i(program.texture, 0);
  }
  glBlendFuncSeparate(head.blend.srcRgb, head.blend.dstRgb, head.blend.srcAlpha, head.blend.dstAlpha);
  const GlVertex* v = stagedVertices_.data();
  // These pointers lead into `stagedVertices_`, which GL reads during glDrawElements, so it must
  // not change or be cleared before that call.
  glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(GlVertex), &v->position);
  // GL_TRUE scales the colour bytes to 0..1, so 255 reaches the shader as 1.0.
  glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GlVertex), &v->color);
  glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(GlVertex), &v->tex_coord);
  glDrawElements(GL_TRIANGLES, GLsizei(stagedIndices_.size()), GL_UNSIGNED_SHORT, stagedIndices_.data());
  ++batches_;
  stagedVertices_.clear();
  stagedIndices_.clear();
}

void Gles2Renderer::emit(size_t first, size_t end) {
  const PendingDraw& head = pending_[first];
  for (size_t i = first; i < end; ++i) {
    const PendingDraw& draw = pending_[i];
    if (draw.hidden) continue;
    // The run is split here, before the draw is added, so that its rebased indices still fit 16
    // bits; the highest index possible is 65535.
    if (stagedVertices_.size() + size_t(draw.vertexCount) > kMostVerticesPerCall) drawStaged(head);
    // Queued indices have the draw's first vertex added in. For a draw starting at vertex 100 and
    // staged after 8 others, rebase is -92 and index 102 becomes 10.
    const int rebase = int(stagedVertices_.size()) - draw.firstVertex;
    stagedVertices_.insert(stagedVertices_.end(), vertices_.begin() + draw.firstVertex,
                           vertices_.begin() + draw.firstVertex + draw.vertexCount);
    for (int k = 0; k < draw.indexCount; ++k)
      stagedIndices_.push_back(uint16_t(indices_[size_t(draw.firstIndex + k)] + rebase));
  }
  drawStaged(head);
}

void Gles2Renderer::flush() {
  if (pending_.empty()) return;
  // One clip serves the whole queue, because pushClip and popClip flush before they change it.
  const PixelRect clip = currentClip();
  skipped_ += culling::markHidden(pending_, covers_, vertices_.data(), indices_.data(), space_.bounds, &clip);
  // One draw call per run of visible draws sharing texture and blend, hidden draws in between or not.
  culling::forEachRun(
      pending_,
      [](const PendingDraw& first, const PendingDraw& draw) {
        return first.texture == draw.texture && first.blend == draw.blend;
      },
      [this](size_t begin, size_t end) { emit(begin, end); });
  pending_.clear();
  covers_.clear();
  vertices_.clear();
  indices_.clear();
}

void Gles2Renderer::pushClip(const Rect& worldRect) {
  flush();
  // y flips, so the rectangle's top edge in pixels comes from its maxY.
  Point topLeft = space_.map({worldRect.minX(), worldRect.maxY()});
  Point bottomRight = space_.map({worldRect.maxX(), worldRect.minY()});
  int x0 = int(std::lround(topLeft.x)), y0 = int(std::lround(topLeft.y));
  int x1 = int(std::lround(bottomRight.x)), y1 = int(std::lround(bottomRight.y));
  // An inverted or empty rectangle gets size 0, which clips everything away until the matching
  // popClip.
  PixelRect rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  clips_.push_back(intersect(rect, currentClip()));
  applyClip();
}

void Gles2Renderer::popClip() {
  if (clips_.empty()) {
    logLine("Renderer: popClip without a matching pushClip");
    return;
  }
  // The queued draws belong under the clip about to go, so they are drawn while its scissor is
  // still set.
  flush();
  clips_.pop_back();
  applyClip();
}

void Gles2Renderer::beginTarget(Texture* target, Color4F clear, bool doClear) {
  flush();
  GLint bound = 0;
  // The bound framebuffer is asked for rather than taken to be 0, as a host may draw into its own,
  // and targets can nest.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  const GlTexture made = target && target->isRenderTarget() ? textures_.prepare(*target) : GlTexture{};
  // An entry is pushed even when the target is unusable, with a null target, so that the matching
  // endTarget still has one to pop.
  targets_.push_back({made.framebuffer ? target : nullptr, GLuint(bound), space_, clips_});
  if (!made.framebuffer) {
    logLine("Renderer: beginTarget needs a render-target texture; drawing stays on the frame");
    return;
  }
  // A render texture may be drawn before any frame (a menu building its pictures).
  if (targets_.size() == 1) setUpState();
  const int w = target->getPixelsWide(), h = target->getPixelsHigh();
  // Row 0 of a target is its top row, as a picture's is, so it is drawn unflipped.
  space_ = {1.0f, 0.0f, 0.0f, float(h), w, h, {0, 0, w, h}, false};
  // The outer clips are in the outer surface's pixels and are saved in the entry above; with none
  // left, the scissor covers the whole target, and so does the clear.
  clips_.clear();
  useSurface(made.framebuffer);
  if (doClear) {
    glClearColor(unit(clear.r), unit(clear.g), unit(clear.b), unit(clear.a));
    glClear(GL_COLOR_BUFFER_BIT);
  }
}

void Gles2Renderer::endTarget() {
  if (targets_.empty()) {
    logLine("Renderer: endTarget without a matching beginTarget");
    return;
  }
  // Draws made for the target must go out while its framebuffer is still bound.
  flush();
  TargetState state = std::move(targets_.back());
  targets_.pop_back();
  if (state.target) textures_.markDrawn(*state.target);
  space_ = state.space;
  clips_ = std::move(state.clips);
  // Comes last because it reads the `space_` and `clips_` just restored.
  useSurface(state.previous);
}

void Gles2Renderer::forgetTexture(Texture* texture) {
  if (!texture) return;
  // Queued draws may still hold this texture's GL name, so they are drawn before it is forgotten.
  flush();
  textures_.forget(*texture);
}

}  // namespace eng::gles2
