/*
 * Loads the player and friends from XML, reading their photos into memory along the way. A bad
 * detail costs as little as possible: a rejected photo or name is dropped and the person stays, a
 * friend with a bad id is skipped, and only an unreadable file or an invalid player fails the
 * whole load.
 */
#include "FriendsFile.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>

#include "engine/Log.h"
#include "shell/HostCallbacks.h"
#include "shell/Utf8.h"

namespace host {
namespace {

namespace fs = std::filesystem;

// Avatars are small; anything this big is not one.
constexpr uintmax_t kMaxPhotoBytes = 4 * 1024 * 1024;

// Only plain relative names below the file's folder: the file must not make the game read elsewhere.
std::optional<fs::path> photoPath(const fs::path& folder, const std::string& name) {
  const fs::path relative(name);
  // A root name is tested separately because a Windows path such as "C:x" has a drive yet is not
  // absolute.
  if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return std::nullopt;
  // Compared part by part: "a/../b.png" is refused even though it stays inside the folder, while
  // "a..b.png" passes.
  for (const fs::path& part : relative) {
    if (part == "..") return std::nullopt;
  }
  return folder / relative;
}

std::optional<std::vector<uint8_t>> readPhoto(const fs::path& folder, const char* name) {
  // A missing attribute reads as an empty string, so a person without a photo passes silently.
  if (!*name) return std::nullopt;
  const std::optional<fs::path> path = photoPath(folder, name);
  if (!path) {
    eng::logLine("Friends file: photo \"%s\" is not a file beside the friends file, left out", name);
    return std::nullopt;
  }
  std::error_code error;
  // With an error code, a missing file is reported through it instead of as an exception.
  const uintmax_t size = fs::file_size(*path, error);
  if (error || size > kMaxPhotoBytes) {
    eng::logLine("Friends file: photo \"%s\" is missing or bigger than %d bytes, left out", name,
                 int(kMaxPhotoBytes));
    return std::nullopt;
  }
  std::ifstream in(*path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<SocialPerson> readPerson(const pugi::xml_node& node, const fs::path& folder) {
  SocialPerson person;
  person.id = node.attribute("id").as_string();
  // Checked before the photos, so no picture is read for a person who will be left out.
  if (!shell::parseSocialId(person.id)) return std::nullopt;
  person.name = node.attribute("name").as_string();
  if (!shell::isValidUtf8(person.name)) {
    eng::logLine("Friends file: the name of %s is not valid UTF-8", person.id.c_str());
    person.name.clear();
  }
  person.score = node.attribute("score").as_int(0);
  person.level = node.attribute("level").as_int(1);
  person.photo = readPhoto(folder, node.attribute("photo").as_string());
  person.bigPhoto = readPhoto(folder, node.attribute("big-photo").as_string());
  return person;
}

}  // namespace

std::optional<FriendsFile> loadFriendsFile(const std::string& path) {
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_file(path.c_str());
  if (!parsed) {
    eng::logLine("Friends file \"%s\" cannot be read: %s", path.c_str(), parsed.description());
    return std::nullopt;
  }
  const pugi::xml_node root = document.child("friends");
  // For a bare file name the folder is empty, and photo names then resolve against the working
  // directory.
  const fs::path folder = fs::path(path).parent_path();
  // pugixml gives null nodes for missing elements, so an absent root or player arrives here as an
  // empty id.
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
