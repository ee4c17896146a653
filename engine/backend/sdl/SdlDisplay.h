#pragma once
// Where frames go: a resizable window with an accelerated (or software) renderer, a window with an OpenGL
// ES 2 context for a GL renderer of the engine's own, or, headless, an SDL software surface with no window
// at all.
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Types.h"

namespace eng::sdl {

// True when the GL_RENDERER text names a driver that draws on the CPU.
bool isSoftwareGlDriver(const std::string& glRenderer);

class SdlDisplay {
 public:
  // A window of `size` pixels titled `title`; null (with a log line) when no display can be opened.
  static std::unique_ptr<SdlDisplay> openWindow(const std::string& title, int width, int height);
  // A window whose frames a GL ES 2 renderer draws in its context (current once opened); no SDL renderer.
  // Null (with a log line) when no display or no GL ES 2 context can be had.
  static std::unique_ptr<SdlDisplay> openGlesWindow(const std::string& title, int width, int height);
  // A window-less software surface of `size` pixels.
  static std::unique_ptr<SdlDisplay> openHeadless(int width, int height);
  ~SdlDisplay();
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;

  bool isHeadless() const { return window_ == nullptr; }
  // Null for a GL ES window.
  SDL_Renderer* renderer() const { return renderer_; }
  bool drawsWithGles() const { return glContext_ != nullptr; }
  SDL_Window* window() const { return window_; }
  // The drawable size in pixels (may differ from the window's size on high-density screens).
  Size frameSizeInPixels() const;
  // Window coordinates (mouse events) to drawable pixels.
  Vec2 windowToFramePixels(float x, float y) const;
  // The frame drawn so far, RGBA8 rows top to bottom; empty with a log line when SDL cannot read it.
  std::vector<uint8_t> readPixels(int& width, int& height) const;
  bool writeScreenshot(const std::string& path) const;
  void present();
  // The window's own icon (RGBA8 rows top to bottom) for its title bar and the taskbar; false (with a log
  // line) when SDL cannot take it. Headless there is no window to give it to.
  bool setIcon(int width, int height, const std::vector<uint8_t>& rgba);
  // A window goes to full screen (at the desktop's resolution) and back; headless there is nothing to do.
  void toggleFullScreen();
  bool isFullScreen() const;

 private:
  // SDL's video with a driver that shows windows to someone; false (with a log line) otherwise.
  static bool videoForWindows();
  // The GL ES window's frame (its context current), RGBA8 rows top to bottom.
  std::vector<uint8_t> readGlesPixels(int width, int height) const;
  SdlDisplay(SDL_Window* window, SDL_Surface* surface, SDL_Renderer* renderer)
      : window_(window), surface_(surface), renderer_(renderer) {}
  SDL_Window* window_;
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  SDL_GLContext glContext_ = nullptr;
};

}  // namespace eng::sdl
