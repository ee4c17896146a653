// Particle definitions: whatever is accepted emits and moves for a few steps without a fault.
#include "FuzzSupport.h"
#include "engine/ParticleSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietLog();
  fuzz::provideScratchPng("spark.png", 8, 8);
  fuzz::writeScratchFile("burst.plist", data, size);
  eng::ParticleSystemQuad* system = eng::ParticleSystemQuad::create("burst.plist");
  for (int step = 0; step < 12; ++step) system->update(0.05f);
  fuzz::releaseEverything();
  return 0;
}
