#pragma once
// Turns painted frames into one atlas page and its property list (trimmed and rotated where it pays).
#include <string>
#include <vector>

#include "Canvas.h"

namespace assetgen {

struct AtlasFrame {
  std::string name;   // frame name as the game asks for it
  std::string where;  // the recipe that painted it, for messages
  Canvas picture;
  bool mayRotate = true;
};

struct AtlasOptions {
  std::string title;  // "bricks": writes bricks.png and bricks.plist
  std::string where;  // the atlas recipe, for messages
  bool trim = false;
  bool rotate = false;
  int maxSide = 2048;
  int padding = 2;
};

struct PlacedFrame {
  std::string name;
  PixelRect frame;  // in the page; w, h unrotated
  bool rotated = false;
  PixelRect source;  // trimmed pixels within the untrimmed picture
  int sourceW = 0, sourceH = 0;
  int offsetX = 0, offsetY = 0;  // trimmed centre minus source centre, y up
};

struct AtlasLayout {
  int width = 0, height = 0;
  std::vector<PlacedFrame> frames;  // same order as the input frames
};

// The trimmed rectangle of a picture, widened by a pixel where needed so the offset stays whole.
PixelRect trimRect(const Canvas& picture);
AtlasLayout layoutAtlas(const std::vector<AtlasFrame>& frames, const AtlasOptions& options);
Canvas composeAtlas(const std::vector<AtlasFrame>& frames, const AtlasLayout& layout);
std::string atlasPlist(const AtlasLayout& layout, const std::string& textureFileName);

}  // namespace assetgen
