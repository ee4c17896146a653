/*
 * Keeps one music source fed from a sound file by cycling four quarter-second buffers through its
 * queue. start fills and queues them; update then takes back the played ones, refills them from
 * the reader and queues them again. At most about one second is queued, so a longer gap between
 * updates starves the source. The finished and paused flags, not the OpenAL state, decide whether
 * pause, resume and update act.
 */
#include "openal/MusicStream.h"

#include "engine/Log.h"

namespace eng::openal {

MusicStream::MusicStream() {
  alGenSources(1, &source_);
  alGenBuffers(kBuffers, buffers_.data());
  alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
}

MusicStream::~MusicStream() {
  stop();
  alDeleteSources(1, &source_);
  alDeleteBuffers(kBuffers, buffers_.data());
}

bool MusicStream::fill(ALuint buffer) {
  int64_t want = int64_t(reader_.sampleRate() * kBufferSeconds);
  int64_t got = reader_.read(chunk_, want);
  // Rewinds only when a read yields nothing, so a short tail is queued as it is and the next
  // buffer starts the track again.
  if (got == 0 && loop_ && reader_.rewind()) got = reader_.read(chunk_, want);
  if (got == 0) return false;
  ALenum format = reader_.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  alBufferData(buffer, format, chunk_.data(), ALsizei(chunk_.size() * sizeof(int16_t)), reader_.sampleRate());
  return true;
}

bool MusicStream::start(const std::string& path, bool loop, float gain) {
  stop();
  if (!reader_.open(path)) return false;
  path_ = path;
  loop_ = loop;
  int queued = 0;
  for (ALuint buffer : buffers_) {
    if (!fill(buffer)) break;
    alSourceQueueBuffers(source_, 1, &buffer);
    ++queued;
  }
  if (queued == 0) {
    logLine("Audio: music '%s' holds no samples", path.c_str());
    reader_.close();
    return false;
  }
  alSourcef(source_, AL_GAIN, gain);
  alSourcePlay(source_);
  finished_ = false;
  paused_ = false;
  return true;
}

void MusicStream::stop() {
  alSourceStop(source_);
  alSourcei(source_, AL_BUFFER, 0);  // unqueues everything
  reader_.close();
  path_.clear();
  finished_ = true;
  paused_ = false;
}

void MusicStream::pause() {
  if (finished_ || paused_) return;
  alSourcePause(source_);
  paused_ = true;
}

void MusicStream::resume() {
  // Playing a source that already plays would restart it, so only a paused one gets through.
  if (finished_ || !paused_) return;
  alSourcePlay(source_);
  paused_ = false;
}

void MusicStream::setGain(float gain) {
  alSourcef(source_, AL_GAIN, gain);
}

void MusicStream::update() {
  // A paused source must not get past here: its state is not AL_PLAYING, so the code below would
  // start it again.
  if (finished_ || paused_) return;
  ALint processed = 0;
  alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
  bool more = true;
  while (processed-- > 0) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(source_, 1, &buffer);
    if (more && fill(buffer)) {
      alSourceQueueBuffers(source_, 1, &buffer);
    } else {
      more = false;
    }
  }
  ALint state = 0, queued = 0;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
  if (state != AL_PLAYING) {
    // Starved (a long frame) with buffers left: carry on; nothing left: the track is over.
    if (queued > 0) {
      alSourcePlay(source_);
    } else {
      finished_ = true;
    }
  }
}

bool MusicStream::isPlaying() const {
  return !finished_ && !paused_;
}

}  // namespace eng::openal
