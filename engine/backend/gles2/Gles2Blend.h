#pragma once
// The engine's GL-style blend functions as GL ES 2 blend factors, colour and alpha apart.
#include <GLES2/gl2.h>

#include "engine/Types.h"

namespace eng::gles2 {

struct GlBlend {
  GLenum srcRgb, dstRgb, srcAlpha, dstAlpha;
  constexpr bool operator==(const GlBlend&) const = default;
};

GlBlend glBlendFor(BlendFunc blend);
// Transparent sources change nothing under this blend ("over" and additive weigh the source by its alpha).
bool weighsSourceByAlpha(const GlBlend& blend);
// Drawing opaque colour under this blend replaces what is under it ("over" and plain copy).
bool opaqueReplaces(const GlBlend& blend);

}  // namespace eng::gles2
