/*
 * Draws synthesised events into a clip by adding samples, so overlapping events mix. Tones, noise
 * hits and sweeps each turn their start time into a frame, compute samples one by one and hand
 * them to Canvas::add, which settles panning and the canvas edges. Echo works afterwards on a
 * finished bus, and normalise rescales the clip as a whole. The canvas's noise generator is shared
 * by tones and noise hits, so the order in which they are drawn changes the samples.
 */
#include "synth_canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform::synth {

Canvas::Canvas(int sampleRate, int channels, double seconds, bool loops) : wrap(loops) {
    clip.sampleRate = sampleRate;
    clip.channels = channels;
    // Rounding rather than truncating keeps a product that lands just under a whole number from
    // losing a frame.
    const auto frames = static_cast<std::size_t>(std::llround(seconds * sampleRate));
    clip.samples.assign(frames * static_cast<std::size_t>(channels), 0.0f);
}

std::ptrdiff_t Canvas::frameAt(double seconds) const {
    return static_cast<std::ptrdiff_t>(std::floor(seconds * clip.sampleRate));
}

void Canvas::add(std::ptrdiff_t frame, float value, PanGains pan) {
    const auto frames = static_cast<std::ptrdiff_t>(clip.frames());
    if (frames == 0) return;
    if (frame < 0 || frame >= frames) {
        if (!wrap) return;
        // The remainder of a negative number is negative in C++, hence the second step: on 100
        // frames, -1 becomes 99 and 250 becomes 50.
        frame = ((frame % frames) + frames) % frames;
    }
    const auto at = static_cast<std::size_t>(frame) * static_cast<std::size_t>(clip.channels);
    if (clip.channels == 1) {
        clip.samples[at] += value;
    } else {
        clip.samples[at] += value * pan.left;
        clip.samples[at + 1] += value * pan.right;
    }
}

void addTone(Canvas& canvas, const Tone& tone) {
    const double rate = canvas.clip.sampleRate;
    const int copies = std::max(tone.unison, 1);
    // Unison copies start at random phases so they beat gently instead of summing into a spike.
    std::vector<double> phases(static_cast<std::size_t>(copies));
    std::vector<double> detune(static_cast<std::size_t>(copies));
    for (int c = 0; c < copies; ++c) {
        phases[static_cast<std::size_t>(c)] = canvas.noise.unit();
        // Spreads the copies evenly around the note: three copies with detuneCents 10 sit at -5, 0
        // and +5 cents. A single copy stays on pitch and avoids dividing by zero.
        const double spread = copies > 1 ? static_cast<double>(c) / (copies - 1) - 0.5 : 0.0;
        detune[static_cast<std::size_t>(c)] = std::pow(2.0, spread * tone.detuneCents / 1200.0);
    }
    double sinePhase = 0.0;
    Svf filter;
    const PanGains pan = panGains(tone.pan);
    const std::ptrdiff_t first = canvas.frameAt(tone.start);
    // Covers the held part and the release; adsrLevel gives 0 from there on, so further frames
    // would add nothing.
    const auto length = static_cast<std::ptrdiff_t>(std::ceil((tone.hold + tone.amp.release) * rate));
    // Copies at unrelated phases add in power rather than amplitude, so dividing by the square
    // root keeps loudness about even: four copies are each scaled by 0.5.
    const float sawLevel = tone.saw / static_cast<float>(std::sqrt(copies));

    // The filter sweep is slow next to the sample rate: new coefficients every 16 frames suffice.
    constexpr std::ptrdiff_t kFilterEvery = 16;
    for (std::ptrdiff_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / rate;
        // The exponent grows linearly, so pitch moves evenly in musical intervals and then holds:
        // a ratio of 0.5 gives a factor of 0.707 halfway through the glide.
        const double glide =
            tone.glideRatio != 1.0 ? std::pow(tone.glideRatio, std::min(t / tone.glideSeconds, 1.0)) : 1.0;
        const double vibrato =
            tone.vibratoHz > 0.0
                ? std::pow(2.0, tone.vibratoCents / 1200.0 * std::sin(2.0 * kPi * tone.vibratoHz * t))
                : 1.0;
        const double hz = tone.hz * glide * vibrato;

        float raw = 0.0f;
        for (int c = 0; c < copies; ++c) {
            const auto k = static_cast<std::size_t>(c);
            // The cap keeps the increment below the 0.5 that sawStep requires, even for high notes
            // with detune, glide and vibrato on top.
            raw += sawStep(phases[k], std::min(hz * detune[k] / rate, 0.49));
        }
        raw *= sawLevel;
        if (tone.sine != 0.0f) {
            raw += tone.sine * static_cast<float>(std::sin(2.0 * kPi * sinePhase));
            // Accumulating phase keeps the wave continuous while hz changes; computing it from hz
            // * t would make the phase jump.
            sinePhase += hz / rate;
            sinePhase -= std::floor(sinePhase);
        }
        // Frame 0 passes this test, so the filter has its coefficients before the first sample
        // goes through it.
        if (i % kFilterEvery == 0) {
            // After one cutoffSeconds about 37% of the distance remains: from 3000 to 1000 Hz, the
            // cutoff is then near 1736 Hz.
            const double cutoff =
                tone.cutoffEndHz + (tone.cutoffHz - tone.cutoffEndHz) * std::exp(-t / tone.cutoffSeconds);
            filter.setup(cutoff, tone.q, rate);
        }
        const float value = filter.process(raw).low * tone.gain * adsrLevel(tone.amp, t, tone.hold);
        canvas.add(first + i, value, pan);
    }
}

