#include "ResourceLookup.h"
#include "engine/Files.h"
#include "engine/Labels.h"
#include "engine/Log.h"
#include "engine/Texture.h"

namespace eng {

FontCache& FontCache::instance() {
  static FontCache cache;
  return cache;
}

BitmapFont* FontCache::bitmapFont(const std::string& fntFile) {
  auto cached = fonts_.find(fntFile);
  if (cached != fonts_.end()) return cached->second.get();
  Files& files = Files::instance();
  std::string path = files.fullPathForFilename(fntFile);
  if (path.empty()) {
    logLine("FontCache: font \"%s\" %s", fntFile.c_str(), whyNotFound(fntFile).c_str());
    return nullptr;
  }
  auto text = files.getFileText(path);
  if (!text) return nullptr;
  BitmapFont* font = BitmapFont::parse(*text, path);
  if (!font) return nullptr;
  // A missing page is logged by the texture cache; the font still lays text out.
  const std::vector<std::string>& pages = font->getPageFiles();
  for (size_t page = 0; page < pages.size(); ++page)
    font->setPageTexture(int(page),
                         TextureCache::instance().addImage(Files::directoryOf(path) + pages[page]));
  // A page smaller than the file says would have every frame sample outside the picture.
  const std::string outside = font->glyphOutsideItsPage();
  if (!outside.empty()) {
    logLine("BitmapFont: \"%s\": %s", path.c_str(), outside.c_str());
    return nullptr;
  }
  fonts_[fntFile] = font;
  return font;
}

void FontCache::clear() {
  fonts_.clear();
}

}  // namespace eng
