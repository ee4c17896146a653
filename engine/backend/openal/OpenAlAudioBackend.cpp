/*
 * Plays decoded effects on a fixed pool of OpenAL sources and hands music to a single stream. An
 * effect's name is resolved to a path, the path to a shared buffer, and the buffer is attached to
 * a free voice whose id goes back to the caller. A voice with id 0 is free, and its source
 * outlives the effects played on it. `update()` must run regularly: it takes back voices that
 * finished and feeds the music stream.
 */
#include "openal/OpenAlAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "openal/SoundFiles.h"

namespace eng::openal {

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::open() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    logLine("Audio: no output device; sound is off");
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    logLine("Audio: cannot start OpenAL on the output device; sound is off");
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  // The context is current by now, which the constructor needs to generate sources.
  return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(device, context));
}

OpenAlAudioBackend::OpenAlAudioBackend(ALCdevice* device, ALCcontext* context)
    : device_(device), context_(context), voices_(kVoices) {
  for (Voice& v : voices_) {
    alGenSources(1, &v.source);
    alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
  }
  music_ = std::make_unique<MusicStream>();
}

// Music goes first, while the context is still current; left to member destruction it would go
// after the context. Sources are deleted before the buffers because OpenAL refuses to delete a
// buffer still attached to one.
OpenAlAudioBackend::~OpenAlAudioBackend() {
  music_.reset();
  for (Voice& v : voices_) {
    alSourceStop(v.source);
    alDeleteSources(1, &v.source);
  }
  for (auto& [path, buffer] : buffers_) alDeleteBuffers(1, &buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

const char* OpenAlAudioBackend::deviceName() const {
  return alcGetString(device_, ALC_DEVICE_SPECIFIER);
}

// Returns 0 on failure. Buffers are keyed by resolved path, so two names that resolve to one file
// share a buffer. A name that does not resolve is not remembered and is looked up again next time.
ALuint OpenAlAudioBackend::bufferFor(const std::string& file) {
  auto known = paths_.find(file);
  std::string path = known != paths_.end() ? known->second : resolveSoundFile(file);
  if (path.empty()) return 0;
  paths_[file] = path;
  if (auto loaded = buffers_.find(path); loaded != buffers_.end()) return loaded->second;
  Pcm pcm;
  if (!decodeSoundFile(path, true, pcm)) return 0;
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, AL_FORMAT_MONO16, pcm.samples.data(), ALsizei(pcm.samples.size() * sizeof(int16_t)),
               pcm.sampleRate);
  if (alGetError() != AL_NO_ERROR) {
    logLine("Audio: OpenAL refused the samples of '%s'", path.c_str());
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  buffers_[path] = buffer;
  return buffer;
}

void OpenAlAudioBackend::preloadEffect(const std::string& file) {
  bufferFor(file);
}

void OpenAlAudioBackend::unloadEffect(const std::string& file) {
  auto known = paths_.find(file);
  if (known == paths_.end()) return;
  auto loaded = buffers_.find(known->second);
  if (loaded != buffers_.end()) {
    // A buffer still attached to a source cannot be deleted.
    for (Voice& v : voices_) {
      if (v.id && v.path == known->second) release(v);
    }
    alDeleteBuffers(1, &loaded->second);
    buffers_.erase(loaded);
  }
  // Erased last, since the steps above still read the path through `known`.
  paths_.erase(known);
}

OpenAlAudioBackend::Voice* OpenAlAudioBackend::voiceFor(unsigned id) {
  // Free voices carry id 0, so looking it up would hand back an idle voice.
  if (id == 0) return nullptr;
  auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
  return it == voices_.end() ? nullptr : &*it;
}

// Detaches the buffer so it can be deleted, and resets all but the source. With the id gone, a
// caller's old id no longer finds this voice.
void OpenAlAudioBackend::release(Voice& voice) {
  alSourceStop(voice.source);
  alSourcei(voice.source, AL_BUFFER, 0);
  Voice fresh;
  fresh.source = voice.source;
  voice = fresh;
}

OpenAlAudioBackend::Voice* OpenAlAudioBackend::freeVoice() {
  // Voices that have finished are reclaimed first, so a sounding effect is cut off only when none
  // is free.
  update();
  for (Voice& v : voices_) {
    if (!v.id) return &v;
  }
  // Every voice busy: the oldest one-shot effect makes room; loops keep playing.
  Voice* oldest = nullptr;
  for (Voice& v : voices_) {
    ALint looping = 0;
    alGetSourcei(v.source, AL_LOOPING, &looping);
    // Ids count up, so the lowest is the oldest: with a loop at 7 and one-shots at 9 and 12, 9 is
    // released. Null remains only when all voices loop.
    if (!looping && (!oldest || v.id < oldest->id)) oldest = &v;
  }
  if (oldest) release(*oldest);
  return oldest;
}

unsigned OpenAlAudioBackend::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                        float gain) {
  // Loaded before a voice is sought, so a missing sound does not cost a playing one its voice.
  ALuint buffer = bufferFor(file);
  if (!buffer) return 0;
  Voice* voice = freeVoice();
  if (!voice) {
    logLine("Audio: every voice plays a loop; '%s' skipped", file.c_str());
    return 0;
  }
  // The clamp also keeps the square root below from going negative. A pan of 0.6 gives z = -0.8,
  // and 0.36 + 0.64 = 1.
  pan = std::clamp(pan, -1.0f, 1.0f);
  voice->id = nextId_++;
  voice->path = paths_[file];
  voice->gain = std::max(0.0f, gain);
  ALuint s = voice->source;
  alSourcei(s, AL_BUFFER, ALint(buffer));
  alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcef(s, AL_PITCH, std::clamp(pitch, 0.01f, 8.0f));
  alSourcef(s, AL_GAIN, voice->gain * effectsVolume_);
  // Pan as a direction on a unit circle in front of the listener: distance 1 keeps the gain unchanged.
  alSource3f(s, AL_POSITION, pan, 0.0f, -std::sqrt(1.0f - pan * pan));
  alSourcePlay(s);
  return voice->id;
}

void OpenAlAudioBackend::stopEffect(unsigned id) {
  if (Voice* v = voiceFor(id)) release(*v);
}

void OpenAlAudioBackend::pauseAllEffects() {
  for (Voice& v : voices_) {
    ALint state = 0;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    // Voices already paused are passed over, so a second call leaves their marks as they were.
    if (v.id && state == AL_PLAYING) {
      alSourcePause(v.source);
      v.pausedByAll = true;
    }
  }
}

void OpenAlAudioBackend::resumeAllEffects() {
  for (Voice& v : voices_) {
    if (v.id && v.pausedByAll) alSourcePlay(v.source);
    v.pausedByAll = false;
  }
}

void OpenAlAudioBackend::setEffectsVolume(float v) {
  effectsVolume_ = std::clamp(v, 0.0f, 1.0f);
  for (Voice& voice : voices_) {
    // `voice.gain` stays unscaled, so repeated changes do not compound: a gain of 0.5 at volume
    // 0.4 sounds at 0.2, and at volume 1 returns to 0.5.
    if (voice.id) alSourcef(voice.source, AL_GAIN, voice.gain * effectsVolume_);
  }
}

void OpenAlAudioBackend::preloadMusic(const std::string& file) {
  // Music streams from its file, so preloading only finds it.
  std::string path = resolveSoundFile(file);
  if (!path.empty()) paths_[file] = path;
}

void OpenAlAudioBackend::playMusic(const std::string& file, bool loop) {
  std::string path = resolveSoundFile(file);
  // An unresolved name leaves the current music as it is.
  if (path.empty()) return;
  music_->start(path, loop, musicVolume_);
}

void OpenAlAudioBackend::pauseMusic() {
  music_->pause();
}
void OpenAlAudioBackend::resumeMusic() {
  music_->resume();
}
void OpenAlAudioBackend::stopMusic() {
  music_->stop();
}

void OpenAlAudioBackend::setMusicVolume(float v) {
  // Kept here as well, because the next `playMusic` starts its track with it.
  musicVolume_ = std::clamp(v, 0.0f, 1.0f);
  music_->setGain(musicVolume_);
}

void OpenAlAudioBackend::update() {
  for (Voice& v : voices_) {
    if (!v.id || v.pausedByAll) continue;
    ALint state = 0;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    // A looping source does not stop by itself, so it holds its voice until `stopEffect` or
    // `unloadEffect` releases it.
    if (state == AL_STOPPED) release(v);
  }
  music_->update();
}

std::optional<OpenAlAudioBackend::EffectState> OpenAlAudioBackend::effectState(unsigned id) const {
  auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return id && v.id == id; });
  if (it == voices_.end()) return std::nullopt;
  ALint state = 0, looping = 0;
  float pitch = 0, gain = 0, x = 0, y = 0, z = 0;
  alGetSourcei(it->source, AL_SOURCE_STATE, &state);
  alGetSourcei(it->source, AL_LOOPING, &looping);
  alGetSourcef(it->source, AL_PITCH, &pitch);
  alGetSourcef(it->source, AL_GAIN, &gain);
  alGetSource3f(it->source, AL_POSITION, &x, &y, &z);
  // The gain reported already includes the effects volume, and x is the clamped pan.
  return EffectState{state == AL_PLAYING, state == AL_PAUSED, looping == AL_TRUE, pitch, gain, x};
}

std::unique_ptr<AudioBackend> createDeviceAudioBackend() {
  if (auto openal = OpenAlAudioBackend::open()) {
    logLine("Audio: OpenAL on '%s'", openal->deviceName());
    return openal;
  }
  return std::make_unique<NullAudioBackend>();
}

}  // namespace eng::openal
