#include "Program.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "AssetPaths.h"
#include "DemoScene.h"
#include "DesktopHost.h"
#include "FrameLoop.h"
#include "StateDump.h"
#include "WindowMemory.h"
#include "board/LevelFile.h"
#include "engine/Engine.h"
#include "level/LevelEditor.h"
#include "openal/OpenAlAudioBackend.h"
#include "sdl/SdlDisplay.h"
#include "sdl/SdlRenderer.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The demo's generated files live in a folder of their own for the length of the run.
class DemoFolder {
 public:
  DemoFolder() {
    std::error_code ec;
    path_ = fs::temp_directory_path(ec) / ("quorvex-demo-" + std::to_string(getpid()));
    fs::create_directories(path_, ec);
  }
  ~DemoFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  std::string path() const { return path_.string(); }

 private:
  fs::path path_;
};

void setSearchPaths(const Options& o, const std::string& assetDir, const std::string& demoDir) {
  std::vector<std::string> paths = o.resourceDirs;
  if (!demoDir.empty()) paths.push_back(demoDir);
  paths.push_back(assetDir);
  eng::Files::instance().setSearchPaths(paths);
}

void openStore(const Options& o) {
  std::string dir = o.dataDir.empty() ? defaultDataDir() : o.dataDir;
  std::error_code ec;
  fs::create_directories(dir, ec);
  std::string path = dir + "/progress.db";
  if (!eng::Store::instance().open(path))
    eng::logLine("Store: cannot open %s; progress will not be kept", path.c_str());
}

std::unique_ptr<eng::sdl::SdlDisplay> openDisplay(const Options& o) {
  if (!o.headless) {
    eng::Size size(float(o.width), float(o.height));
    if (auto remembered = rememberedWindowSize(); remembered && !o.sizeGiven) size = *remembered;
    if (auto window = eng::sdl::SdlDisplay::openWindow("Quorvex", int(size.width), int(size.height)))
      return window;
    eng::logLine("Display: no display available, running headless");
  }
  // Nothing of the video subsystem is needed headless; events still come from SDL's queue.
  SDL_InitSubSystem(SDL_INIT_EVENTS);
  return eng::sdl::SdlDisplay::openHeadless(o.width, o.height);
}

LoopSettings loopSettings(const Options& o, bool headless) {
  LoopSettings s{o.frames,          o.seconds,       o.fixedDt,       o.screenshot,
                 o.screenshotEvery, o.screenshotDir, o.drawEveryFrame};
  if (headless && !s.frames && !s.seconds) s.frames = 60;
  return s;
}

}  // namespace

int runProgram(const Options& options, InputScript input) {
  if (options.seed) eng::seedRandom(*options.seed);
  std::string assetDir = shippedAssetDir();
  eng::logLine("Assets: %s", assetDir.c_str());
  std::optional<DemoFolder> demoFolder;
  if (options.demo) {
    demoFolder.emplace();
    demo::writeDemoResources(demoFolder->path());
  }
  setSearchPaths(options, assetDir, demoFolder ? demoFolder->path() : "");
  eng::TextureCache::instance().setKeepsPagesForTheRun(true);
  openStore(options);
  host::installDesktopHost(options.language, assetDir, options.friendsFile);

  auto display = openDisplay(options);
  if (!display) return 1;
  int status = 0;
  {
    eng::sdl::SdlRenderer renderer(display->renderer());
    eng::Director& director = eng::Director::instance();
    director.setRenderer(&renderer);
    eng::Audio::instance().setBackend(eng::openal::createDesktopAudioBackend());

    eng::Size frame = display->frameSizeInPixels();
    eng::logLine("Quorvex: %s %dx%d%s", display->isHeadless() ? "headless" : "window", int(frame.width),
                 int(frame.height), options.demo ? ", demo" : "");
    LifecycleHooks hooks = options.demo ? demoHooks() : gameHooks();
    hooks.surfaceCreated(int(frame.width), int(frame.height));
    if (options.level && !options.demo && !LevelEditor::openLevelDirectly(*options.level)) {
      std::fprintf(stderr, "quorvex: level %d cannot be opened: %s %s\n", *options.level,
                   levelFileName(*options.level - 1).c_str(),
                   LevelEditor::sharedInstance()->levelFileError.c_str());
      status = 1;
    } else {
      FrameLoop loop(*display, renderer, hooks, loopSettings(options, display->isHeadless()),
                     InputPlayer(std::move(input.touches)));
      status = loop.run();
      if (!options.dumpState.empty() && !writeStateDump(options.dumpState)) status = 1;
    }

    // Everything drawn with this renderer lets go of its textures while the renderer still exists.
    if (!director.isEnded()) director.end();
    eng::AutoreleasePool::instance().drain();
    eng::Audio::instance().setBackend(nullptr);
    eng::TextureCache::instance().removeUnusedTextures();
    director.setRenderer(nullptr);
  }
  display.reset();
  eng::Store::instance().close();
  SDL_Quit();
  return status;
}

}  // namespace app
