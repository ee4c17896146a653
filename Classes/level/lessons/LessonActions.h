#pragma once
// Tags and action pieces shared by the lesson scripts.
#include <array>
#include <cstdint>
#include <string>

#include "engine/Actions.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

namespace lesson {

// Every text a lesson shows; they share one size.
inline constexpr std::array<const char*, 9> kTextKeys = {"WELCOME",      "LESSON_1.1",   "LESSON_1.2",
                                                         "LESSON_1.3",   "FREEZ_LESSON", "LIGHT_LESSON",
                                                         "STEAL_LESSON", "CRACK_LESSON", "BOMB_LESSON"};

constexpr int kHighlightTag = 2002;  // a copy of a brick's picture over it
constexpr int kTargetTag = 3003;     // the first lesson's drop target
constexpr int kZ = 6;                // lesson marks stand above the board and the dim
constexpr int kWindowZ = 7;
constexpr float kFlyIn = 0.3f;
constexpr float kFadeOut = 0.25f;
constexpr float kMessageScale = 3;
constexpr float kMessageRest = 0.9f;

// A message window shrinks from three times its size while it fades in.
inline eng::Spawn* flyIn() {
  return eng::Spawn::create({eng::EaseSineOut(eng::FadeTo::create(kFlyIn, 255)),
                             eng::EaseSineOut(eng::ScaleTo::create(kFlyIn, kMessageRest))});
}

inline eng::FadeTo* fadeOut() {
  return eng::FadeTo::create(kFadeOut, 0);
}

// A highlight: the picture `frame` over the board at `at` in `layer`, faded out until its script shows it.
inline eng::Sprite* highlight(eng::Node& layer, const std::string& frame, eng::Vec2 at) {
  eng::Sprite* mark = eng::Sprite::createWithSpriteFrameName(frame);
  mark->setPosition(at);
  mark->setOpacity(0);
  layer.addChild(mark, kZ, kHighlightTag);
  return mark;
}

}  // namespace lesson
