#pragma once
// One review picture with every generated picture and its name.
#include <string>
#include <vector>

#include "Canvas.h"

namespace assetgen {

struct Thumbnail {
  std::string group;  // atlas or file group, sheets are sorted by it
  std::string label;
  Canvas picture;
  int sourceW = 0, sourceH = 0;
};

// Scales a picture to fit the sheet's cell, keeping its aspect.
Thumbnail makeThumbnail(const std::string& group, const std::string& label, const Canvas& picture);
Canvas makeContactSheet(std::vector<Thumbnail>& thumbnails);

}  // namespace assetgen
