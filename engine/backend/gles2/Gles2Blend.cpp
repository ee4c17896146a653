#include "gles2/Gles2Blend.h"

namespace eng::gles2 {

GlBlend glBlendFor(BlendFunc blend) {
  blend = blend.forStraightAlpha();
  const GLenum src = blend.src, dst = blend.dst;
  if (src == GL_ONE && dst == GL_ZERO) return {GL_ONE, GL_ZERO, GL_ONE, GL_ZERO};
  // Adding light and scaling by the colour under it keep the coverage under it, as the desktop does; every
  // other mode keeps the "over" rule for alpha so a render target's coverage stays meaningful.
  const bool keepsAlpha = dst == GL_ONE || src == GL_DST_COLOR || dst == GL_SRC_COLOR;
  if (keepsAlpha) return {src, dst, GL_ZERO, GL_ONE};
  return {src, dst, GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
}

bool weighsSourceByAlpha(const GlBlend& b) {
  return b.srcRgb == GL_SRC_ALPHA && (b.dstRgb == GL_ONE_MINUS_SRC_ALPHA || b.dstRgb == GL_ONE);
}

bool opaqueReplaces(const GlBlend& b) {
  return (b.srcRgb == GL_SRC_ALPHA && b.dstRgb == GL_ONE_MINUS_SRC_ALPHA) ||
         (b.srcRgb == GL_ONE && b.dstRgb == GL_ZERO);
}

}  // namespace eng::gles2
