// Every loader of outside files, fed a few hundred damaged copies of a real shipped input: none may crash,
// read out of bounds (the sanitizer build aborts on that) or hang, and each refusal names the file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Mutator.h"
#include "StringTable.h"
#include "board/LevelFile.h"
#include "engine/Files.h"
#include "engine/Labels.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "level/board_view/BrickStruct.h"

namespace {

namespace fs = std::filesystem;
using robust::Format;

struct Outcome {
  bool refused = false;
  // Loaders that return their reason instead of logging it (their caller names the file).
  std::string reason;
  // What an accepted result breaks of the loader's promises; empty when it keeps them.
  std::string brokenPromise;
  // The accepted result was put to work (a particle system emitted); the same as accepted elsewhere.
  bool used = false;
};

using LoadFn = Outcome (*)(const std::string& bytes, const std::string& fileName);

// One row of the mutation test: a shipped file, how to damage it and how often, and the adapter
// that loads it.
struct LoaderCase {
  const char* loader;
  std::string source;
  std::vector<std::string> companions;  // shipped files the input names, copied beside it
  Format format;
  int mutants;
  // Chooses the proof a refusal must give: a log line with the file name, or, when false, a
  // non-empty `reason`.
  bool logsFileName;
  LoadFn load;
};

std::string assetPath(const std::string& name) {
  return std::string(QV_ASSET_DIR) + "/" + name;
}

std::string sourcePath(const std::string& name) {
  return std::string(QV_SOURCE_DIR) + "/" + name;
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, which the caller has to check for.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Outcome loadPng(const std::string& bytes, const std::string& fileName) {
  eng::Texture* texture =
      eng::Texture::createWithPngBytes(std::vector<uint8_t>(bytes.begin(), bytes.end()), fileName);
  return {texture == nullptr, "", "", texture != nullptr};
}

Outcome loadAtlas(const std::string&, const std::string& fileName) {
  eng::SpriteFrameCache& cache = eng::SpriteFrameCache::instance();
  const bool loaded = cache.addSpriteFramesWithFile(fileName);
  cache.removeSpriteFramesFromFile(fileName);
  return {!loaded, "", "", loaded};
}

Outcome loadFont(const std::string&, const std::string& fileName) {
  eng::BitmapFont* font = eng::FontCache::instance().bitmapFont(fileName);
  // Laying text out walks the glyph rectangles and pages the file gave.
  if (font) eng::BitmapLabel::create("Score 1234567890 AaZz", fileName, 200);
  eng::FontCache::instance().clear();
  return {font == nullptr, "", "", font != nullptr};
}

Outcome loadParticles(const std::string&, const std::string& fileName) {
  eng::ParticleSystemQuad* system = eng::ParticleSystemQuad::create(fileName);
  const bool refused = !system->isActive();
  // The definition's numbers drive emission and motion; a few steps run every formula on them.
  bool emitted = false;
  for (int step = 0; step < 20; ++step) {
    system->update(0.05f);
    emitted = emitted || system->getParticleCount() > 0;
  }
  return {refused, "", "", emitted};
}

// Returns the first rule that an accepted level breaks, or an empty string. Order matters: the
// conversion of maxColors to size_t relies on the check before it having ruled out negative
// values.
std::string levelPromiseBroken(const LevelFile& f) {
  if (f.randColor < 1 || f.randColor > LevelFile::kMaxColors) return "randColor out of 1..5";
  if (f.maxColors < 0 || f.maxColors > f.randColor) return "more goal colours than randColor";
  if (f.collectCounts.size() != size_t(f.maxColors)) return "goal counts do not match maxColors";
  if (f.columns.size() > size_t(LevelFile::kColumns)) return "more than eight columns";
  for (const auto& column : f.columns) {
    if (column.size() > size_t(LevelFile::kColumnCapacity)) return "a column of more than 14 bricks";
    // Valid kinds run from kRed to kEmpty, and kRandom is accepted in addition to that range.
    for (const LevelCell& cell : column)
      if ((cell.kind < BrickKind::kRed || cell.kind > BrickKind::kEmpty) && cell.kind != BrickKind::kRandom)
        return "unknown kind " + std::to_string(cell.kind);
  }
  return "";
}

Outcome loadLevel(const std::string& bytes, const std::string&) {
  LevelFileResult result = parseLevelFile(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  if (!result.level) return {true, result.error, ""};
  return {false, "", levelPromiseBroken(*result.level), true};
}

Outcome loadStrings(const std::string& bytes, const std::string& fileName) {
  const bool empty = host::StringTable::parse(bytes, fileName).size() == 0;
  return {empty, "", "", !empty};
}

Outcome loadStringsFile(const std::string&, const std::string& fileName) {
  const std::string path = eng::Files::instance().fullPathForFilename(fileName);
  // The lookup gives an empty path for a missing file. Passing the bare name on then lets the
  // loader's log line still say which file was asked for.
  return {host::StringTable::loadFile(path.empty() ? fileName : path).size() == 0, "", ""};
}

Outcome showFrame(const std::string&, const std::string& frameName) {
  eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frameName);
  // The sprite is created even for an unknown frame name; only its missing frame tells the
  // refusal.
  return {sprite->displayFrame() == nullptr, "", ""};
}

const std::vector<LoaderCase>& loaderCases() {
  // Built on first use, so the list is ready when the suite registers its parameters during static
  // initialisation. Companions such as bricks.png are copied undamaged; only the source file is
  // mutated.
  static const std::vector<LoaderCase> cases = {
      {"png", assetPath("blue_block.png"), {}, Format::Png, 400, true, loadPng},
      {"atlas", assetPath("bricks.plist"), {assetPath("bricks.png")}, Format::Text, 300, true, loadAtlas},
      {"font", assetPath("font_36pt.fnt"), {assetPath("font_36pt.png")}, Format::Text, 250, true, loadFont},
      {"particles",
       assetPath("blue_block.plist"),
       {assetPath("blue_block.png")},
       Format::Text,
       400,
       true,
       loadParticles},
      {"level", sourcePath("assets/levels/Level_010.xml"), {}, Format::Text, 400, false, loadLevel},
      {"strings",
       sourcePath("assets/strings/values-de/strings.xml"),
       {},
       Format::Text,
       300,
       true,
       loadStrings},
  };
  return cases;
}

// A scratch folder as the only search path; the caches start and end empty.
class ScratchFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's folders.
    dir_ = fs::temp_directory_path() / ("qv_robustness_" + std::to_string(getpid()));
    fs::create_directories(dir_);
    // With no other search path, a name that was not written here cannot be found among the real
    // assets.
    eng::Files::instance().setSearchPaths({dir_.string()});
  }
  void TearDown() override {
    // Pooled objects go first, as they may still refer to fonts, frames and textures that the
    // caches are about to drop.
    eng::AutoreleasePool::instance().drain();
    eng::FontCache::instance().clear();
    eng::SpriteFrameCache::instance().removeAll();
    eng::TextureCache::instance().removeAllTextures();
    eng::Files::instance().setSearchPaths({});
    std::error_code ec;
    // With the error code, a folder that cannot be deleted does not throw out of TearDown.
    fs::remove_all(dir_, ec);
  }
  void write(const std::string& name, const std::string& bytes) const {
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // loader opens it. Opening also truncates, so nothing of a longer earlier mutant remains.
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  void copyIn(const std::string& path) const {
    fs::copy_file(path, dir_ / fs::path(path).filename(), fs::copy_options::overwrite_existing);
  }

  fs::path dir_;
};

// Checks one input against the promises every loader makes.
void expectHandled(const LoaderCase& c, const std::string& fileName, const Outcome& outcome,
                   const eng::LogCapture& log) {
  EXPECT_EQ(outcome.brokenPromise, "");
  // Accepting a damaged copy is no failure, since the damage may leave it well formed. Only a
  // refusal has to explain itself.
  if (!outcome.refused) return;
  if (c.logsFileName)
    EXPECT_TRUE(log.contains(fileName)) << "refused without a log line naming " << fileName << ", only:\n"
                                        << ::testing::PrintToString(log.lines());
  else
    EXPECT_NE(outcome.reason, "") << "refused without a reason";
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LoaderCase.
void PrintTo(const LoaderCase& c, std::ostream* os) {
  *os << c.loader;
}

class LoaderMutation : public ScratchFolder, public ::testing::WithParamInterface<LoaderCase> {};

TEST_P(LoaderMutation, EveryMutantIsReadOrRefusedByName) {
  const LoaderCase& c = GetParam();
  for (const std::string& companion : c.companions) copyIn(companion);
  const std::string original = readFile(c.source);
  ASSERT_FALSE(original.empty()) << c.source;
  const std::string fileName = fs::path(c.source).filename().string();
  {
    write(fileName, original);
    eng::LogCapture log;
    EXPECT_FALSE(c.load(original, fileName).refused) << "the shipped " << fileName << " itself";
  }
  int refused = 0, used = 0;
  for (const robust::Mutant& m : robust::makeMutants(original, c.mutants, 20240611, c.format)) {
    SCOPED_TRACE(fileName + " " + m.how);
    write(fileName, m.bytes);
    eng::LogCapture log;
    const Outcome outcome = c.load(m.bytes, fileName);
    eng::AutoreleasePool::instance().drain();
    expectHandled(c, fileName, outcome, log);
    refused += outcome.refused ? 1 : 0;
    used += outcome.used ? 1 : 0;
    if (HasFailure()) break;
  }
  std::printf("%s: %d of %d mutants refused, %d put to work\n", c.loader, refused, c.mutants, used);
  // Mutants that all pass unread would mean the damage never reached the parser; mutants all refused, or
  // all stopped before their result is used (a definition whose texture is never found), would leave the
  // code behind the parser untested.
  EXPECT_GT(refused, c.mutants / 10);
  EXPECT_GT(used, c.mutants / 50);
}

// The loader's name becomes part of the test name, so it must be unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Loaders, LoaderMutation, ::testing::ValuesIn(loaderCases()),
                         [](const auto& info) { return std::string(info.param.loader); });

}  // namespace

