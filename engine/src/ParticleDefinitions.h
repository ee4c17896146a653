#pragma once
// Particle definitions read and parsed once: every tap makes a particle system, and reading and parsing
// its property list again was half the time of a run of many taps. The file is still read each time (a
// few hundred bytes) and parsed again only when its text changed; a bad one is not kept, so it is
// reported each time.
#include <string>

#include "engine/ParticleSystem.h"

namespace eng {

struct ParticleDefinition {
  EmitterConfig config;
  std::string texturePath;  // where its texture was found: beside the definition or in the search paths
};

// The definition in `plistFile` (a resource name), or null with a log line when it cannot be used.
const ParticleDefinition* particleDefinition(const std::string& plistFile);

}  // namespace eng
