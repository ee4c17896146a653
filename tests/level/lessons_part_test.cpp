// LevelLessons on its own: a made-up stage in place of the level layer shows that the lessons' stage and
// step, their refusals, their marks and their hand-over of play follow only what the stage offers.
#include <gtest/gtest.h>

#include <optional>

#include "board/BrickKinds.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "level/LevelSceneFixture.h"
#include "level/lessons/LessonActions.h"
#include "level/lessons/LevelLessons.h"

namespace {

class FakeLessonStage : public LessonStage {
 public:
  // The nodes need the atlases, which the scene fixture loads.
  void build(eng::Node* parent) {
    layer_ = eng::Node::create();
    parent->addChild(layer_);
    board_ = eng::Node::create();
    board_->setPosition(5, 7);
    layer_->addChild(board_, 2);
    overlay_ = eng::Node::create();
    layer_->addChild(overlay_, 2);
    laser_ = eng::Sprite::createWithSpriteFrameName("laser.png");
    layer_->addChild(laser_, 0);
    dim_ = eng::Node::create();
    layer_->addChild(dim_, 5);
  }
  // A column of those kinds, top first; `pictured` false leaves the records without a sprite.
  void fill(int column, const std::vector<int>& kinds, bool pictured = true) {
    BrickColumn& records = columns[size_t(column)];
    records.clear();
    for (int kind : kinds) {
      auto record = std::make_unique<brickStruct>();
      record->kind = kind;
      if (pictured) {
        record->sprite = eng::Sprite::createWithSpriteFrameName(brickPicture(kind, 0));
        record->sprite->setPosition(cellPosition(column, int(records.size())));
        board_->addChild(record->sprite);
      }
      records.push_back(std::move(record));
    }
  }

  eng::Node* layer() override { return layer_; }
  int columnHeight(int column) const override { return int(columns[size_t(column)].size()); }
  const brickStruct& brick(int column, int row) const override {
    return *columns[size_t(column)][size_t(row)];
  }
  // A grid easy to read back: 100 units a column, 10 a row.
  eng::Vec2 cellPosition(int column, int row) const override {
    return {100.0f * float(column), 10.0f * float(row)};
  }
  float bottomRowY() const override { return 300; }
  std::string brickPicture(int kind, int crackPicture) const override {
    return LevelEditor::brickFrameName(kind, crackPicture);
  }
  eng::Node* boardNode() override { return board_; }
  eng::Node* overlay() override { return overlay_; }
  eng::Sprite* laser() override { return laser_; }
  eng::Node* dim() override { return dim_; }
  void setPlayStopped(bool stopped) override { playStopped = stopped; }
  void resumeGame() override { ++resumes; }
  void holdBoard() override { ++holds; }
  void startLevel() override { ++starts; }
  eng::CallFuncO* delayedEffect(const char* name) override {
    return eng::CallFuncO::create([this, name](eng::Ref*) { effects.push_back(name); }, nullptr);
  }

  std::array<BrickColumn, Board::kColumns> columns;
  std::optional<bool> playStopped;
  int resumes = 0, holds = 0, starts = 0;
  std::vector<std::string> effects;

 private:
  eng::Node* layer_ = nullptr;
  eng::Node* board_ = nullptr;
  eng::Node* overlay_ = nullptr;
  eng::Sprite* laser_ = nullptr;
  eng::Node* dim_ = nullptr;
};

class LessonsPart : public LevelSceneTest {
 public:
  void SetUp() override {
    LevelSceneTest::SetUp();
    // A scene of its own: the level layer stays off the stage.
    eng::Scene* own = eng::Scene::create();
    stage.build(own);
    eng::Director::instance().runWithScene(own);
    step(0);
  }
  std::vector<eng::Sprite*> marks() {
    std::vector<eng::Sprite*> out;
    for (eng::Node* child : stage.layer()->getChildren())
      if (child->getTag() == lesson::kHighlightTag) out.push_back(static_cast<eng::Sprite*>(child));
    return out;
  }
  // Where the board's picture of a cell stands in the layer.
  eng::Vec2 onLayer(int column, int row) const { return stage.cellPosition(column, row) + eng::Vec2(5, 7); }
  static bool shows(const eng::Sprite* sprite, const std::string& frame) {
    return sprite->displayFrame() == eng::SpriteFrameCache::instance().spriteFrameByName(frame);
  }
  std::string lastSound() const { return audio->effects.empty() ? "" : audio->effects.back().file; }

