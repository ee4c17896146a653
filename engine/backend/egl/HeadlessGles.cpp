/*
 * Builds an EGL display, config, pbuffer and GL ES 2 context in that order, each step needing the
 * one before. A failed step fills `error` and drops the half-built object, whose destructor
 * releases what was made so far. The first context and later replacements come from the same
 * method, which keeps display, config and surface and swaps only the context. Reading pixels,
 * naming the driver and waiting act on the context current on the calling thread.
 */
#include "egl/HeadlessGles.h"

#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstdio>
#include <cstring>

#include "gles2/Gles2Renderer.h"

namespace eng::egl {
namespace {

// Call this straight after the failing step: eglGetError reports on the thread's latest EGL call,
// so another call in between would replace the code.
std::string eglFailure(const char* step) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%04x", unsigned(eglGetError()));
  return std::string(step) + " failed (EGL error " + code + ")";
}

// A null list, which eglQueryString returns when it cannot answer, counts as not having the
// extension.
bool hasExtension(const char* list, const char* name) {
  return list && std::strstr(list, name) != nullptr;
}

}  // namespace

// The client extensions are asked for with EGL_NO_DISPLAY because the platform has to be known
// before there is a display to ask.
std::unique_ptr<HeadlessGles> HeadlessGles::open(int width, int height, std::string& error) {
  const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (!hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
    error = "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless; Debian: libegl-mesa0)";
    return nullptr;
  }
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) {
    error = "EGL has no eglGetPlatformDisplayEXT";
    return nullptr;
  }
  std::unique_ptr<HeadlessGles> gles(new HeadlessGles);
  gles->width_ = width;
  gles->height_ = height;
  gles->display_ = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (gles->display_ == EGL_NO_DISPLAY || !eglInitialize(gles->display_, nullptr, nullptr)) {
    error = eglFailure("eglInitialize on the surfaceless platform");
    // Clearing the handle makes the destructor return at once instead of calling EGL on a display
    // that did not initialise.
    gles->display_ = EGL_NO_DISPLAY;
    return nullptr;
  }
  if (!eglBindAPI(EGL_OPENGL_ES_API)) {
    error = eglFailure("eglBindAPI(OpenGL ES)");
    return nullptr;
  }
  const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                     EGL_PBUFFER_BIT,
                                     EGL_RENDERABLE_TYPE,
                                     EGL_OPENGL_ES2_BIT,
                                     EGL_RED_SIZE,
                                     8,
                                     EGL_GREEN_SIZE,
                                     8,
                                     EGL_BLUE_SIZE,
                                     8,
                                     EGL_ALPHA_SIZE,
                                     8,
                                     EGL_NONE};
  EGLint found = 0;
  // Finding no match is not an EGL error, so in that case the message carries 0x3000, the success
  // code.
  if (!eglChooseConfig(gles->display_, configAttributes, &gles->config_, 1, &found) || found < 1) {
    error = eglFailure("eglChooseConfig (RGBA8 pbuffer for GL ES 2)");
    return nullptr;
  }
  const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
  gles->surface_ = eglCreatePbufferSurface(gles->display_, gles->config_, surfaceAttributes);
  if (gles->surface_ == EGL_NO_SURFACE) {
    error = eglFailure("eglCreatePbufferSurface");
    return nullptr;
  }
  if (!gles->remakeContext(error)) return nullptr;
  return gles;
}

bool HeadlessGles::remakeContext(std::string& error) {
  if (context_ != EGL_NO_CONTEXT) {
    // A context that is still current is only marked for deletion, so it is released first.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
  }
  const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
  // On failure this leaves EGL_NO_CONTEXT in the member, so neither the destructor nor another
  // call destroys the old context twice.
  context_ = eglCreateContext(display_, config_, EGL_NO_CONTEXT, contextAttributes);
  if (context_ == EGL_NO_CONTEXT) {
    error = eglFailure("eglCreateContext (GL ES 2)");
    return false;
  }
  if (!eglMakeCurrent(display_, surface_, surface_, context_)) {
    error = eglFailure("eglMakeCurrent");
    return false;
  }
  return true;
}

HeadlessGles::~HeadlessGles() {
  if (display_ == EGL_NO_DISPLAY) return;
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
  if (surface_ != EGL_NO_SURFACE) eglDestroySurface(display_, surface_);
  // The display stays initialised: EGL hands every caller the same one, so terminating it would end the
  // contexts of every other user in the process.
}

std::string HeadlessGles::rendererName() const {
  const GLubyte* name = glGetString(GL_RENDERER);
  return name ? reinterpret_cast<const char*>(name) : "unknown";
}

std::vector<uint8_t> HeadlessGles::readPixels() const {
  // The pbuffer is framebuffer 0; a render target may still be bound, and reading takes whatever
  // is bound.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return gles2::readFramePixels(width_, height_);
}

void HeadlessGles::finish() const {
  glFinish();
}

}  // namespace eng::egl
