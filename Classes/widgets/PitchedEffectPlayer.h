#pragma once
// Plays named effects with a pitch rule per name: a rising pitch that steps up with each use (until a
// reset), or a random lift. Each scene keeps its own player with its own table.
#include <string>
#include <vector>

class PitchedEffectPlayer {
 public:
  struct Rule {
    std::vector<std::string> names;
    // Rising: pitch = 1 + risingStep * counter, then the counter goes up.
    float risingStep = 0;
    // Random: pitch = 1 + (random mod randomRange) / 1000.
    unsigned randomRange = 0;
    float gain = 1;
  };

  explicit PitchedEffectPlayer(std::vector<Rule> rules) : rules_(std::move(rules)) {}
  // Plays once at pan 0; null resets the counter and plays nothing. Unknown names play at pitch 1, gain 1.
  void play(const char* name);
  int counter() const { return counter_; }

 private:
  std::vector<Rule> rules_;
  int counter_ = 0;
};
