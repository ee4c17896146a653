#pragma once
// Sample buffers and the Ogg Vorbis writer.
#include <string>
#include <vector>

namespace assetgen {

inline constexpr int kSampleRate = 44100;

struct SoundClip {
  int channels = 1;
  std::vector<float> samples;  // interleaved, -1..1
  double seconds() const { return double(samples.size()) / channels / kSampleRate; }
};

void writeOgg(const std::string& path, const SoundClip& clip, const std::string& where);

}  // namespace assetgen
