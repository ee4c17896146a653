/*
 * Ties the library to the Java virtual machine and releases it again. Attaching stores the
 * machine, binds the native methods of the host classes, and installs the bridge only when all of
 * them succeeded. Host calls then use the stored activity class and the calling thread's
 * environment, and clear exceptions through one shared helper.
 */
#include "JavaHost.h"

#include <memory>

#include "InboundQueue.h"
#include "JniHostBridge.h"
#include "JniText.h"
#include "LocalRef.h"
#include "NativeMethods.h"
#include "engine/Log.h"

namespace jnihost {
namespace {

JavaVM* g_vm = nullptr;
jclass g_activity = nullptr;  // global reference

using Registration = bool (*)(JNIEnv*, jclass);

bool bindClass(JNIEnv* env, const char* path, Registration registration, jclass* keep) {
  LocalRef<jclass> found(env, env->FindClass(path));
  // FindClass leaves an exception pending when it fails. The check stands first so that it runs
  // even when the reference is null.
  if (clearPendingException(env, path) || !found) {
    eng::logLine("Host class %s not found", path);
    return false;
  }
  if (!registration(env, found.get())) {
    clearPendingException(env, path);
    eng::logLine("Native methods of %s could not be bound", path);
    return false;
  }
  // The local reference ends with this function; the global one stays valid on other threads until
  // it is deleted.
  if (keep) *keep = static_cast<jclass>(env->NewGlobalRef(found.get()));
  return true;
}

// The throwable's own description, for the log line.
std::string describe(JNIEnv* env, jthrowable thrown) {
  LocalRef<jclass> type(env, env->GetObjectClass(thrown));
  jmethodID toString = env->GetMethodID(type.get(), "toString", "()Ljava/lang/String;");
  if (env->ExceptionCheck() || !toString) {
    env->ExceptionClear();
    return "an exception";
  }
  LocalRef<jstring> text(env, static_cast<jstring>(env->CallObjectMethod(thrown, toString)));
  // toString can itself throw. The exception is cleared here directly, since clearPendingException
  // would call describe again.
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    return "an exception";
  }
  return toUtf8(env, text.get());
}

}  // namespace

jint attachToJava(JavaVM* vm) {
  JNIEnv* env = nullptr;
  if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
  g_vm = vm;
  // Clears what an earlier attach left behind. g_vm must be set first, because deleting the old
  // global reference needs an environment obtained from it.
  detachFromJava();
  const bool bound = bindClass(env, kActivityClass, registerActivityNatives, &g_activity) &&
                     bindClass(env, kRendererClass, registerRendererNatives, nullptr) &&
                     bindClass(env, kSurfaceViewClass, registerSurfaceViewNatives, nullptr) &&
                     bindClass(env, kNetworkReceiverClass, registerReceiverNatives, nullptr);
  if (!bound) return JNI_ERR;
  shell::installHostBridge(std::make_unique<JniHostBridge>());
  return JNI_VERSION_1_6;
}

void detachFromJava() {
  // The host calls would reach a class that is gone.
  shell::installHostBridge(nullptr);
  dropUndelivered();
  if (!g_activity) return;
  if (JNIEnv* env = envForThisThread("detach")) env->DeleteGlobalRef(g_activity);
  g_activity = nullptr;
}

JavaVM* javaVM() {
  return g_vm;
}
jclass activityClass() {
  return g_activity;
}

JNIEnv* envForThisThread(const char* call) {
  JNIEnv* env = nullptr;
  // GetEnv only looks up the environment; it does not attach the thread.
  if (!g_vm || g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
    eng::logLine("Host call %s refused: this thread is not attached to Java", call);
    return nullptr;
  }
  return env;
}

bool clearPendingException(JNIEnv* env, const char* call) {
  if (!env->ExceptionCheck()) return false;
  LocalRef<jthrowable> thrown(env, env->ExceptionOccurred());
  // The throwable is fetched before clearing, which would lose it, and described after, because
  // calling toString is not allowed while an exception is pending.
  env->ExceptionClear();
  eng::logLine("Host call %s threw %s", call, describe(env, thrown.get()).c_str());
  return true;
}

}  // namespace jnihost
