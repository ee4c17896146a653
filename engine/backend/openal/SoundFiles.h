#pragma once
// Finding and decoding sounds. The game names sounds "x.mp3" or "y.m4a"; what ships is the file of the
// same stem in a format libsndfile reads (x.ogg).
#include <sndfile.h>

#include <cstdint>
#include <string>
#include <vector>

namespace eng::openal {

// The full path of the shipped file for a sound name, "" (with a log line) when none exists.
std::string resolveSoundFile(const std::string& name);

struct Pcm {
  std::vector<int16_t> samples;  // interleaved
  int channels = 0;
  int sampleRate = 0;
};

// The whole file as 16-bit samples; `mono` mixes the channels down (OpenAL pans only mono sources).
// False with a log line when the file cannot be read.
bool decodeSoundFile(const std::string& path, bool mono, Pcm& out);

// An open sound file read in pieces (music).
class SoundReader {
 public:
  SoundReader() = default;
  ~SoundReader() { close(); }
  SoundReader(const SoundReader&) = delete;
  SoundReader& operator=(const SoundReader&) = delete;
  bool open(const std::string& path);
  void close();
  bool isOpen() const { return file_ != nullptr; }
  int channels() const { return info_.channels; }
  int sampleRate() const { return info_.samplerate; }
  int64_t frames() const { return info_.frames; }
  // Up to `frames` frames into `out` (resized to what was read); 0 at the end.
  int64_t read(std::vector<int16_t>& out, int64_t frames);
  bool rewind();

 private:
  SNDFILE* file_ = nullptr;
  SF_INFO info_{};
};

}  // namespace eng::openal
