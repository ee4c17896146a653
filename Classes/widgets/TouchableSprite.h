#pragma once
// The game's only button and touch-blocking panel: a sprite that claims touches inside its rectangle,
// shows a lit picture while pressed, fades it out on release and reports a completed tap.
#include <functional>
#include <string>

#include "engine/Sprite.h"
#include "engine/Touch.h"

class TouchableSprite : public eng::Sprite, public eng::TouchDelegate {
 public:
  using EndedCallback = std::function<void(eng::Ref* sender)>;

  // Unknown names give an empty picture and a log line; never null. Both are autoreleased.
  static TouchableSprite* createWithFrame(const char* frameName, int tag, float additionalWidth,
                                          float additionalHeight, bool opacityControl, bool swallow,
                                          int priority, bool touchMustStartInside);
  // From an image file, registered as a frame of the file's name so the picture can be found by name later.
  static TouchableSprite* createWithFile(const char* fileName, int tag, float additionalWidth,
                                         float additionalHeight, bool opacityControl, bool swallow,
                                         int priority, bool touchMustStartInside);

  void setIsButton(bool on) { isButton_ = on; }
  // Priority and swallow take effect the next time the widget enters the stage.
  void setPriority(int priority) { priority_ = priority; }
  void setSwallow(bool on) { swallow_ = on; }
  void setAdditionalTouchArea(float width, float height) { additional_ = {width, height}; }
  void setTouchAnchorPoint(eng::Vec2 anchor) { touchAnchor_ = anchor; }
  // The tap call-back: `selector` on `target` with `sender`, queued as an action on this widget.
  template <class T>
  void setEndedAction(T* target, void (T::*selector)(eng::Ref*), eng::Ref* sender) {
    setEndedAction([target, selector](eng::Ref* s) { (target->*selector)(s); }, sender);
  }
  void setEndedAction(EndedCallback callback, eng::Ref* sender);
  void setLitTexture(const char* frameName);
  void setLitFileTexture(const char* fileName);
  // Keeps the blend function across the change.
  void setNormalTexture(const char* name);

  // The touch rectangle in the widget's space, relative to its anchor point.
  eng::Rect rect() const;
  bool containsTouchLocation(const eng::Touch* touch) const;
  // Hidden, or (with opacity control) fainter than 50.
  bool isVisible() const;

  void setLitMode();
  void setNormalMode();

  bool touchBegan(eng::Touch* touch) override;
  void touchMoved(eng::Touch* touch) override;
  void touchEnded(eng::Touch* touch) override;
  void touchCancelled(eng::Touch* touch) override;
  void onEnter() override;
  void onExit() override;

  // Whether a touch beginning now would be looked at: every ancestor shown and, with opacity control, the
  // widget itself not faded out.
  bool takesTouches() const { return isRunning() && eligible(Phase::Began); }
  bool hasEndedAction() const { return bool(ended_); }
  // A panel flown in with the shared window fly-in (WindowAnimation) and not flown out since, rather than
  // one that is always there.
  void setFlownIn(bool on) { flownIn_ = on; }
  bool isFlownIn() const { return flownIn_; }
  bool isReleased() const { return released_; }
  bool changesPicture() const { return changesPicture_; }
  const std::string& normalPictureName() const { return normalName_; }
  const std::string& litPictureName() const { return litName_; }
  int getWidgetTag() const { return widgetTag_; }
  eng::Sprite* litOverlay() const;

  static constexpr int kLitOverlayTag = 375;
  // Below this opacity a widget with opacity control takes no touches.
  static constexpr uint8_t kMinTouchOpacity = 50;

 private:
  TouchableSprite(const std::string& name, int tag, float additionalWidth, float additionalHeight,
                  bool opacityControl, bool swallow, int priority, bool touchMustStartInside);
  static TouchableSprite* make(const std::string& frameName, int tag, float aw, float ah, bool opacityControl,
                               bool swallow, int priority, bool mustStartInside);
  enum class Phase { Began, Moved, Ended, Cancelled };
  bool eligible(Phase phase) const;
  void resetPress();

  std::string normalName_;
  std::string litName_;
  int widgetTag_;
  bool released_ = true;
  bool changesPicture_ = false;
  bool opacityControl_;
  bool mustStartInside_;
  bool isButton_ = false;
  bool flownIn_ = false;
  bool swallow_;
  int priority_;
  eng::Size additional_;
  eng::Vec2 touchAnchor_{0.5f, 0.5f};
  EndedCallback ended_;
  eng::Ref* endedSender_ = nullptr;  // not owned
};
