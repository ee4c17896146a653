// The renderer's native methods. They run on the host's drawing thread, which is the game loop (the host
// hands pause and resume to that thread too), so they reach the game at once; what came from other
// threads is delivered first. Every frame is drawn with OpenGL ES 2 into the host's surface, whose context
// is current on that thread. Nothing escapes to Java.
#include <chrono>
#include <memory>

#include "InboundQueue.h"
#include "NativeEdge.h"
#include "NativeMethods.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "gles2/Gles2Renderer.h"
#include "shell/AppEntry.h"

namespace jnihost {
namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point g_lastFrame;
bool g_hadFrame = false;
std::unique_ptr<eng::gles2::Gles2Renderer> g_renderer;

void JNICALL surfaceCreated(JNIEnv*, jobject, jint width, jint height) {
  atTheEdge("nativeInit", [&] {
    deliverToGame();
    // Every surface after the first comes with a new GL context: the old one went, with every GL object in
    // it, when the app was in the background or the host closed the game.
    if (g_renderer) {
      forgetTheSurface();
    } else {
      g_renderer = eng::gles2::makeGles2Renderer();
    }
    // The host closed the game and now starts it again in the same process: a clean run.
    if (eng::Director::instance().isEnded()) shell::resetAfterClose();
    eng::Director::instance().setRenderer(g_renderer.get());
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
    eng::Director& director = eng::Director::instance();
    director.mainLoop(dt);
    eng::Audio::instance().backend().update();
    if (g_renderer) director.drawScene(*g_renderer);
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

void forgetTheSurface() {
  if (g_renderer) g_renderer->renderContextLost();
}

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