namespace {

// Inputs that once slipped through, and the missing-file and missing-frame cases: each is refused with one
// log line that names the input and what is wrong.
struct RefusedInput {
  const char* what;
  const char* fileName;
  const char* content;  // null: the file does not exist
  LoadFn load;
  const char* problem;  // also in the log
};

// The definition is well formed; the one thing wrong is that gone.png is not in the scratch
// folder.
const char* const kAtlasWithMissingTexture =
    "<plist><dict><key>frames</key><dict/><key>metadata</key><dict>"
    "<key>textureFileName</key><string>gone.png</string></dict></dict></plist>";
const char* const kParticlesWithMissingTexture =
    "<plist><dict><key>maxParticles</key><integer>10</integer>"
    "<key>textureFileName</key><string>gone.png</string></dict></plist>";
// It holds a proper string, so only the misnamed root can be the cause of the refusal.
const char* const kStringsWithoutResources = "<resource><string name=\"a\">x</string></resource>";

const std::vector<RefusedInput>& refusedInputs() {
  static const std::vector<RefusedInput> inputs = {
      {"atlas texture missing", "atlas.plist", kAtlasWithMissingTexture, loadAtlas, "gone.png"},
      {"particle texture missing", "burst.plist", kParticlesWithMissingTexture, loadParticles, "gone.png"},
      {"strings root misnamed", "strings.xml", kStringsWithoutResources, loadStrings, "<resources>"},
      {"atlas file missing", "absent.plist", nullptr, loadAtlas, "not found"},
      {"font file missing", "absent.fnt", nullptr, loadFont, "not found"},
      {"particle file missing", "absent_burst.plist", nullptr, loadParticles, "absent_burst.plist"},
      {"strings file missing", "absent_strings.xml", nullptr, loadStringsFile, "cannot be read"},
      {"frame name missing", "absent_frame.png", nullptr, showFrame, "no frame named"},
  };
  return inputs;
}

void PrintTo(const RefusedInput& input, std::ostream* os) {
  *os << input.what;
}

class RefusedByName : public ScratchFolder, public ::testing::WithParamInterface<RefusedInput> {};

TEST_P(RefusedByName, LogsTheFileAndTheProblem) {
  const RefusedInput& input = GetParam();
  if (input.content) write(input.fileName, input.content);
  eng::LogCapture log;
  // A std::string must not be built from a null pointer, so a missing file is passed as empty
  // bytes.
  const Outcome outcome = input.load(input.content ? input.content : "", input.fileName);
  EXPECT_TRUE(outcome.refused);
  // Exactly one line: a caller that logged the same refusal a second time would fail here.
  EXPECT_EQ(log.lines().size(), 1u) << ::testing::PrintToString(log.lines());
  EXPECT_TRUE(log.contains(input.fileName)) << ::testing::PrintToString(log.lines());
  EXPECT_TRUE(log.contains(input.problem)) << ::testing::PrintToString(log.lines());
}

// Without a name function these tests are numbered 0 to 7; the text from PrintTo tells them apart
// in a report.
INSTANTIATE_TEST_SUITE_P(Inputs, RefusedByName, ::testing::ValuesIn(refusedInputs()));

}  // namespace
