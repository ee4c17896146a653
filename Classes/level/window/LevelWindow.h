#pragma once
// The level window in its four states (start, pause, failure, completion) with its buttons and switches,
// the dim behind it, the white flash of a reload and the one-time offer to connect shown in its place.
// It opens for one button action at a time and only shows and hides: what a button does to the level
// (play, pause, continue, reload, leave) it asks of WindowStage.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/Types.h"

namespace eng {
class Animation;
class BitmapLabel;
class CallFuncO;
class LayerColor;
class Node;
class Ref;
}  // namespace eng

class LabelTTF;
class TouchableSprite;

// What the level window asks of the level it stands in.
class WindowStage {
 public:
  virtual ~WindowStage() = default;
  // A node nothing pauses, to carry the window's delayed calls.
  virtual eng::Node* carrier() const = 0;
  virtual void playTap() = 0;

  // What the window shows: the level (0-based), its saved stars and goals, a won level's score and stars.
  virtual int levelIndex() const = 0;
  virtual int savedStars() const = 0;
  virtual std::string goalText() const = 0;
  virtual int score() const = 0;
  virtual int starsEarned() const = 0;
  // The level was lost by height rather than by moves.
  virtual bool overflowed() const = 0;
  // The coin's spin and the rising-pitch sounds of the completion's stars.
  virtual eng::Animation* coinSpin() const = 0;
  virtual eng::CallFuncO* delayedEffect(const char* name) = 0;
  virtual void restartEffectPitch() = 0;

  // Play and pause. Play runs: started, and the level neither finished nor lost.
  virtual bool firstLessonRuns() const = 0;
  virtual bool playRuns() const = 0;
  virtual bool paused() const = 0;
  // The pause begins: what moves on the board stops.
  virtual void pauseBoard() = 0;
  // The pause ends; the board moves again with resumeGame.
  virtual void endPause() = 0;
  virtual void resumeGame() = 0;
  // Play pressed: the board starts; once the window flies out, a lesson waiting for Play shows.
  virtual void startPlay() = 0;
  virtual void showWaitingLesson() = 0;

  // The failure's offer: paid and played on, refused for want of coins, or paid but lost anyway (the
  // bricks have reached the line), when the level's end check must run.
  enum class Continue { Refused, Resumes, Ends };
  virtual Continue continuePlay() = 0;
  virtual void endLevel() = 0;

  // Leaving: the level a reload loads becomes the current one; under the flash it is loaded into the
  // layer; or back to the map.
  virtual void makeCurrentLevel(int index) = 0;
  virtual void loadLevel(int index) = 0;
  virtual void leaveForMap() = 0;
  // The map's one-time offer to connect is due: it is marked shown and true.
  virtual bool takeConnectionOffer() = 0;
  // The coin balance beside the pause button fades in or out.
  virtual void fadeCoins(uint8_t opacity) = 0;
};

class LevelWindow {
 public:
  explicit LevelWindow(WindowStage& stage);

  // The dim (under the window) and the flash (over everything), made once into the layer.
  void buildLayers(eng::Node* parent);
  // The window itself, made into `parent` when a level first starts on this visit of the scene.
  void build(eng::Node* parent);
  // The scene is left: the window and the offer go; a later start builds them again.
  void remove();
  bool built() const { return frame_ != nullptr; }

  // The states the level puts the window in (the pause button brings the pause state). Each shows its
  // buttons and texts and hides the rest; the start leaves the opening to the caller, failure flies in after
  // a moment, completion at once and answers when its stars are done.
  void showStart();
  void showFailure();
  float showCompletion();

  // Flies in; it then takes one button action per opening.
  void open();
  // Flies in after `delay` seconds over a fresh dim (the scene came back).
  void reopenAfter(float delay);
  // Fully open and no button has acted since it opened.
  bool ready() const;
  // ready, and the opening's one action is taken.
  bool takeAction();
  void fadeDim(float delay, uint8_t opacity);
  // Open or on its way in or out.
  bool showing() const;

  // The buttons (the sender is the button; a null sender of replay is the reload under the flash).
  void playPressed(eng::Ref* sender);
  void pausePressed(eng::Ref* sender);
  void offerPressed(eng::Ref* sender);
  void nextPressed(eng::Ref* sender);
  void replayPressed(eng::Ref* sender);
  void closePressed(eng::Ref* sender);
  void soundPressed(eng::Ref* sender);
  void musicPressed(eng::Ref* sender);
  void hintsPressed(eng::Ref* sender);
  // Closing the offer to connect brings the window back.
  void closeConnectOffer();

  // The completion's score and the offer's caption, each wrapped and shrunk into its room.
  void showScore(const std::string& text);
  void showOfferCaption(const std::string& text);

  eng::Node* child(int tag) const;
  TouchableSprite* frame() const { return frame_; }
  TouchableSprite* musicButton() const { return musicButton_; }
  TouchableSprite* soundButton() const { return soundButton_; }
  LabelTTF* goalLabel() const { return goalLabel_; }
  eng::LayerColor* dim() const { return dim_; }
  TouchableSprite* connectOffer() const { return connectOffer_; }

 private:
  // Where a text of the window may stand, in window coordinates.
  enum class Text { Title, StartGoal, PauseGoal, FailureGoal, CompletionScore, OfferCaption };

  void showPause();
  // Flies out and lifts the dim.
  void close();
  // The offer to connect flies in in the window's place.
  void showConnectOffer();
  eng::Rect textRoom(Text text) const;
  void setChildrenVisible(std::initializer_list<int> tags, bool visible);
  void hideStars();
  void openAfter(float delay);
  // Play resumes a moment later, once the window has begun to fly out.
  void resumeAfterDelay();
  // The white flash, and under it the level with that index loaded.
  void flashAndReload(int index);
  void showTitle(const std::string& text);
  void showGoalText(Text room);
  void showSwitchCaption(eng::BitmapLabel* caption, const std::string& text);
  // Open beyond doubt: a switch flips only then.
  bool fullyOpen() const;

  WindowStage& stage_;
  eng::Node* parent_ = nullptr;
  TouchableSprite* frame_ = nullptr;
  TouchableSprite* musicButton_ = nullptr;
  TouchableSprite* soundButton_ = nullptr;
  LabelTTF* goalLabel_ = nullptr;
  // A button has acted since the window last opened.
  bool acted_ = true;
  // The level that replay or next loads under the flash.
  int reloadIndex_ = 0;
  eng::LayerColor* dim_ = nullptr;
  eng::LayerColor* flash_ = nullptr;
  TouchableSprite* connectOffer_ = nullptr;
};
