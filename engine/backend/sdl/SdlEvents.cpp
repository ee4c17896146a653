/*
 * Translates SDL events into the engine's HostEvent, one for one. next takes an event from the
 * queue and translate hands it to the mouse, finger, key, pad or window method by type; an event
 * of no interest comes back as a default-built HostEvent. Mouse and fingers both end up as touches
 * in frame pixels. The translator carries state between calls (the mouse button, the fingers that
 * are down, the controllers), so it must see events in order and without gaps.
 */
#include "sdl/SdlEvents.h"

#include "sdl/SdlDisplay.h"

namespace eng::sdl {
namespace {

HostEvent simple(HostEventKind kind, bool deviceLost = false) {
  HostEvent e;
  e.kind = kind;
  e.deviceLost = deviceLost;
  return e;
}

// A positive step goes right and a positive rise goes up; keys and pad moves both come through
// here.
HostEvent steer(int step, int rise) {
  HostEvent e = simple(HostEventKind::Steer);
  e.step = step;
  e.rise = rise;
  return e;
}

HostEvent touchEvent(TouchPhase phase, int id, Vec2 pixels) {
  HostEvent e;
  e.kind = HostEventKind::Touch;
  e.phase = phase;
  e.touchId = id;
  e.pixels = pixels;
  return e;
}

}  // namespace

Vec2 SdlEventTranslator::framePixels(float windowX, float windowY) const {
  return display_ ? display_->windowToFramePixels(windowX, windowY) : Vec2(windowX, windowY);
}

Size SdlEventTranslator::frameSize() const {
  // Without a display the size is 1 by 1, which leaves finger positions in SDL's own 0 to 1 range.
  return display_ ? display_->frameSizeInPixels() : Size(1, 1);
}

HostEvent SdlEventTranslator::mouse(const SDL_Event& e) {
  HostEvent out;
  // Touch screens also send synthetic mouse events; the finger events already carry those touches.
  if ((e.type == SDL_MOUSEMOTION ? e.motion.which : e.button.which) == SDL_TOUCH_MOUSEID) return out;
  if (e.type == SDL_MOUSEMOTION) {
    // Motion counts only while the left button is held, as a finger that is not down sends nothing
    // either.
    if (!mouseDown_) return out;
    return touchEvent(TouchPhase::Moved, 0, framePixels(float(e.motion.x), float(e.motion.y)));
  }
  if (e.button.button != SDL_BUTTON_LEFT) return out;
  bool down = e.type == SDL_MOUSEBUTTONDOWN;
  // A repeated press or a release without a press is dropped, so each Began is followed by one
  // Ended before the next.
  if (down == mouseDown_) return out;
  mouseDown_ = down;
  return {HostEventKind::Touch, down ? TouchPhase::Began : TouchPhase::Ended, 0,
          framePixels(float(e.button.x), float(e.button.y))};
}

HostEvent SdlEventTranslator::finger(const SDL_Event& e) {
  const SDL_TouchFingerEvent& f = e.tfinger;
  Size frame = frameSize();
  // SDL gives finger positions as fractions of the window: 0.5 on a frame 1600 pixels wide is 800.
  Vec2 at{f.x * frame.width, f.y * frame.height};
  auto known = fingers_.find(f.fingerId);
  if (e.type == SDL_FINGERDOWN) {
    if (known != fingers_.end()) return {};
    // SDL's finger ids are 64-bit values of its own choosing, so each new touch gets the next
    // small number and keeps it until it is lifted.
    int id = nextFingerId_++;
    fingers_[f.fingerId] = id;
    return touchEvent(TouchPhase::Began, id, at);
  }
  // A move or lift of a finger whose press was not seen has no id to report.
  if (known == fingers_.end()) return {};
  int id = known->second;
  if (e.type == SDL_FINGERMOTION) return touchEvent(TouchPhase::Moved, id, at);
  // The id was copied out above, since erasing makes `known` invalid.
  fingers_.erase(known);
  return touchEvent(TouchPhase::Ended, id, at);
}

HostEvent SdlEventTranslator::window(const SDL_WindowEvent& w) {
  switch (w.event) {
    case SDL_WINDOWEVENT_CLOSE:
      // SDL usually follows the closing of the last window with SDL_QUIT, so Quit can arrive
      // twice.
      return simple(HostEventKind::Quit);
    case SDL_WINDOWEVENT_FOCUS_LOST:
      return simple(HostEventKind::FocusLost);
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      return simple(HostEventKind::FocusGained);
    // Sent for any change of size, including those the program makes itself, such as going to full
    // screen.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      return simple(HostEventKind::Resized);
    default:
      return {};
  }
}

HostEvent SdlEventTranslator::key(const SDL_KeyboardEvent& k) {
  switch (k.keysym.sym) {
    case SDLK_LEFT:
    case SDLK_a:
      // Held keys repeat: the cursor runs along the board.
      return steer(-1, 0);
    case SDLK_RIGHT:
    case SDLK_d:
      return steer(1, 0);
    case SDLK_UP:
    case SDLK_w:
      return steer(0, 1);
    case SDLK_DOWN:
    case SDLK_s:
      return steer(0, -1);
    default:
      break;
  }
  // Steering has already returned above. From here on a held key counts once, or holding Escape
  // would send Back over and over.
  if (k.repeat) return {};
  switch (k.keysym.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return simple(HostEventKind::Back);
    case SDLK_SPACE:
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return simple(HostEventKind::Select);
    case SDLK_F11:
      return simple(HostEventKind::FullScreen);
    case SDLK_p:
    case SDLK_PAUSE:
      return simple(HostEventKind::Pause);
    default:
      return {};
  }
}

HostEvent SdlEventTranslator::pad(const SDL_Event& e) {
  // Plugging comes first: it takes the added and removed events, which carry no move.
  if (controllers_.plug(e)) return {};
  switch (controllers_.move(e)) {
    case PadMove::Left:
      return steer(-1, 0);
    case PadMove::Right:
      return steer(1, 0);
    case PadMove::Up:
      return steer(0, 1);
    case PadMove::Down:
      return steer(0, -1);
    case PadMove::Select:
      return simple(HostEventKind::Select);
    case PadMove::Back:
      return simple(HostEventKind::Back);
    case PadMove::Pause:
      return simple(HostEventKind::Pause);
    case PadMove::None:
      return {};
  }
  return {};
}

bool SdlEventTranslator::next(HostEvent& out, double waitSeconds) {
  SDL_Event event;
  // A wait of 0.25 becomes 250 ms, and one under a millisecond becomes 0 and does not wait.
  const bool got = waitSeconds > 0 ? SDL_WaitEventTimeout(&event, int(waitSeconds * 1000)) != 0
                                   : SDL_PollEvent(&event) != 0;
  // `out` is left as it was when nothing came. A true result may still carry an ignored event, so
  // loops that empty the queue should go by the return value.
  if (got) out = translate(event);
  return got;
}

HostEvent SdlEventTranslator::translate(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      return simple(HostEventKind::Quit);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
      return mouse(e);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      return finger(e);
    case SDL_KEYDOWN:
      return key(e.key);
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERAXISMOTION:
      return pad(e);
    case SDL_WINDOWEVENT:
      return window(e.window);
    // Here only the contents of target textures are lost; after a device reset the textures
    // themselves are gone and have to be made again, which deviceLost tells the receiver.
    case SDL_RENDER_TARGETS_RESET:
      return simple(HostEventKind::RenderReset);
    case SDL_RENDER_DEVICE_RESET:
      return simple(HostEventKind::RenderReset, true);
    default:
      return {};
  }
}

}  // namespace eng::sdl
