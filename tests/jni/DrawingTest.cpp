// The renderer's natives draw every frame with OpenGL ES 2 into the context current on the drawing thread
// (here the test's own surfaceless one). A lost context (the host's surface made again after the app was
// in the background) and a second surface creation draw the same frame again.
#include <set>

#include "JavaHost.h"
#include "JavaMachine.h"
#include "egl/HeadlessGles.h"
#include "engine/Director.h"
#include "engine/Store.h"
#include "engine/Texture.h"
#include "map/Map.h"

namespace {

using jnihost::kRendererClass;

constexpr int kWidth = 640, kHeight = 960;

int distinctColours(const std::vector<uint8_t>& rgba) {
  std::set<uint32_t> colours;
  for (size_t i = 0; i + 3 < rgba.size(); i += 4)
    colours.insert(uint32_t(rgba[i]) | uint32_t(rgba[i + 1]) << 8 | uint32_t(rgba[i + 2]) << 16);
  return int(colours.size());
}

class DrawingTest : public JniTest {
 protected:
  static void surfaceCreated() {
    JavaMachine::callVoid(kRendererClass, "nativeInit", "(II)V", jint(kWidth), jint(kHeight));
  }
  static std::vector<uint8_t> drawnFrame() {
    frame();
    return JavaMachine::gles().readPixels();
  }
  void savePicture(const std::vector<uint8_t>& rgba, const char* name) {
    std::string error;
    const auto path = std::filesystem::path(QV_BINARY_DIR) / "test-stores" / name;
    EXPECT_TRUE(
        eng::writePng(path.string(), JavaMachine::gles().width(), JavaMachine::gles().height(), rgba, error))
        << error;
  }
};

TEST_F(DrawingTest, AContextLossAndASecondSurfaceDrawTheSameFrameAgain) {
  eng::Store::instance().setIntegerForKey("levelsCount", 3);
  surfaceCreated();
  for (int i = 0; i < 240; ++i) eng::Director::instance().mainLoop(1.0f / 60);
  frame();
  ASSERT_EQ(eng::Director::instance().getRunningScene(), Map::scene());
  // Paused, the map stands still, so every frame from now on is the same picture.
  JavaMachine::callVoid(kRendererClass, "nativeOnPause", "()V");
  const std::vector<uint8_t> first = drawnFrame();
  savePicture(first, "jni-map-gles2.png");
  EXPECT_GT(distinctColours(first), 100) << "the map is drawn, not a blank surface";

  // Every GL object goes with the old context; the host then creates its surface again.
  std::string error;
  ASSERT_TRUE(JavaMachine::gles().remakeContext(error)) << error;
  surfaceCreated();
  const std::vector<uint8_t> afterLoss = drawnFrame();
  savePicture(afterLoss, "jni-map-gles2-after-loss.png");
  EXPECT_TRUE(afterLoss == first) << "the frame after the context loss differs";

  // A surface made again on the same context.
  surfaceCreated();
  EXPECT_TRUE(drawnFrame() == first) << "the frame after a second surface creation differs";
  JavaMachine::callVoid(kRendererClass, "nativeOnResume", "()V");
}

}  // namespace
