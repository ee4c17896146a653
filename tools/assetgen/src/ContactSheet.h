#pragma once
// Review pages showing every generated picture with its name and size.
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
// Sorts by group and lays the thumbnails out on pages of readable size.
std::vector<Canvas> makeContactSheets(std::vector<Thumbnail>& thumbnails);

}  // namespace assetgen
