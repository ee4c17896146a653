#include <thread>

#include "InboundQueue.h"
#include "JavaHost.h"
#include "JavaMachine.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Texture.h"
#include "shell/HostBridge.h"
#include "shell/HostCalls.h"
#include "shell/Localization.h"
#include "shell/MFacebook.h"
#include "shell/ObjCCalls.h"

namespace {

using jnihost::kActivityClass;

// What the game's social delegates were handed, one line per call.
std::vector<std::string> received;

// A picture that is absent or could not be decoded arrives as null and reads "none", so the
// expected lines can tell it from a decoded one such as "68x68".
std::string photoSize(eng::Texture* photo) {
  if (!photo) return "none";
  return std::to_string(photo->getPixelsWide()) + "x" + std::to_string(photo->getPixelsHigh());
}

// Each delegate turns its arguments into one line, so a single vector comparison checks values,
// count and order together.
void registerRecordingDelegates() {
  MFacebook* facebook = MFacebook::sharedInstance();
  facebook->setLoginSuccessfulDelegate([] { received.push_back("login"); });
  facebook->setSortFriendsDelegate([] { received.push_back("sort"); });
  facebook->setReceiveMyIdDelegate([](uint64_t id) { received.push_back("myId " + std::to_string(id)); });
  facebook->setReceiveUserScoreDelegate([](uint64_t id, int score, int level) {
    received.push_back("score " + std::to_string(id) + " " + std::to_string(score) + " " +
                       std::to_string(level));
  });
  // The brackets keep an empty name visible: a friend without a name gives "friend 9 68x68 [] 300
  // 4 none".
  facebook->setReceiveFriendPhotoDelegate(
      [](uint64_t id, eng::Texture* photo, const std::string& name, int score, int level, eng::Texture* big) {
        received.push_back("friend " + std::to_string(id) + " " + photoSize(photo) + " [" + name + "] " +
                           std::to_string(score) + " " + std::to_string(level) + " " + photoSize(big));
      });
  facebook->setInternetStateDelegate(
      [](bool connected) { received.push_back(connected ? "online" : "offline"); });
}

// Builds a real PNG by writing it to disk and reading its bytes back. Every call overwrites the
// same file, which is fine because the caller keeps its own copy of the bytes. The directory must
// exist already; JniTest::SetUp creates it for the store.
std::vector<uint8_t> avatarPng(int side) {
  // Four bytes per pixel: a side of 68 needs 68 * 68 * 4 = 18496 bytes.
  std::vector<uint8_t> rgba(size_t(side * side * 4), 0x80);
  const auto path = std::filesystem::path(QV_BINARY_DIR) / "test-stores" / "jni-avatar.png";
  std::string error;
  EXPECT_TRUE(eng::writePng(path.string(), side, side, rgba, error)) << error;
  auto bytes = eng::Files::instance().getFileData(path.string());
  EXPECT_TRUE(bytes);
  // A failed read has been reported above; the empty vector lets the caller go on without touching
  // an empty optional.
  return bytes.value_or(std::vector<uint8_t>{});
}

class BridgeTest : public JniTest {
 protected:
  void SetUp() override {
    // The base class clears the delegates, so the recording ones have to be registered after it.
    JniTest::SetUp();
    // The vector is shared by all tests in the process and would otherwise still hold the previous
    // test's lines.
    received.clear();
    registerRecordingDelegates();
  }
};

TEST_F(BridgeTest, EveryHostCallReachesJavaWithItsArguments) {
  JavaMachine::callVoid(kActivityClass, "setLoggedIn", "(Z)V", JNI_TRUE);
  // The die lies outside the 16-bit range: Java holds it as the pair D83C DFB2, and the game must
  // get it back as one four-byte UTF-8 character.
  JavaMachine::callVoid(kActivityClass, "answerText", "(Ljava/lang/String;Ljava/lang/String;)V",
                        JavaMachine::text(u"LEVEL"), JavaMachine::text(u"Niveau \U0001F3B2"));
  jni_openURL("https://quorvex.example/caf\u00e9");
  ObjCCalls::openURLWithFacebook();
  jni_openURLWithTwitter();
  jni_tryPlayAgainNotification();
  jni_cancelTryPlayAgainNotification();
  jni_showProgressDialog();
  jni_hideProgressDialog();
  EXPECT_TRUE(MFacebook::isLogedIn());
  // The int argument crosses as a Java boolean: 0 is recorded as "loginFacebook false" and 1 as
  // "loginFacebook true".
  MFacebook::logIn(0);
  MFacebook::logIn(1);
  MFacebook::getMYFBID();
  MFacebook::getScores();
  MFacebook::setMyScore(125000, 17);
  MFacebook::checkRequest();
  MFacebook::sendInvite();
  MFacebook::checkInternetConnection();
  shell::hostBridge().logoutFacebook();
  EXPECT_STREQ(Localization::getString("LEVEL"), "Niveau \U0001F3B2");
  // The host knows no such text: the key stands in.
  EXPECT_STREQ(Localization::getString("NO_SUCH_KEY"), "NO_SUCH_KEY");
  JavaMachine::callVoid(kActivityClass, "setLoggedIn", "(Z)V", JNI_FALSE);
  EXPECT_FALSE(MFacebook::isLogedIn());

  // The whole record is compared, so an extra, missing or reordered call fails. isLoggedIn stands
  // in it twice, once for each isLogedIn() above; the set-up calls setLoggedIn and answerText are
  // not recorded.
  EXPECT_EQ(JavaMachine::takeHostCalls(),
            "openURL https://quorvex.example/caf\u00e9\n"
            "openURLWithFacebook\nopenURLWithTwitter\ntryPlayAgainNotification\n"
            "cancelTryPlayAgainNotification\nshowProgressDialog\nhideProgressDialog\nisLoggedIn\n"
            "loginFacebook false\nloginFacebook true\ngetMyFBID\ngetScores\nsetMyScore 125000 17\n"
            "checkRequest\nsendInvite\ncheckInternetConnection\nlogoutFacebook\n"
            "getLocalizationStr LEVEL\ngetLocalizationStr NO_SUCH_KEY\nisLoggedIn");
}

TEST_F(BridgeTest, CallbacksWaitForTheNextFrameAndArriveInOrder) {
  JavaMachine::callVoid(kActivityClass, "nativeLoginSuccessful", "()V");
  JavaMachine::callVoid(kActivityClass, "nativeReceiveMyFBID", "(Ljava/lang/String;)V",
                        JavaMachine::text(u"100042"));
  JavaMachine::callVoid(kActivityClass, "nativeReceiveUserScore", "(Ljava/lang/String;II)V",
                        JavaMachine::text(u"7"), jint(900), jint(12));
  // Two opposite states in a row: both must arrive, so the queue may not merge them into the
  // latest one.
  JavaMachine::callVoid(kActivityClass, "nativeInternetStateChanged", "(Z)V", JNI_TRUE);
  JavaMachine::callVoid(kActivityClass, "nativeInternetStateChanged", "(Z)V", JNI_FALSE);
  JavaMachine::callVoid(kActivityClass, "nativeSortFBUsers", "()V");
  // Nothing may reach the delegates inside the Java call itself; delivery belongs to the frame.
  EXPECT_TRUE(received.empty());
  frame();
  EXPECT_EQ(received, (std::vector<std::string>{"login", "myId 100042", "score 7 900 12", "online", "offline",
                                                "sort"}));
}

TEST_F(BridgeTest, CallbacksFromAnotherJavaThreadAreDeliveredOnTheGameLoop) {
  // The id has to be queued by the time this call returns, because the single frame below must
  // deliver it.
  JavaMachine::callVoid(kActivityClass, "sendMyIdFromWorker", "(Ljava/lang/String;)V",
                        JavaMachine::text(u"55"));
  EXPECT_TRUE(received.empty());
  frame();
  EXPECT_EQ(received, std::vector<std::string>{"myId 55"});
}

TEST_F(BridgeTest, OnlyWholeNonZeroDecimalIdsReachTheGame) {
  struct Case {
    std::u16string text;
    bool isNull;
    const char* delivered;  // null: refused
  };
  // The first row is the largest 64-bit unsigned value, 2^64 - 1; the fifth is one more and must
  // be refused rather than wrap round to 0.
  const Case cases[] = {
      {u"18446744073709551615", false, "myId 18446744073709551615"},
      {u"1", false, "myId 1"},
      {u"0", false, nullptr},
      {u"-1", false, nullptr},
      {u"18446744073709551616", false, nullptr},
      {u"12a", false, nullptr},
      {u" 12", false, nullptr},
      {u"", false, nullptr},
      {u"", true, nullptr},
      {u"\uFF11\uFF12", false, nullptr},  // full-width digits are not decimal text here
  };
  for (const Case& c : cases) {
    // Each UTF-16 unit is cut to one byte here, which is good enough for a failure label; the
    // full-width digits do not stay readable.
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    received.clear();
    jstring id = c.isNull ? nullptr : JavaMachine::text(c.text);
    JavaMachine::callVoid(kActivityClass, "nativeReceiveMyFBID", "(Ljava/lang/String;)V", id);
    // The same id goes through a second callback, so an accepted id gives two lines and a refused
    // one gives none.
    JavaMachine::callVoid(kActivityClass, "nativeReceiveUserScore", "(Ljava/lang/String;II)V", id, 1, 1);
    frame();
    if (c.delivered) {
      // Stops the test on a wrong count, before the vector is indexed.
      ASSERT_EQ(received.size(), 2u);
      EXPECT_EQ(received[0], c.delivered);
    } else {
      EXPECT_TRUE(received.empty());
    }
  }
  // A refusal leaves a trace: the log quotes the rejected text.
  EXPECT_TRUE(log.contains("Social id \"12a\""));
}

TEST_F(BridgeTest, FriendPhotosAndNamesCrossIntact) {
  const std::vector<uint8_t> avatar = avatarPng(68);
  const std::vector<uint8_t> big = avatarPng(120);
  // Half of a valid PNG: the start looks right but the image data breaks off, so decoding has to
  // fail part-way.
  const std::vector<uint8_t> truncated(avatar.begin(), avatar.begin() + avatar.size() / 2);
  // One mebibyte of a repeated byte is large and not an image; it must cost the photo but not the
  // rest of the message.
  const std::vector<uint8_t> megabyte(1 << 20, 0x5A);
  struct Case {
    const std::vector<uint8_t>* photo;
    const std::vector<uint8_t>* bigPhoto;
    std::u16string name;
    bool nullName;
    const char* delivered;
  };
  const std::vector<uint8_t> empty;
  // The two photos are judged separately, and a bad one does not hold back name, score or level:
  // the "Cut" row loses its truncated photo yet keeps the 68x68 one.
  const Case cases[] = {
      {nullptr, nullptr, u"Ada", false, "friend 9 none [Ada] 300 4 none"},
      {&avatar, &big, u"Zo\u00eb \U0001F3B2", false, "friend 9 68x68 [Zo\u00eb \U0001F3B2] 300 4 120x120"},
      {&empty, &empty, u"Empty", false, "friend 9 none [Empty] 300 4 none"},
      {&truncated, &avatar, u"Cut", false, "friend 9 none [Cut] 300 4 68x68"},
      {&megabyte, nullptr, u"Huge", false, "friend 9 none [Huge] 300 4 none"},
      {&avatar, nullptr, u"", true, "friend 9 68x68 [] 300 4 none"},
      // A lone surrogate (a broken name from the host) becomes the replacement character.
      {nullptr, nullptr, u"a\xD800z", false, "friend 9 none [a\uFFFDz] 300 4 none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delivered);
    received.clear();
    JNIEnv* env = JavaMachine::env();
    // A null pointer in the table becomes a Java null, while the empty vector becomes an array of
    // length 0; the game must see "none" for both.
    jbyteArray photo = c.photo ? JavaMachine::bytes(*c.photo) : nullptr;
    jbyteArray bigPhoto = c.bigPhoto ? JavaMachine::bytes(*c.bigPhoto) : nullptr;
    jstring name = c.nullName ? nullptr : JavaMachine::text(c.name);
    JavaMachine::callVoid(kActivityClass, "nativeReceiveFriendPhoto",
                          "(Ljava/lang/String;[BLjava/lang/String;II[B)V", JavaMachine::text(u"9"), photo,
                          name, jint(300), jint(4), bigPhoto);
    frame();
    EXPECT_EQ(received, std::vector<std::string>{c.delivered});
    // The loop does not return to Java between rows, so these references would pile up until the
    // test ends unless they are released here.
    env->DeleteLocalRef(photo);
    env->DeleteLocalRef(bigPhoto);
    env->DeleteLocalRef(name);
  }
}

TEST_F(BridgeTest, CallbacksBeforeTheMapRegisteredDoNothing) {
  // Undoes the registration from SetUp, so the queued callbacks find no delegate to call.
  MFacebook::sharedInstance()->clearDelegates();
  JavaMachine::callVoid(kActivityClass, "nativeLoginSuccessful", "()V");
  JavaMachine::callVoid(kActivityClass, "nativeReceiveFriendPhoto",
                        "(Ljava/lang/String;[BLjava/lang/String;II[B)V", JavaMachine::text(u"9"), nullptr,
                        JavaMachine::text(u"A"), 1, 1, nullptr);
  JavaMachine::callVoid(jnihost::kNetworkReceiverClass, "nativeCheckInternetConnection", "()V");
  frame();
  EXPECT_TRUE(received.empty());
  // No map yet: nobody asks the host about the connection.
  EXPECT_EQ(JavaMachine::takeHostCalls(), "");
}

TEST_F(BridgeTest, AHostExceptionIsClearedLoggedAndGivesTheNeutralAnswer) {
  // With the host logged in, the false expected below can only come from the failed call, not from
  // the host's real answer.
  JavaMachine::callVoid(kActivityClass, "setLoggedIn", "(Z)V", JNI_TRUE);
  JavaMachine::callVoid(kActivityClass, "failNextCall", "(Ljava/lang/String;)V",
                        JavaMachine::text(u"isLoggedIn"));
  EXPECT_FALSE(MFacebook::isLogedIn());
  JavaMachine::callVoid(kActivityClass, "failNextCall", "(Ljava/lang/String;)V",
                        JavaMachine::text(u"getLocalizationStr"));
  // Text has its own neutral answer, nullopt, which callers can tell from an empty translation.
  EXPECT_EQ(shell::hostBridge().getLocalizationStr("LEVEL"), std::nullopt);
  JavaMachine::callVoid(kActivityClass, "failNextCall", "(Ljava/lang/String;)V",
                        JavaMachine::text(u"getScores"));
  MFacebook::getScores();
  EXPECT_TRUE(
      log.contains("Host call getScores threw java.lang.IllegalStateException: host failed in getScores"));
  // The bridge goes on working.
  MFacebook::getScores();
  EXPECT_TRUE(MFacebook::isLogedIn());
  // The three calls that threw are not in the record; just the two that followed them are.
  EXPECT_EQ(JavaMachine::takeHostCalls(), "getScores\nisLoggedIn");
}

TEST_F(BridgeTest, AThreadJavaDoesNotKnowIsRefused) {
  // A plain std::thread has no Java environment. The bridge is expected to refuse the call and log
  // it, not to attach the thread. Joining first makes sure the log line is there to be checked.
  std::thread stranger([] { MFacebook::getScores(); });
  stranger.join();
  EXPECT_TRUE(log.contains("Host call getScores refused: this thread is not attached to Java"));
  EXPECT_EQ(JavaMachine::takeHostCalls(), "");
}

// Inside one native frame CheckJNI allows a few dozen local references: a single one left behind per call
// would make it complain long before 10 000 calls.
TEST_F(BridgeTest, LocalReferencesStayFlatOverManyCalls) {
  JavaMachine::callVoid(kActivityClass, "answerText", "(Ljava/lang/String;Ljava/lang/String;)V",
                        JavaMachine::text(u"MOVES"), JavaMachine::text(u"Moves"));
  int answered = 0;
  // Posting the loop makes it run inside nativeRender, a single native frame entered from Java.
  // Called straight from the test, the calls would not share such a frame. `answered` is captured
  // by reference, so the frame must run before the test returns.
  jnihost::postToGameLoop([&answered] {
    for (int i = 0; i < 10000; ++i) {
      jni_openURL("https://quorvex.example/");
      MFacebook::isLogedIn();
      if (shell::hostBridge().getLocalizationStr("MOVES") == "Moves") ++answered;
    }
  });
  frame();
  // Proves that the posted loop really ran and that the text came back right each time; without it
  // the check below could pass on no calls at all.
  EXPECT_EQ(answered, 10000);
  EXPECT_EQ(JavaMachine::takeOutput().find("exceeds capacity"), std::string::npos);
}

TEST_F(BridgeTest, TheRendererStartsTheGameAndCarriesItsLife) {
  EXPECT_FALSE(JavaMachine::callBoolean(jnihost::kSurfaceViewClass, "nativeInMainMenu", "()Z"));
  JavaMachine::callVoid(jnihost::kRendererClass, "nativeInit", "(II)V", jint(640), jint(960));
  EXPECT_TRUE(eng::Director::instance().hasView());
  // Starting the game withdraws a pending reminder and asks nothing else of the host.
  EXPECT_EQ(JavaMachine::takeHostCalls(), "cancelTryPlayAgainNotification");
  frame();
  // The splash is showing, not the map.
  EXPECT_FALSE(JavaMachine::callBoolean(jnihost::kSurfaceViewClass, "nativeInMainMenu", "()Z"));
  // Pause and resume act at once, with no frame in between, unlike the close below.
  JavaMachine::callVoid(jnihost::kRendererClass, "nativeOnPause", "()V");
  EXPECT_FALSE(eng::Director::instance().isAnimating());
  JavaMachine::callVoid(jnihost::kRendererClass, "nativeOnResume", "()V");
  EXPECT_TRUE(eng::Director::instance().isAnimating());
  EXPECT_EQ(JavaMachine::takeHostCalls(),
            "tryPlayAgainNotification\ncancelTryPlayAgainNotification\nisLoggedIn");
  JavaMachine::callVoid(kActivityClass, "nativeCloseApp", "()V");
  // Closing is queued like the other callbacks, so the Director is still running until the next
  // frame has handled it.
  EXPECT_FALSE(eng::Director::instance().isEnded());
  frame();
  EXPECT_TRUE(eng::Director::instance().isEnded());
}

}  // namespace
