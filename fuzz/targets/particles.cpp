// Particle definitions: whatever is accepted emits and moves for a few steps without a fault.
#include <cstdio>

#include "FuzzSupport.h"
#include "engine/ParticleSystem.h"

namespace {

// How many inputs became a system that emitted: a fuzzer whose inputs all stop at a missing texture only
// ever tests the refusals. Said when a process that ran inputs ends normally (fuzz/run replays the corpus
// once at the end for this line; fork mode's workers end without it).
struct Reached {
  size_t inputs = 0;
  size_t emitting = 0;
  ~Reached() {
    if (inputs == 0) return;
    std::fprintf(stderr, "particle definitions: %zu of %zu inputs reached an emitting particle system\n",
                 emitting, inputs);
  }
};
Reached reached;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietLog();
  // The picture the test fixtures name; the shipped definitions' are in the asset folder.
  fuzz::provideScratchPng("spark.png", 8, 8);
  fuzz::writeScratchFile("burst.plist", data, size);
  eng::ParticleSystemQuad* system = eng::ParticleSystemQuad::create("burst.plist");
  bool emitted = false;
  for (int step = 0; step < 12; ++step) {
    system->update(0.05f);
    emitted = emitted || system->getParticleCount() > 0;
  }
  ++reached.inputs;
  reached.emitting += emitted ? 1 : 0;
  fuzz::releaseEverything();
  return 0;
}
