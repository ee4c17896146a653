#pragma once
// An OpenGL ES 2 context with no display at all, for tests and benches: EGL on Mesa's surfaceless platform
// (no X, no GPU needed; the software driver draws) with a pbuffer of the frame's size as the framebuffer.
#include <EGL/egl.h>

#include <memory>
#include <string>
#include <vector>

namespace eng::egl {

class HeadlessGles {
 public:
  // Current on this thread once made; null with `error` saying which step failed.
  static std::unique_ptr<HeadlessGles> open(int width, int height, std::string& error);
  ~HeadlessGles();
  HeadlessGles(const HeadlessGles&) = delete;
  HeadlessGles& operator=(const HeadlessGles&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // What draws, as the driver names it (e.g. "llvmpipe (LLVM 15.0.6, 256 bits)").
  std::string rendererName() const;
  // The frame drawn so far, RGBA8 rows top to bottom.
  std::vector<uint8_t> readPixels() const;
  // Waits until every GL command given so far is done (for timing).
  void finish() const;
  // Throws the context away and makes a new one, as a phone's host does after the app was in the
  // background: every GL object of the old one is gone. False with `error` when the new one cannot be made.
  bool remakeContext(std::string& error);

 private:
  HeadlessGles() = default;
  EGLDisplay display_ = EGL_NO_DISPLAY;
  EGLConfig config_ = nullptr;
  EGLSurface surface_ = EGL_NO_SURFACE;
  EGLContext context_ = EGL_NO_CONTEXT;
  int width_ = 0, height_ = 0;
};

}  // namespace eng::egl
