// What the hero and the boss may ask of the level layer: the level's state, the dead boss's mark (kept
// with the lesson step, which a left level clears), the rising-pitch sounds, the boss's burst and the end
// check.
#include "level/LevelEditor.h"

namespace {
constexpr int kBurstZ = 4;

class LevelCharacterStage final : public CharacterStage {
 public:
  explicit LevelCharacterStage(LevelEditor& level) : level_(level) {}
  bool bossLevel() const override { return level_.isBossLevel; }
  bool playStopped() const override { return level_.flow().playStopped(); }
  bool levelFinished() const override { return level_.flow().levelFinished(); }
  bool levelLost() const override { return level_.flow().levelLost(); }
  int bossHealth() const override { return level_.flow().bossHealth(); }
  bool bossLiesDead() const override { return level_.lessons().bossLiesDead(); }
  void setBossLiesDead() override { level_.lessons().setBossLiesDead(); }
  eng::CallFuncO* delayedEffect(const char* name) override { return level_.delayedEffect(name); }
  void burstBoss(eng::Vec2 at) override { level_.colorBurst(0, at, &level_, kBurstZ); }
  void endLevel() override { level_.endLevel(); }

 private:
  LevelEditor& level_;
};
}  // namespace

std::unique_ptr<CharacterStage> LevelEditor::makeCharacterStage() {
  return std::make_unique<LevelCharacterStage>(*this);
}
