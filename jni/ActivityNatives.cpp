// The host activity's and the connectivity receiver's native methods. Arguments are copied out of Java
// on the calling thread; the game sees them in the next frame, on its own loop. Nothing escapes to Java.
#include "InboundQueue.h"
#include "JniText.h"
#include "NativeEdge.h"
#include "NativeMethods.h"
#include "shell/HostCallbacks.h"

namespace jnihost {
namespace {

// The guard here covers only the queueing. The shell call runs later inside deliverToGame, whose
// own guard logs a failure under the name "callback" and goes on with the next piece of work.
void JNICALL loginSuccessful(JNIEnv*, jobject) {
  atTheEdge("nativeLoginSuccessful", [&] { postToGameLoop([] { shell::nativeLoginSuccessful(); }); });
}

// The queue keeps its order, so the sort sees the scores and photos that were posted before it.
void JNICALL sortFriends(JNIEnv*, jobject) {
  atTheEdge("nativeSortFBUsers", [&] { postToGameLoop([] { shell::nativeSortFBUsers(); }); });
}

void JNICALL receiveMyId(JNIEnv* env, jobject, jstring id) {
  // The capture initialiser converts the text now, while env and id are still valid; both are
  // useless once this native has returned, so the queued work must hold only the copied string.
  atTheEdge("nativeReceiveMyFBID",
            [&] { postToGameLoop([id = toUtf8(env, id)] { shell::nativeReceiveMyFBID(id); }); });
}

void JNICALL receiveUserScore(JNIEnv* env, jobject, jstring id, jint score, jint level) {
  atTheEdge("nativeReceiveUserScore", [&] {
    postToGameLoop([id = toUtf8(env, id), score, level] { shell::nativeReceiveUserScore(id, score, level); });
  });
}

void JNICALL receiveFriendPhoto(JNIEnv* env, jobject, jstring id, jbyteArray photo, jstring name, jint score,
                                jint level, jbyteArray bigPhoto) {
  atTheEdge("nativeReceiveFriendPhoto", [&] {
    postToGameLoop([id = toUtf8(env, id), photo = toBytes(env, photo), name = toUtf8(env, name), score, level,
                    bigPhoto = toBytes(env, bigPhoto)] {
      // A null Java array was captured as an empty optional and becomes a null pointer here.
      // Otherwise the pointer leads into the queued work's own copy, which dies with that work, so
      // it must not be kept beyond it.
      shell::nativeReceiveFriendPhoto(id, photo ? &*photo : nullptr, name, score, level,
                                      bigPhoto ? &*bigPhoto : nullptr);
    });
  });
}

void JNICALL internetStateChanged(JNIEnv*, jobject, jboolean connected) {
  atTheEdge("nativeInternetStateChanged", [&] {
    postToGameLoop([connected] { shell::nativeInternetStateChanged(connected == JNI_TRUE); });
  });
}

void JNICALL closeApp(JNIEnv*, jobject) {
  atTheEdge("nativeCloseApp", [&] { postToGameLoop([] { shell::nativeCloseApp(); }); });
}

void JNICALL checkInternetConnection(JNIEnv*, jobject) {
  atTheEdge("nativeCheckInternetConnection",
            [&] { postToGameLoop([] { shell::nativeCheckInternetConnection(); }); });
}

}  // namespace

// Each signature must match both the Java declaration and the C++ parameters: "[B" is a byte
// array, "II" two ints. The casts to void* hide a mismatch from the compiler, so change the
// signature and the function together. If one method is missing in Java, the registration fails
// and this returns false.
bool registerActivityNatives(JNIEnv* env, jclass activity) {
  static const JNINativeMethod kMethods[] = {
      nativeMethod("nativeLoginSuccessful", "()V", reinterpret_cast<void*>(loginSuccessful)),
      nativeMethod("nativeSortFBUsers", "()V", reinterpret_cast<void*>(sortFriends)),
      nativeMethod("nativeReceiveMyFBID", "(Ljava/lang/String;)V", reinterpret_cast<void*>(receiveMyId)),
      nativeMethod("nativeReceiveUserScore", "(Ljava/lang/String;II)V",
                   reinterpret_cast<void*>(receiveUserScore)),
      nativeMethod("nativeReceiveFriendPhoto", "(Ljava/lang/String;[BLjava/lang/String;II[B)V",
                   reinterpret_cast<void*>(receiveFriendPhoto)),
      nativeMethod("nativeInternetStateChanged", "(Z)V", reinterpret_cast<void*>(internetStateChanged)),
      nativeMethod("nativeCloseApp", "()V", reinterpret_cast<void*>(closeApp)),
  };
  return bind(env, activity, kMethods);
}

// Bound to the receiver's class rather than the activity's, so it needs a table and a registration
// of its own.
bool registerReceiverNatives(JNIEnv* env, jclass receiver) {
  static const JNINativeMethod kMethods[] = {
      nativeMethod("nativeCheckInternetConnection", "()V", reinterpret_cast<void*>(checkInternetConnection)),
  };
  return bind(env, receiver, kMethods);
}

}  // namespace jnihost
