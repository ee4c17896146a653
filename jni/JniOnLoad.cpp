// The library's entry: Java loads it, the host classes get their native methods bound, and the sound
// device opens (the null backend when none does).
#include "JavaHost.h"
#include "NativeEdge.h"
#include "engine/Audio.h"
#include "openal/OpenAlAudioBackend.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  return jnihost::atTheEdge("JNI_OnLoad", jint(JNI_ERR), [vm] {
    const jint version = jnihost::attachToJava(vm);
    if (version != JNI_ERR) eng::Audio::instance().setBackend(eng::openal::createDeviceAudioBackend());
    return version;
  });
}

extern "C" JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*) {
  jnihost::atTheEdge("JNI_OnUnload", [] {
    eng::Audio::instance().setBackend(nullptr);
    jnihost::detachFromJava();
  });
}
