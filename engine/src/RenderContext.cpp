/*
 * Transforms a quad's four corners, gives them one colour and submits them as two triangles.
 */
#include "engine/Renderer.h"

namespace eng {

void RenderContext::drawQuad(const Texture* texture, const Vec2 pos[4], const Vec2 uv[4], Color4B color,
                             BlendFunc blend) {
  // Both triangles share the edge between corners 1 and 2 and wind the same way.
  static constexpr uint16_t kQuadIndices[6] = {0, 1, 2, 2, 1, 3};
  Vertex vertices[4];
  for (int i = 0; i < 4; ++i) {
    vertices[i].pos = transform.apply(pos[i]);
    vertices[i].color = color;
    if (uv) vertices[i].uv = uv[i];
  }
  renderer_.drawTriangles(texture, vertices, 4, kQuadIndices, 6, blend);
}

}  // namespace eng
