/*
 * Calls the entry points through which the host reports logins, ids and friends' photos, and
 * checks what reaches the registered delegate, the log or the recording host. A friend's id must
 * parse before the delegate is called; the photos are optional PNG bytes that arrive as textures
 * or null. Delegates live in the shared MFacebook instance, so the fixture clears them before and
 * after each test. The last test goes the other way, from MFacebook to the host.
 */
#include <fstream>
#include <iterator>

#include "ShellTestEnvironment.h"
#include "engine/Texture.h"
#include "shell/HostCallbacks.h"
#include "shell/MFacebook.h"

namespace {

struct IdCase {
  const char* text;
  std::optional<uint64_t> id;
};

void PrintTo(const IdCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class SocialIdTest : public ::testing::TestWithParam<IdCase> {};

TEST_P(SocialIdTest, OnlyWholeDecimalNumbersAreIds) {
  EXPECT_EQ(shell::parseSocialId(GetParam().text), GetParam().id);
}

// The largest id is 2^64 - 1; one more overflows and is refused rather than wrapped. 0 is refused
// too, as are a sign, a leading space and trailing letters.
INSTANTIATE_TEST_SUITE_P(Texts, SocialIdTest,
                         ::testing::Values(IdCase{"0", std::nullopt}, IdCase{"1", 1},
                                           IdCase{"18446744073709551615", UINT64_MAX},
                                           IdCase{"18446744073709551616", std::nullopt},
                                           IdCase{"", std::nullopt}, IdCase{"-1", std::nullopt},
                                           IdCase{"12ab", std::nullopt}, IdCase{" 12", std::nullopt}));

// Static because the delegate is a plain function and cannot capture a place for its results. The
// fixture resets just friends, so the other fields mean something only after friends has gone up.
struct Received {
  static inline int friends = 0;
  static inline uint64_t id = 0;
  static inline bool photo = true, bigPhoto = true;
  static inline std::string name;
};

void onFriend(uint64_t id, eng::Texture* photo, const std::string& name, int, int, eng::Texture* big) {
  ++Received::friends;
  Received::id = id;
  Received::photo = photo != nullptr;
  Received::bigPhoto = big != nullptr;
  Received::name = name;
}

class HostCallbacksTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    MFacebook::sharedInstance()->clearDelegates();
    Received::friends = 0;
  }
  void TearDown() override {
    MFacebook::sharedInstance()->clearDelegates();
    ShellTest::TearDown();
  }
};

TEST_F(HostCallbacksTest, CallbacksBeforeRegistrationDoNothing) {
  shell::nativeLoginSuccessful();
  shell::nativeSortFBUsers();
  shell::nativeReceiveMyFBID("12");
  shell::nativeReceiveFriendPhoto("12", nullptr, "A", 1, 1, nullptr);
  shell::nativeInternetStateChanged(true);
  shell::nativeCheckInternetConnection();
  EXPECT_EQ(Received::friends, 0);
  EXPECT_EQ(host->count("checkInternetConnection"), 0);
}

TEST_F(HostCallbacksTest, FriendWithoutPhotosStillReachesTheDelegate) {
  MFacebook::sharedInstance()->setReceiveFriendPhotoDelegate(onFriend);
  shell::nativeReceiveFriendPhoto("1234567890123", nullptr, "Ada", 500, 7, nullptr);
  EXPECT_EQ(Received::friends, 1);
  EXPECT_EQ(Received::id, 1234567890123u);
  EXPECT_FALSE(Received::photo);
  EXPECT_FALSE(Received::bigPhoto);
  EXPECT_EQ(Received::name, "Ada");
}

TEST_F(HostCallbacksTest, BadIdOrBadPhotoIsLoggedNotDelivered) {
  MFacebook::sharedInstance()->setReceiveFriendPhotoDelegate(onFriend);
  shell::nativeReceiveFriendPhoto("not-a-number", nullptr, "X", 0, 1, nullptr);
  EXPECT_EQ(Received::friends, 0);
  EXPECT_TRUE(log.contains("is not a decimal number"));
  const std::vector<uint8_t> garbage(64, 0xAB);
  shell::nativeReceiveFriendPhoto("5", &garbage, "Y", 0, 1, nullptr);
  // Still 1 in total: the bad id delivered nothing, while a bad photo drops the picture and keeps
  // the friend.
  EXPECT_EQ(Received::friends, 1);
  EXPECT_FALSE(Received::photo);
}

// A 68 x 68 avatar of noise: its PNG is about twice 9248 bytes, as a photograph's would be.
std::vector<uint8_t> noisyAvatarPng(const std::filesystem::path& path) {
  // 68 * 68 * 4 = 18496 bytes, twice 9248. Noise hardly compresses, so the PNG stays well above
  // 9248.
  std::vector<uint8_t> rgba(68 * 68 * 4);
  uint32_t state = 12345;
  for (uint8_t& byte : rgba) {
    state = state * 1664525u + 1013904223u;
    // The top byte is used because the low bits of such a generator repeat after a few steps.
    byte = uint8_t(state >> 24);
  }
  std::string error;
  // EXPECT rather than ASSERT, which needs a function that returns void.
  EXPECT_TRUE(eng::writePng(path.string(), 68, 68, rgba, error)) << error;
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(HostCallbacksTest, LargeAvatarsDecodeWhole) {
  MFacebook::sharedInstance()->setReceiveFriendPhotoDelegate(onFriend);
  const std::vector<uint8_t> png = noisyAvatarPng(storePath_.string() + ".avatar.png");
  // Guards the test itself: with a smaller file the checks below would pass without covering a
  // large avatar.
  ASSERT_GT(png.size(), 9248u);
  shell::nativeReceiveFriendPhoto("77", &png, "Big", 10, 2, &png);
  EXPECT_EQ(Received::friends, 1);
  EXPECT_TRUE(Received::photo);
  EXPECT_TRUE(Received::bigPhoto);
  std::filesystem::remove(storePath_.string() + ".avatar.png");
}

TEST_F(HostCallbacksTest, SocialCallsReachTheHost) {
  MFacebook::logIn(0);
  MFacebook::logIn(1);
  MFacebook::setMyScore(1200, 4);
  MFacebook::logOut();
  // Comparing the whole list also fixes the order and rules out additional host calls; logIn(0)
  // and logIn(1) arrive as false and true.
  EXPECT_EQ(host->calls, (std::vector<std::string>{"loginFacebook false", "loginFacebook true",
                                                   "setMyScore 1200 4", "logoutFacebook"}));
}

}  // namespace
