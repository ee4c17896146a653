#include "ParticleDefinitions.h"

#include <unordered_map>

#include "ResourceLookup.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Plist.h"

namespace eng {
namespace {

struct Kept {
  ParticleDefinition definition;
  std::string text;  // the file as it was parsed
};

// Beside the definition first, then the search paths; empty with one log line naming the definition.
std::string texturePathFor(const std::string& plistFile, const std::string& plistPath,
                           const std::string& textureFile) {
  Files& files = Files::instance();
  const std::string beside = Files::directoryOf(plistPath) + textureFile;
  if (!plistPath.empty() && files.isFileExist(beside)) return beside;
  if (!files.isFileExist(textureFile)) {
    logLine("Particle definition %s: texture %s %s", plistFile.c_str(), textureFile.c_str(),
            whyNotFound(textureFile).c_str());
    return "";
  }
  return textureFile;
}

}  // namespace

const ParticleDefinition* particleDefinition(const std::string& plistFile) {
  static std::unordered_map<std::string, Kept> kept;
  Files& files = Files::instance();
  const std::string path = files.fullPathForFilename(plistFile);
  std::optional<std::string> xml = files.getFileText(plistFile);
  if (!xml) return nullptr;
  // Reading a few hundred bytes is cheap; parsing them is what is saved.
  auto it = kept.find(path);
  if (it != kept.end() && it->second.text == *xml) return &it->second.definition;
  std::string error;
  std::optional<PlistValue> root = parsePlist(*xml, error);
  if (!root) {
    logLine("Particle definition %s: %s", plistFile.c_str(), error.c_str());
    return nullptr;
  }
  ParticleDefinition definition;
  if (!parseEmitterConfig(*root, plistFile, definition.config)) return nullptr;
  definition.texturePath = texturePathFor(plistFile, path, definition.config.textureFile);
  if (definition.texturePath.empty()) return nullptr;
  return &kept.insert_or_assign(path, Kept{std::move(definition), std::move(*xml)}).first->second.definition;
}

}  // namespace eng
