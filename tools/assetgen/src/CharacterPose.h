#pragma once
// The pose a character frame is drawn in; each animation maps its frame number to one.
#include <cairo.h>

#include "Palette.h"

namespace assetgen {

struct Recipe;

struct Pose {
  double rise = 0;                   // lift off the floor, units
  double squash = 1;                 // horizontal stretch, the vertical one is its inverse
  double lean = 0;                   // sideways shift
  double eyeOpen = 1;                // 0 closed .. 1 open
  double earTilt = 0;                // radians
  double leftArm = 0, rightArm = 0;  // radians up from hanging
  double mood = 1;                   // 1 smile .. -1 frown
  bool dizzy = false;                // crossed eyes and circling stars
  double spin = 0;                   // phase of the dizzy stars
  double fade = 1;                   // overall opacity
};

// Canvas shared by hero and boss frames: the feet sit on the canvas centre so squash happens at the floor.
inline constexpr int kCharacterW = 150, kCharacterH = 260;
inline constexpr double kFeetY = 130;

// An eye: white, iris, pupil, highlight; closes to a curved line.
void paintEye(cairo_t* cr, double x, double y, double r, double open, Rgb iris, bool dizzy);
void paintDizzyStars(cairo_t* cr, double cx, double cy, double spin);

}  // namespace assetgen
