/*
 * Fetches a text from the host and falls back to the key, so there is something to draw even when
 * the host fails.
 */
#include "shell/Localization.h"

#include "engine/Log.h"
#include "shell/HostCalls.h"
#include "shell/KeptText.h"
#include "shell/Utf8.h"

const char* Localization::getString(const char* key) {
  if (!key) {
    eng::logLine("Localization: asked for a text without a key");
    return "";
  }
  const char* text = jni_getLocalizationStr(key);
  if (!text) {
    eng::logLine("Localization: no text for key \"%s\"", key);
    // The key is copied because the caller's buffer may not outlive this call.
    return shell::keepForTheRun(key);
  }
  if (!shell::isValidUtf8(text)) {
    eng::logLine("Localization: the text for key \"%s\" is not valid UTF-8", key);
    return shell::keepForTheRun(key);
  }
  return text;
}
