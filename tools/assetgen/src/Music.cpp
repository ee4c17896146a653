// Looping tunes: a chord progression with melody, bass, pad and light drums, folded into a seamless loop.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "PainterRegistry.h"
#include "Synth.h"

namespace assetgen {

namespace {

// The parts stay in separate tracks of equal length until mixChannel, so each stereo channel can
// weigh them differently.
struct Voices {
  Track lead, pad, bass, drums;
};

struct Style {
  bool minor = false;
  bool march = false;
  double beat = 0.5;  // seconds
  // Frequency in hertz of degree 0 in octave 0.
  double root = 261.63;
};

// Degrees may be negative or above 6; the excess is carried into the octave. In major, degree -1
// gives d = 6 and carry = -1, so 11 - 12 = -1, one semitone below the root.
double pitchOf(const Style& s, int degree, int octave) {
  static const int major[] = {0, 2, 4, 5, 7, 9, 11};
  static const int minor[] = {0, 2, 3, 5, 7, 8, 10};
  int d = ((degree % 7) + 7) % 7, carry = (degree - d) / 7;
  int semis = (s.minor ? minor : major)[d] + 12 * (octave + carry);
  return s.root * std::pow(2.0, semis / 12.0);
}

// Progressions as scale degrees of each bar's chord root.
std::vector<int> progression(const Style& s) {
  if (s.march) return {0, 3, 4, 0, 5, 3, 4, 4};
  return s.minor ? std::vector<int>{0, 5, 2, 6, 0, 3, 4, 4} : std::vector<int>{0, 4, 5, 3, 0, 4, 3, 4};
}

// A low tone falls on beats 0 and 2 and a short noise halfway through every beat; marches add a
// longer noise on beats 1 and 3.
void drums(Voices& v, Rng& rng, const Style& s, double barStart) {
  for (int beat = 0; beat < 4; ++beat) {
    double t = barStart + beat * s.beat;
    if (beat % 2 == 0) addPartial(v.drums, t, 90, 0.7, 0.08, 45);
    if (s.march && beat % 2 == 1) addNoise(v.drums, rng, t, 0.16, 0.35, 5000, 900);
    addNoise(v.drums, rng, t + s.beat / 2, 0.05, 0.12, 0, 7000);
  }
}

// Melody: eighth notes walking near the chord; phrases repeat as A A' B A so the ear finds its way.
void melodyBar(Voices& v, Rng& rng, const Style& s, int chord, double barStart, uint64_t phraseSeed,
               int bar) {
  static const int rhythms[][8] = {
      {1, 0, 1, 1, 1, 0, 1, 0}, {1, 1, 1, 0, 1, 0, 0, 0}, {1, 0, 1, 0, 1, 1, 1, 1}};
  // The note choices come from this private generator, so bars with the same phrase seed and place
  // in the phrase repeat the same steps relative to their chord. The shared rng only varies the
  // fourth addMallet argument slightly.
  Rng phrase(phraseSeed * 31 + bar % 4);
  const int* rhythm = rhythms[phrase.range(0, 2.999) < 1 ? 0 : (bar % 2 ? 1 : 2)];
  int degree = chord + (phrase.uniform() < 0.5 ? 2 : 4);
  for (int slot = 0; slot < 8; ++slot) {
    if (!rhythm[slot]) continue;
    double step = phrase.uniform();
    // Single steps up or down take 35 percent each, double steps 15 percent each.
    degree += step < 0.35 ? 1 : step < 0.7 ? -1 : step < 0.85 ? 2 : -2;
    // Keeps the tune between chord - 2 and chord + 9: a jump from +9 to +11 is pulled back to +8.
    if (degree > chord + 9) degree -= 3;
    if (degree < chord - 2) degree += 3;
    // A note lasts a full beat if the next slot is silent, otherwise half. The last slot wraps to
    // this bar's first, which sounds in every rhythm.
    double len = s.beat * (rhythm[(slot + 1) % 8] ? 0.5 : 1.0);
    addMallet(v.lead, barStart + slot * s.beat / 2, pitchOf(s, degree, 1), 0.32 + rng.range(0, 0.04),
              len * 2.2);
  }
}

void accompanimentBar(Voices& v, const Style& s, int chord, double barStart) {
  for (int k : {0, 2, 4}) {
    double f = pitchOf(s, chord + k, 0);
    addPartial(v.pad, barStart, f, 0.10, s.beat * 3, 0, 0.25);
    // The second voice is 0.3 percent sharp, so the pair beats slowly, about 0.8 times a second at
    // 261.63 Hz.
    addPartial(v.pad, barStart, f * 1.003, 0.07, s.beat * 3, 0, 0.3);
  }
  int beats = s.march ? 4 : 2;
  for (int b = 0; b < beats; ++b) {
    int degree = chord + ((s.march && b % 2) ? 4 : 0);
    // The integer division puts two notes on beats 0 and 2, or four on 0 to 3. In a march every
    // second note is the chord's fifth.
    addPartial(v.bass, barStart + b * 4 / beats * s.beat, pitchOf(s, degree, -2), 0.5, s.beat * 0.8);
  }
}

// Sized by the lead, so the other tracks must be at least as long. Pad and bass have no gain and
// sit in the centre.
Track mixChannel(const Voices& v, double leadGain, double drumGain) {
  Track out(v.lead.size());
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = float(v.lead[i] * leadGain + v.pad[i] + v.bass[i] + v.drums[i] * drumGain);
  return out;
}

SoundClip tune(const Recipe& r) {
  Style s;
  s.minor = r.text("mode", "major") == "minor";
  s.march = r.has("march");
  s.beat = 60.0 / r.number("bpm", 112);
  s.root = r.number("root", 261.63);
  int bars = r.integer("bars", 32);
  // By default 32 bars at 112 bpm last 32 * 4 * 60 / 112, about 68.6 seconds, which passes the
  // check below.
  double loopSeconds = bars * 4 * s.beat;
  if (loopSeconds < 60) r.fail("a music loop must last at least 60 s");
  Voices v;
  // The extra four seconds give the last notes room to ring before they are folded back.
  for (Track* t : {&v.lead, &v.pad, &v.bass, &v.drums}) *t = silence(loopSeconds + 4);
  Rng rng(r.name);
  auto chords = progression(s);
  const uint64_t phrases[] = {1, 1, 2, 1};  // A A B A
  for (int bar = 0; bar < bars; ++bar) {
    double start = bar * 4 * s.beat;
    int chord = chords[bar % chords.size()];
    // Bars 0 to 7 use phrase 1, 8 to 11 phrase 2 and 12 to 15 phrase 1; from bar 16 on 10 is
    // added, which gives a new melody in the same form.
    uint64_t phrase = phrases[(bar / 4) % 4] + 10 * (bar / 16);
    melodyBar(v, rng, s, chord, start, phrase + std::hash<std::string>{}(r.name), bar);
    accompanimentBar(v, s, chord, start);
    drums(v, rng, s, start);
  }
  // Tails that ring past the end are folded onto the start, so the loop point is inaudible.
  Track left = silence(loopSeconds), right = silence(loopSeconds);
  wrapInto(left, mixChannel(v, 1.0, 0.7));
  wrapInto(right, mixChannel(v, 0.75, 1.0));
  // One peak for both channels keeps their balance. The loudest sample ends at 0.8, and pure
  // silence keeps a factor of 1 to avoid dividing by zero.
  float peak = 0;
  for (size_t i = 0; i < left.size(); ++i) peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
  SoundClip clip{2, std::vector<float>(left.size() * 2)};
  float k = peak > 0 ? 0.8f / peak : 1.0f;
  for (size_t i = 0; i < left.size(); ++i) {
    // Samples are interleaved, left before right.
    clip.samples[2 * i] = left[i] * k;
    clip.samples[2 * i + 1] = right[i] * k;
  }
  return clip;
}

}  // namespace

void addMusic(SoundRegistry& r) {
  r.add("tune", tune);
}

}  // namespace assetgen
