#pragma once
// The desktop's offline stand-in for the social network: a local XML file of the player and friends,
//   <friends>
//     <player id="100001" name="Sam" score="5200" level="9" photo="sam.png" big-photo="sam_big.png"/>
//     <friend id="100002" name="Ada" score="8100" level="14" photo="ada.png"/>
//   </friends>
// Ids are decimal, non-zero. Photos are PNG files named relative to the file's own folder; both are optional.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace host {

struct SocialPerson {
  std::string id;  // decimal text, as the bridge carries it
  std::string name;
  int score = 0;
  int level = 1;
  std::optional<std::vector<uint8_t>> photo;
  std::optional<std::vector<uint8_t>> bigPhoto;
};

struct FriendsFile {
  SocialPerson player;
  std::vector<SocialPerson> friends;
};

// Nothing (with a log line) when the file cannot be read or has no valid player. A friend with a bad id,
// and a photo that is missing, too big or named outside the file's folder, are left out with a log line.
// Names longer than kMaxNameBytes are cut there (whole characters), with a log line.
std::optional<FriendsFile> loadFriendsFile(const std::string& path);

// Longer than any name a network allows; a name of megabytes would take seconds to lay out.
inline constexpr size_t kMaxNameBytes = 100;

}  // namespace host
