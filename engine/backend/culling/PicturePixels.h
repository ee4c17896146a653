#pragma once
// What every renderer checks of a picture it uploads.
#include <cstdint>
#include <vector>

namespace eng {
class Texture;
}

namespace eng::culling {

// The pixels of `texture` to upload (a picture from a file is decoded here), with `opaque` set when every
// one is, so its draws can hide what lies under them. Null, said in the log, when the picture holds fewer
// bytes than its size needs.
const std::vector<uint8_t>* pixelsToUpload(const Texture& texture, bool& opaque);

}  // namespace eng::culling
