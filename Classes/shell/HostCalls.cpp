/*
 * Offers host operations as free functions over C strings, looking up the installed host on each
 * call. Null strings are stopped here, since a std::string cannot be built from null.
 */
#include "shell/HostCalls.h"

#include "engine/Log.h"
#include "shell/HostBridge.h"
#include "shell/KeptText.h"

void jni_openURL(const char* address) {
  if (!address) {
    eng::logLine("openURL without an address");
    return;
  }
  shell::hostBridge().openURL(address);
}

void jni_openURLWithTwitter() {
  shell::hostBridge().openURLWithTwitter();
}
void jni_tryPlayAgainNotification() {
  shell::hostBridge().tryPlayAgainNotification();
}
void jni_cancelTryPlayAgainNotification() {
  shell::hostBridge().cancelTryPlayAgainNotification();
}
void jni_showProgressDialog() {
  shell::hostBridge().showProgressDialog();
}
void jni_hideProgressDialog() {
  shell::hostBridge().hideProgressDialog();
}

// Null means either a null key or no text. The host's answer is a local string that dies on
// return, hence the kept copy.
const char* jni_getLocalizationStr(const char* key) {
  if (!key) return nullptr;
  auto text = shell::hostBridge().getLocalizationStr(key);
  if (!text) return nullptr;
  // Callers keep the pointer for the rest of the run.
  return shell::keepForTheRun(std::move(*text));
}
