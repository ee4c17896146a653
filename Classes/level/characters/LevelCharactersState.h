#pragma once
// The hero and the boss beside the board, the boss's flask, and their frame animations, kept for the life
// of the layer.
#include "engine/Ref.h"
#include "engine/SpriteFrame.h"

namespace eng {
class Sprite;
}  // namespace eng

class TouchableSprite;

struct LevelCharactersState {
  TouchableSprite* boss = nullptr;
  TouchableSprite* hero = nullptr;
  eng::Sprite* blackHole = nullptr;
  eng::RefPtr<eng::Animation> heroBlinkAnimation;
  eng::RefPtr<eng::Animation> heroEarsAnimation;
  eng::RefPtr<eng::Animation> heroJumpAnimation;
  eng::RefPtr<eng::Animation> heroWavesAnimation;
  eng::RefPtr<eng::Animation> heroSadAnimation;
  eng::RefPtr<eng::Animation> bossBlinkAnimation;
  eng::RefPtr<eng::Animation> bossDropLeftAnimation;
  eng::RefPtr<eng::Animation> bossDropRightAnimation;
  eng::RefPtr<eng::Animation> bossKickAnimation;
  eng::RefPtr<eng::Animation> bossShakeAnimation;
  eng::RefPtr<eng::Animation> bossDeathAnimation;
  eng::RefPtr<eng::Animation> bossDeadAnimation;
};
