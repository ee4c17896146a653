/*
 * Runs a Java machine inside the test process and lets tests call static Java methods by class
 * path, name and JNI signature. The machine, the GL context and the output buffer are process-wide
 * and start on the first env() call, so the tests of one process share them. Calls go through
 * env(), look up class and method, pass the variadic arguments on and turn a Java exception into a
 * test failure. JniTest brackets each test: SetUp gives it an empty store, a reset host and an
 * empty log, and TearDown unwinds the game and then searches the log for complaints.
 */
#include "JavaMachine.h"

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <mutex>

#include "InboundQueue.h"
#include "JavaHost.h"
#include "JniText.h"
#include "NativeMethods.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Store.h"
#include "shell/AppEntry.h"
#include "shell/HostBridge.h"
#include "shell/MFacebook.h"

namespace {

// Guards g_output, since the machine's own threads can print while a test reads.
std::mutex g_outputLock;
std::string g_output;
JavaVM* g_vm = nullptr;
std::unique_ptr<eng::egl::HeadlessGles> g_gles;
constexpr int kSurfaceWidth = 720, kSurfaceHeight = 1280;
// Room for the references a test makes outside any native call.
constexpr jint kTestLocalReferences = 256;

// The machine calls this in place of vfprintf. The text is kept for takeOutput and still reaches
// the stream, so the console shows it too.
jint JNICALL collectOutput(FILE* stream, const char* format, va_list args) {
  va_list copy;
  // Formatting uses up a va_list, and args is needed again for the real stream below. One message
  // adds at most 2047 characters to the collected text; the stream gets all of it.
  va_copy(copy, args);
  char line[2048];
  std::vsnprintf(line, sizeof line, format, copy);
  va_end(copy);
  {
    std::lock_guard<std::mutex> hold(g_outputLock);
    g_output += line;
  }
  return std::vfprintf(stream, format, args);
}

void startMachine() {
  std::string classPath = std::string("-Djava.class.path=") + QV_STANDIN_JAR;
  JavaVMOption options[3];
  options[0].optionString = classPath.data();
  options[1].optionString = const_cast<char*>("-Xcheck:jni");
  options[2].optionString = const_cast<char*>("vfprintf");
  options[2].extraInfo = reinterpret_cast<void*>(collectOutput);
  // JNI_FALSE makes the machine refuse to start on an option it does not know, rather than run
  // without the checks. The count 3 must match the options array.
  JavaVMInitArgs init{JNI_VERSION_1_8, 3, options, JNI_FALSE};
  JNIEnv* env = nullptr;
  std::string error;
  g_gles = eng::egl::HeadlessGles::open(kSurfaceWidth, kSurfaceHeight, error);
  ASSERT_TRUE(g_gles) << error;
  ASSERT_EQ(JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&env), &init), JNI_OK);
  // Binding the natives comes last because it needs the running machine.
  ASSERT_EQ(jnihost::attachToJava(g_vm), JNI_VERSION_1_6);
}

// A failed lookup leaves a Java exception pending; it is reported with name and signature, then
// cleared so that later JNI calls are allowed again.
jmethodID method(JNIEnv* env, jclass type, const char* name, const char* signature) {
  jmethodID id = env->GetStaticMethodID(type, name, signature);
  EXPECT_FALSE(env->ExceptionCheck()) << name << signature;
  env->ExceptionClear();
  return id;
}

void expectNoException(JNIEnv* env, const char* name) {
  if (!env->ExceptionCheck()) return;
  env->ExceptionDescribe();
  env->ExceptionClear();
  ADD_FAILURE() << "Java threw in " << name;
}

}  // namespace

JNIEnv* JavaMachine::env() {
  if (!g_vm) startMachine();
  JNIEnv* env = nullptr;
  // GetEnv answers for the calling thread, so this works only on a thread attached to the machine,
  // such as the one that created it.
  g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  return env;
}

std::string JavaMachine::takeOutput() {
  std::lock_guard<std::mutex> hold(g_outputLock);
  return std::exchange(g_output, {});
}

jclass JavaMachine::hostClass(const char* path) {
  jclass type = env()->FindClass(path);
  EXPECT_NE(type, nullptr) << path;
  return type;
}

