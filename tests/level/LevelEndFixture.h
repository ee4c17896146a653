#pragma once
// Level endings on the running scene: the board scenarios' levels and touches, with a fresh progress store
// and the level window read back.
#include <filesystem>
#include <string>

#include "board/lift_scenario.h"
#include "engine/Audio.h"
#include "engine/Labels.h"
#include "engine/SpriteFrame.h"
#include "engine/Store.h"
#include "level/window/LevelWindowTags.h"
#include "shell/GameData.h"
#include "shell/ObjCCalls.h"
#include "widgets/TouchableSprite.h"

class LevelEndTest : public BoardScenarioTest {
 public:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path store = std::filesystem::path(QV_BINARY_DIR) / "level_end_stores" /
                                        (std::string(info->test_suite_name()) + "." + info->name() + ".db");
    std::filesystem::create_directories(store.parent_path());
    std::filesystem::remove(store);
    ASSERT_TRUE(eng::Store::instance().open(store.string()));
    // Switched on again whatever an earlier test left: the fresh store's settings then decide.
    eng::Audio::instance().setEffectsVolume(1);
    eng::Audio::instance().setBackgroundMusicVolume(1);
    GameData::init();
    BoardScenarioTest::SetUp();
  }
  void TearDown() override {
    BoardScenarioTest::TearDown();
    eng::Store::instance().close();
  }

  void play(const std::vector<std::string>& columns, BoardSettings settings, int levelIndex = 1) {
    openText(levelXml(columns, settings), levelIndex);
  }

  eng::Node* child(int tag) const { return layer->windowChild(tag); }
  std::string windowText(int tag) const {
    auto* label = dynamic_cast<eng::BitmapLabel*>(child(tag));
    return label ? label->getString() : "";
  }
  std::string offerText() const {
    auto* offer = child(level::kOfferButtonTag);
    auto* label = dynamic_cast<eng::BitmapLabel*>(offer->getChildByTag(level::kOfferLabelTag));
    return label ? label->getString() : "";
  }
  bool windowOpen() const { return layer->window().frame()->getOpacity() > level::kOpenOpacity; }
  int overlaySprites(const std::string& frame) const {
    auto* wanted = eng::SpriteFrameCache::instance().spriteFrameByName(frame);
    int count = 0;
    for (eng::Node* node : layer->board().overlayNode()->getChildren()) {
      auto* sprite = dynamic_cast<eng::Sprite*>(node);
      count += sprite && sprite->displayFrame() == wanted;
    }
    return count;
  }
  // A tap on a button of the level window, at its centre, as a finger would.
  void press(eng::Node* node) {
    const eng::Size size = node->getContentSize();
    const eng::Vec2 at = node->convertToWorldSpace({size.width / 2, size.height / 2});
    eng::TouchDispatcher& touches = eng::Director::instance().getTouchDispatcher();
    touches.handleTouchAt(eng::TouchPhase::Began, 1, at);
    touches.handleTouchAt(eng::TouchPhase::Ended, 1, at);
    step(1.0f / 60);
  }
  // The whole chain of match_cascade.xml played once with no goals: its score. The fixture is then
  // opened afresh, for a run with goals.
  int chainScoreThenReopen() {
    openFixture("match_cascade.xml");
    tap(3);
    tap(2);
    advance(4);
    const int chainScore = layer->flow().score();
    TearDown();
    SetUp();
    openFixture("match_cascade.xml");
    return chainScore;
  }
  // Frames until the end check has decided; the seconds it took.
  float runUntilEnded(float limit = 10) {
    float t = 0;
    while (layer->flow().result() == LevelEditor::LevelResult::Playing && t < limit) {
      step(1.0f / 60);
      t += 1.0f / 60;
    }
    return t;
  }
};
