/*
 * Passes sound calls from the game to an exchangeable backend through one shared object. It keeps
 * what a new backend has to be told: the preloaded effects and both volumes. A null backend stands
 * in when none is given, so the calls need no check. The music flags follow the calls made here,
 * not reports from the backend.
 */
#include "engine/Audio.h"

#include <algorithm>

namespace eng {

Audio::Audio() : backend_(std::make_unique<NullAudioBackend>()) {}

Audio& Audio::instance() {
  static Audio audio;
  return audio;
}

std::unique_ptr<AudioBackend> Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
  if (!backend) backend = std::make_unique<NullAudioBackend>();
  // After the swap the local pointer holds the old backend, which goes to the caller along with
  // its ownership.
  std::swap(backend, backend_);
  // The new backend holds what the game has preloaded so far.
  for (const auto& entry : preloads_) backend_->preloadEffect(entry.first);
  backend_->setEffectsVolume(effectsVolume_);
  backend_->setMusicVolume(musicVolume_);
  // Music is not carried over to the new backend, so it counts as neither playing nor paused.
  musicPlaying_ = false;
  musicPaused_ = false;
  return backend;
}

void Audio::preloadEffect(const std::string& file) {
  // A new entry starts at 0, so only the first preload of a file reaches the backend; later ones
  // just raise the count.
  if (++preloads_[file] == 1) backend_->preloadEffect(file);
}

void Audio::unloadEffect(const std::string& file) {
  auto it = preloads_.find(file);
  if (it == preloads_.end()) return;  // never preloaded, or already unloaded by its last owner
  if (--it->second > 0) return;
  // Two preloads need two unloads. The entry goes with the last one, so setBackend() will not load
  // the file again.
  preloads_.erase(it);
  backend_->unloadEffect(file);
}

int Audio::preloadCount(const std::string& file) const {
  auto it = preloads_.find(file);
  return it == preloads_.end() ? 0 : it->second;
}

unsigned Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
  return backend_->playEffect(file, loop, pitch, pan, gain);
}

void Audio::stopEffect(unsigned id) {
  backend_->stopEffect(id);
}

void Audio::pauseAllEffects() {
  backend_->pauseAllEffects();
}

void Audio::resumeAllEffects() {
  backend_->resumeAllEffects();
}

void Audio::setEffectsVolume(float v) {
  effectsVolume_ = std::clamp(v, 0.f, 1.f);
  backend_->setEffectsVolume(effectsVolume_);
}

void Audio::preloadBackgroundMusic(const std::string& file) {
  backend_->preloadMusic(file);
}

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
  backend_->playMusic(file, loop);
  musicPlaying_ = true;
  musicPaused_ = false;
}

void Audio::pauseBackgroundMusic() {
  backend_->pauseMusic();
  // Must be worked out before musicPlaying_ is cleared. A second pause keeps the paused state, and
  // a pause without music leaves it false, so a later resume does not mark music as playing.
  musicPaused_ = musicPlaying_ || musicPaused_;
  musicPlaying_ = false;
}

void Audio::resumeBackgroundMusic() {
  backend_->resumeMusic();
  if (musicPaused_) musicPlaying_ = true;
  musicPaused_ = false;
}

void Audio::stopBackgroundMusic() {
  backend_->stopMusic();
  musicPlaying_ = false;
  musicPaused_ = false;
}

void Audio::setBackgroundMusicVolume(float v) {
  musicVolume_ = std::clamp(v, 0.f, 1.f);
  backend_->setMusicVolume(musicVolume_);
}

}  // namespace eng
