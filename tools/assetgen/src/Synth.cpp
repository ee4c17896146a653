/*
 * Builds sounds by layering on one mono buffer. silence() fixes the length, then the add functions
 * mix into what is already there; they never grow the track, and whatever would run past its end
 * is dropped. Since sums can exceed the -1..1 range, normalise comes after the last layer, with
 * fadeEdges following it where the ends must reach zero. wrapInto serves loops, folding a longer
 * track back onto a shorter one.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

#include "SoundClip.h"

namespace assetgen {

// A negative length gives an empty track.
Track silence(double seconds) {
  return Track(static_cast<size_t>(std::max(0.0, seconds) * kSampleRate), 0.0f);
}
// Rounds towards zero: 0.002 s is 88 samples, not 88.2.
int sampleAt(double seconds) {
  return static_cast<int>(seconds * kSampleRate);
}

void addPartial(Track& t, double start, double freq, double amp, double decay, double glideTo,
                double attack) {
  int from = sampleAt(start);
  // Seven decay times bring the level below a thousandth. A start beyond the end makes n negative,
  // and the loop does not run.
  int n = std::min<int>(sampleAt(decay * 7), static_cast<int>(t.size()) - from);
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    double s = double(i) / kSampleRate;
    // The glide is geometric, so it sounds even to the ear: from 80 to 35 Hz it passes about 53
    // after one decay time and arrives after two.
    double f = glideTo > 0 ? freq * std::pow(glideTo / freq, std::min(1.0, s / (decay * 2))) : freq;
    // Summing the phase step by step keeps the wave continuous while f changes; deriving it from s
    // and the current f would distort the glide.
    phase += 2 * kPi * f / kSampleRate;
    // The short attack ramp avoids a click. It must be above zero, or the first sample would be 0
    // / 0.
    double env = std::exp(-s / decay) * std::min(1.0, s / attack);
    // With a negative start the early samples are skipped, yet phase and envelope still advance,
    // so the sound enters midway.
    if (from + i >= 0) t[from + i] += static_cast<float>(amp * env * std::sin(phase));
  }
}

void addGlass(Track& t, double start, double freq, double amp, double decay) {
  const double ratios[] = {1.0, 2.32, 4.25, 6.63, 9.38};
  const double gains[] = {1.0, 0.55, 0.35, 0.2, 0.12};
  // The highest partial decays 4.6 times as fast as the lowest.
  for (int k = 0; k < 5; ++k) addPartial(t, start, freq * ratios[k], amp * gains[k], decay / (1 + k * 0.9));
}

void addMallet(Track& t, double start, double freq, double amp, double length) {
  // `length` scales the decays and is not a duration: 0.5 gives 0.225 s for the fundamental, 0.1
  // and 0.05 for the overtones.
  addPartial(t, start, freq, amp, length * 0.45, 0, 0.004);
  addPartial(t, start, freq * 2, amp * 0.25, length * 0.2, 0, 0.003);
  addPartial(t, start, freq * 3, amp * 0.08, length * 0.1, 0, 0.002);
}

void addNoise(Track& t, Rng& rng, double start, double length, double amp, double lowCut, double highCut,
              double attack) {
  int from = sampleAt(start);
  int n = std::min<int>(sampleAt(length), static_cast<int>(t.size()) - from);
  double lp = 0, lp2 = 0, hpIn = 0, hpOut = 0;
  // Coefficients for one-pole filters. `lowCut` sets the low-pass and `highCut` the high-pass;
  // together they leave a band between the two.
  double aLow = lowCut > 0 ? 1 - std::exp(-2 * kPi * lowCut / kSampleRate) : 1;
  double aHigh = highCut > 0 ? std::exp(-2 * kPi * highCut / kSampleRate) : 0;
  for (int i = 0; i < n; ++i) {
    double s = double(i) / kSampleRate;
    double x = rng.range(-1, 1);
    lp += aLow * (x - lp);
    // A second identical stage doubles the slope of the low-pass.
    lp2 += aLow * (lp - lp2);
    double y = lowCut > 0 ? lp2 : x;
    if (highCut > 0) {
      hpOut = aHigh * (hpOut + y - hpIn);
      hpIn = y;
      y = hpOut;
    }
    // The square makes the tail fall quickly: halfway through, only a quarter of the level is
    // left.
    double env = std::min(1.0, s / attack) * std::pow(1 - s / length, 2);
    if (from + i >= 0) t[from + i] += static_cast<float>(amp * env * y);
  }
}

namespace {

// Two-pole resonator used as a formant band.
struct Resonator {
  double a1 = 0, a2 = 0, gain = 0, y1 = 0, y2 = 0;
  Resonator(double freq, double bandwidth) {
    // A wider band gives a smaller r and a shorter ring. For positive bandwidths r stays below 1,
    // which keeps the feedback from growing.
    double r = std::exp(-kPi * bandwidth / kSampleRate);
    a1 = 2 * r * std::cos(2 * kPi * freq / kSampleRate);
    a2 = -r * r;
    gain = 1 - r;
  }
  double step(double x) {
    double y = gain * x + a1 * y1 + a2 * y2;
    // The older output must be saved before y1 is overwritten. This history means every voice
    // needs fresh resonators and one call per sample.
    y2 = y1;
    y1 = y;
    return y;
  }
};

}  // namespace

void addVoice(Track& t, double start, double length, double pitchFrom, double pitchTo, double amp, double f1,
              double f2) {
  int from = sampleAt(start);
  int n = std::min<int>(sampleAt(length), static_cast<int>(t.size()) - from);
  Resonator low(f1, 90), high(f2, 140), air(2800, 300);
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    double s = double(i) / kSampleRate, u = s / length;
    // Moves geometrically between the pitches, with a 6 Hz vibrato of 2% either way. Both pitches
    // must be above zero.
    double f = pitchFrom * std::pow(pitchTo / pitchFrom, u) * (1 + 0.02 * std::sin(2 * kPi * 6 * s));
    phase += f / kSampleRate;
    // Phase counts cycles here, not radians; wrapping it to 0..1 is what forms the saw between -1
    // and 1.
    phase -= std::floor(phase);
    double saw = 2 * phase - 1;
    double y = low.step(saw) * 1.0 + high.step(saw) * 0.6 + air.step(saw) * 0.15;
    // Fades in over 20 ms and out over the last 50 ms, so syllables join without clicks.
    double env = std::min(1.0, s / 0.02) * std::min(1.0, (length - s) / 0.05);
    if (from + i >= 0) t[from + i] += static_cast<float>(amp * 6 * env * y);
  }
}

// With a loop of 4 samples and 6 to add, samples 4 and 5 land on 0 and 1; a longer tail goes round
// again. `loop` must not be empty, as its size is the divisor.
void wrapInto(Track& loop, const Track& longer) {
  for (size_t i = 0; i < longer.size(); ++i) loop[i % loop.size()] += longer[i];
}

void normalise(Track& t, double peak) {
  float most = 0;
  for (float v : t) most = std::max(most, std::fabs(v));
  // A silent or empty track is left alone, which avoids dividing by zero.
  if (most <= 0) return;
  float k = static_cast<float>(peak / most);
  for (float& v : t) v *= k;
}

void fadeEdges(Track& t, double seconds) {
  // Capped at half the track so the two ramps cannot overlap. The outermost samples become exactly
  // zero.
  int n = std::min<int>(sampleAt(seconds), static_cast<int>(t.size()) / 2);
  for (int i = 0; i < n; ++i) {
    float k = float(i) / n;
    t[i] *= k;
    t[t.size() - 1 - i] *= k;
  }
}

}  // namespace assetgen
