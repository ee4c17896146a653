#pragma once
// Installs the desktop's answers to the game's host calls (texts, pages, reminders, connectivity, social).
#include <string>

namespace host {

// `language` is a code such as "de" (empty: from the environment); strings are read from
// `<assetDir>/strings/values[-lang]/strings.xml`. `friendsFile` (may be empty) stands in for the social
// network (FriendsFile.h).
void installDesktopHost(const std::string& language, const std::string& assetDir,
                        const std::string& friendsFile = "");

}  // namespace host
