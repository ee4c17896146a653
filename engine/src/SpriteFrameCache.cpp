/*
 * Loads atlas property lists and keeps their frames by name, holding one reference to each. A load
 * parses and checks the whole atlas, texture bounds included, before it registers the first frame,
 * so a bad atlas adds no frames. A second table records which names each file brought; it makes
 * repeated loads cheap and lets a file's frames be removed together. The removal functions must
 * keep both tables in step, or a later load would return early with frames missing.
 */
#include "ResourceLookup.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Plist.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"

namespace eng {

namespace {

// Plain values parsed from the atlas, held until the texture is known and every frame has passed
// its checks.
struct FrameEntry {
  std::string name;
  Rect rect;
  bool rotated = false;
  Vec2 offset;
  Size originalSize;
};

// One frame of the "frames" dictionary (format 2); false with `error` when a field is malformed.
bool readFrame(const std::string& name, const PlistValue& value, FrameEntry& out, std::string& error) {
  out.name = name;
  if (value.kind != PlistValue::Kind::Dict) {
    error = "frame \"" + name + "\" is not a dictionary";
    return false;
  }
  // The rectangle is required, and a negative origin or size is refused here; the right and bottom
  // edges wait for fitsTexture, which needs the texture.
  if (!parsePlistRect(value.text("frame"), out.rect) || out.rect.size.width < 0 || out.rect.size.height < 0 ||
      out.rect.origin.x < 0 || out.rect.origin.y < 0) {
    error = "frame \"" + name + "\" has no valid \"frame\" rectangle";
    return false;
  }
  out.rotated = value.flag("rotated");
  if (value.find("offset") && !parsePlistPoint(value.text("offset"), out.offset)) {
    error = "frame \"" + name + "\" has a malformed \"offset\"";
    return false;
  }
  // Without a "sourceSize" the picture counts as untrimmed, so its original size is that of the
  // rectangle.
  out.originalSize = out.rect.size;
  if (value.find("sourceSize") && !parsePlistSize(value.text("sourceSize"), out.originalSize)) {
    error = "frame \"" + name + "\" has a malformed \"sourceSize\"";
    return false;
  }
  return true;
}

// The rect holds the upright size, so a rotated frame is measured with its sides swapped: 30x50 at
// x 100 reaches 150, not 130. Touching the texture's edge exactly is allowed.
bool fitsTexture(const FrameEntry& frame, const Texture& texture) {
  float w = frame.rotated ? frame.rect.size.height : frame.rect.size.width;
  float h = frame.rotated ? frame.rect.size.width : frame.rect.size.height;
  return frame.rect.origin.x + w <= float(texture.getPixelsWide()) &&
         frame.rect.origin.y + h <= float(texture.getPixelsHigh());
}

// Used when the metadata names no texture: "hero.plist" gives "hero.png". Only the last extension
// is replaced, so "hero.big.plist" gives "hero.big.png", and a name without a dot just gains the
// suffix.
std::string defaultTextureName(const std::string& plistPath) {
  std::string name = plistPath.substr(Files::directoryOf(plistPath).size());
  size_t dot = name.rfind('.');
  return (dot == std::string::npos ? name : name.substr(0, dot)) + ".png";
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
  static SpriteFrameCache cache;
  return cache;
}

SpriteFrameCache::~SpriteFrameCache() {
  removeAll();
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile) {
  // The key is the name as the caller passed it, not the resolved path, so
  // removeSpriteFramesFromFile needs that same string.
  if (framesByFile_.count(plistFile)) return true;
  Files& files = Files::instance();
  std::string path = files.fullPathForFilename(plistFile);
  if (path.empty()) {
    logLine("SpriteFrameCache: atlas \"%s\" %s", plistFile.c_str(), whyNotFound(plistFile).c_str());
    return false;
  }
  auto text = files.getFileText(path);
  if (!text) return false;
  auto fail = [&](const std::string& problem) {
    logLine("SpriteFrameCache: atlas \"%s\": %s", path.c_str(), problem.c_str());
    return false;
  };
  std::string error;
  auto root = parsePlist(*text, error);
  if (!root) return fail("not a property list (" + error + ")");
  const PlistValue* frames = root->find("frames");
  if (!frames || frames->kind != PlistValue::Kind::Dict) return fail("no \"frames\" dictionary");

  std::vector<FrameEntry> entries;
  // Entries are filled in place, and the first malformed one ends the load; its half-filled record
  // goes away with the local vector.
  for (const auto& [name, value] : frames->dict) {
    entries.emplace_back();
    if (!readFrame(name, value, entries.back(), error)) return fail(error);
  }

  std::string textureName = defaultTextureName(path);
  if (const PlistValue* metadata = root->find("metadata"))
    textureName = metadata->text("textureFileName", textureName);
  // The texture name is taken relative to the atlas's own folder.
  const std::string texturePath = Files::directoryOf(path) + textureName;
  // Said here rather than by the texture cache, so the one line names the atlas as well.
  if (!files.isFileExist(texturePath)) return fail("texture " + textureName + " " + whyNotFound(texturePath));
  Texture* texture = TextureCache::instance().addImage(texturePath);
  if (!texture) return false;  // the texture cache has said why
  for (const FrameEntry& entry : entries)
    if (!fitsTexture(entry, *texture))
      return fail("frame \"" + entry.name + "\" lies outside " + textureName);

  // This creates the record even when the dictionary has no frames, so an empty atlas also counts
  // as loaded.
  std::vector<std::string>& names = framesByFile_[plistFile];
  for (const FrameEntry& entry : entries) {
    addSpriteFrame(SpriteFrame::create(texture, entry.rect, entry.rotated, entry.offset, entry.originalSize),
                   entry.name);
    names.push_back(entry.name);
  }
  return true;
}

// A name already in use gets the new frame and the old one is released. The retain comes first, so
// adding the same frame again under its name leaves its count unchanged.
void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  if (!frame) return;
  frame->retain();
  auto [it, inserted] = frames_.emplace(name, frame);
  if (!inserted) {
    it->second->release();
    it->second = frame;
  }
}

// The returned pointer carries no reference of its own, so a caller that keeps it must retain it.
// A miss is logged; hasFrame asks the same question silently.
SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
  auto it = frames_.find(name);
  if (it == frames_.end()) {
    logLine("SpriteFrameCache: no frame named \"%s\"", name.c_str());
    return nullptr;
  }
  return it->second;
}

