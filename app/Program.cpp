#include "Program.h"

#include <SDL.h>
#include <unistd.h>

#include <filesystem>

#include "AssetPaths.h"
#include "DemoScene.h"
#include "DesktopHost.h"
#include "FrameLoop.h"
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
  // The store says itself, once, when progress cannot be kept.
  eng::Store::instance().open(dir + "/progress.db");
}

std::unique_ptr<eng::sdl::SdlDisplay> openDisplay(const Options& o) {
  if (!o.headless) {
    if (auto window = eng::sdl::SdlDisplay::openWindow("Quorvex", o.width, o.height)) return window;
    eng::logLine("Display: no display available, running headless");
  }
  // Nothing of the video subsystem is needed headless; events still come from SDL's queue.
  SDL_InitSubSystem(SDL_INIT_EVENTS);
  return eng::sdl::SdlDisplay::openHeadless(o.width, o.height);
}

LoopSettings loopSettings(const Options& o, bool headless) {
  LoopSettings s{o.frames,          o.seconds,       o.fixedDt,   o.screenshot,
                 o.screenshotEvery, o.screenshotDir, o.statsEvery};
  if (headless && !s.frames && !s.seconds) s.frames = 60;
  return s;
}

}  // namespace

int runProgram(const Options& options, InputScript input) {
  if (options.seed) eng::seedRandom(*options.seed);
  std::string assetDir = shippedAssetDir();
  std::optional<DemoFolder> demoFolder;
  if (options.demo) {
    demoFolder.emplace();
    demo::writeDemoResources(demoFolder->path());
  }
  setSearchPaths(options, assetDir, demoFolder ? demoFolder->path() : "");
  openStore(options);
  // Texts are found like every resource: the --resources folders first, then the shipped assets.
  std::vector<std::string> textFolders = options.resourceDirs;
  textFolders.push_back(assetDir);
  host::installDesktopHost(options.language, textFolders);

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
    if (options.level && !options.demo) LevelEditor::openLevelDirectly(*options.level);

    FrameLoop loop(*display, renderer, hooks, loopSettings(options, display->isHeadless()),
                   InputPlayer(std::move(input.touches)));
    status = loop.run();
    if (!options.dumpState.empty() && !LevelEditor::writeStateDump(options.dumpState)) status = 1;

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
