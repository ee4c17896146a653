#pragma once
// Installs the desktop's answers to the game's host calls (texts, pages, reminders, connectivity, social).
#include <string>
#include <vector>

namespace host {

// `language` is a code such as "de" (empty: from the environment); each `strings/values[-lang]/strings.xml`
// is read from the first of `folders` that has it (the --resources folders, then the shipped assets).
// `friendsFile` (may be empty) stands in for the social network (FriendsFile.h).
void installDesktopHost(const std::string& language, const std::vector<std::string>& folders,
                        const std::string& friendsFile = "");

}  // namespace host
