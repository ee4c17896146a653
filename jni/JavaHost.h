#pragma once
// The Java side the game talks to: the virtual machine and the host classes, kept as global references
// taken while the library loads (a thread the game starts could not find the app's classes itself).
#include <jni.h>

namespace jnihost {

inline constexpr const char* kActivityClass = "com/brindlewick/quorvex/QuorvexActivity";
inline constexpr const char* kRendererClass = "com/brindlewick/quorvex/QuorvexRenderer";
inline constexpr const char* kSurfaceViewClass = "com/brindlewick/quorvex/QuorvexSurfaceView";
inline constexpr const char* kNetworkReceiverClass = "com/brindlewick/quorvex/NetworkChangeReceiver";

// Keeps the machine, finds the host classes and binds their native methods; JNI_ERR (with a log line)
// when a class or a method is missing.
jint attachToJava(JavaVM* vm);
// Drops the class references, the host calls and undelivered callbacks (the library is unloaded).
void detachFromJava();

JavaVM* javaVM();
jclass activityClass();
// The calling thread's environment; null, with a log line naming `call`, on a thread Java does not know.
JNIEnv* envForThisThread(const char* call);
// After every call into Java: a pending exception is logged and cleared. True when there was one.
bool clearPendingException(JNIEnv* env, const char* call);

}  // namespace jnihost
