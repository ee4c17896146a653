/*
 * Notes audio calls as text and keeps their arguments, without playing anything.
 */
#include <algorithm>

#include "engine/Audio.h"

namespace eng {

void RecordingAudioBackend::unloadEffect(const std::string& f) {
  calls.push_back("unload " + f);
  auto it = std::find(loaded.begin(), loaded.end(), f);
  // One matching entry goes, so a name loaded twice stays listed once; an unknown name is still
  // logged.
  if (it != loaded.end()) loaded.erase(it);
}

unsigned RecordingAudioBackend::playEffect(const std::string& f, bool loop, float pitch, float pan,
                                           float gain) {
  unsigned id = nextId++;
  calls.push_back("play " + f);
  // The entry carries the id the caller receives.
  effects.push_back({f, loop, pitch, pan, gain, id});
  return id;
}

void RecordingAudioBackend::playMusic(const std::string& f, bool loop) {
  calls.push_back("playMusic " + f);
  music = f;
  musicLoop = loop;
}

}  // namespace eng
