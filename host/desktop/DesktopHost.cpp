#include "DesktopHost.h"

#include <filesystem>

#include "Connectivity.h"
#include "DesktopHostBridge.h"
#include "LanguageChoice.h"
#include "PageOpener.h"
#include "engine/Log.h"

namespace host {

namespace {

// The first folder that has the file, like every other resource; the last folder when none has it.
std::string findStrings(const std::vector<std::string>& folders, const std::string& name) {
  for (const std::string& folder : folders)
    if (std::filesystem::exists(folder + "/" + name)) return folder + "/" + name;
  return folders.empty() ? name : folders.back() + "/" + name;
}

}  // namespace

void installDesktopHost(const std::string& language, const std::vector<std::string>& folders,
                        const std::string& friendsFile) {
  const Language chosen = chooseLanguage(language);
  std::vector<StringTable> tables;
  for (const std::string& folder : stringFolders(chosen)) {
    const std::string path = findStrings(folders, "strings/" + folder + "/strings.xml");
    // Region and language folders are optional (English stands in); the English one must be there.
    const bool english = folder == "values";
    if (!english && !std::filesystem::exists(path)) continue;
    tables.push_back(StringTable::loadFile(path));
  }
  if (tables.size() == 1 && !chosen.code.empty() && chosen.code != "en") {
    eng::logLine("No texts in language \"%s\", showing English", chosen.code.c_str());
  }
  OfflineSocial social(friendsFile.empty() ? std::nullopt : loadFriendsFile(friendsFile));
  shell::installHostBridge(
      std::make_unique<DesktopHostBridge>(std::move(tables), systemIsConnected, openPage, std::move(social)));
}

}  // namespace host
