#include "DesktopHost.h"

#include <filesystem>

#include "Connectivity.h"
#include "DesktopHostBridge.h"
#include "LanguageChoice.h"
#include "PageOpener.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace host {

void installDesktopHost(const std::string& language, const std::string& assetDir) {
  const Language chosen = chooseLanguage(language);
  std::vector<StringTable> tables;
  for (const std::string& folder : stringFolders(chosen)) {
    // Like every resource, texts come from the search paths first (--resources), then the shipped assets.
    const std::string name = "strings/" + folder + "/strings.xml";
    const std::string found = eng::Files::instance().fullPathForFilename(name);
    const std::string path = found.empty() ? assetDir + "/" + name : found;
    // Region and language folders are optional (English stands in); the English one must be there.
    const bool english = folder == "values";
    if (!english && !std::filesystem::exists(path)) continue;
    tables.push_back(StringTable::loadFile(path));
  }
  if (tables.size() == 1 && !chosen.code.empty() && chosen.code != "en") {
    eng::logLine("No texts in language \"%s\", showing English", chosen.code.c_str());
  }
  shell::installHostBridge(
      std::make_unique<DesktopHostBridge>(std::move(tables), systemIsConnected, openPage));
}

}  // namespace host
