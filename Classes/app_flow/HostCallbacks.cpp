#include "shell/HostCallbacks.h"

#include <charconv>

#include "engine/Log.h"
#include "engine/Texture.h"
#include "map/Map.h"
#include "shell/AppEntry.h"
#include "shell/MFacebook.h"

namespace shell {
namespace {

const MFacebook::Delegates& slots() {
  return MFacebook::sharedInstance()->delegates();
}

// The whole array is decoded: a PNG cut short does not decode, and real avatars (the big photo above all)
// often pass 9248 bytes. The decoder bounds the picture's size.
eng::Texture* decodePhoto(const std::vector<uint8_t>* bytes, const std::string& idText) {
  if (!bytes) return nullptr;
  return eng::Texture::createWithPngBytes(*bytes, "photo of " + idText);
}

}  // namespace

std::optional<uint64_t> parseSocialId(const std::string& idText) {
  uint64_t id = 0;
  const char* end = idText.data() + idText.size();
  auto [ptr, ec] = std::from_chars(idText.data(), end, id);
  if (idText.empty() || ec != std::errc() || ptr != end) {
    eng::logLine("Social id \"%s\" is not a decimal number, ignored", idText.c_str());
    return std::nullopt;
  }
  // 0 marks the player's own entry before the real id is known; no person may claim it.
  if (id == 0) {
    eng::logLine("Social id 0 names nobody, ignored");
    return std::nullopt;
  }
  return id;
}

void nativeLoginSuccessful() {
  if (auto d = slots().loginSuccessful) d();
}

void nativeLoginUnavailable() {
  if (auto d = slots().loginUnavailable) d();
}

void nativeSortFBUsers() {
  if (auto d = slots().sortFriends) d();
}

void nativeReceiveMyFBID(const std::string& idText) {
  auto d = slots().receiveMyId;
  if (!d) return;
  if (auto id = parseSocialId(idText)) d(*id);
}

void nativeReceiveUserScore(const std::string& idText, int score, int level) {
  auto d = slots().receiveUserScore;
  if (!d) return;
  if (auto id = parseSocialId(idText)) d(*id, score, level);
}

void nativeReceiveFriendPhoto(const std::string& idText, const std::vector<uint8_t>* photo,
                              const std::string& name, int score, int level,
                              const std::vector<uint8_t>* bigPhoto) {
  auto d = slots().receiveFriendPhoto;
  if (!d) return;
  auto id = parseSocialId(idText);
  if (!id) return;
  d(*id, decodePhoto(photo, idText), name, score, level, decodePhoto(bigPhoto, idText));
}

void nativeInternetStateChanged(bool connected) {
  if (auto d = slots().internetState) d(connected);
}

void nativeCheckInternetConnection() {
  if (Map* map = Map::sharedInstance()) map->checkInternetConnection();
}

void nativeCloseApp() {
  closeApplication();
}
bool nativeInMainMenu() {
  return inMainMenu();
}

}  // namespace shell
