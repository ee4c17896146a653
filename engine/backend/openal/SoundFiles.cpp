/*
 * Turns a sound name into a file and the file into 16-bit samples through libsndfile.
 * resolveSoundFile picks the path, which can go to decodeSoundFile for the whole sound at once or
 * to a SoundReader for reading in pieces. decodeSoundFile drives a local SoundReader until a read
 * returns no frames, so both routes accept the same files.
 */
#include "openal/SoundFiles.h"

#include <array>

#include "engine/Files.h"
#include "engine/Log.h"

namespace eng::openal {
namespace {

// Ogg first: it is what the asset generator writes.
constexpr std::array kShippedExtensions{".ogg", ".wav", ".flac"};

std::string stemOf(const std::string& name) {
  size_t slash = name.find_last_of('/');
  size_t dot = name.find_last_of('.');
  // A dot before the last slash belongs to a folder: "v1.2/theme" stays whole, while "sfx/hit.mp3"
  // gives "sfx/hit".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return name;
  return name.substr(0, dot);
}

}  // namespace

std::string resolveSoundFile(const std::string& name) {
  const Files& files = Files::instance();
  std::string stem = stemOf(name);
  for (const char* extension : kShippedExtensions) {
    std::string path = files.fullPathForFilename(stem + extension);
    if (!path.empty()) return path;
  }
  // The name as given comes last, so "x.mp3" finds a shipped x.ogg even if x.mp3 exists too.
  std::string exact = files.fullPathForFilename(name);
  if (exact.empty()) logLine("Audio: no sound file for '%s'", name.c_str());
  return exact;
}

bool SoundReader::open(const std::string& path) {
  close();
  // libsndfile wants the format field zero before it opens a file for reading.
  info_ = {};
  file_ = sf_open(path.c_str(), SFM_READ, &info_);
  if (!file_) {
    logLine("Audio: cannot read '%s': %s", path.c_str(), sf_strerror(nullptr));
    return false;
  }
  if (info_.channels < 1 || info_.channels > 2 || info_.samplerate <= 0) {
    logLine("Audio: '%s' has %d channels at %d Hz; only mono and stereo play", path.c_str(), info_.channels,
            info_.samplerate);
    close();
    return false;
  }
  return true;
}

void SoundReader::close() {
  if (file_) sf_close(file_);
  file_ = nullptr;
}

int64_t SoundReader::read(std::vector<int16_t>& out, int64_t frames) {
  // Lengths are in frames, one sample per channel: 16384 stereo frames need room for 32768
  // samples.
  out.resize(size_t(frames) * size_t(info_.channels));
  sf_count_t got = file_ ? sf_readf_short(file_, out.data(), frames) : 0;
  out.resize(size_t(got) * size_t(info_.channels));
  return got;
}

bool SoundReader::rewind() {
  return file_ && sf_seek(file_, 0, SEEK_SET) == 0;
}

bool decodeSoundFile(const std::string& path, bool mono, Pcm& out) {
  SoundReader reader;
  if (!reader.open(path)) return false;
  std::vector<int16_t> chunk;
  out = {};
  out.channels = reader.channels();
  out.sampleRate = reader.sampleRate();
  while (reader.read(chunk, 16384) > 0) out.samples.insert(out.samples.end(), chunk.begin(), chunk.end());
  if (mono && out.channels == 2) {
    // Mixing in place works because the write at i never passes the reads at 2i and 2i + 1. The
    // sum is made in int: 30000 and 20000 give 50000, too big for int16_t, then 25000.
    for (size_t i = 0; i < out.samples.size() / 2; ++i) {
      out.samples[i] = int16_t((int(out.samples[2 * i]) + int(out.samples[2 * i + 1])) / 2);
    }
    out.samples.resize(out.samples.size() / 2);
    out.channels = 1;
  }
  if (out.samples.empty()) logLine("Audio: '%s' holds no samples", path.c_str());
  return !out.samples.empty();
}

}  // namespace eng::openal
