#include "shell/Localization.h"

#include <set>
#include <string>

#include "engine/Log.h"
#include "shell/HostCalls.h"
#include "shell/Utf8.h"

namespace {

const char* keepForTheRun(const char* text) {
  static std::set<std::string> kept;
  return kept.insert(text).first->c_str();
}

}  // namespace

const char* Localization::getString(const char* key) {
  if (!key) {
    eng::logLine("Localization: asked for a text without a key");
    return "";
  }
  const char* text = jni_getLocalizationStr(key);
  if (!text) {
    eng::logLine("Localization: no text for key \"%s\"", key);
    return keepForTheRun(key);
  }
  if (!shell::isValidUtf8(text)) {
    eng::logLine("Localization: the text for key \"%s\" is not valid UTF-8", key);
    return keepForTheRun(key);
  }
  return text;
}
