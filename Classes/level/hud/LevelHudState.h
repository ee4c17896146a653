#pragma once
// The level's head-up display: score, moves and boss health with their captions, the boss's health dial,
// the pause button and the coin counter.
namespace eng {
class BitmapLabel;
class ProgressTimer;
class Sprite;
}  // namespace eng

class TouchableSprite;

struct LevelHudState {
  eng::Sprite* bossHealthFrame = nullptr;
  eng::ProgressTimer* bossHealthBar = nullptr;
  TouchableSprite* pauseButton = nullptr;
  eng::BitmapLabel* scoreLabel = nullptr;
  eng::BitmapLabel* scoreCaptionLabel = nullptr;
  eng::BitmapLabel* bossHealthLabel = nullptr;
  eng::BitmapLabel* healthCaptionLabel = nullptr;
  eng::BitmapLabel* movesLabel = nullptr;
  eng::BitmapLabel* movesCaptionLabel = nullptr;
  eng::BitmapLabel* completeLabel = nullptr;
  TouchableSprite* coinButton = nullptr;
  eng::BitmapLabel* coinsLabel = nullptr;
};
