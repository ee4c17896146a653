#pragma once
// One music track streamed from its file through a ring of OpenAL buffers; loops without a gap by
// rewinding the file as the last buffer is filled.
#include <AL/al.h>

#include <array>
#include <string>
#include <vector>

#include "openal/SoundFiles.h"

namespace eng::openal {

class MusicStream {
 public:
  MusicStream();
  ~MusicStream();
  MusicStream(const MusicStream&) = delete;
  MusicStream& operator=(const MusicStream&) = delete;

  bool start(const std::string& path, bool loop, float gain);
  void stop();
  void pause();
  void resume();
  void setGain(float gain);
  // Refills the buffers that finished playing; call once per frame.
  void update();
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  const std::string& path() const { return path_; }
  ALuint source() const { return source_; }

 private:
  static constexpr int kBuffers = 4;
  static constexpr double kBufferSeconds = 0.25;
  bool fill(ALuint buffer);
  SoundReader reader_;
  std::string path_;
  ALuint source_ = 0;
  std::array<ALuint, kBuffers> buffers_{};
  std::vector<int16_t> chunk_;
  bool loop_ = false, paused_ = false, finished_ = true;
};

}  // namespace eng::openal
