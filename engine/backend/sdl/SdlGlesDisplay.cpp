// The GL ES 2 window: SDL makes the window and its context; the engine's GL renderer draws in it.
#include <algorithm>

#include "engine/Log.h"
#include "sdl/SdlDisplay.h"

namespace eng::sdl {
namespace {

// GL's own values: SDL hands out the functions, so this backend needs no GL headers or library.
constexpr unsigned kGlRgba = 0x1908, kGlUnsignedByte = 0x1401, kGlPackAlignment = 0x0D05;
constexpr unsigned kGlVendor = 0x1F00, kGlRenderer = 0x1F01;

}  // namespace

// Opens the window, then its context, undoing the window if the context fails, so a null result
// leaves neither behind.
std::unique_ptr<SdlDisplay> SdlDisplay::openGlesWindow(const std::string& title, int width, int height) {
  if (!videoForWindows()) return nullptr;
  // The attributes must be set before SDL_CreateWindow, which picks the window's pixel format from
  // them.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_Window* window =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_OPENGL);
  if (!window) {
    logLine("Display: cannot open a GL ES window (%s)", SDL_GetError());
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    logLine("Display: no GL ES 2 context (%s)", SDL_GetError());
    SDL_DestroyWindow(window);
    return nullptr;
  }
  // Frames follow the screen's refresh where the driver allows it.
  SDL_GL_SetSwapInterval(1);
  using GetString = const unsigned char* (*)(unsigned);
  // Looked up only now because GL calls need a current context, which SDL_GL_CreateContext has
  // just provided. The names serve the log line alone, and a missing one is shown as "?".
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* vendor = getString ? getString(kGlVendor) : nullptr;
  const unsigned char* device = getString ? getString(kGlRenderer) : nullptr;
  logLine("Display: window %dx%d, GL ES 2 on %s %s", width, height,
          vendor ? reinterpret_cast<const char*>(vendor) : "?",
          device ? reinterpret_cast<const char*>(device) : "?");
  std::unique_ptr<SdlDisplay> display(new SdlDisplay(window, nullptr, nullptr));
  // From here the display owns the context. A non-null glContext_ is what sends frame size,
  // reading and presenting down the GL path, which matters because renderer_ is null.
  display->glContext_ = context;
  return display;
}

// Needs the window's context to be current, as both functions act on that one.
std::vector<uint8_t> SdlDisplay::readGlesPixels(int width, int height) const {
  using PixelStore = void (*)(unsigned, int);
  using ReadPixels = void (*)(int, int, int, int, unsigned, unsigned, void*);
  auto pixelStore = reinterpret_cast<PixelStore>(SDL_GL_GetProcAddress("glPixelStorei"));
  auto readPixels = reinterpret_cast<ReadPixels>(SDL_GL_GetProcAddress("glReadPixels"));
  if (!pixelStore || !readPixels || width <= 0 || height <= 0) {
    logLine("Display: cannot read the GL ES frame");
    return {};
  }
  const size_t row = size_t(width) * 4;
  std::vector<uint8_t> bottomUp(row * size_t(height));
  // Rows must be packed tightly to fit the buffer. At an alignment of 8, a frame 3 pixels wide
  // would take 16 bytes a row instead of 12 and run past the end.
  pixelStore(kGlPackAlignment, 1);
  readPixels(0, 0, width, height, kGlRgba, kGlUnsignedByte, bottomUp.data());
  // GL's row 0 is the bottom one.
  std::vector<uint8_t> rgba(bottomUp.size());
  // Copies rows in reverse: with a height of 3, output row 0 takes GL's row 2 and output row 2
  // takes GL's row 0.
  for (int y = 0; y < height; ++y)
    std::copy_n(&bottomUp[size_t(height - 1 - y) * row], row, &rgba[size_t(y) * row]);
  return rgba;
}

}  // namespace eng::sdl
