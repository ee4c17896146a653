#pragma once
// Binds the host classes' native methods to the game (RegisterNatives, so no exported symbol names).
#include <jni.h>

#include <cstddef>

namespace jnihost {

// False (with a log line) when a class or one of its methods is missing.
bool registerActivityNatives(JNIEnv* env, jclass activity);
bool registerReceiverNatives(JNIEnv* env, jclass receiver);
bool registerRendererNatives(JNIEnv* env, jclass renderer);
bool registerSurfaceViewNatives(JNIEnv* env, jclass view);
// The host's surface and its GL context are gone: the renderer forgets every GL object, while the textures
// that name them still live (so before a run's scenes are let go).
void forgetTheSurface();
// On the game loop after the renderer's natives: keeps what the view's questions are answered from.
void noteWhereThePlayerIs();

// The JDK's header wants writable names; the JVM never writes them.
inline JNINativeMethod nativeMethod(const char* name, const char* signature, void* function) {
  return {const_cast<char*>(name), const_cast<char*>(signature), function};
}

template <size_t N>
bool bind(JNIEnv* env, jclass type, const JNINativeMethod (&methods)[N]) {
  return env->RegisterNatives(type, methods, jint(N)) == JNI_OK;
}

}  // namespace jnihost
