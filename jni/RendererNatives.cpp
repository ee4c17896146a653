// The renderer's and the surface view's native methods. The renderer's run on the game loop itself (its
// drawing thread; the host hands pause and resume to that thread too), so they reach the game at once.
#include <atomic>
#include <chrono>

#include "InboundQueue.h"
#include "NativeMethods.h"
#include "engine/Director.h"
#include "shell/AppEntry.h"

namespace jnihost {
namespace {

using Clock = std::chrono::steady_clock;

// The view asks from its own thread, for the back key: answered from what the last frame saw.
std::atomic<bool> g_inMainMenu{false};
Clock::time_point g_lastFrame;
bool g_hadFrame = false;

void noteWhereThePlayerIs() {
  g_inMainMenu.store(shell::inMainMenu());
}

void JNICALL surfaceCreated(JNIEnv*, jobject, jint width, jint height) {
  deliverToGame();
  // The host closed the game and now starts it again in the same process: a clean run.
  if (eng::Director::instance().isEnded()) {
    shell::resetAfterClose();
    g_hadFrame = false;
  }
  shell::surfaceCreated(width, height);
  noteWhereThePlayerIs();
}

void JNICALL drawFrame(JNIEnv*, jobject) {
  const Clock::time_point now = Clock::now();
  const float dt = g_hadFrame ? std::chrono::duration<float>(now - g_lastFrame).count() : 0.0f;
  g_lastFrame = now;
  g_hadFrame = true;
  deliverToGame();
  eng::Director::instance().mainLoop(dt);
  noteWhereThePlayerIs();
}

void JNICALL paused(JNIEnv*, jobject) {
  deliverToGame();
  shell::enteredBackground();
}

void JNICALL resumed(JNIEnv*, jobject) {
  deliverToGame();
  // The time spent in the background is not a frame.
  g_hadFrame = false;
  shell::willEnterForeground();
}

jboolean JNICALL inMainMenu(JNIEnv*, jobject) {
  return g_inMainMenu.load() ? JNI_TRUE : JNI_FALSE;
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

bool registerSurfaceViewNatives(JNIEnv* env, jclass view) {
  static const JNINativeMethod kMethods[] = {
      nativeMethod("nativeInMainMenu", "()Z", reinterpret_cast<void*>(inMainMenu)),
  };
  return bind(env, view, kMethods);
}

}  // namespace jnihost
