// The menu and driving music: four bars of C - G - Am - F at 120 beats a minute. Everything is
// drawn on a looping canvas, so pad releases, the last hi-hat and the echoes of the final bar
// spill into the first bar exactly as they would if the loop kept playing.

#include <array>

#include "content/sounds/clip_synth.h"
#include "platform/audio/synth_canvas.h"

namespace content {

using namespace platform;

using synth::Canvas;
using synth::midiHz;
using synth::NoiseHit;

namespace {

constexpr double kBeat = 0.5;  // seconds at 120 beats a minute
constexpr int kBars = 4;
constexpr double kBar = 4 * kBeat;

struct Chord {
    std::array<int, 3> notes;  // MIDI, voiced close around middle C for smooth voice leading
    int bass;                  // MIDI root two octaves down
};

constexpr std::array<Chord, kBars> kChords = {{
    {{60, 64, 67}, 36},  // C
    {{59, 62, 67}, 43},  // G
    {{57, 60, 64}, 45},  // Am
    {{57, 60, 65}, 41},  // F
}};

void addPad(Canvas& canvas, double barStart, const Chord& chord) {
    for (std::size_t n = 0; n < chord.notes.size(); ++n)
        addTone(canvas, {.start = barStart,
                         .hold = kBar - 0.1,
                         .hz = midiHz(chord.notes[n]),
                         .gain = 0.07f,
                         .pan = -0.35f + 0.35f * static_cast<float>(n),
                         .unison = 3,
                         .detuneCents = 14.0,
                         .saw = 1.0f,
                         .amp = {0.18, 0.6, 0.8f, 0.45},
                         .cutoffHz = 700.0,
                         .cutoffEndHz = 1400.0,
                         .cutoffSeconds = 0.5});
}

void addBass(Canvas& canvas, double barStart, const Chord& chord) {
    // Root on one, a push on the and-of-two, root on three, octave on four.
    constexpr std::array<double, 4> kHits = {0.0, 1.5, 2.0, 3.0};
    for (std::size_t i = 0; i < kHits.size(); ++i)
        addTone(canvas, {.start = barStart + kHits[i] * kBeat,
                         .hold = i == 1 ? 0.2 : 0.38,
                         .hz = midiHz(chord.bass + (i == 3 ? 12 : 0)),
                         .gain = 0.3f,
                         .saw = 0.35f,
                         .sine = 0.8f,
                         .amp = {0.004, 0.25, 0.55f, 0.08},
                         .cutoffHz = 900.0,
                         .cutoffEndHz = 260.0,
                         .cutoffSeconds = 0.12});
}

void addArpeggio(Canvas& bus, double barStart, const Chord& chord) {
    // Eighth notes up and down the chord an octave above the pad, the last one the octave root.
    constexpr std::array<int, 8> kSteps = {0, 1, 2, 1, 0, 1, 2, 3};
    for (std::size_t i = 0; i < kSteps.size(); ++i) {
        const int step = kSteps[i];
        const int note = step < 3 ? chord.notes[static_cast<std::size_t>(step)] + 12 : chord.notes[0] + 24;
        addTone(bus, {.start = barStart + 0.5 * kBeat * static_cast<double>(i),
                      .hold = 0.12,
                      .hz = midiHz(note),
                      .gain = 0.09f,
                      .pan = i % 2 == 0 ? -0.3f : 0.3f,
                      .unison = 2,
                      .detuneCents = 6.0,
                      .saw = 0.8f,
                      .sine = 0.5f,
                      .amp = {0.002, 0.22, 0.0f, 0.12},
                      .cutoffHz = 3800.0,
                      .cutoffEndHz = 700.0,
                      .cutoffSeconds = 0.08});
    }
}

void addDrums(Canvas& canvas, double barStart, bool lastBar) {
    // Soft kick on one and three (and a pick-up before the loop comes round).
    for (double beat : {0.0, 2.0})
        addSweep(canvas, {.start = barStart + beat * kBeat,
                          .gain = 0.55f,
                          .startHz = 130.0,
                          .endHz = 48.0,
                          .sweepSeconds = 0.03,
                          .decay = 0.14});
    if (lastBar)
        addSweep(canvas, {.start = barStart + 3.5 * kBeat,
                          .gain = 0.35f,
                          .startHz = 130.0,
                          .endHz = 48.0,
                          .sweepSeconds = 0.03,
                          .decay = 0.1});
    // Light clap on two and four: band-passed noise over a short tone.
    for (double beat : {1.0, 3.0}) {
        addNoise(canvas, {.start = barStart + beat * kBeat,
                          .gain = 0.28f,
                          .pan = 0.1f,
                          .decay = 0.07,
                          .band = NoiseHit::Band::Band,
                          .hz = 1700.0,
                          .q = 0.9});
        addSweep(canvas, {.start = barStart + beat * kBeat,
                          .gain = 0.08f,
                          .startHz = 240.0,
                          .endHz = 180.0,
                          .sweepSeconds = 0.02,
                          .decay = 0.05});
    }
    // Hi-hat on every eighth, off-beats accented.
    for (int eighth = 0; eighth < 8; ++eighth)
        addNoise(canvas, {.start = barStart + 0.5 * kBeat * eighth,
                          .gain = eighth % 2 == 1 ? 0.11f : 0.05f,
                          .pan = 0.3f,
                          .decay = eighth % 2 == 1 ? 0.03 : 0.018,
                          .band = NoiseHit::Band::High,
                          .hz = 7500.0});
}

}  // namespace

AudioClip ClipSynth::musicLoop() const {
    Canvas canvas(rate_, 2, kBars * kBar, true);
    Canvas plucks(rate_, 2, kBars * kBar, true);
    for (int bar = 0; bar < kBars; ++bar) {
        const double start = bar * kBar;
        const Chord& chord = kChords[static_cast<std::size_t>(bar)];
        addPad(canvas, start, chord);
        addBass(canvas, start, chord);
        addArpeggio(plucks, start, chord);
        addDrums(canvas, start, bar == kBars - 1);
    }
    // The arpeggio echoes a dotted eighth later, side to side.
    for (std::size_t i = 0; i < canvas.clip.samples.size(); ++i)
        canvas.clip.samples[i] += plucks.clip.samples[i];
    synth::addEcho(canvas, plucks, 0.75 * kBeat, 0.35f, 0.3f);
    synth::normalise(canvas.clip, 0.7f);
    return canvas.clip;
}

}  // namespace content
