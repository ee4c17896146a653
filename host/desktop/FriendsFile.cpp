/*
 * Turns the friends XML into people whose photos are already loaded as bytes. loadFriendsFile
 * reads the file under a size cap, parses it and hands the player and friend nodes to readPerson,
 * which calls readPhoto for both pictures. Damage stays local where it can: a refused photo costs
 * only that photo and a bad id costs that friend, but a bad player id refuses the whole file.
 */
#include "FriendsFile.h"

#include <algorithm>
#include <filesystem>
#include <pugixml.hpp>

#include "engine/Log.h"
#include "engine/OutsideFile.h"
#include "shell/HostCallbacks.h"
#include "shell/Utf8.h"

namespace host {
namespace {

namespace fs = std::filesystem;

// Avatars are small; anything this big is not one.
constexpr size_t kMaxPhotoBytes = 4 * 1024 * 1024;
// Far above any friends list a network hands out.
constexpr size_t kMaxFileBytes = 16 * 1024 * 1024;

// Only plain relative names below the file's folder: the file must not make the game read elsewhere.
std::optional<fs::path> photoPath(const fs::path& folder, const std::string& name) {
  const fs::path relative(name);
  // On Windows "C:a.png" is not absolute but has a root name, and joining it could drop the
  // folder, hence the separate test.
  if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return std::nullopt;
  // Whole components are compared: "a..b.png" passes, while "x/../a.png" is refused although it
  // would end up inside.
  for (const fs::path& part : relative) {
    if (part == "..") return std::nullopt;
  }
  return folder / relative;
}

// Where the photo really is, links followed, when that is still inside the friends file's folder.
std::optional<fs::path> realPathInside(const fs::path& folder, const fs::path& path) {
  std::error_code ec;
  // A friends file given as a bare name has an empty parent path, which canonical cannot resolve,
  // so "." stands for it.
  const fs::path realFolder = fs::canonical(folder.empty() ? "." : folder, ec);
  if (ec) return std::nullopt;
  const fs::path real = fs::canonical(path, ec);
  if (ec) return std::nullopt;
  // Comparing component by component keeps /data/pals2/a.png out of /data/pals, where a text
  // prefix test would let it in. The path is inside when the folder's components run out first.
  const auto [inFolder, inReal] =
      std::mismatch(realFolder.begin(), realFolder.end(), real.begin(), real.end());
  if (inFolder != realFolder.end()) return std::nullopt;
  return real;
}

std::optional<std::vector<uint8_t>> readPhoto(const fs::path& folder, const char* name) {
  // An absent attribute reads as an empty string, so a person without a photo gives no log line.
  if (!*name) return std::nullopt;
  const std::optional<fs::path> path = photoPath(folder, name);
  if (!path) {
    eng::logLine("Friends file: photo \"%s\" is not a file beside the friends file, left out", name);
    return std::nullopt;
  }
  std::error_code ec;
  // A photo that does not exist skips the link test and is left to the read below to report.
  if (fs::exists(*path, ec) && !realPathInside(folder, *path)) {
    eng::logLine("Friends file: photo \"%s\" is a link out of the friends file's folder, left out", name);
    return std::nullopt;
  }
  const eng::OutsideFileRead read = eng::readOutsideFile(path->string(), kMaxPhotoBytes);
  if (!read.bytes) {
    eng::logLine("Friends file: photo \"%s\" %s, left out", name, read.error.c_str());
    return std::nullopt;
  }
  return std::vector<uint8_t>(read.bytes->begin(), read.bytes->end());
}

std::optional<SocialPerson> readPerson(const pugi::xml_node& node, const fs::path& folder) {
  SocialPerson person;
  person.id = node.attribute("id").as_string();
  if (!shell::parseSocialId(person.id)) return std::nullopt;
  person.name = node.attribute("name").as_string();
  // Checked before the length, so utf8Prefix gets only valid text; a cleared name then skips the
  // cut.
  if (!shell::isValidUtf8(person.name)) {
    eng::logLine("Friends file: the name of %s is not valid UTF-8", person.id.c_str());
    person.name.clear();
  }
  if (person.name.size() > kMaxNameBytes) {
    eng::logLine("Friends file: the name of %s is %zu bytes long, cut to %zu", person.id.c_str(),
                 person.name.size(), kMaxNameBytes);
    person.name = std::string(shell::utf8Prefix(person.name, kMaxNameBytes));
  }
  person.score = node.attribute("score").as_int(0);
  person.level = node.attribute("level").as_int(1);
  person.photo = readPhoto(folder, node.attribute("photo").as_string());
  person.bigPhoto = readPhoto(folder, node.attribute("big-photo").as_string());
  return person;
}

}  // namespace

std::optional<FriendsFile> loadFriendsFile(const std::string& path) {
  const eng::OutsideFileRead read = eng::readOutsideFile(path, kMaxFileBytes);
  if (!read.bytes) {
    eng::logLine("Friends file \"%s\" %s", path.c_str(), read.error.c_str());
    return std::nullopt;
  }
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(read.bytes->data(), read.bytes->size());
  if (!parsed) {
    eng::logLine("Friends file \"%s\" cannot be read: %s", path.c_str(), parsed.description());
    return std::nullopt;
  }
  // pugixml gives empty nodes for absent ones, so a file without a friends or player element
  // reaches readPerson with an empty id.
  const pugi::xml_node root = document.child("friends");
  const fs::path folder = fs::path(path).parent_path();
  std::optional<SocialPerson> player = readPerson(root.child("player"), folder);
  if (!player) {
    eng::logLine("Friends file \"%s\" has no <player> with a valid id", path.c_str());
    return std::nullopt;
  }
  FriendsFile file{std::move(*player), {}};
  for (const pugi::xml_node& node : root.children("friend")) {
    if (auto person = readPerson(node, folder)) file.friends.push_back(std::move(*person));
  }
  eng::logLine("Friends file \"%s\": %d friends", path.c_str(), int(file.friends.size()));
  return file;
}

}  // namespace host