bool SpriteFrameCache::hasFrame(const std::string& name) const {
  return frames_.count(name) != 0;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistFile) {
  auto file = framesByFile_.find(plistFile);
  if (file == framesByFile_.end()) return;
  for (const std::string& name : file->second) {
    auto it = frames_.find(name);
    // A name may already be gone, for instance when two files listed it and the other was removed
    // first.
    if (it == frames_.end()) continue;
    it->second->release();
    frames_.erase(it);
  }
  framesByFile_.erase(file);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
  std::erase_if(frames_, [](const auto& entry) {
    // A count of one is the cache's own reference; anything higher means the frame is held
    // elsewhere and stays.
    if (entry.second->refCount() > 1) return false;
    entry.second->release();
    return true;
  });
  // A file that lost any frame is forgotten, so loading it again brings every frame back.
  std::erase_if(framesByFile_, [&](const auto& file) {
    for (const std::string& name : file.second)
      if (!frames_.count(name)) return true;
    return false;
  });
}

// Both tables are emptied, so a later load reads its atlas again. Frames retained elsewhere live
// on.
void SpriteFrameCache::removeAll() {
  for (auto& entry : frames_) entry.second->release();
  frames_.clear();
  framesByFile_.clear();
}

std::vector<std::string> SpriteFrameCache::frameNames() const {
  std::vector<std::string> names;
  names.reserve(frames_.size());
  for (const auto& entry : frames_) names.push_back(entry.first);
  return names;
}

}  // namespace eng
