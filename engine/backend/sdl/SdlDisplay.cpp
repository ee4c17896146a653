#include "sdl/SdlDisplay.h"

#include <glob.h>

#include <string>

#include "engine/Log.h"
#include "engine/Texture.h"

namespace eng::sdl {
namespace {

// What GL_RENDERER says of the current context; empty when it cannot be asked.
std::string glRendererName() {
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(0x1F01) : nullptr;  // GL_RENDERER
  return name ? reinterpret_cast<const char*>(name) : "";
}

// A device an OpenGL driver could draw with: a DRM node (Mesa's hardware drivers) or NVIDIA's own.
bool hasGpuDevice() {
  glob_t found{};
  bool any = false;
  for (const char* pattern : {"/dev/dri/renderD*", "/dev/dri/card*", "/dev/nvidia[0-9]*"}) {
    any = any || glob(pattern, 0, nullptr, &found) == 0;
    globfree(&found);
  }
  return any;
}

bool glForcedToSoftware() {
  const char* forced = SDL_getenv("LIBGL_ALWAYS_SOFTWARE");
  return forced && *forced && SDL_strcmp(forced, "0") != 0;
}

const char* const kChoosingGl = "SDL_RENDER_DRIVER=opengl chooses OpenGL";

// The window's renderer. Unless the player chose one (SDL_RENDER_DRIVER), OpenGL that draws on the CPU is
// passed over for SDL's own software renderer: four times cheaper a frame, half the memory. Without a GPU
// the GL driver is never loaded; where one is there but GL still turns out to draw on the CPU (a virtual
// display), the window is made again without GL.
SDL_Renderer* createRenderer(SDL_Window*& window) {
  const Uint32 targets = SDL_RENDERER_TARGETTEXTURE;
  const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool choosing = !chosen || !*chosen;
  if (choosing && (glForcedToSoftware() || !hasGpuDevice())) {
    logLine(
        "Display: no GPU for OpenGL, so OpenGL would draw on the CPU; drawing with the software renderer "
        "(%s)",
        kChoosingGl);
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | targets);
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | targets);
  if (!renderer) return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | targets);
  SDL_RendererInfo info;
  if (!choosing || SDL_GetRendererInfo(renderer, &info) != 0 || SDL_strncmp(info.name, "opengl", 6) != 0)
    return renderer;
  const std::string gl = glRendererName();
  if (!isSoftwareGlDriver(gl)) return renderer;
  logLine("Display: the OpenGL driver draws on the CPU (%s); drawing with the software renderer (%s)",
          gl.c_str(), kChoosingGl);
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(window, &x, &y);
  SDL_GetWindowSize(window, &w, &h);
  const std::string title = SDL_GetWindowTitle(window);
  const Uint32 flags = SDL_GetWindowFlags(window) & (SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  window = SDL_CreateWindow(title.c_str(), x, y, w, h, flags);
  return window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | targets) : nullptr;
}

}  // namespace

bool isSoftwareGlDriver(const std::string& glRenderer) {
  // Mesa's CPU rasterisers (llvmpipe, softpipe, swrast) and the generic software fallbacks.
  for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SWR"}) {
    if (glRenderer.find(software) != std::string::npos) return true;
  }
  return false;
}

bool SdlDisplay::videoForWindows() {
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    logLine("Display: no video (%s)", SDL_GetError());
    return false;
  }
  // Drivers that show nothing to anyone do not count as a display: headless drawing is cheaper.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) {
    logLine("Display: only the '%s' video driver is available", driver ? driver : "none");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  return true;
}

