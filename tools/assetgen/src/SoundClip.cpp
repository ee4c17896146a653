/*
 * Encodes a SoundClip to an Ogg Vorbis file through libsndfile, throwing RecipeError prefixed with
 * the caller's `where` if the file cannot be opened or comes out short.
 */
#include "SoundClip.h"

#include <sndfile.h>

#include <algorithm>

#include "Recipe.h"

namespace assetgen {

void writeOgg(const std::string& path, const SoundClip& clip, const std::string& where) {
  SF_INFO info{};
  info.samplerate = kSampleRate;
  info.channels = clip.channels;
  info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  // There is no handle after a failed open; passing null asks for the library's last open error.
  if (!file) throw RecipeError(where + ": cannot write " + path + ": " + sf_strerror(nullptr));
  double quality = 0.45;
  // Has to precede the first write, when the encoder is set up.
  sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
  // A frame is one sample per channel: 88200 stereo samples make 44100 frames.
  sf_count_t frames = static_cast<sf_count_t>(clip.samples.size() / clip.channels), written = 0;
  // Small blocks: the encoder misbehaves when handed a whole minute at once.
  constexpr sf_count_t kBlock = 4096;
  for (sf_count_t at = 0; at < frames; at += kBlock)
    written += sf_writef_float(file, clip.samples.data() + at * clip.channels, std::min(kBlock, frames - at));
  sf_close(file);
  // Tested after the close, so the handle is released before the throw.
  if (written != frames) throw RecipeError(where + ": short write to " + path);
}

}  // namespace assetgen
