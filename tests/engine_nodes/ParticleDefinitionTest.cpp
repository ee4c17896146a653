/*
 * Loads particle definitions from plist files and inline text, and checks the emitter settings,
 * the log lines and the particle systems that come of them. File names are bare: they are resolved
 * through the search path of the shared Files instance, which the fixture sets before a test and
 * clears after it. A good definition must load in silence; a broken one still gives a system, but
 * an empty one that stays idle when updated and visited.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "RecordingRenderer.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Plist.h"
#include "engine/Ref.h"
#include "engine/Texture.h"

namespace eng {
namespace {

class ParticleDefinition : public ::testing::Test {
 protected:
  void SetUp() override { Files::instance().setSearchPaths({QV_FIXTURE_DIR "/engine_nodes/"}); }
  // The search path, the autorelease pool and the texture cache outlast a test, so all three are
  // put back. The pool goes before the cache, so objects still waiting in it let go of their
  // references first.
  void TearDown() override {
    Files::instance().setSearchPaths({});
    AutoreleasePool::instance().drain();
    TextureCache::instance().removeAllTextures();
  }
};

TEST_F(ParticleDefinition, ReadsTheEmitterKeys) {
  LogCapture log;
  RefPtr<ParticleSystemQuad> system = ParticleSystemQuad::create("spark.plist");
  EXPECT_TRUE(log.lines().empty());
  EmitterConfig& c = system->config();
  EXPECT_EQ(system->getTotalParticles(), 30);
  EXPECT_EQ(c.maxParticles, 30);
  EXPECT_EQ(c.duration, -1);
  // The mode is Radius, yet speed and gravity are expected along with the radii: these keys are
  // read whichever mode the definition picks.
  EXPECT_EQ(c.mode, EmitterMode::Radius);
  EXPECT_EQ(c.angle, 90);
  EXPECT_EQ(c.angleVar, 10);
  EXPECT_EQ(c.speed, 120);
  EXPECT_EQ(c.gravity, Vec2(0, -400));
  EXPECT_EQ(c.posVar, Vec2(5, 6));
  // 0.7, 0.3 and 0.1 have no exact float form; values such as 0.5 and 0.25 do and are compared
  // exactly.
  EXPECT_FLOAT_EQ(c.life, 0.7f);
  EXPECT_FLOAT_EQ(c.lifeVar, 0.3f);
  EXPECT_EQ(c.startSize, 20);
  EXPECT_EQ(c.endSize, 4);
  EXPECT_EQ(c.startSpin, -720);
  EXPECT_EQ(c.startSpinVar, 1440);
  EXPECT_EQ(c.startColor, (Color4F{1, 0.5f, 0.25f, 1}));
  EXPECT_EQ(c.endColor, (Color4F{0, 0, 0, 0}));
  EXPECT_FLOAT_EQ(c.endColorVar.b, 0.1f);
  EXPECT_EQ(c.startRadius, 80);
  EXPECT_EQ(c.startRadiusVar, 8);
  EXPECT_EQ(c.endRadius, 2);
  EXPECT_EQ(c.rotatePerSecond, 180);
  EXPECT_EQ(c.blend, BlendFunc::additive());
  EXPECT_EQ(c.textureFile, "spark.png");
  ASSERT_NE(system->getTexture(), nullptr);
  EXPECT_EQ(system->getTexture()->getPixelsWide(), 4);
  // The source position places the emitter.
  EXPECT_EQ(system->getPosition(), Vec2(160, 240));
  EXPECT_TRUE(system->isActive());
}

TEST_F(ParticleDefinition, MissingKeysTakeTheirDefaults) {
  std::string error;
  auto root = parsePlist(
      "<plist version=\"1.0\"><dict><key>maxParticles</key><integer>3</integer>"
      "<key>textureFileName</key><string>a.png</string></dict></plist>",
      error);
  ASSERT_TRUE(root) << error;
  EmitterConfig c;
  ASSERT_TRUE(parseEmitterConfig(*root, "inline", c));
  EXPECT_EQ(c.maxParticles, 3);
  EXPECT_EQ(c.duration, -1);
  EXPECT_EQ(c.endSize, -1);
  EXPECT_EQ(c.mode, EmitterMode::Gravity);
  EXPECT_EQ(c.blend, BlendFunc::alphaBlend());
}

// ParticleDefinition already derives from Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in Test a second time.
class BrokenDefinition : public ParticleDefinition, public ::testing::WithParamInterface<const char*> {};

TEST_P(BrokenDefinition, OneLogLineAndAnEmptySystem) {
  LogCapture log;
  RefPtr<ParticleSystemQuad> system = ParticleSystemQuad::create(GetParam());
  ASSERT_TRUE(system);
  EXPECT_EQ(log.lines().size(), 1u) << (log.lines().empty() ? "" : log.lines()[0]);
  EXPECT_EQ(system->getTotalParticles(), 0);
  EXPECT_FALSE(system->isActive());
  system->update(1);
  EXPECT_EQ(system->getParticleCount(), 0);
  test::RecordingRenderer renderer;
  RenderContext ctx(renderer);
  system->visit(ctx);
  EXPECT_TRUE(renderer.events.empty());
}

INSTANTIATE_TEST_SUITE_P(Definitions, BrokenDefinition,
                         ::testing::Values("broken_xml.plist", "no_texture.plist", "bad_number.plist",
                                           "huge_count.plist", "missing_picture.plist", "not_there.plist"));

TEST_F(ParticleDefinition, IsParsedAgainWhenItsFileChanges) {
  // A copy of a good definition in a folder of its own, then the same file with another particle count.
  const std::string dir = ::testing::TempDir() + "particle_definition_changes/";
  std::filesystem::create_directories(dir);
  std::filesystem::copy_file(QV_FIXTURE_DIR "/engine_nodes/spark.png", dir + "spark.png",
                             std::filesystem::copy_options::overwrite_existing);
  std::optional<std::string> text = Files::instance().getFileText("spark.plist");
  ASSERT_TRUE(text);
  // The text was read while the search path still led to the fixtures; from here on the bare name
  // means the copy.
  Files::instance().setSearchPaths({dir});
  // The stream is a temporary, closed at the end of this statement, so the text is written out
  // before create() reads it.
  std::ofstream(dir + "spark.plist") << *text;
  EXPECT_EQ(RefPtr<ParticleSystemQuad>(ParticleSystemQuad::create("spark.plist"))->getTotalParticles(), 30);
  EXPECT_EQ(RefPtr<ParticleSystemQuad>(ParticleSystemQuad::create("spark.plist"))->getTotalParticles(), 30);
  const size_t count = text->find("<integer>30</integer>");
  ASSERT_NE(count, std::string::npos);
  // 21 is the length of the old element, 9 + 2 + 10 characters. The new one is just as long, so
  // the file keeps its size and the change cannot be told from that.
  text->replace(count, 21, "<integer>12</integer>");
  std::ofstream(dir + "spark.plist") << *text;
  EXPECT_EQ(RefPtr<ParticleSystemQuad>(ParticleSystemQuad::create("spark.plist"))->getTotalParticles(), 12);
  // Broken now: refused with its line, not answered from before.
  std::ofstream(dir + "spark.plist") << "<plist";
  LogCapture log;
  EXPECT_FALSE(RefPtr<ParticleSystemQuad>(ParticleSystemQuad::create("spark.plist"))->isActive());
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(ParticleDefinition, ALogLineNamesTheFileAndTheKey) {
  LogCapture log;
  ParticleSystemQuad::create("no_texture.plist");
  EXPECT_TRUE(log.contains("no_texture.plist"));
  EXPECT_TRUE(log.contains("textureFileName"));
}

TEST_F(ParticleDefinition, RefusesAnUnknownBlendFactor) {
  std::string error;
  auto root = parsePlist(
      "<plist version=\"1.0\"><dict><key>maxParticles</key><integer>3</integer>"
      "<key>blendFuncSource</key><integer>-5</integer>"
      "<key>textureFileName</key><string>a.png</string></dict></plist>",
      error);
  ASSERT_TRUE(root) << error;
  EmitterConfig c;
  LogCapture log;
  // A missing factor takes a default, as in MissingKeysTakeTheirDefaults, but one that is present
  // and unknown makes the whole definition fail.
  EXPECT_FALSE(parseEmitterConfig(*root, "inline", c));
  EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace eng
