// Every lesson text of every shipped language stays inside the lesson window: a long line is drawn
// smaller instead of running past the window's edges.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DesktopHost.h"
#include "engine/Sprite.h"
#include "level/LayoutChecks.h"
#include "level/LevelSceneFixture.h"
#include "shell/HostBridge.h"
#include "widgets/LabelTTF.h"

namespace {

// For each shipped language, the test installs a desktop host, rebuilds the lesson labels and
// compares each visible line's world box with the window's left and right edges. Heights are not
// compared.
class LessonTexts : public LevelSceneTest {
 public:
  // The bridge goes only after the scene is torn down, so the last language's host does not stay
  // installed for later tests.
  void TearDown() override {
    LevelSceneTest::TearDown();
    shell::installHostBridge(nullptr);
  }
};

// Converting two opposite corners takes in the scale of the node and its parents: 100 units at
// scale 0.5 from x 20 give 20 to 70, width 50. This holds only without rotation or mirroring.
eng::Rect worldBox(const eng::Node* node) {
  const eng::Size size = node->getContentSize();
  const eng::Vec2 low = node->convertToWorldSpace({0, 0});
  const eng::Vec2 high = node->convertToWorldSpace({size.width, size.height});
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

TEST_F(LessonTexts, EveryLineOfEveryLanguageFitsTheWindow) {
  const std::vector<std::string> languages = layout::shippedLanguages();
  // With no languages the loop would pass without checking anything.
  ASSERT_FALSE(languages.empty());
  for (const std::string& language : languages) {
    host::installDesktopHost(language, {QV_ASSET_DIR});
    layer->createLessonLabels();
    layer->lessons().window()->setScale(1);
    const eng::Rect window = worldBox(layer->lessons().window());
    for (const char* key : {"WELCOME", "LESSON_1.1", "LESSON_1.2", "LESSON_1.3", "FREEZ_LESSON",
                            "LIGHT_LESSON", "STEAL_LESSON", "CRACK_LESSON", "BOMB_LESSON"}) {
      SCOPED_TRACE(language + " " + key);
      layer->setLessonText(key);
      // Lines count from 1, so the last index is lineCount() itself.
      for (int k = 1; k <= layer->lessons().text()->lineCount(); ++k) {
        const eng::BitmapLabel* line = layer->lessons().text()->line(k);
        if (!line->isVisible()) continue;
        const eng::Rect box = worldBox(line);
        EXPECT_GE(box.minX(), window.minX()) << line->getString();
        EXPECT_LE(box.maxX(), window.maxX()) << line->getString();
        // A zero-width line inside the window would pass both edge checks.
        EXPECT_GT(box.size.width, 0);
      }
    }
  }
}

}  // namespace
