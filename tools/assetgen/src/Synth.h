#pragma once
// Small synthesis kit: decaying partials, filtered noise, formant voices; all on mono float tracks.
#include <vector>

#include "Drawing.h"

namespace assetgen {

using Track = std::vector<float>;

Track silence(double seconds);
int sampleAt(double seconds);

// A sine partial from `start` with an exponential decay, optionally gliding to `glideTo` Hz.
void addPartial(Track& t, double start, double freq, double amp, double decay, double glideTo = 0,
                double attack = 0.002);
// Struck glass: inharmonic partials, the higher ones dying faster.
void addGlass(Track& t, double start, double freq, double amp, double decay);
// Mallet tone for tunes: fundamental with soft octave and twelfth.
void addMallet(Track& t, double start, double freq, double amp, double length);
// Filtered noise with an attack-decay envelope; cutoffs in Hz (0 = no filter).
void addNoise(Track& t, Rng& rng, double start, double length, double amp, double lowCut, double highCut,
              double attack = 0.003);
// A vowel-like voice: saw source through formant filters, pitch moving from `pitchFrom` to `pitchTo`.
void addVoice(Track& t, double start, double length, double pitchFrom, double pitchTo, double amp, double f1,
              double f2);

// Loops: everything past the end of `t` folded back onto its start, for seamless music.
void wrapInto(Track& loop, const Track& longer);
void normalise(Track& t, double peak);
void fadeEdges(Track& t, double seconds);

}  // namespace assetgen
