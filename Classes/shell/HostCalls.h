#pragma once
// The game-side names of the outbound host calls that are not grouped under ObjCCalls or MFacebook.
// Each forwards to the installed host (HostBridge.h).

void jni_openURL(const char* address);
void jni_openURLWithTwitter();
void jni_tryPlayAgainNotification();
void jni_cancelTryPlayAgainNotification();
void jni_showProgressDialog();
void jni_hideProgressDialog();
// The host's text for the key; null when the host has none (Localization::getString wraps this).
const char* jni_getLocalizationStr(const char* key);
