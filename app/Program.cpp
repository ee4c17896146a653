#include "Program.h"

#include <SDL.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include "AssetPaths.h"
#include "DemoScene.h"
#include "DesktopHost.h"
#include "FrameLoop.h"
#include "LevelWatcher.h"
#include "PrivateFolder.h"
#include "StateDump.h"
#include "TouchRecorder.h"
#include "WindowMemory.h"
#include "board/LevelFile.h"
#include "engine/Engine.h"
#include "gles2/Gles2Renderer.h"
#include "openal/OpenAlAudioBackend.h"
#include "sdl/SdlDisplay.h"
#include "sdl/SdlRenderer.h"
#include "shell/DevEntry.h"

namespace app {
namespace {

namespace fs = std::filesystem;

void setSearchPaths(const Options& o, const std::string& assetDir, const std::string& demoDir) {
  std::vector<std::string> paths = o.resourceDirs;
  if (!demoDir.empty()) paths.push_back(demoDir);
  paths.push_back(assetDir);
  eng::Files::instance().setSearchPaths(paths);
}

void openStore(const std::string& dataDir) {
  std::string dir = dataDir.empty() ? defaultDataDir() : dataDir;
  std::error_code ec;
  fs::create_directories(dir, ec);
  // The store says itself, once, when progress cannot be kept.
  eng::Store::instance().open(dir + "/progress.db");
}

// A replay's store, in its private folder: a link there is never followed.
void openReplayStore(const std::string& folder) {
  eng::Store::instance().open(folder + "/progress.db", eng::Store::Links::Refused);
}

std::unique_ptr<eng::sdl::SdlDisplay> openDisplay(const Options& o) {
  if (!o.headless) {
    eng::Size size(float(o.width), float(o.height));
    if (auto remembered = rememberedWindowSize(); remembered && !o.sizeGiven) size = *remembered;
    // Our GL ES renderer needs a window's context: without one there is nothing it can draw on.
    if (o.renderer == "gles2")
      return eng::sdl::SdlDisplay::openGlesWindow("Quorvex", int(size.width), int(size.height));
    if (auto window = eng::sdl::SdlDisplay::openWindow("Quorvex", int(size.width), int(size.height)))
      return window;
    eng::logLine("Display: no display available, running headless");
  }
  // Nothing of the video subsystem is needed headless; events still come from SDL's queue.
  SDL_InitSubSystem(SDL_INIT_EVENTS);
  return eng::sdl::SdlDisplay::openHeadless(o.width, o.height);
}

// Title bars and taskbars show the game's own icon rather than a generic one.
void giveTheWindowItsIcon(eng::sdl::SdlDisplay& display) {
  constexpr const char* kWindowIcon = "quorvex_icon_128.png";
  const std::optional<std::vector<uint8_t>> bytes = eng::Files::instance().getFileData(kWindowIcon);
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  std::string error;
  if (!bytes || !eng::decodePng(*bytes, width, height, rgba, error)) {
    eng::logLine("Display: no window icon in \"%s\" %s", kWindowIcon, error.c_str());
    return;
  }
  display.setIcon(width, height, rgba);
}

LoopSettings loopSettings(const Options& o, bool headless) {
  LoopSettings s;
  s.frames = o.frames;
  s.seconds = o.seconds;
  s.fixedDt = o.fixedDt;
  s.screenshot = o.screenshot;
  s.screenshotEvery = o.screenshotEvery;
  s.screenshotDir = o.screenshotDir;
  s.drawEveryFrame = o.drawEveryFrame;
  s.statsEvery = o.statsEvery;
  if (headless && !s.frames && !s.seconds) s.frames = 60;
  return s;
}

// A recorded game needs a seed to be replayed, a watched one to restart alike: one is drawn when none was
// given.
uint64_t recordingSeed(const Options& o) {
  if (o.seed) return *o.seed;
  std::random_device device;
  return (uint64_t(device()) << 32) | device();
}

// Starts the recording once the store is open and the frame size known; false when the file is not writable.
bool startRecording(TouchRecorder& recorder, const Options& o, uint64_t seed, eng::Size frame, double dt) {
  if (recorder.open(o.recordFile, headerStartingNow(seed, o.level, int(frame.width), int(frame.height), dt)))
    return true;
  eng::logLine("Record: %s", recorder.error().c_str());
  return false;
}

}  // namespace

int runProgram(const Options& givenOptions, InputScript input, const ProgressValues& replayProgress) {
  Options options = givenOptions;
  const bool recording = !options.recordFile.empty();
  // A watched level restarts from the same seed each time.
  if (recording || options.watch) options.seed = recordingSeed(options);
  if (options.seed) eng::seedRandom(*options.seed);
  std::string assetDir = shippedAssetDir();
  eng::logLine("Assets: %s", assetDir.c_str());
  // The demo's generated files, and a replay's store, live in a private folder for the length of the run.
  std::optional<PrivateFolder> demoFolder, replayStore;
  if (options.demo) {
    demoFolder.emplace("demo");
    if (demoFolder->path().empty())
      eng::logLine("Demo: no folder for its font (%s)", std::strerror(errno));
    else
      demo::writeDemoResources(demoFolder->path());
  }
  setSearchPaths(options, assetDir, demoFolder ? demoFolder->path() : "");
  eng::TextureCache::instance().setKeepsPagesForTheRun(true);
  // A replay never touches the player's own progress.
  if (!options.replayFile.empty()) {
    replayStore.emplace("replay");
    if (replayStore->path().empty()) {
      std::fprintf(stderr, "quorvex: no folder for the replay's own store (%s)\n", std::strerror(errno));
      return 1;
    }
    openReplayStore(replayStore->path());
    restoreProgress(replayProgress);
  } else {
    openStore(options.dataDir);
  }
  // Texts are found like every resource: the --resources folders first, then the shipped assets.
  std::vector<std::string> textFolders = options.resourceDirs;
  textFolders.push_back(assetDir);
  host::installDesktopHost(options.language, textFolders, options.friendsFile);

  auto display = openDisplay(options);
  if (!display) {
    if (options.renderer == "gles2")
      std::fprintf(stderr, "quorvex: --renderer gles2 found no GL ES 2 window\n");
    return 1;
  }
  if (!display->isHeadless()) giveTheWindowItsIcon(*display);
  int status = 0;
  {
    std::unique_ptr<eng::Renderer> drawing;
    if (display->drawsWithGles()) {
      drawing = eng::gles2::makeGles2Renderer();
    } else {
      drawing = std::make_unique<eng::sdl::SdlRenderer>(display->renderer());
    }
    eng::Renderer& renderer = *drawing;
    eng::Director& director = eng::Director::instance();
    director.setRenderer(&renderer);
    eng::Audio::instance().setBackend(eng::openal::createDeviceAudioBackend());

    eng::Size frame = display->frameSizeInPixels();
    // Recorded games step by a fixed time, so the replay takes the same steps whatever the machine's speed.
    if (recording && !options.fixedDt) options.fixedDt = director.getAnimationInterval();
    TouchRecorder recorder;
    eng::logLine("Quorvex: %s %dx%d%s", display->isHeadless() ? "headless" : "window", int(frame.width),
                 int(frame.height), options.demo ? ", demo" : "");
    if (recording && !startRecording(recorder, options, *options.seed, frame, *options.fixedDt)) {
      status = 1;
    } else {
      LifecycleHooks hooks = options.demo ? demoHooks() : gameHooks();
      hooks.surfaceCreated(int(frame.width), int(frame.height));
      std::string levelError;
      if (options.level && !options.demo && !shell::dev::openLevelDirectly(*options.level, levelError)) {
        std::fprintf(stderr, "quorvex: level %d cannot be opened: %s %s\n", *options.level,
                     levelFileName(*options.level - 1).c_str(), levelError.c_str());
        status = 1;
      } else {
        LoopSettings settings = loopSettings(options, display->isHeadless());
        if (recording) {
          settings.touchFilter = [&recorder](double time, eng::TouchPhase phase, int id, eng::Vec2 pixels) {
            return recorder.touch(time, phase, id, pixels);
          };
        }
        FrameLoop loop(*display, renderer, hooks, settings, InputPlayer(std::move(input.touches)));
        std::optional<LevelWatcher> watcher;
        if (options.watch && options.level && !options.demo) {
          watcher.emplace(*options.level, *options.seed, findLevelChecker());
          loop.addFrameTask([&watcher] { watcher->poll(); });
        }
        status = loop.run();
        if (recording) recorder.finish(loop.playTime());
        if (!options.dumpState.empty() && !writeStateDump(options.dumpState)) status = 1;
      }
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