std::unique_ptr<SdlDisplay> SdlDisplay::openWindow(const std::string& title, int width, int height) {
  if (!videoForWindows()) return nullptr;
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                        height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    logLine("Display: cannot open a window (%s)", SDL_GetError());
    return nullptr;
  }
  // The software renderer shows its frames through the window's surface; left to itself SDL makes that
  // surface a GL texture, which loads a whole GL driver (about 90 MB resident) to show a picture. The
  // plain surface of the window system shows the same pixels. A user's own setting still wins.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Renderer* renderer = createRenderer(window);
  if (!renderer) {
    logLine("Display: cannot create a renderer (%s)", SDL_GetError());
    if (window) SDL_DestroyWindow(window);
    return nullptr;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0)
    logLine("Display: window %dx%d, renderer %s", width, height, info.name);
  return std::unique_ptr<SdlDisplay>(new SdlDisplay(window, nullptr, renderer));
}

std::unique_ptr<SdlDisplay> SdlDisplay::openHeadless(int width, int height) {
  // The same byte order that readPixels asks for: R, G, B, A in memory on any machine.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    logLine("Display: cannot make a %dx%d surface (%s)", width, height, SDL_GetError());
    return nullptr;
  }
  // The renderer draws into this surface without owning it, so both are kept and freed separately.
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    logLine("Display: no software renderer (%s)", SDL_GetError());
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<SdlDisplay>(new SdlDisplay(nullptr, surface, renderer));
}

SdlDisplay::~SdlDisplay() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (glContext_) SDL_GL_DeleteContext(glContext_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
}

Size SdlDisplay::frameSizeInPixels() const {
  int w = 0, h = 0;
  if (glContext_) {
    SDL_GL_GetDrawableSize(window_, &w, &h);
  } else {
    SDL_GetRendererOutputSize(renderer_, &w, &h);
  }
  return {float(w), float(h)};
}

Vec2 SdlDisplay::windowToFramePixels(float x, float y) const {
  if (!window_) return {x, y};
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  Size frame = frameSizeInPixels();
  // A window without area would make the scaling below divide by zero.
  if (ww <= 0 || wh <= 0) return {x, y};
  // In a window 800 units wide with a frame of 1600 pixels, x = 100 becomes 200.
  return {x * frame.width / float(ww), y * frame.height / float(wh)};
}

std::vector<uint8_t> SdlDisplay::readPixels(int& width, int& height) const {
  Size frame = frameSizeInPixels();
  width = int(frame.width);
  height = int(frame.height);
  if (glContext_) return readGlesPixels(width, height);
  std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
  // Reading always comes from the frame, never from a render texture left bound.
  SDL_Texture* bound = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, nullptr);
  int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4);
  SDL_SetRenderTarget(renderer_, bound);
  if (rc != 0) {
    logLine("Display: cannot read the frame (%s)", SDL_GetError());
    return {};
  }
  return rgba;
}

bool SdlDisplay::writeScreenshot(const std::string& path) const {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba = readPixels(w, h);
  // Empty after a failed read, and also for a frame without pixels.
  if (rgba.empty()) return false;
  std::string error;
  if (!writePng(path, w, h, rgba, error)) {
    logLine("Display: cannot write screenshot '%s': %s", path.c_str(), error.c_str());
    return false;
  }
  logLine("Screenshot written: %s", path.c_str());
  return true;
}

void SdlDisplay::present() {
  if (glContext_) {
    SDL_GL_SwapWindow(window_);
    return;
  }
  SDL_RenderPresent(renderer_);
}

bool SdlDisplay::isFullScreen() const {
  // The desktop mode's flag includes the SDL_WINDOW_FULLSCREEN bit, so this test holds for both
  // kinds of full screen.
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool SdlDisplay::setIcon(int width, int height, const std::vector<uint8_t>& rgba) {
  if (!window_ || width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4)
    return false;
  // SDL copies the pixels; the surface only lends them.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                         width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!icon) {
    logLine("Display: no window icon (%s)", SDL_GetError());
    return false;
  }
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
  return true;
}

void SdlDisplay::toggleFullScreen() {
  if (!window_) return;
  // Zero asks SDL for an ordinary window again.
  const Uint32 mode = isFullScreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (SDL_SetWindowFullscreen(window_, mode) != 0)
    logLine("Display: cannot change full screen (%s)", SDL_GetError());
}

}  // namespace eng::sdl
