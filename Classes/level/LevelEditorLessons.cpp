// What the lessons may ask of the level layer: the board's records and nodes, the dim, play stopping,
// holding and resuming, the level's start and the rising-pitch sounds.
#include "engine/Actions.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "level/LevelEditor.h"

namespace {
// Forwards each lesson request to the level it refers to. The reference is not const because
// lessons also stop, hold and start play, and the level must outlive this object.
class LevelLessonStage final : public LessonStage {
 public:
  explicit LevelLessonStage(LevelEditor& level) : level_(level) {}
  eng::Node* layer() override { return &level_; }
  // The column must lie within the board: a negative one turns into a huge index through the
  // size_t cast, and nothing here checks it.
  int columnHeight(int column) const override { return int(level_.board().columns()[size_t(column)].size()); }
  const brickStruct& brick(int column, int row) const override {
    return *level_.board().columns()[size_t(column)][size_t(row)];
  }
  eng::Vec2 cellPosition(int column, int row) const override { return level_.cellPosition(column, row); }
  float bottomRowY() const override { return level_.board().bottomRowY(); }
  std::string brickPicture(int kind, int crackPicture) const override {
    return LevelEditor::brickFrameName(kind, crackPicture);
  }
  eng::Node* boardNode() override { return level_.board().boardNode(); }
  eng::Node* overlay() override { return level_.board().overlayNode(); }
  eng::Sprite* laser() override { return level_.board().laser(); }
  eng::Node* dim() override { return level_.window().dim(); }
  void setPlayStopped(bool stopped) override { level_.flow().setPlayStopped(stopped); }
  void resumeGame() override { level_.resumeGame(); }
  // Stops the carrier's actions outright, since pauseOrResumeActions leaves the background sprite
  // alone; resumeGame does not bring them back. The paused flag also keeps hintMayCount false
  // while the board is held.
  void holdBoard() override {
    level_.backgroundCarrier()->stopAllActions();
    level_.paused = true;
    // During the first lesson this call skips the laser, so the pointer beam goes on moving.
    level_.pauseOrResumeActions(true);
  }
  void startLevel() override { level_.startLevel(); }
  eng::CallFuncO* delayedEffect(const char* name) override { return level_.delayedEffect(name); }

 private:
  LevelEditor& level_;
};
}  // namespace

std::unique_ptr<LessonStage> LevelEditor::makeLessonHost() {
  return std::make_unique<LevelLessonStage>(*this);
}
