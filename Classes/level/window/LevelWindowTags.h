#pragma once
// Tags of the level window's children and of the goal marks in the HUD, shared by the window's states.
namespace level {

constexpr int kPlayButtonTag = 70;
constexpr int kSeparatorTag = 500;
constexpr int kOfferButtonTag = 1130;
constexpr int kOfferPriceTag = 370;  // inside the offer button
constexpr int kOfferLabelTag = 360;  // inside the offer button
constexpr int kCloseButtonTag = 150;
constexpr int kMenuButtonTag = 170;
constexpr int kReplayButtonTag = 640;
constexpr int kNextButtonTag = 724;
constexpr int kSoundCaptionTag = 600;
constexpr int kMusicCaptionTag = 550;
// The hints switch: its caption, its box (the button) and the tick shown while hints are on.
constexpr int kHintsCaptionTag = 610;
constexpr int kHintsBoxTag = 611;
constexpr int kHintsTickTag = 612;
constexpr int kStarOnTag = 120;      // plus the star's index 0..2
constexpr int kStarOffTag = 130;     // plus the star's index
constexpr int kStarSplashTag = 140;  // plus the star's index
constexpr int kTitleLabelTag = 258;
constexpr int kWindowScoreTag = 456;
constexpr int kGoalLabelTag = 250;
constexpr int kRewardCoinTag = 582;
constexpr int kRewardLabelTag = 585;

// Goal marks of the HUD, plus the goal colour 0..5.
constexpr int kGoalFrameTag = 380;
constexpr int kGoalCounterTag = 480;
constexpr int kGoalDoneTag = 580;

// The coin sparks of the counter.
constexpr int kCoinSparkTag = 51;

// Opacity of the level window: above kOpenOpacity it is fully open, at most kClosedOpacity closed.
constexpr int kOpenOpacity = 250;
constexpr int kClosedOpacity = 4;
constexpr int kClosableOpacity = 20;

constexpr int kLastLevelIndex = 68;
constexpr int kContinuePrice = 20;
constexpr int kContinueMoves = 10;
constexpr float kResumeDelay = 0.4f;
constexpr float kDimFade = 0.35f;
constexpr uint8_t kDimOpacity = 150;

}  // namespace level