  FakeLessonStage stage;
  LevelLessons lessons{stage};
};

TEST_F(LessonsPart, EachLevelOpensWithItsLessonAndOnlyTheFirstLiftsTheOverlay) {
  struct Case {
    int levelIndex, stage, step, overlayZ;
  };
  // Every case starts from a dead boss's mark and the overlay at 4: no step is left from before, and the
  // overlay goes back to 2 on a level without a lesson.
  for (const Case& c :
       {Case{0, LevelLessons::kFirstLessonStage, 1, lesson::kZ}, Case{10, 0, 2, 4}, Case{11, 1, 2, 4},
        Case{17, 2, 2, 4}, Case{24, 3, 2, 4}, Case{9, LevelLessons::kFreezeLessonStage, 0, 4},
        Case{1, LevelLessons::kNoLessonStage, 0, 2}, Case{68, LevelLessons::kNoLessonStage, 0, 2}}) {
    SCOPED_TRACE(c.levelIndex);
    lessons.setBossLiesDead();
    stage.layer()->reorderChild(stage.overlay(), 4);
    lessons.openLevel(c.levelIndex);
    EXPECT_EQ(lessons.stage(), c.stage);
    EXPECT_EQ(lessons.step(), c.step);
    EXPECT_EQ(lessons.firstLessonRuns(), c.levelIndex == 0);
    EXPECT_EQ(stage.overlay()->getZOrder(), c.overlayZ);
  }
  EXPECT_TRUE(lessons.idle());
}

TEST_F(LessonsPart, TheFirstLessonTakesOnlyItsColumnsAndHandsTheLevelOnWhenTheRunHasLanded) {
  stage.fill(1, {3, 2, 4});
  stage.fill(6, {2, 3, 4, 3, 2, 1});
  lessons.openLevel(0);
  lessons.runLesson1();
  // Before the hand-over the lesson refuses nothing: the board is not the player's yet.
  EXPECT_FALSE(lessons.lessonRefusesLift(3));
  advance(7);
  EXPECT_EQ(lessons.step(), 1);
  EXPECT_FALSE(stage.playStopped.has_value());
  advance(1);
  ASSERT_EQ(lessons.step(), LevelLessons::kLessonLiftStep);
  EXPECT_EQ(stage.playStopped, false);
  EXPECT_EQ(stage.resumes, 1);
  EXPECT_EQ(stage.effects, (std::vector<std::string>{"fly_in1.mp3", "fly_in1.mp3"}));
  // The brick the finger points at, with the picture of its crack.
  ASSERT_EQ(marks().size(), 1u);
  EXPECT_EQ(marks()[0]->getPosition(), onLayer(6, 4));
  EXPECT_TRUE(shows(marks()[0], stage.brickPicture(2, 2)));
  EXPECT_EQ(lessons.finger()->getOpacity(), 255);

  EXPECT_TRUE(lessons.lessonRefusesLift(3));
  EXPECT_EQ(lastSound(), "wrong.mp3");
  EXPECT_EQ(lessons.step(), LevelLessons::kLessonLiftStep);
  audio->effects.clear();
  EXPECT_FALSE(lessons.lessonRefusesLift(6));
  EXPECT_EQ(lastSound(), "");
  ASSERT_EQ(lessons.step(), LevelLessons::kLessonDropStep);
  // The highlight gives way to the partners the run will break with, in the foot's kind, and the target.
  advance(0.6f);
  std::vector<eng::Vec2> partners;
  for (eng::Sprite* mark : marks()) {
    EXPECT_TRUE(shows(mark, stage.brickPicture(1, 0)));
    partners.push_back(mark->getPosition());
  }
  EXPECT_EQ(partners, (std::vector<eng::Vec2>{onLayer(0, 3), onLayer(1, 2), onLayer(1, 3), onLayer(1, 4)}));
  ASSERT_NE(stage.layer()->getChildByTag(lesson::kTargetTag), nullptr);

  EXPECT_TRUE(lessons.lessonRefusesDrop(6));
  EXPECT_EQ(lastSound(), "wrong.mp3");
  EXPECT_EQ(lessons.step(), LevelLessons::kLessonDropStep);
  EXPECT_FALSE(lessons.lessonRefusesDrop(1));
  EXPECT_EQ(lessons.step(), LevelLessons::kLessonLandingStep);
  EXPECT_EQ(stage.playStopped, true) << "no touches until the start window's Play";

  lessons.lessonGroupLanded();
  EXPECT_TRUE(marks().empty());
  advance(1.9f);
  EXPECT_EQ(stage.starts, 0);
  advance(0.2f);
  EXPECT_EQ(stage.starts, 1);
  EXPECT_TRUE(lessons.idle());
  EXPECT_EQ(stage.layer()->getChildByTag(lesson::kTargetTag), nullptr);
  EXPECT_EQ(stage.overlay()->getZOrder(), 2);
  EXPECT_EQ(stage.laser()->getZOrder(), 0);
}

TEST_F(LessonsPart, TheFirstLessonIsLeftOutWhenColumnSixIsTooShort) {
  stage.fill(6, {2, 3, 4, 3});
  lessons.openLevel(0);
  lessons.runLesson1();
  EXPECT_TRUE(lessons.idle());
  EXPECT_EQ(stage.starts, 1);
  EXPECT_EQ(lessons.window(), nullptr);
  EXPECT_TRUE(marks().empty());
}

TEST_F(LessonsPart, ABrickLessonHoldsTheBoardAtItsPicturedBrickAndATouchClosesIt) {
  // The metal record without a picture (a hole's place) is passed over for the one in column 2.
  stage.fill(0, {BrickKind::kMetal}, false);
  stage.fill(2, {1, BrickKind::kMetal, 3});
  lessons.openLevel(11);
  lessons.runLesson2();
  EXPECT_EQ(stage.holds, 1);
  ASSERT_EQ(marks().size(), 1u);
  EXPECT_EQ(marks()[0]->getPosition(), onLayer(2, 1));
  EXPECT_EQ(lessons.step(), LevelLessons::kLessonWaiting);
  advance(1.7f);
  ASSERT_EQ(lessons.step(), LevelLessons::kLessonDismissable);
  EXPECT_FALSE(stage.playStopped.has_value()) << "play was not the lesson's to start";
  EXPECT_GT(lessons.window()->getOpacity(), 200);

  lessons.dismissLesson();
  EXPECT_TRUE(lessons.idle());
  EXPECT_EQ(stage.resumes, 0);
  advance(0.3f);
  EXPECT_EQ(stage.resumes, 1) << "the game resumes with the dim's fade";
  EXPECT_EQ(lessons.window()->getOpacity(), 0);
  advance(1);
  EXPECT_TRUE(marks().empty());

  // Without its brick the level is played without the lesson, and nothing is held.
  stage.fill(2, {1, 2, 3});
  lessons.openLevel(11);
  lessons.runLesson2();
  EXPECT_TRUE(lessons.idle());
  EXPECT_EQ(stage.holds, 1);
  EXPECT_TRUE(marks().empty());
}

TEST_F(LessonsPart, LeavingTheStageTakesTheNodesAndTheDeadBossButKeepsALessonWaitingForPlay) {
  lessons.openLevel(11);
  lessons.createLessonLabels();
  ASSERT_EQ(lessons.window()->getParent(), stage.layer());
  lessons.leaveStage();
  EXPECT_EQ(lessons.window(), nullptr);
  EXPECT_EQ(lessons.finger(), nullptr);
  EXPECT_EQ(lessons.text(), nullptr);
  EXPECT_EQ(stage.layer()->getChildrenCount(), 4) << "the board's nodes and the dim stay";
  EXPECT_EQ(lessons.step(), LevelLessons::kLessonWaiting);

  lessons.setBossLiesDead();
  EXPECT_FALSE(lessons.idle());
  lessons.leaveStage();
  EXPECT_FALSE(lessons.bossLiesDead());
}

}  // namespace
