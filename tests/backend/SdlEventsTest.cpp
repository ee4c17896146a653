// SDL events to the host's neutral events: the mouse as finger 0, fingers by their own ids, keys and window.
#include <gtest/gtest.h>

#include <vector>

#include "sdl/SdlEvents.h"

namespace {

using eng::HostEvent;
using eng::HostEventKind;
using eng::TouchPhase;
using eng::sdl::SdlEventTranslator;

// The event union is zeroed first, so a field left unset reads as 0. The defaults describe a left
// press from mouse 0, an id SDL does not use for mouse events made from touches.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

SDL_Event mouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// Finger positions are fractions of the window, 0 to 1, where the mouse events above carry whole
// pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event windowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

// Only key-down events are built. A nonzero repeat marks the extra presses SDL sends while a key
// is held.
SDL_Event key(SDL_Keycode sym, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

SDL_Event plain(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

// One translator sees the whole list, because the pressed button and the known fingers carry over
// from event to event. Each event yields exactly one result, None included, so out[i] answers
// events[i].
std::vector<HostEvent> translateAll(const std::vector<SDL_Event>& events) {
  SdlEventTranslator translator(nullptr);
  std::vector<HostEvent> out;
  for (const SDL_Event& e : events) out.push_back(translator.translate(e));
  return out;
}

TEST(SdlEvents, TheMouseIsOneFingerThatOnlyMovesWhilePressed) {
  auto out = translateAll({mouseMotion(5, 5), mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), mouseMotion(12, 24),
                           mouseButton(SDL_MOUSEBUTTONDOWN, 12, 24), mouseButton(SDL_MOUSEBUTTONUP, 14, 26),
                           mouseMotion(30, 30)});
  // An assertion rather than an expectation, since the lines below index out and must not run past
  // its end.
  ASSERT_EQ(out.size(), 6u);
  EXPECT_EQ(out[0].kind, HostEventKind::None) << "hovering is no touch";
  EXPECT_EQ(out[1].kind, HostEventKind::Touch);
  EXPECT_EQ(out[1].phase, TouchPhase::Began);
  EXPECT_EQ(out[1].touchId, 0);
  EXPECT_EQ(out[1].pixels, eng::Vec2(10, 20));
  EXPECT_EQ(out[2].phase, TouchPhase::Moved);
  EXPECT_EQ(out[2].pixels, eng::Vec2(12, 24));
  EXPECT_EQ(out[3].kind, HostEventKind::None) << "a second press while down is no new touch";
  // The refused second press must not disturb the touch already under way: this one release ends
  // it, and the motion after it is hovering again.
  EXPECT_EQ(out[4].phase, TouchPhase::Ended);
  EXPECT_EQ(out[5].kind, HostEventKind::None);
}

TEST(SdlEvents, OtherButtonsAndSyntheticMouseEventsAreIgnored) {
  // The second event is a left press, so only its mouse id can get it ignored. SDL gives that id
  // to mouse events it makes from touches, and passing them on would report one finger twice.
  auto out = translateAll({mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT),
                           mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)});
  for (const HostEvent& e : out) EXPECT_EQ(e.kind, HostEventKind::None);
}

TEST(SdlEvents, FingersGetTheirOwnIdsAndFramePixels) {
  // Without a display the frame is taken as 1x1, so normalised finger positions come through as they are.
  auto out = translateAll({finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f), finger(SDL_FINGERDOWN, 91, 0.75f, 0.5f),
                           finger(SDL_FINGERMOTION, 77, 0.3f, 0.5f), finger(SDL_FINGERUP, 91, 0.8f, 0.5f),
                           finger(SDL_FINGERUP, 91, 0.8f, 0.5f), finger(SDL_FINGERMOTION, 5, 0.1f, 0.1f)});
  EXPECT_EQ(out[0].phase, TouchPhase::Began);
  EXPECT_EQ(out[1].phase, TouchPhase::Began);
  // The translator may number fingers as it likes, so the ids are compared with each other and
  // with the mouse's 0, never with SDL's 77 and 91.
  EXPECT_NE(out[0].touchId, out[1].touchId);
  EXPECT_NE(out[0].touchId, 0) << "id 0 is the mouse";
  EXPECT_EQ(out[2].touchId, out[0].touchId);
  EXPECT_EQ(out[2].phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(out[2].pixels.x, 0.3f);
  // The later events must find the id given at the press: 91 keeps its own although 77 moved in
  // between.
  EXPECT_EQ(out[3].touchId, out[1].touchId);
  EXPECT_EQ(out[3].phase, TouchPhase::Ended);
  // Lifting a finger has to forget it, or this second lift would end a touch that is already over.
  EXPECT_EQ(out[4].kind, HostEventKind::None) << "a finger lifted twice";
  EXPECT_EQ(out[5].kind, HostEventKind::None) << "a finger never put down";
}

struct Mapping {
  const char* what;
  SDL_Event event;
  HostEventKind expected;
  bool deviceLost;
};

class SdlEventMapping : public ::testing::TestWithParam<Mapping> {};

TEST_P(SdlEventMapping, MapsToTheHostEvent) {
  // A fresh translator for each case, so no case leans on state left by an earlier one.
  SdlEventTranslator translator(nullptr);
  HostEvent e = translator.translate(GetParam().event);
  EXPECT_EQ(e.kind, GetParam().expected) << GetParam().what;
  EXPECT_EQ(e.deviceLost, GetParam().deviceLost) << GetParam().what;
}

// Repeats are where the keys differ: a held escape or enter gives None after its first press,
// while a held arrow goes on giving Steer. The last two cases share the kind RenderReset and are
// told apart by deviceLost alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, SdlEventMapping,
    ::testing::Values(
        Mapping{"escape", key(SDLK_ESCAPE), HostEventKind::Back, false},
        Mapping{"android back", key(SDLK_AC_BACK), HostEventKind::Back, false},
        Mapping{"held escape repeats", key(SDLK_ESCAPE, 1), HostEventKind::None, false},
        Mapping{"other key", key(SDLK_q), HostEventKind::None, false},
        Mapping{"a steers", key(SDLK_a), HostEventKind::Steer, false},
        Mapping{"held right keeps steering", key(SDLK_RIGHT, 1), HostEventKind::Steer, false},
        Mapping{"space selects", key(SDLK_SPACE), HostEventKind::Select, false},
        Mapping{"held enter selects once", key(SDLK_RETURN, 1), HostEventKind::None, false},
        Mapping{"f11", key(SDLK_F11), HostEventKind::FullScreen, false},
        Mapping{"quit", plain(SDL_QUIT), HostEventKind::Quit, false},
        Mapping{"window closed", windowEvent(SDL_WINDOWEVENT_CLOSE), HostEventKind::Quit, false},
        Mapping{"focus lost", windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), HostEventKind::FocusLost, false},
        Mapping{"focus back", windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), HostEventKind::FocusGained, false},
        Mapping{"resized", windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), HostEventKind::Resized, false},
        Mapping{"targets lost", plain(SDL_RENDER_TARGETS_RESET), HostEventKind::RenderReset, false},
        Mapping{"device lost", plain(SDL_RENDER_DEVICE_RESET), HostEventKind::RenderReset, true}));

}  // namespace
