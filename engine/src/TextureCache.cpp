/*
 * Keeps a list of textures by key and holds one reference on each, so repeated requests share one
 * object. Both add methods look the key up first; on a miss they create the texture, retain it and
 * append it. Refusals are not remembered, so the next request for the same image tries again. The
 * remove methods give the references back.
 */
#include "ResourceLookup.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Texture.h"

namespace eng {

TextureCache& TextureCache::instance() {
  static TextureCache cache;
  return cache;
}

TextureCache::~TextureCache() {
  removeAllTextures();
}

Texture* TextureCache::addImage(const std::string& fileName) {
  std::string path = Files::instance().fullPathForFilename(fileName);
  if (path.empty()) {
    logLine("TextureCache: image \"%s\" %s", fileName.c_str(), whyNotFound(fileName).c_str());
    return nullptr;
  }
  // The key is the resolved path, not the name asked for, so two names that resolve to one file
  // share a texture.
  if (Texture* cached = textureForKey(path)) return cached;
  // Only the header now: the file is read whole at the picture's first draw, so a run that draws nothing
  // reads no picture.
  constexpr size_t kPngHeadBytes = 16 * 1024;
  auto head = Files::instance().getFileHead(path, kPngHeadBytes);
  if (!head) return nullptr;
  Texture* texture = Texture::createWithPngFile(path, *head);
  if (!texture) return nullptr;
  texture->retain();
  textures_.emplace_back(path, texture);
  return texture;
}

Texture* TextureCache::addImageFromBytes(const std::string& key, const std::vector<uint8_t>& bytes) {
  if (Texture* cached = textureForKey(key)) return cached;
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  std::string error;
  if (!decodePng(bytes, width, height, rgba, error)) {
    logLine("TextureCache: image bytes for \"%s\" are not a usable PNG: %s", key.c_str(), error.c_str());
    return nullptr;
  }
  // No source file: the pixels stay in memory, which is all a reload needs.
  Texture* texture = Texture::createWithPixels(width, height, std::move(rgba));
  texture->retain();
  textures_.emplace_back(key, texture);
  return texture;
}

Texture* TextureCache::textureForKey(const std::string& key) const {
  for (const auto& [name, texture] : textures_)
    if (name == key) return texture;
  return nullptr;
}

void TextureCache::removeUnusedTextures() {
  // A count of 1 is the cache's own reference, so 2 means somebody else still holds the texture.
  // With keepsPages_ set, textures that have a source stay even at 1. The predicate runs once per
  // entry, so each removed texture is released exactly once.
  std::erase_if(textures_, [this](const auto& entry) {
    if (entry.second->refCount() > 1) return false;
    if (keepsPages_ && !entry.second->getSource().empty()) return false;
    entry.second->release();
    return true;
  });
}

void TextureCache::removeAllTextures() {
  for (auto& entry : textures_) entry.second->release();
  textures_.clear();
}

void TextureCache::reloadAllTextures() {
  for (auto& entry : textures_) entry.second->reloadForNewContext();
}

std::vector<Texture*> TextureCache::allTextures() const {
  std::vector<Texture*> all;
  all.reserve(textures_.size());
  for (const auto& entry : textures_) all.push_back(entry.second);
  return all;
}

}  // namespace eng
