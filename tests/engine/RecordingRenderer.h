#pragma once
// Keeps every triangle batch it is given, so tests can read positions and colours.
#include <vector>

#include "engine/Renderer.h"

namespace eng::test {

class RecordingRenderer : public NullRenderer {
 public:
  void beginFrame(Size frame, Rect viewport, Size design) override {
    NullRenderer::beginFrame(frame, viewport, design);
    lastViewport = viewport;
    batches.clear();
  }
  void drawTriangles(const Texture* texture, const Vertex* v, int vertexCount, const uint16_t* indices,
                     int indexCount, BlendFunc blend) override {
    NullRenderer::drawTriangles(texture, v, vertexCount, indices, indexCount, blend);
    batches.emplace_back(v, v + vertexCount);
  }
  Rect lastViewport;
  std::vector<std::vector<Vertex>> batches;
};

}  // namespace eng::test
