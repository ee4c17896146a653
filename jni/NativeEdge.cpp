#include "NativeEdge.h"

#include "engine/Log.h"

namespace jnihost {

void noteEscapedException(const char* native, const char* what) noexcept {
  try {
    eng::logLine("Native %s failed: %s; the host gets the neutral answer", native, what);
  } catch (...) {
    // Nothing is left to tell it with.
  }
}

}  // namespace jnihost
