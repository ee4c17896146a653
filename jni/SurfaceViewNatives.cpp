// The drawing view's native methods. The view calls them on its own thread (the UI thread): touches and
// the back key are queued to the game loop and reach the game at the start of the next frame, in order.
// Nothing escapes to Java.
#include <atomic>

#include "InboundQueue.h"
#include "JniHostBridge.h"
#include "NativeEdge.h"
#include "NativeMethods.h"
#include "engine/Director.h"
#include "engine/Touch.h"
#include "shell/AppEntry.h"
#include "shell/BackKey.h"

namespace jnihost {
namespace {

// Answered from what the last frame saw: the view asks from its own thread.
std::atomic<bool> g_inMainMenu{false};

// x and y in surface pixels, y down: the director's letterbox turns them into design units, as for the
// desktop's mouse and fingers.
void queueTouch(const char* native, eng::TouchPhase phase, jint id, jfloat x, jfloat y) {
  atTheEdge(native, [&] {
    postToGameLoop([phase, id, x, y] {
      eng::Director::instance().getTouchDispatcher().handleTouch(phase, int(id), {float(x), float(y)});
    });
  });
}

void JNICALL touchBegan(JNIEnv*, jobject, jint id, jfloat x, jfloat y) {
  queueTouch("nativeTouchBegan", eng::TouchPhase::Began, id, x, y);
}
void JNICALL touchMoved(JNIEnv*, jobject, jint id, jfloat x, jfloat y) {
  queueTouch("nativeTouchMoved", eng::TouchPhase::Moved, id, x, y);
}
void JNICALL touchEnded(JNIEnv*, jobject, jint id, jfloat x, jfloat y) {
  queueTouch("nativeTouchEnded", eng::TouchPhase::Ended, id, x, y);
}
void JNICALL touchCancelled(JNIEnv*, jobject, jint id, jfloat x, jfloat y) {
  queueTouch("nativeTouchCancelled", eng::TouchPhase::Cancelled, id, x, y);
}

void JNICALL backPressed(JNIEnv*, jobject) {
  atTheEdge("nativeBackPressed", [] {
    postToGameLoop([] {
      if (shell::goBack() == shell::BackAnswer::LeaveGame) askHostToQuit();
    });
  });
}

jboolean JNICALL inMainMenu(JNIEnv*, jobject) {
  return atTheEdge("nativeInMainMenu", JNI_FALSE, [] { return g_inMainMenu.load() ? JNI_TRUE : JNI_FALSE; });
}

}  // namespace

void noteWhereThePlayerIs() {
  g_inMainMenu.store(shell::inMainMenu());
}

bool registerSurfaceViewNatives(JNIEnv* env, jclass view) {
  static const JNINativeMethod kMethods[] = {
      nativeMethod("nativeInMainMenu", "()Z", reinterpret_cast<void*>(inMainMenu)),
      nativeMethod("nativeTouchBegan", "(IFF)V", reinterpret_cast<void*>(touchBegan)),
      nativeMethod("nativeTouchMoved", "(IFF)V", reinterpret_cast<void*>(touchMoved)),
      nativeMethod("nativeTouchEnded", "(IFF)V", reinterpret_cast<void*>(touchEnded)),
      nativeMethod("nativeTouchCancelled", "(IFF)V", reinterpret_cast<void*>(touchCancelled)),
      nativeMethod("nativeBackPressed", "()V", reinterpret_cast<void*>(backPressed)),
  };
  return bind(env, view, kMethods);
}

}  // namespace jnihost
