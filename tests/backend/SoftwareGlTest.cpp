// Which OpenGL drivers draw on the CPU: the window passes those over for SDL's software renderer.
#include <gtest/gtest.h>

#include "sdl/SdlDisplay.h"

namespace {

TEST(SoftwareGl, MesasCpuRasterisersAreSoftwareAndGpuDriversAreNot) {
  struct Case {
    const char* glRenderer;
    bool software;
  };
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa X11 swrast", true},
      {"Software Rasterizer", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {"", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(eng::sdl::isSoftwareGlDriver(c.glRenderer), c.software) << c.glRenderer;
}

}  // namespace