void addNoise(Canvas& canvas, const NoiseHit& hit) {
    const double rate = canvas.clip.sampleRate;
    Svf filter;
    filter.setup(hit.hz, hit.q, rate);
    const PanGains pan = panGains(hit.pan);
    const std::ptrdiff_t first = canvas.frameAt(hit.start);
    // Seven time constants take the burst below -60 dB.
    const auto length = static_cast<std::ptrdiff_t>(std::ceil(hit.decay * 7.0 * rate));
    // Coefficients stay fixed for the whole burst; the filter yields all three bands at once and
    // the hit picks one.
    for (std::ptrdiff_t i = 0; i < length; ++i) {
        const Svf::Out out = filter.process(canvas.noise.next());
        const float shaped = hit.band == NoiseHit::Band::Low    ? out.low
                             : hit.band == NoiseHit::Band::Band ? out.band
                                                                : out.high;
        const double t = static_cast<double>(i) / rate;
        canvas.add(first + i, shaped * hit.gain * static_cast<float>(std::exp(-t / hit.decay)), pan);
    }
}

void addSweep(Canvas& canvas, const SweepHit& hit) {
    const double rate = canvas.clip.sampleRate;
    const PanGains pan = panGains(hit.pan);
    const std::ptrdiff_t first = canvas.frameAt(hit.start);
    const auto length = static_cast<std::ptrdiff_t>(std::ceil(hit.decay * 7.0 * rate));
    double phase = 0.0;
    for (std::ptrdiff_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / rate;
        // The pitch fall and the level fall have separate time constants, so a hit can settle on
        // endHz while still ringing.
        const double hz = hit.endHz + (hit.startHz - hit.endHz) * std::exp(-t / hit.sweepSeconds);
        const double level = hit.gain * std::exp(-t / hit.decay);
        canvas.add(first + i, static_cast<float>(level * std::sin(2.0 * kPi * phase)), pan);
        // Advanced after use, so the sweep starts at phase 0 with a zero sample and no click.
        phase += hz / rate;
        phase -= std::floor(phase);
    }
}

void addEcho(Canvas& target, const Canvas& bus, double delaySeconds, float feedback, float wet) {
    const auto frames = static_cast<std::ptrdiff_t>(bus.clip.frames());
    // At least one frame of delay, since a delay of 0 would make a frame read its own echo before
    // it is computed.
    const std::ptrdiff_t delay = std::max<std::ptrdiff_t>(bus.frameAt(delaySeconds), 1);
    // The indexing below steps through left and right pairs, and both clips must have equal length
    // for the final sum.
    if (bus.clip.channels != 2 || target.clip.frames() != bus.clip.frames() || frames == 0) return;
    const std::vector<float>& dry = bus.clip.samples;
    std::vector<float> echo(dry.size(), 0.0f);
    // On a loop the echo of the last bars lands on the first ones; a few passes round the loop let
    // that circular feedback settle (each pass adds a repeat `feedback` times quieter).
    const int passes = target.wrap ? 4 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        // Going forwards lets a frame read echo already computed in this pass, so one pass yields
        // the whole chain of repeats. With feedback 0.5, a left sample of 1 gives 1 on the right
        // after one delay, then 0.5 on the left after two. Values are assigned, not added, so
        // later passes refine the wrapped reads without doubling anything.
        for (std::ptrdiff_t n = 0; n < frames; ++n) {
            std::ptrdiff_t from = n - delay;
            if (from < 0) {
                if (!target.wrap) continue;
                from = ((from % frames) + frames) % frames;
            }
            const auto to = static_cast<std::size_t>(n) * 2;
            const auto src = static_cast<std::size_t>(from) * 2;
            // Each repeat crosses sides: left feeds right and right feeds left.
            echo[to] = dry[src + 1] + feedback * echo[src + 1];
            echo[to + 1] = dry[src] + feedback * echo[src];
        }
    }
    // Only the echo is added here, not the dry bus. Writing waits until all reads from the bus are
    // done.
    for (std::size_t i = 0; i < echo.size(); ++i) target.clip.samples[i] += wet * echo[i];
}

void normalise(AudioClip& clip, float peak) {
    float largest = 0.0f;
    for (float s : clip.samples) largest = std::max(largest, std::fabs(s));
    // Silence would otherwise divide by zero.
    if (largest <= 0.0f) return;
    const float scale = peak / largest;
    for (float& s : clip.samples) s *= scale;
}

}  // namespace platform::synth
