// What the HUD may ask of the level layer: the counts it shows, the goals it has icons for, the coin
// balance, and where the board stands for the feedback over it. The layer's own HUD steps: the HUD for a
// level just read, and the continue offer that cannot be paid for.
#include "engine/Actions.h"
#include "engine/Labels.h"
#include "engine/Sprite.h"
#include "level/LevelEditor.h"
#include "level/window/LevelWindowTags.h"
#include "shell/GameData.h"
#include "shell/Localization.h"

namespace {

constexpr int kOfferNoteTag = 344;
constexpr float kOfferNoteTime = 1.6f;

class LevelHudStage final : public HudStage {
 public:
  explicit LevelHudStage(const LevelEditor& level) : level_(level) {}
  int score() const override { return level_.flow().score(); }
  int scoreTarget() const override { return level_.flow().maxScore(); }
  int movesLeft() const override { return level_.flow().movesLeft(); }
  int moveLimit() const override { return level_.flow().maxStep(); }
  bool bossLevel() const override { return level_.isBossLevel; }
  int bossHealth() const override { return level_.flow().bossHealth(); }
  int bossMaxHealth() const override { return level_.flow().bossMaxHealth(); }
  int goalCount() const override { return level_.flow().collectCount(); }
  int bossColorCount() const override { return level_.bossMaxColors; }
  int coins() const override { return GameData::getCoins(); }
  float boardTop() const override { return level_.board().boardTopY(); }
  float boardLeft() const override { return level_.board().boardLeftX(); }
  eng::Vec2 boardOffset() const override { return level_.board().boardNode()->getPosition(); }
  eng::Size cellSize() const override { return {LevelEditor::kColumnWidth, LevelEditor::kRowHeight}; }
  Board boardValue() const override { return level_.boardValue(); }
  eng::Node* liftedGroup() const override { return level_.board().tapNode(); }
  bool lessonAboveBoard() const override { return level_.firstLessonRuns(); }

 private:
  const LevelEditor& level_;
};

}  // namespace

std::unique_ptr<HudStage> LevelEditor::makeHudStage() {
  return std::make_unique<LevelHudStage>(*this);
}

void LevelEditor::setHudForLevel() {
  characters_.showForLevel();
  hud_.showForLevel();
}

void LevelEditor::showNotEnoughCoins(const std::string& caption) {
  hud_.shakeCoins();
  // The offer says why for a moment, then offers again.
  eng::Node* offer = window_.child(level::kOfferButtonTag);
  auto* label = static_cast<eng::BitmapLabel*>(offer->getChildByTag(level::kOfferLabelTag));
  window_.showOfferCaption(Localization::getString("NOT_ENOUGH_COINS"));
  label->setColor(LevelHud::kRefusalRed);
  label->stopActionByTag(kOfferNoteTag);
  eng::Action* back = eng::Sequence::create(
      {eng::DelayTime::create(kOfferNoteTime), eng::CallFunc::create([this, label, caption] {
         label->setColor({255, 255, 255});
         window_.showOfferCaption(caption);
       })});
  back->setTag(kOfferNoteTag);
  label->runAction(back);
}
