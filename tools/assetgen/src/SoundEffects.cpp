// Short effects: glassy taps and breaks, chimes, whooshes, blasts and the characters' voices.
#include <cmath>
#include <sstream>
#include <vector>

#include "PainterRegistry.h"
#include "Synth.h"

namespace assetgen {

namespace {

// Equal temperament: 12 steps double the frequency, so 880 becomes 1760.
double semitone(double base, double steps) {
  return base * std::pow(2.0, steps / 12.0);
}

// Splits at commas, so "0,4,7,12" gives four numbers. An empty item between commas fails, and so
// does an empty list; callers can rely on at least one element.
std::vector<double> numberList(const Recipe& r, const std::string& key, const std::string& fallback) {
  std::vector<double> out;
  std::istringstream in(r.text(key, fallback));
  for (std::string item; std::getline(in, item, ',');) {
    try {
      out.push_back(std::stod(item));
    } catch (const std::exception&) {
      r.fail("bad number '" + item + "' in " + key + "=");
    }
  }
  if (out.empty()) r.fail(key + "= is empty");
  return out;
}

// Levels first and fades second: the fade only lowers samples, so the peak is not exceeded. The
// result is a mono clip that takes over the track's storage.
SoundClip finish(Track t, double peak = 0.85) {
  normalise(t, peak);
  fadeEdges(t, 0.002);
  return {1, std::move(t)};
}

SoundClip glass(const Recipe& r) {
  double f = r.number("freq", 1800), decay = r.number("decay", 0.25);
  // Five decay times leave the main tone below 1% of its level: a decay of 0.25 gives 1.3 s.
  Track t = silence(decay * 5 + 0.05);
  Rng rng(r.name);
  // The two cutoffs are low-pass, then high-pass, so 0, 3000 keeps mainly what lies above 3 kHz: a
  // short click for the contact.
  addNoise(t, rng, 0, 0.012, 0.5, 0, 3000);
  addGlass(t, 0.002, f, 0.6, decay);
  addGlass(t, 0.004, f * 1.5, 0.25, decay * 0.6);
  return finish(std::move(t));
}

// A heavier break: lower body, a crunch of noise, then a scatter of tiny pieces.
SoundClip glassHit(const Recipe& r) {
  double f = r.number("freq", 900);
  Track t = silence(0.9);
  Rng rng(r.name);
  addNoise(t, rng, 0, 0.08, 0.7, 6000, 800);
  addGlass(t, 0.003, f, 0.6, 0.18);
  // The pieces start between 0.05 and 0.35 s, after the crunch has begun; at 900 Hz they ring from
  // 2250 to 4050 Hz.
  for (int i = 0; i < 6; ++i) addGlass(t, 0.05 + rng.range(0, 0.3), f * rng.range(2.5, 4.5), 0.12, 0.06);
  return finish(std::move(t));
}

SoundClip tap(const Recipe& r) {
  Track t = silence(0.12);
  Rng rng(r.name);
  addNoise(t, rng, 0, 0.01, 0.5, 0, 2500);
  addPartial(t, 0, r.number("freq", 1300), 0.6, 0.025);
  return finish(std::move(t), 0.7);
}

SoundClip buzz(const Recipe& r) {
  Track t = silence(0.4);
  double pitch = r.number("pitch", 180);
  // Two bursts of 0.13 s with a 0.04 s gap, each sagging by a tenth in pitch: 180 to 162 Hz.
  for (double start : {0.0, 0.17}) addVoice(t, start, 0.13, pitch, pitch * 0.9, 0.5, 500, 1200);
  return finish(std::move(t), 0.6);
}

// Notes (semitones over base=) struck one after another; bell partials make them chime.
SoundClip chime(const Recipe& r) {
  double base = r.number("base", 880), gap = r.number("gap", 0.07), ring = r.number("ring", 0.5);
  auto notes = numberList(r, "notes", "0,4,7,12");
  // By default 4 × 0.07 + 1.5 = 1.78 s. The last note starts at 0.21 s and so has about 1.57 s,
  // close to the seven decay times addPartial renders for its fundamental.
  Track t = silence(gap * notes.size() + ring * 3);
  for (size_t i = 0; i < notes.size(); ++i) {
    double f = semitone(base, notes[i]);
    addMallet(t, gap * i, f, 0.5, ring);
    addPartial(t, gap * i, f * 2.76, 0.12, ring * 0.3);
  }
  return finish(std::move(t));
}

// Air moving past: layered noise bands swelling in and out, rising in pitch.
SoundClip whoosh(const Recipe& r) {
  double length = r.number("length", 0.45);
  Track t = silence(length + 0.05);
  Rng rng(r.name);
  const int layers = 8;
  for (int i = 0; i < layers; ++i) {
    // The last layer starts at 0.7 of the length and lasts 0.35, overrunning it by a twentieth;
    // the extra 0.05 s in the track takes that up for lengths to 1 s.
    double start = length * i / (layers + 2);
    // Half a sine over the layers: the first and last get about 0.34, the middle two about 0.98.
    double swell = std::sin(kPi * (i + 1) / (layers + 1));
    // Each band sits higher than the one before, from 250–600 Hz for layer 0 to 1090–3050 Hz for
    // layer 7.
    addNoise(t, rng, start, length * 0.35, 0.5 * swell, 600 + 350 * i, 250 + 120 * i, length * 0.15);
  }
  return finish(std::move(t), 0.6);
}

SoundClip blast(const Recipe& r) {
  Track t = silence(1.3);
  Rng rng(r.name);
  addNoise(t, rng, 0, 1.2, 1.0, 900, 0, 0.004);
  addNoise(t, rng, 0, 0.15, 0.5, 5000, 1500);
  // The thump drops from 80 to 35 Hz over two decay times, here 0.5 s, beneath the rumble and the
  // brighter burst at the front.
  addPartial(t, 0, 80, 0.9, 0.25, 35);
  return finish(std::move(t), 0.9);
}

SoundClip zap(const Recipe& r) {
  Track t = silence(0.9);
  Rng rng(r.name);
  // Crackles start every 0.05 s but last 0.12 s, so they overlap into one uneven burst.
  for (int i = 0; i < 5; ++i) addNoise(t, rng, i * 0.05, 0.12, 0.6, 9000, 2000);
  addPartial(t, 0, 2200, 0.5, 0.15, 180);
  addPartial(t, 0.02, 3300, 0.3, 0.1, 300);
  addNoise(t, rng, 0.1, 0.7, 0.5, 1500, 0);
  return finish(std::move(t));
}

SoundClip freeze(const Recipe& r) {
  Track t = silence(1.2);
  Rng rng(r.name);
  addNoise(t, rng, 0, 0.6, 0.25, 0, 5000, 0.15);
  // Notes climb in whole tones from an octave above 1760 Hz: steps 12, 14 and so on to 22, then
  // from 12 again at the seventh. The random delay keeps them from sounding mechanical.
  for (int i = 0; i < 10; ++i)
    addGlass(t, 0.03 * i + rng.range(0, 0.02), semitone(1760, i * 2 % 12 + 12), 0.2, 0.2);
  return finish(std::move(t));
}

SoundClip pop(const Recipe& r) {
  Track t = silence(0.25);
  // The end pitch is tied to the start, so any freq= falls by the same interval: 700 to 245 Hz
  // within 0.08 s.
  addPartial(t, 0, r.number("freq", 700), 0.8, 0.04, r.number("freq", 700) * 0.35);
  return finish(std::move(t), 0.75);
}

// Cartoon voice: syllables on a pitch contour through two formants (f1, f2 pick the vowel).
SoundClip voice(const Recipe& r) {
  auto pitches = numberList(r, "pitches", "300,340,300");
  double syllable = r.number("syllable", 0.14), f1 = r.number("f1", 700), f2 = r.number("f2", 1200);
  double glide = r.number("glide", 1.0);
  // Each syllable has a slot 1.25 times its length: 0.14 s of sound every 0.175 s. Three pitches
  // with the tail make 0.625 s. A glide of 1 holds the pitch, while 1.2 would end a 300 Hz
  // syllable at 360.
  Track t = silence(syllable * 1.25 * pitches.size() + 0.1);
  for (size_t i = 0; i < pitches.size(); ++i)
    addVoice(t, syllable * 1.25 * i, syllable, pitches[i], pitches[i] * glide, 0.5, f1, f2);
  return finish(std::move(t), 0.8);
}

// A ticking loop for the coin counter: it loops, so the length holds whole ticks.
SoundClip ticks(const Recipe& r) {
  int count = r.integer("count", 6);
  double period = r.number("period", 0.08);
  Track t = silence(count * period);
  // Tones alternate between 2000 and 2400 Hz, so an even count carries the alternation across the
  // loop point. Each tick has all but died away within its period.
  for (int i = 0; i < count; ++i) addPartial(t, i * period, i % 2 ? 2400 : 2000, 0.5, 0.012);
  // Skips finish(), whose edge fades would dull the attack of the first tick on every pass.
  normalise(t, 0.6);
  return {1, std::move(t)};
}

SoundClip sparkle(const Recipe& r) {
  Track t = silence(0.9);
  Rng rng(r.name);
  double base = r.number("base", 2600);
  // The last grain can start at 0.45 s, which leaves it more than six decay times before the track
  // ends.
  for (int i = 0; i < 14; ++i) addGlass(t, rng.range(0, 0.45), base * rng.range(0.8, 1.6), 0.15, 0.07);
  return finish(std::move(t), 0.7);
}

}  // namespace

void addSoundEffects(SoundRegistry& r) {
  r.add("glass", glass);
  r.add("glass_hit", glassHit);
  r.add("tap", tap);
  r.add("buzz", buzz);
  r.add("chime", chime);
  r.add("whoosh", whoosh);
  r.add("blast", blast);
  r.add("zap", zap);
  r.add("freeze", freeze);
  r.add("pop", pop);
  r.add("voice", voice);
  r.add("ticks", ticks);
  r.add("sparkle", sparkle);
}

}  // namespace assetgen
