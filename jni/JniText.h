#pragma once
// Texts across the boundary as real UTF-8 on our side and UTF-16 on Java's, so characters outside the
// basic plane (emoji in a friend's name) survive; the JVM's "modified UTF-8" would mangle them.
#include <jni.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace jnihost {

// A null string reads as empty. Unpaired surrogates become U+FFFD.
std::string toUtf8(JNIEnv* env, jstring text);
// A new local reference; null when Java cannot allocate it (an exception is then pending).
jstring toJavaString(JNIEnv* env, const std::string& utf8);
// Nothing for a null array.
std::optional<std::vector<uint8_t>> toBytes(JNIEnv* env, jbyteArray array);

}  // namespace jnihost
