#pragma once
// What both renderers do with the draws they queue for a frame: refuse a draw whose indices point past its
// vertices, and send the visible ones in runs that can go out as one batch.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng::culling {

// False, with a log line, when an index points past `vertexCount`.
bool indicesFit(const uint16_t* indices, int indexCount, int vertexCount);

// Calls emit(begin, end) for each run of draws not `hidden` in which every draw batches with the run's
// first (`batches(first, draw)`); hidden draws in between do not break a run.
template <class Draw, class Batches, class Emit>
void forEachRun(const std::vector<Draw>& pending, Batches&& batches, Emit&& emit) {
  const size_t none = pending.size();
  size_t runStart = none;
  for (size_t i = 0; i < pending.size(); ++i) {
    const Draw& draw = pending[i];
    if (draw.hidden) continue;
    if (runStart != none && !batches(pending[runStart], draw)) {
      emit(runStart, i);
      runStart = i;
    }
    if (runStart == none) runStart = i;
  }
  if (runStart != none) emit(runStart, pending.size());
}

}  // namespace eng::culling
