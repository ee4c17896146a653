// A search path given relative to the working folder finds what the same folder given absolutely finds,
// the pictures atlases and fonts name beside them included.
#include <gtest/gtest.h>
#include <unistd.h>

#include "ResTestSupport.h"
#include "engine/Labels.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"

namespace {

// Puts an atlas and a font with their pictures in the scratch folder and makes its parent the
// working folder, so that the bare folder name works as a relative path.
class RelativeSearchPathTest : public restest::ScratchFolderTest {
 protected:
  void SetUp() override {
    ScratchFolderTest::SetUp();
    restest::writeSolidPng(path("atlas.png"), 16, 8);
    copyFixture("atlas.plist");
    copyFixture("tiny.fnt");
    restest::writeSolidPng(path("tiny_0.png"), 32, 32);
    workingFolder_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.parent_path());
  }
  void TearDown() override {
    // The working folder belongs to the whole process, so it is put back for later tests.
    std::filesystem::current_path(workingFolder_);
    ScratchFolderTest::TearDown();
  }
  std::filesystem::path workingFolder_;
};

TEST_F(RelativeSearchPathTest, FindsAtlasesAndFontsWithTheirPicturesLikeTheAbsoluteFolder) {
  const std::string name = dir_.filename().string();
  // With a scratch folder /tmp/abc the working folder is /tmp and the four spellings are abc,
  // ./abc, ../tmp/abc and /tmp/abc.
  for (const std::string& folder :
       {name, "./" + name, "../" + dir_.parent_path().filename().string() + "/" + name, dir_.string()}) {
    SCOPED_TRACE(folder);
    eng::Files::instance().setSearchPaths({folder});
    EXPECT_TRUE(eng::SpriteFrameCache::instance().addSpriteFramesWithFile("atlas.plist"));
    EXPECT_NE(eng::SpriteFrameCache::instance().spriteFrameByName("plain.png"), nullptr);
    eng::BitmapFont* font = eng::FontCache::instance().bitmapFont("tiny.fnt");
    ASSERT_NE(font, nullptr);
    EXPECT_NE(font->pageTexture(0), nullptr);
    EXPECT_EQ(eng::Files::instance().fullPathForFilename("tiny_0.png"), (dir_ / "tiny_0.png").string());
    // Emptied each round, or the next spelling could be answered from what the last one loaded.
    eng::FontCache::instance().clear();
    eng::SpriteFrameCache::instance().removeAll();
    eng::TextureCache::instance().removeAllTextures();
  }
}

}  // namespace
