#include "sdl/FramePacer.h"

#include <SDL.h>

namespace eng::sdl {

FramePacer::FramePacer() : frequency_(SDL_GetPerformanceFrequency()), last_(now()) {}

double FramePacer::now() const {
  return double(SDL_GetPerformanceCounter()) / double(frequency_);
}

void FramePacer::restart() {
  last_ = now();
}

double FramePacer::waitForNextFrame(double interval) {
  double due = last_ + interval;
  double t = now();
  // Sleep coarsely, then spin the last millisecond: SDL_Delay overshoots by up to a millisecond or two.
  while (due - t > 0.002) {
    SDL_Delay(Uint32((due - t - 0.001) * 1000));
    t = now();
  }
  while (t < due) t = now();
  double elapsed = t - last_;
  last_ = t;
  return elapsed;
}

}  // namespace eng::sdl
