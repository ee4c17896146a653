/*
 * Checks how PNG files turn into textures and back: writing and decoding straight RGBA bytes, and
 * a shared cache that hands out one texture per file. Pictures go into a scratch folder, are
 * loaded by name and compared byte for byte with what was written. Loading from a file reads only
 * the header; the first getPixels decodes, releasePixels drops the bytes and the next getPixels
 * reads the file again. Whether a test changes the file before or after that first getPixels
 * therefore decides which pixels it expects.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include "ResTestSupport.h"
#include "engine/Log.h"
#include "engine/Texture.h"

namespace {

using restest::ScratchFolderTest;

// Alpha differs from column to column, so a decoder that multiplied colour by alpha would not give
// the same bytes back. Pixel (4, 2) is 160, 120, 6, 251. The casts wrap modulo 256: x = 7 gives
// red 280 - 256 = 24.
eng::Color4B patternAt(int x, int y) {
  return {uint8_t(x * 40), uint8_t(y * 60), uint8_t(x + y), uint8_t(255 - x)};
}

class TextureTest : public ScratchFolderTest {
 protected:
  // Returns the pixels it wrote, for comparison with what is decoded later. Writing to a name
  // already in use replaces that file, which is how a test changes a picture behind a live
  // texture. The check is an EXPECT because a fatal ASSERT cannot be used in a function that
  // returns a value.
  std::vector<uint8_t> writePattern(const std::string& name, int w, int h) {
    auto rgba = restest::makePixels(w, h, patternAt);
    std::string error;
    EXPECT_TRUE(eng::writePng(path(name), w, h, rgba, error)) << error;
    return rgba;
  }
};

TEST_F(TextureTest, PngRoundTripKeepsStraightAlphaPixels) {
  // Width and height differ on purpose, so swapping them anywhere on the way would show.
  auto rgba = writePattern("pattern.png", 5, 3);
  int w = 0, h = 0;
  std::vector<uint8_t> decoded;
  std::string error;
  ASSERT_TRUE(eng::decodePng(restest::readBytes(path("pattern.png")), w, h, decoded, error)) << error;
  EXPECT_EQ(w, 5);
  EXPECT_EQ(h, 3);
  EXPECT_EQ(decoded, rgba);
}

TEST_F(TextureTest, WritePngRefusesAMismatchedBuffer) {
  std::string error;
  // A 4 by 4 picture needs 4 * 4 * 4 = 64 bytes; 10 would make the writer read past the end of the
  // buffer.
  EXPECT_FALSE(eng::writePng(path("bad.png"), 4, 4, std::vector<uint8_t>(10), error));
  EXPECT_FALSE(error.empty());
  // An empty buffer is the right length for zero width (0 * 4 * 4 = 0), so the length check alone
  // would let this through; the size itself has to be refused.
  EXPECT_FALSE(eng::writePng(path("bad.png"), 0, 4, {}, error));
}

// A failed write leaves what was at the path; a good one replaces it whole, with no temporary left over.
TEST_F(TextureTest, WritePngReplacesTheFileWholeOrLeavesItAlone) {
  const std::vector<uint8_t> rgba(4 * 4 * 4, 77);
  std::string error;
  restest::writeText(path("old.png"), "previous content");
  EXPECT_FALSE(eng::writePng(path("old.png"), 4, 4, std::vector<uint8_t>(3), error));
  EXPECT_EQ(
      restest::readBytes(path("old.png")),
      (std::vector<uint8_t>{'p', 'r', 'e', 'v', 'i', 'o', 'u', 's', ' ', 'c', 'o', 'n', 't', 'e', 'n', 't'}));
  ASSERT_TRUE(eng::writePng(path("old.png"), 4, 4, rgba, error)) << error;
  int w = 0, h = 0;
  std::vector<uint8_t> decoded;
  EXPECT_TRUE(eng::decodePng(restest::readBytes(path("old.png")), w, h, decoded, error));
  EXPECT_EQ(decoded, rgba);
  // Counts the entries of the scratch folder: only old.png may be there after one refused and one
  // successful write.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), std::filesystem::directory_iterator()),
            1);

  struct Refused {
    std::string path;
    const char* why;
  };
  // The pixel buffer is valid in this loop, so each refusal comes from the path alone, and the
  // message has to say what is wrong with it.
  for (const Refused& r : {Refused{"", "no file name"}, Refused{"/dev/null", "not a regular file"},
                           Refused{dir_.string(), "not a regular file"},
                           Refused{path("no/such/folder/x.png"), "No such file"}}) {
    SCOPED_TRACE(r.path);
    EXPECT_FALSE(eng::writePng(r.path, 4, 4, rgba, error));
    EXPECT_NE(error.find(r.why), std::string::npos) << error;
  }
  // A writer that puts a new file in place of the old one could, with enough rights, swap the
  // device for a plain file. Being refused is not enough; the device must still be there.
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

// A bad header is refused when the file is read; damage past it shows when the picture is first used,
// which says so once and draws nothing rather than garbage.
TEST_F(TextureTest, BadPngBytesGiveOneLineNamingTheFile) {
  writePattern("good.png", 8, 8);
  std::vector<uint8_t> good = restest::readBytes(path("good.png"));
  std::vector<uint8_t> damagedMiddle = good;
  // A PNG ends with a 12-byte IEND chunk, and the 4 bytes before it are the checksum of the
  // preceding chunk. Bytes size - 24 to size - 17 are thus the last eight data bytes of that
  // chunk: the header stays intact and only decoding can notice.
  for (size_t i = damagedMiddle.size() - 24; i < damagedMiddle.size() - 16; ++i) damagedMiddle[i] ^= 0x5a;
  struct Case {
    const char* label;
    std::vector<uint8_t> bytes;
    bool headerReads;
  };
  // The cuts follow the PNG layout: 8 bytes are the signature alone, and 20 add the chunk length,
  // the type and the width but stop before the height. Dropping the last 16 bytes removes IEND and
  // the checksum before it, so the size can still be read.
  std::vector<Case> cases = {
      {"empty", {}, false},
      {"signature only", std::vector<uint8_t>(good.begin(), good.begin() + 8), false},
      {"header cut", std::vector<uint8_t>(good.begin(), good.begin() + 20), false},
      // Cut before the image data's chunk header, which the header reading needs to see.
      {"half the data", std::vector<uint8_t>(good.begin(), good.begin() + std::ptrdiff_t(good.size() / 2)),
       false},
      {"image data cut short", std::vector<uint8_t>(good.begin(), good.end() - 16), true},
      {"image data damaged", damagedMiddle, true},
      {"not a png", std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o', 0, 1, 2, 3, 4, 5, 6, 7}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    restest::writeBytes(path("broken.png"), c.bytes);
    eng::LogCapture log;
    // Each round reuses the same file name and the cache answers by path. Without clearing it, the
    // damaged case would get the texture left by the cut-short case before it.
    eng::TextureCache::instance().removeAllTextures();
    eng::Texture* texture = eng::TextureCache::instance().addImage("broken.png");
    if (c.headerReads) {
      ASSERT_NE(texture, nullptr);
      EXPECT_EQ(texture->getContentSize(), eng::Size(8, 8));
      EXPECT_TRUE(log.lines().empty());
      EXPECT_TRUE(texture->getPixels().empty());
      // The second call checks that the failure is remembered: it must neither return pixels nor
      // add another line to the log.
      EXPECT_TRUE(texture->getPixels().empty());
      EXPECT_EQ(texture->bytesHeld(), 0u);
    } else {
      EXPECT_EQ(texture, nullptr);
    }
    // One line in both branches, but from different moments: a bad header is logged by addImage,
    // bad image data by the first getPixels.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("broken.png"));
  }
}

// A header claiming a picture far too large to allocate, with correct checksums so only the size is wrong.
std::vector<uint8_t> pngHeaderClaiming(uint32_t width, uint32_t height) {
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // PNG integers are big-endian, so the highest byte goes first: 100000 (0x000186a0) becomes 00 01
  // 86 a0.
  auto put32 = [](std::vector<uint8_t>& v, uint32_t x) {
    for (int shift = 24; shift >= 0; shift -= 8) v.push_back(uint8_t(x >> shift));
  };
  std::vector<uint8_t> chunk = {'I', 'H', 'D', 'R'};
  put32(chunk, width);
  put32(chunk, height);
  // Bit depth 8 and colour type 6, which is RGBA, then the default compression and filter and no
  // interlacing. With width and height that makes the 13 data bytes announced by the length below.
  chunk.insert(chunk.end(), {8, 6, 0, 0, 0});
  put32(png, 13);
  png.insert(png.end(), chunk.begin(), chunk.end());
  // A PNG checksum covers the chunk's type and data but not its length, which is why the type sits
  // in chunk while the length goes straight into png.
  put32(png, uint32_t(crc32(0, chunk.data(), uInt(chunk.size()))));
  return png;
}

TEST_F(TextureTest, HugeClaimedSizeIsRefusedBeforeAllocating) {
  // At four bytes a pixel the first claim is 40 billion bytes. The second uses the largest
  // dimension PNG allows with a harmless width. In the third 65536 * 65536 is 2^32, which wraps to
  // 0 in 32-bit arithmetic and would pass a careless limit.
  for (auto [w, h] : {std::pair{100000u, 100000u}, std::pair{1u, 0x7fffffffu}, std::pair{65536u, 65536u}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    int outW = -1, outH = -1;
    std::vector<uint8_t> rgba;
    std::string error;
    EXPECT_FALSE(eng::decodePng(pngHeaderClaiming(w, h), outW, outH, rgba, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(rgba.empty());
    // The outputs start at -1 so that a refused decode can be seen to leave the width alone.
    EXPECT_EQ(outW, -1);
  }
}

TEST_F(TextureTest, CacheSharesOneTexturePerFile) {
  writePattern("a.png", 2, 2);
  eng::TextureCache& cache = eng::TextureCache::instance();
  eng::Texture* first = cache.addImage("a.png");
  ASSERT_NE(first, nullptr);
  // The short name and the full path must lead to the same entry; the key is the full path, as the
  // next lookup shows.
  EXPECT_EQ(cache.addImage(path("a.png")), first);
  EXPECT_EQ(cache.textureForKey(path("a.png")), first);
  EXPECT_EQ(first->getSource(), path("a.png"));
  EXPECT_EQ(first->getContentSize(), eng::Size(2, 2));
  EXPECT_EQ(cache.allTextures().size(), 1u);
}

TEST_F(TextureTest, MissingImageGivesOneLine) {
  eng::LogCapture log;
  EXPECT_EQ(eng::TextureCache::instance().addImage("absent.png"), nullptr);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("absent.png"));
}

TEST_F(TextureTest, RemoveUnusedKeepsHeldTextures) {
  writePattern("held.png", 2, 2);
  writePattern("loose.png", 2, 2);
  eng::TextureCache& cache = eng::TextureCache::instance();
  eng::RefPtr<eng::Texture> held = cache.addImage("held.png");
  eng::Texture* loose = cache.addImage("loose.png");
  ASSERT_NE(loose, nullptr);
  // References still waiting in the autorelease pool could make the loose texture look used, so
  // they are dropped before the purge. Afterwards loose may dangle and is not touched again.
  eng::AutoreleasePool::instance().drain();
  cache.removeUnusedTextures();
  EXPECT_EQ(cache.allTextures(), std::vector<eng::Texture*>{held.get()});
}

TEST_F(TextureTest, PagesKeptForTheRunAreDecodedOnce) {
  writePattern("page.png", 2, 2);
  eng::TextureCache& cache = eng::TextureCache::instance();
  cache.setKeepsPagesForTheRun(true);
  eng::Texture* page = cache.addImage("page.png");
  ASSERT_NE(page, nullptr);
  // This call does two jobs: it decodes the page while the file still holds the pattern, and it
  // copies the pixels, so the later comparison is not made against the texture's own buffer.
  std::vector<uint8_t> first = page->getPixels();
  eng::Texture* fromBytes = cache.addImageFromBytes("avatar:7", restest::readBytes(path("page.png")));
  ASSERT_NE(fromBytes, nullptr);
  eng::AutoreleasePool::instance().drain();
  cache.removeUnusedTextures();
  // The file changes; the page comes back as it was decoded, the picture from bytes is gone.
  restest::writeSolidPng(path("page.png"), 2, 2);
  EXPECT_EQ(cache.addImage("page.png"), page);
  EXPECT_EQ(page->getPixels(), first);
  EXPECT_EQ(cache.textureForKey("avatar:7"), nullptr);
  // The cache is shared by all tests in the process, so the switch is put back for those that
  // follow.
  cache.setKeepsPagesForTheRun(false);
}

TEST_F(TextureTest, APictureFromAFileIsDecodedOnFirstUse) {
  auto rgba = writePattern("page.png", 3, 2);
  eng::Texture* page = eng::TextureCache::instance().addImage("page.png");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->getContentSize(), eng::Size(3, 2));
  EXPECT_EQ(page->bytesHeld(), 0u) << "only the header is read until something needs the pixels";
  // The version tells a backend when to upload again. Decoding on demand or releasing pixels must
  // leave it alone; a reload raises it.
  uint64_t version = page->getVersion();
  EXPECT_EQ(page->getPixels(), rgba);
  EXPECT_EQ(page->bytesHeld(), rgba.size());
  EXPECT_EQ(page->getVersion(), version) << "decoding changes nothing a backend has";
}

TEST_F(TextureTest, OnlyPicturesWithASourceLetGoOfTheirPixels) {
  auto rgba = writePattern("page.png", 2, 2);
  eng::Texture* page = eng::TextureCache::instance().addImage("page.png");
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->getPixels(), rgba);
  // Made from memory, this texture has no file to read again, so releasePixels must leave its
  // bytes in place or they would be lost.
  eng::Texture* made = eng::Texture::createWithPixels(1, 1, {1, 2, 3, 4});
  uint64_t version = page->getVersion();
  page->releasePixels();
  made->releasePixels();
  EXPECT_EQ(page->bytesHeld(), 0u);
  EXPECT_EQ(page->getVersion(), version);
  EXPECT_EQ(made->getPixels(), (std::vector<uint8_t>{1, 2, 3, 4}));
  EXPECT_EQ(page->getPixels(), rgba) << "read from the file again";
}

// Pixels asked for again after a release come from the file as it is now; a new size would misplace
// everything laid out by the old one, so that waits for a reload.
TEST_F(TextureTest, AReleasedPictureWhoseFileChangedSizeIsNotDrawn) {
  writePattern("page.png", 2, 2);
  eng::Texture* page = eng::TextureCache::instance().addImage("page.png");
  ASSERT_NE(page, nullptr);
  ASSERT_FALSE(page->getPixels().empty());
  page->releasePixels();
  auto bigger = writePattern("page.png", 4, 4);
  eng::LogCapture log;
  EXPECT_TRUE(page->getPixels().empty());
  EXPECT_TRUE(page->getPixels().empty());
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("page.png"));
  // An explicit reload is where a new size is accepted: the content size goes from 2 by 2 to 4 by
  // 4 along with the pixels.
  ASSERT_TRUE(page->reloadFromSource());
  EXPECT_EQ(page->getContentSize(), eng::Size(4, 4));
  EXPECT_EQ(page->getPixels(), bigger);
}

// A lost render context decodes nothing whose pixels are still held: every picture uploads anew, a file's
// picture that let its pixels go reads its source then.
TEST_F(TextureTest, ReloadKeepsHeldPixelsAndReadsTheSourceOfReleasedOnes) {
  writePattern("live.png", 3, 3);
  eng::TextureCache& cache = eng::TextureCache::instance();
  eng::Texture* live = cache.addImage("live.png");
  ASSERT_NE(live, nullptr);
  eng::Texture* fromBytes = cache.addImageFromBytes("avatar:42", restest::readBytes(path("live.png")));
  ASSERT_NE(fromBytes, nullptr);
  EXPECT_EQ(fromBytes->getSource(), "");
  // Copied before the reload, as is livePixels, so that the checks compare against the old bytes.
  std::vector<uint8_t> memoryPixels = fromBytes->getPixels();

  const std::vector<uint8_t> livePixels = live->getPixels();
  writePattern("released.png", 3, 3);
  eng::Texture* released = cache.addImage("released.png");
  ASSERT_NE(released, nullptr);
  ASSERT_FALSE(released->getPixels().empty());
  released->releasePixels();

  // Both files change after decoding. A texture that wrongly reads its file again would now show
  // the solid colour instead of the pattern.
  restest::writeSolidPng(path("live.png"), 3, 3);
  restest::writeSolidPng(path("released.png"), 3, 3);
  uint64_t liveVersion = live->getVersion(), bytesVersion = fromBytes->getVersion();
  uint64_t releasedVersion = released->getVersion();
  eng::LogCapture log;
  cache.reloadAllTextures();
  EXPECT_TRUE(log.lines().empty());
  EXPECT_GT(live->getVersion(), liveVersion);
  EXPECT_EQ(live->getPixels(), livePixels);
  EXPECT_GT(fromBytes->getVersion(), bytesVersion);
  EXPECT_EQ(fromBytes->getPixels(), memoryPixels);
  EXPECT_GT(released->getVersion(), releasedVersion);
  // The pattern's first byte is 0 at (0, 0), so 200 can only come from the rewritten file.
  EXPECT_EQ(released->getPixels()[0], 200);
}

TEST_F(TextureTest, ReloadOfAVanishedFileKeepsThePixels) {
  auto rgba = writePattern("gone.png", 2, 2);
  eng::Texture* texture = eng::TextureCache::instance().addImage("gone.png");
  ASSERT_NE(texture, nullptr);
  // Drawn once: the pixels are read and decoded at the first use.
  ASSERT_EQ(texture->getPixels(), rgba);
  std::filesystem::remove(path("gone.png"));
  eng::LogCapture log;
  // A failed reload returns false, logs once and keeps what is held; the picture stays usable
  // although its file is gone.
  EXPECT_FALSE(texture->reloadFromSource());
  EXPECT_EQ(texture->getPixels(), rgba);
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(TextureTest, BytesUnderAKeyThatAreNotAPngGiveOneLine) {
  eng::LogCapture log;
  // Unlike damaged image data in a file, these bytes are refused at once, and the log names the
  // key since there is no path to name.
  EXPECT_EQ(eng::TextureCache::instance().addImageFromBytes("photo:7", {1, 2, 3}), nullptr);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("photo:7"));
}

}  // namespace
