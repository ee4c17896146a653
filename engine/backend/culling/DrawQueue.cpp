/*
 * Scans a draw's 16-bit indices before it is queued and stops at the first bad one: with 4
 * vertices, index 4 fails.
 */
#include "culling/DrawQueue.h"

#include "engine/Log.h"

namespace eng::culling {

bool indicesFit(const uint16_t* indices, int indexCount, int vertexCount) {
  for (int i = 0; i < indexCount; ++i) {
    if (indices[i] >= vertexCount) {
      logLine("Renderer: index %d of %d points past %d vertices; draw skipped", int(indices[i]), indexCount,
              vertexCount);
      return false;
    }
  }
  return true;
}

}  // namespace eng::culling
