#pragma once
// One Java machine per test process, started with CheckJNI, running the host stand-in; its warnings are
// collected so a test can fail on them. Small helpers call the stand-in's static methods. The process's
// own GL ES context (no display) is current on the test's thread, the drawing thread, as the host's
// surface would be.
#include <gtest/gtest.h>
#include <jni.h>

#include <filesystem>
#include <string>

#include "egl/HeadlessGles.h"
#include "engine/Log.h"

class JavaMachine {
 public:
  // Starts the machine on first use and binds the natives as JNI_OnLoad does.
  static JNIEnv* env();
  // Everything the machine printed (CheckJNI warnings among it) since the last call.
  static std::string takeOutput();

  static jclass hostClass(const char* path);
  static void callVoid(const char* type, const char* name, const char* signature, ...);
  static bool callBoolean(const char* type, const char* name, const char* signature, ...);
  static std::string callString(const char* type, const char* name, const char* signature, ...);
  // The calls the stand-in activity recorded since the last call, one per line.
  static std::string takeHostCalls();
  static jstring text(const std::u16string& utf16);
  // Made with the machine, the size of the largest surface a test creates.
  static eng::egl::HeadlessGles& gles();
  static jbyteArray bytes(const std::vector<uint8_t>& data);
};

// Store, assets and a clean machine log for each test; fails a test that made the JVM complain.
class JniTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // One frame of the renderer: the queued callbacks reach the game.
  static void frame();

  eng::LogCapture log;
  std::filesystem::path storePath_;
};
