/*
 * Measures how far two RGBA frames differ while forgiving shifts of one pixel, and writes the pair
 * as pictures for a person to look at. Both the measurement and the difference picture use the
 * same neighbourhood test in both directions, so the picture shows what was counted.
 */
#include "FrameDifference.h"

#include <algorithm>
#include <cstdlib>

#include "engine/Texture.h"

namespace qvtest {
namespace {

// How far pixel (x, y) of `a` lies outside the range its 3x3 neighbourhood in `b` spans, channel by
// channel; the largest over the colour channels.
int outsideNeighbourhood(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int width, int height,
                         int x, int y) {
  int worst = 0;
  for (size_t c = 0; c < 3; ++c) {
    const int v = a[(size_t(y) * size_t(width) + size_t(x)) * 4 + c];
    int low = 255, high = 0;
    // Clamped to the frame, so a corner pixel is compared with four pixels instead of nine.
    for (int ny = std::max(0, y - 1); ny <= std::min(height - 1, y + 1); ++ny) {
      for (int nx = std::max(0, x - 1); nx <= std::min(width - 1, x + 1); ++nx) {
        const int n = b[(size_t(ny) * size_t(width) + size_t(nx)) * 4 + c];
        low = std::min(low, n);
        high = std::max(high, n);
      }
    }
    // Inside the range both terms are zero or negative and worst stays as it was. A value of 100
    // against a range of 120 to 180 gives max(-80, 20) = 20.
    worst = std::max(worst, std::max(v - high, low - v));
  }
  return worst;
}

}  // namespace

FrameDifference compareFrames(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int width,
                              int step) {
  FrameDifference d;
  // Frames that cannot be compared get the worst result, and the indexing below is never reached.
  if (a.size() != b.size() || a.empty() || width <= 0) {
    d.largest = 255;
    d.beyond = 1;
    return d;
  }
  const int height = int(a.size() / 4) / width;
  size_t over = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // One direction is not enough: a lone white dot in b on black leaves a's black pixels within
      // b's range, and only the second call sees the dot.
      const int pixel = std::max(outsideNeighbourhood(a, b, width, height, x, y),
                                 outsideNeighbourhood(b, a, width, height, x, y));
      d.largest = std::max(d.largest, pixel);
      // Adds one for a pixel strictly above the step; a difference equal to it is allowed.
      over += pixel > step;
    }
  }
  d.beyond = double(over) / double(size_t(width) * size_t(height));
  return d;
}

void writeFramePair(const std::string& stem, int width, int height, const std::vector<uint8_t>& gles2,
                    const std::vector<uint8_t>& software) {
  std::string error;
  eng::writePng(stem + "_gles2.png", width, height, gles2, error);
  eng::writePng(stem + "_software.png", width, height, software, error);
  // Frames of unequal size are still written, but without a difference picture.
  if (gles2.size() != software.size()) return;
  // What the comparison counts, white where the frames part the most.
  std::vector<uint8_t> difference(gles2.size());
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int d = std::max(outsideNeighbourhood(gles2, software, width, height, x, y),
                             outsideNeighbourhood(software, gles2, width, height, x, y));
      uint8_t* p = &difference[(size_t(y) * size_t(width) + size_t(x)) * 4];
      // Four times the difference, so small ones become visible; from 64 upwards the pixel is
      // plain white.
      p[0] = p[1] = p[2] = uint8_t(std::min(255, 4 * d));
      p[3] = 255;
    }
  }
  eng::writePng(stem + "_difference.png", width, height, difference, error);
}

}  // namespace qvtest
