#pragma once
// What a host (a desktop window, a phone's activity, a test) tells the frame loop, free of any platform's
// own event type. Mouse and fingers are one kind of touch (the mouse is finger 0), in frame pixels; keys
// and game controllers become column steps and selections played through the same touch path.
#include "engine/Touch.h"
#include "engine/Types.h"

namespace eng {

enum class HostEventKind {
  None,
  Touch,
  Back,
  Quit,
  FocusLost,
  FocusGained,
  Resized,
  RenderReset,
  Steer,       // move the column cursor by `step`, or the focus by `step` and `rise`
  Select,      // lift or drop at the column cursor, or press the focused button
  FullScreen,  // toggle full screen
  Pause,       // pause or resume (a controller's Start, the P key)
};

struct HostEvent {
  HostEventKind kind = HostEventKind::None;
  TouchPhase phase = TouchPhase::Began;
  int touchId = 0;
  Vec2 pixels;              // frame pixels, y down
  bool deviceLost = false;  // RenderReset: the whole device (every texture) rather than only targets
  int step = 0;             // Steer: -1 left, +1 right
  int rise = 0;             // Steer: -1 down, +1 up
};

}  // namespace eng
