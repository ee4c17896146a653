/*
 * Lists what was generated as text and compares it with the names the game asks for. checkRequired
 * looks up each required recipe as an atlas frame, a file or a sound and fails the recipe whose
 * name is absent. Both read the inventory without changing it, so it has to be complete
 * beforehand.
 */
#include "Manifest.h"

namespace assetgen {

std::string shippedSoundName(const std::string& askedName) {
  // Only the last extension is replaced: "a.b.mp3" gives "a.b.ogg", and a name without a dot just
  // gains ".ogg".
  auto dot = askedName.find_last_of('.');
  return (dot == std::string::npos ? askedName : askedName.substr(0, dot)) + ".ogg";
}

std::string manifestText(const Inventory& inventory) {
  std::string out;
  for (const auto& f : inventory.files) out += f + "\n";
  for (const auto& [atlas, frames] : inventory.atlasFrames)
    for (const auto& frame : frames) out += atlas + ": " + frame + "\n";
  return out;
}

namespace {

// With atlas= only that sheet counts, and naming an unbuilt one fails at once; without it a frame
// in any sheet will do.
bool frameExists(const Recipe& r, const Inventory& inventory) {
  std::string atlas = r.text("atlas", "");
  if (!atlas.empty()) {
    auto it = inventory.atlasFrames.find(atlas + ".plist");
    if (it == inventory.atlasFrames.end()) r.fail("names atlas '" + atlas + "' that no recipe builds");
    return it->second.count(r.name) != 0;
  }
  for (const auto& [name, frames] : inventory.atlasFrames)
    if (frames.count(r.name)) return true;
  return false;
}

}  // namespace

void checkRequired(const RecipeGroup& required, const Inventory& inventory) {
  for (const Recipe& r : required.entries) {
    bool found = false;
    if (r.painter == "frame")
      found = frameExists(r, inventory);
    else if (r.painter == "file")
      found = inventory.files.count(r.name) != 0;
    else if (r.painter == "sound")
      found = inventory.files.count(shippedSoundName(r.name)) != 0;
    else
      r.fail("kind must be frame, file or sound, not '" + r.painter + "'");
    if (!found) r.fail("the game asks for it but no recipe produces it");
  }
}

}  // namespace assetgen
