// The library's entry: Java loads it, and the host classes get their native methods bound.
#include "JavaHost.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  return jnihost::attachToJava(vm);
}

extern "C" JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*) {
  jnihost::detachFromJava();
}
