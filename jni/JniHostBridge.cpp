/*
 * Carries the game's host calls to static Java methods of the activity. Each call first resolves
 * its method through lookUp; those with no arguments or only primitive ones then share callVoid,
 * while calls that pass a string or read an answer do the steps themselves. When the lookup fails
 * or Java throws, the call ends there, with false or no value where an answer is due.
 */
#include "JniHostBridge.h"

#include "JavaHost.h"
#include "JniText.h"
#include "LocalRef.h"

namespace jnihost {
namespace {

// Use it only within the call that looked it up: a JNI environment belongs to one thread.
struct StaticMethod {
  JNIEnv* env;
  jclass host;
  jmethodID id;
};

std::optional<StaticMethod> lookUp(const char* name, const char* signature) {
  JNIEnv* env = envForThisThread(name);
  jclass host = activityClass();
  if (!env || !host) return std::nullopt;
  jmethodID id = env->GetStaticMethodID(host, name, signature);
  // A missing method leaves a Java exception pending, so the clearing has to come first in this
  // test; a plain null check would leave it to upset the next JNI call.
  if (clearPendingException(env, name) || !id) return std::nullopt;
  return StaticMethod{env, host, id};
}

// The arguments go through C varargs, where nothing compares them with the signature. Callers
// therefore cast to the exact JNI type, such as jint for "I" and jboolean for "Z".
template <typename... Args>
void callVoid(const char* name, const char* signature, Args... args) {
  auto method = lookUp(name, signature);
  if (!method) return;
  method->env->CallStaticVoidMethod(method->host, method->id, args...);
  clearPendingException(method->env, name);
}

}  // namespace

void JniHostBridge::openURL(const std::string& address) {
  auto method = lookUp("openURL", "(Ljava/lang/String;)V");
  if (!method) return;
  LocalRef<jstring> text(method->env, toJavaString(method->env, address));
  // Creating the string can fail with an exception pending, and Java must not be called in that
  // state.
  if (clearPendingException(method->env, "openURL")) return;
  method->env->CallStaticVoidMethod(method->host, method->id, text.get());
  clearPendingException(method->env, "openURL");
}

void JniHostBridge::openURLWithFacebook() {
  callVoid("openURLWithFacebook", "()V");
}
void JniHostBridge::openURLWithTwitter() {
  callVoid("openURLWithTwitter", "()V");
}
void JniHostBridge::tryPlayAgainNotification() {
  callVoid("tryPlayAgainNotification", "()V");
}
void JniHostBridge::cancelTryPlayAgainNotification() {
  callVoid("cancelTryPlayAgainNotification", "()V");
}
void JniHostBridge::showProgressDialog() {
  callVoid("showProgressDialog", "()V");
}
void JniHostBridge::hideProgressDialog() {
  callVoid("hideProgressDialog", "()V");
}

bool JniHostBridge::isLoggedIn() {
  auto method = lookUp("isLoggedIn", "()Z");
  if (!method) return false;
  const jboolean answer = method->env->CallStaticBooleanMethod(method->host, method->id);
  // After an exception the returned value means nothing, so this check comes before the answer is
  // used.
  if (clearPendingException(method->env, "isLoggedIn")) return false;
  return answer == JNI_TRUE;
}

void JniHostBridge::loginFacebook(bool userAsked) {
  callVoid("loginFacebook", "(Z)V", jboolean(userAsked ? JNI_TRUE : JNI_FALSE));
}
void JniHostBridge::logoutFacebook() {
  callVoid("logoutFacebook", "()V");
}
void JniHostBridge::getMyFBID() {
  callVoid("getMyFBID", "()V");
}
void JniHostBridge::getScores() {
  callVoid("getScores", "()V");
}
void JniHostBridge::setMyScore(int totalScore, int unlockedLevels) {
  callVoid("setMyScore", "(II)V", jint(totalScore), jint(unlockedLevels));
}
void JniHostBridge::checkRequest() {
  callVoid("checkRequest", "()V");
}
void JniHostBridge::sendInvite() {
  callVoid("sendInvite", "()V");
}
void JniHostBridge::checkInternetConnection() {
  callVoid("checkInternetConnection", "()V");
}

void askHostToQuit() {
  callVoid("quitApplication", "()V");
}

std::optional<std::string> JniHostBridge::getLocalizationStr(const std::string& key) {
  const char* name = "getLocalizationStr";
  auto method = lookUp(name, "(Ljava/lang/String;)Ljava/lang/String;");
  if (!method) return std::nullopt;
  JNIEnv* env = method->env;
  LocalRef<jstring> keyText(env, toJavaString(env, key));
  if (clearPendingException(env, name)) return std::nullopt;
  LocalRef<jstring> answer(
      env, static_cast<jstring>(env->CallStaticObjectMethod(method->host, method->id, keyText.get())));
  // The null test keeps "no text" apart from an empty one, because toUtf8 would turn a null string
  // into "". The reference is already wrapped, so each way out releases it.
  if (clearPendingException(env, name) || !answer) return std::nullopt;
  return toUtf8(env, answer.get());
}

}  // namespace jnihost