// The arguments are read as the signature says, not converted, so callers must pass exact JNI
// types such as jint(640) for an I.
void JavaMachine::callVoid(const char* type, const char* name, const char* signature, ...) {
  JNIEnv* e = env();
  jclass host = hostClass(type);
  va_list args;
  va_start(args, signature);
  e->CallStaticVoidMethodV(host, method(e, host, name, signature), args);
  va_end(args);
  expectNoException(e, name);
  // Freed here because a test calls this once per frame drawn, and the references would otherwise
  // pile up in the test's local frame.
  e->DeleteLocalRef(host);
}

bool JavaMachine::callBoolean(const char* type, const char* name, const char* signature, ...) {
  JNIEnv* e = env();
  jclass host = hostClass(type);
  va_list args;
  va_start(args, signature);
  const jboolean answer = e->CallStaticBooleanMethodV(host, method(e, host, name, signature), args);
  va_end(args);
  expectNoException(e, name);
  e->DeleteLocalRef(host);
  return answer == JNI_TRUE;
}

std::string JavaMachine::callString(const char* type, const char* name, const char* signature, ...) {
  JNIEnv* e = env();
  jclass host = hostClass(type);
  va_list args;
  va_start(args, signature);
  auto answer =
      static_cast<jstring>(e->CallStaticObjectMethodV(host, method(e, host, name, signature), args));
  va_end(args);
  expectNoException(e, name);
  // Copied to a C++ string before the Java reference is deleted.
  std::string out = jnihost::toUtf8(e, answer);
  e->DeleteLocalRef(answer);
  e->DeleteLocalRef(host);
  return out;
}

std::string JavaMachine::takeHostCalls() {
  return callString(jnihost::kActivityClass, "takeCalls", "()Ljava/lang/String;");
}

jstring JavaMachine::text(const std::u16string& utf16) {
  // The length is passed explicitly in UTF-16 units, so a surrogate pair counts as two and no
  // terminator is needed.
  return env()->NewString(reinterpret_cast<const jchar*>(utf16.data()), jsize(utf16.size()));
}

eng::egl::HeadlessGles& JavaMachine::gles() {
  // Called only to start the machine, which also makes g_gles.
  env();
  return *g_gles;
}

jbyteArray JavaMachine::bytes(const std::vector<uint8_t>& data) {
  jbyteArray array = env()->NewByteArray(jsize(data.size()));
  env()->SetByteArrayRegion(array, 0, jsize(data.size()), reinterpret_cast<const jbyte*>(data.data()));
  return array;
}

void JniTest::SetUp() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  storePath_ = std::filesystem::path(QV_BINARY_DIR) / "test-stores" /
               (std::string("jni.") + info->test_suite_name() + "." + info->name() + ".db");
  std::filesystem::create_directories(storePath_.parent_path());
  // A file left by an interrupted run would bring old progress into the test.
  std::filesystem::remove(storePath_);
  ASSERT_TRUE(eng::Store::instance().open(storePath_.string()));
  eng::Files::instance().setSearchPaths({QV_ASSET_DIR});
  MFacebook::sharedInstance()->clearDelegates();
  // The test's own local references (texts, arrays) go with this frame, so no test leaves the next one
  // with less room: the main thread never returns to Java to free them.
  ASSERT_EQ(JavaMachine::env()->PushLocalFrame(kTestLocalReferences), JNI_OK);
  JavaMachine::callVoid(jnihost::kActivityClass, "reset", "()V");
  // Drops what was printed before the test's body, so TearDown judges only this test's output.
  JavaMachine::takeOutput();
}

void JniTest::TearDown() {
  jnihost::dropUndelivered();
  // Whatever the test started (splash, map, level, friends, delegates) goes, as after the host's close, and
  // the view's question is answered afresh.
  jnihost::forgetTheSurface();
  shell::resetAfterClose();
  jnihost::noteWhereThePlayerIs();
  JavaMachine::env()->PopLocalFrame(nullptr);
  eng::Store::instance().close();
  std::filesystem::remove(storePath_);
  // Taken last, so that complaints raised by the teardown steps above fail the test as well.
  const std::string output = JavaMachine::takeOutput();
  EXPECT_EQ(output.find("WARNING"), std::string::npos) << output;
  EXPECT_EQ(output.find("FATAL"), std::string::npos) << output;
}

void JniTest::frame() {
  JavaMachine::callVoid(jnihost::kRendererClass, "nativeRender", "()V");
}
