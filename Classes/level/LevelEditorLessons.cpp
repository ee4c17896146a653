// What every lesson shares: its three nodes, the hand-over of the board to the player, the end of a
// lesson and the touch that closes its message.
#include <algorithm>

#include "engine/Actions.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "level/LessonActions.h"
#include "level/LevelEditor.h"
#include "level/board_view/BoardNodeActions.h"
#include "shell/General.h"
#include "shell/Localization.h"
#include "widgets/LabelTTF.h"
#include "widgets/TextFit.h"

namespace {
constexpr float kTextSize = 48;
constexpr float kTextLineSpacing = 1;
constexpr float kFingerRestingTurn = -45;
constexpr float kHighlightRemoval = 1;
constexpr float kTextMargin = 30;  // on each side, inside the window's rim
}  // namespace

void LevelEditor::createLessonLabels() {
  if (lessonWindow) return;
  lessonWindow = eng::Sprite::create("help_win.png");
  lessonWindow->setPosition(General::centerPoint);
  lessonWindow->setOpacity(0);
  addChild(lessonWindow, lesson::kWindowZ);

  lessonFinger = eng::Sprite::createWithSpriteFrameName("finger.png");
  lessonFinger->ignoreAnchorPointForPosition(true);
  lessonFinger->setAnchorPoint({0.5f, 0});
  lessonFinger->setRotation(kFingerRestingTurn);
  lessonFinger->setOpacity(0);
  addChild(lessonFinger, lesson::kZ);

  lessonText = LabelTTF::create("", "font_48pt.fnt", kTextSize, kTextLineSpacing);
  const eng::Size size = lessonWindow->getContentSize();
  lessonText->setPosition(size.width / 2, size.height / 2);
  lessonText->setColor({0, 180, 255});
  lessonText->setOpacity(0);
  lessonWindow->addChild(lessonText, 3);
}

void LevelEditor::setLessonText(const char* key) {
  const eng::Size size = lessonWindow->getContentSize();
  lessonText->setPosition(size.width / 2, size.height / 2);
  widgets::fitText(lessonText, Localization::getString(key),
                   {kTextMargin, kTextMargin, size.width - 2 * kTextMargin, size.height - 2 * kTextMargin});
}

void LevelEditor::showLessonText(const char* key) {
  float scale = 1;
  for (const char* text : lesson::kTextKeys) {
    setLessonText(text);
    scale = std::min(scale, lessonText->getScale());
  }
  setLessonText(key);
  lessonText->setScale(scale);
}

void LevelEditor::accessTapBlock1() {
  if (lessonStep == kLessonWaiting) {
    lessonStep = kLessonDismissable;
    return;
  }
  lessonStep = kLessonLiftStep;
  flow_.setPlayStopped(false);
}

void LevelEditor::endLesson2() {
  lessonStage = kNoLessonStage;
  lessonStep = 0;
}

void LevelEditor::dismissLesson() {
  lessonStep = 0;
  lessonStage = kNoLessonStage;
  if (lessonWindow) {
    lessonWindow->stopAllActions();
    lessonWindow->runAction(lesson::fadeOut());
    lessonText->stopAllChildActions();
    lessonText->runChildAction(lesson::fadeOut());
  }
  dimLayer->stopAllActions();
  dimLayer->runAction(
      eng::Sequence::create({lesson::fadeOut(), eng::CallFunc::create([this] { resumeGame(); })}));
  eng::Node* mark = getChildByTag(lesson::kHighlightTag);
  if (!mark) return;
  mark->stopAllActions();
  mark->runAction(
      eng::Sequence::create({lesson::fadeOut(), eng::DelayTime::create(kHighlightRemoval - lesson::kFadeOut),
                             board::removeSelf()}));
  if (eng::Node* inner = mark->getChildByTag(lesson::kHighlightTag)) {
    inner->stopAllActions();
    inner->runAction(lesson::fadeOut());
  }
}
