#pragma once
// How far two frames of the same size lie apart on the colour channels (the frame's alpha is never
// shown). A pixel is as far from the other frame as it lies outside the range of the other frame's 3x3
// neighbourhood around it, in either direction: a picture's edge drawn a pixel over, or filtered between
// two texels where the other renderer took the nearest, costs nothing; a colour neither frame has nearby
// costs its whole distance.
#include <cstdint>
#include <string>
#include <vector>

namespace qvtest {

struct FrameDifference {
  int largest = 0;    // the largest difference of any pixel, in channel steps
  double beyond = 0;  // the share of pixels that differ by more than the step allowed
};

FrameDifference compareFrames(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int width,
                              int step);
// Both frames and their difference as the comparison counts it (scaled up four times) as PNGs:
// `stem`_gles2.png, `stem`_software.png, `stem`_difference.png.
void writeFramePair(const std::string& stem, int width, int height, const std::vector<uint8_t>& gles2,
                    const std::vector<uint8_t>& software);

}  // namespace qvtest
