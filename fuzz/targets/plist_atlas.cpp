// The property-list reader and the atlas frames built from it, shown on a sprite.
#include "FuzzSupport.h"
#include "engine/Plist.h"
#include "engine/Sprite.h"

namespace {

// Every string of the tree goes through the atlas geometry parsers too.
void parseGeometry(const eng::PlistValue& value, int depth) {
  if (depth > 64) return;
  eng::Vec2 point;
  eng::Size size;
  eng::Rect rect;
  if (value.kind == eng::PlistValue::Kind::String) {
    eng::parsePlistPoint(value.string, point);
    eng::parsePlistSize(value.string, size);
    eng::parsePlistRect(value.string, rect);
  }
  for (const auto& [key, child] : value.dict) parseGeometry(child, depth + 1);
  for (const auto& child : value.array) parseGeometry(child, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietLog();
  fuzz::provideScratchPng("atlas.png", 64, 64);
  std::string error;
  std::string xml(reinterpret_cast<const char*>(data), size);
  if (auto root = eng::parsePlist(xml, error)) parseGeometry(*root, 0);

  fuzz::writeScratchFile("atlas.plist", data, size);
  eng::SpriteFrameCache& cache = eng::SpriteFrameCache::instance();
  if (cache.addSpriteFramesWithFile("atlas.plist")) {
    std::vector<std::string> names = cache.frameNames();
    for (size_t i = 0; i < names.size() && i < 8; ++i) eng::Sprite::createWithSpriteFrameName(names[i]);
  }
  fuzz::releaseEverything();
  return 0;
}
