#pragma once
// How much of the step being run is left after the moment the actions being updated have reached. An
// action that overruns its end, a sequence that crosses into its next child or a repeat that ends a
// round adds how long ago that happened; an action run from a call-back then starts at that moment.
// Actions are stepped on the main thread only.
namespace eng::detail {

inline double gStepTimeLeft = 0;

inline double stepTimeLeft() {
  return gStepTimeLeft;
}

// Adds `seconds` for as long as it lives.
class StepTimeLeftScope {
 public:
  explicit StepTimeLeftScope(double seconds) : saved_(gStepTimeLeft) { gStepTimeLeft += seconds; }
  ~StepTimeLeftScope() { gStepTimeLeft = saved_; }
  StepTimeLeftScope(const StepTimeLeftScope&) = delete;
  StepTimeLeftScope& operator=(const StepTimeLeftScope&) = delete;

 private:
  double saved_;
};

}  // namespace eng::detail
