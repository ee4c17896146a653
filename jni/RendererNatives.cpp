// The renderer's native methods. They run on the host's drawing thread, which is the game loop (the host
// hands pause and resume to that thread too), so they reach the game at once; what came from other
// threads is delivered first. Nothing escapes to Java.
#include <chrono>

#include "InboundQueue.h"
#include "NativeEdge.h"
#include "NativeMethods.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "shell/AppEntry.h"

namespace jnihost {
namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point g_lastFrame;
bool g_hadFrame = false;

void JNICALL surfaceCreated(JNIEnv*, jobject, jint width, jint height) {
  atTheEdge("nativeInit", [&] {
    deliverToGame();
    // The host closed the game and now starts it again in the same process: a clean run.
    if (eng::Director::instance().isEnded()) shell::resetAfterClose();
    // However long the surface was gone, that time is not a frame.
    g_hadFrame = false;
    shell::surfaceCreated(width, height);
    noteWhereThePlayerIs();
  });
}

void JNICALL drawFrame(JNIEnv*, jobject) {
  atTheEdge("nativeRender", [] {
    const Clock::time_point now = Clock::now();
    const float dt = g_hadFrame ? std::chrono::duration<float>(now - g_lastFrame).count() : 0.0f;
    g_lastFrame = now;
    g_hadFrame = true;
    deliverToGame();
    eng::Director::instance().mainLoop(dt);
    eng::Audio::instance().backend().update();
    noteWhereThePlayerIs();
  });
}

void JNICALL paused(JNIEnv*, jobject) {
  atTheEdge("nativeOnPause", [] {
    deliverToGame();
    shell::enteredBackground();
  });
}

void JNICALL resumed(JNIEnv*, jobject) {
  atTheEdge("nativeOnResume", [] {
    deliverToGame();
    // The time spent in the background is not a frame.
    g_hadFrame = false;
    shell::willEnterForeground();
  });
}

}  // namespace

bool registerRendererNatives(JNIEnv* env, jclass renderer) {
  static const JNINativeMethod kMethods[] = {
      nativeMethod("nativeInit", "(II)V", reinterpret_cast<void*>(surfaceCreated)),
      nativeMethod("nativeRender", "()V", reinterpret_cast<void*>(drawFrame)),
      nativeMethod("nativeOnPause", "()V", reinterpret_cast<void*>(paused)),
      nativeMethod("nativeOnResume", "()V", reinterpret_cast<void*>(resumed)),
  };
  return bind(env, renderer, kMethods);
}

}  // namespace jnihost
