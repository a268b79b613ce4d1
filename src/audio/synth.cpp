#include "audio/synth.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <future>
#include <initializer_list>
#include <vector>

namespace audio {
namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double sr = sample_rate;
using buffer = std::vector<float>;

double midi_hz(double m) { return 440.0 * std::pow(2.0, (m - 69.0) / 12.0); }
std::size_t samples(double seconds) { return std::size_t(seconds * sr + 0.5); }

// Deterministic noise, so every run synthesizes the same clips.
struct noise {
    std::uint32_t state;
    float next() {
        state = state * 1664525u + 1013904223u;
        return float(std::int32_t(state)) / 2147483648.f;
    }
};

void grow(buffer& b, std::size_t n) {
    if (b.size() < n) b.resize(n);
}

// --- building blocks of the effects --------------------------------------------------------------

struct partial {
    double ratio;  // of the fundamental
    double amp;
    double decay;  // per second, exponential
};

// A struck tone (marimba, bell, tick): decaying sine partials after a short linear attack. The sines
// come from a rotating phasor, so a partial costs a few multiplications a sample.
void strike(buffer& b, double t0, double freq, double dur, double amp, std::initializer_list<partial> ps,
            double attack = 0.002) {
    const std::size_t s0 = samples(t0), n = samples(dur);
    const std::size_t na = std::max<std::size_t>(1, samples(attack));
    grow(b, s0 + n);
    for (const auto& p : ps) {
        const double w = 2 * pi * freq * p.ratio / sr;
        if (w >= pi * 0.9) continue;  // would fold back below Nyquist
        const double cw = std::cos(w), sw = std::sin(w), k = std::exp(-p.decay / sr);
        double c = 1, s = 0, e = amp * p.amp;
        const double floor = e * 1e-4;  // -80 dB: the rest of this partial is inaudible
        for (std::size_t i = 0; i < n && e > floor; ++i) {
            const double env = i < na ? double(i) / double(na) : 1.0;
            b[s0 + i] += float(s * e * env);
            const double c2 = c * cw - s * sw;
            s = s * cw + c * sw;
            c = c2;
            e *= k;
        }
    }
}

// A tone gliding exponentially from f0 to f1, with a second harmonic for body.
void glide(buffer& b, double t0, double f0, double f1, double dur, double amp, double decay, double attack = 0.004) {
    const std::size_t s0 = samples(t0), n = samples(dur), na = std::max<std::size_t>(1, samples(attack));
    grow(b, s0 + n);
    double phase = 0, e = amp;
    const double k = std::exp(-decay / sr), ratio = std::log(f1 / f0) / double(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double env = i < na ? double(i) / double(na) : 1.0;
        b[s0 + i] += float((std::sin(phase) + 0.25 * std::sin(2 * phase)) * e * env);
        phase += 2 * pi * f0 * std::exp(ratio * double(i)) / sr;
        e *= k;
    }
}

// Band-passed noise whose centre sweeps from f0 to f1 under a raised-cosine swell (a whoosh), or
// with a fast decay when `decay` is set (a tick, the rim of a drum).
void noise_band(buffer& b, double t0, double dur, double f0, double f1, double damping, double amp, noise& rng,
                double decay = 0) {
    const std::size_t s0 = samples(t0), n = samples(dur);
    grow(b, s0 + n);
    double low = 0, band = 0, e = 1;
    const double k = std::exp(-decay / sr);
    for (std::size_t i = 0; i < n; ++i) {
        const double x = double(i) / double(n);
        const double fc = f0 * std::pow(f1 / f0, x);
        const double f = 2 * std::sin(pi * fc / sr);
        const double in = rng.next();
        low += f * band;
        const double high = in - low - damping * band;
        band += f * high;
        const double env = decay > 0 ? e * std::min(1.0, double(i) / 30.0) : 0.5 - 0.5 * std::cos(2 * pi * x);
        e *= k;
        b[s0 + i] += float(band * amp * env);
    }
}

// Scales to the given peak, then fades the ends so nothing clicks when it starts or is cut off.
engine::clip_ptr finish(std::string_view name, buffer b, float peak, double fade_in = 0.002, double fade_out = 0.015) {
    float top = 0;
    for (float v : b) top = std::max(top, std::abs(v));
    if (top > 0)
        for (float& v : b) v *= peak / top;
    const std::size_t fi = std::min(b.size(), samples(fade_in)), fo = std::min(b.size(), samples(fade_out));
    for (std::size_t i = 0; i < fi; ++i) b[i] *= float(i) / float(fi);
    for (std::size_t i = 0; i < fo; ++i) b[b.size() - 1 - i] *= float(i) / float(fo);
    auto clip = std::make_shared<engine::audio_clip>();
    clip->name = std::string(name);
    clip->sample_rate = sample_rate;
    clip->samples = std::move(b);
    return clip;
}

// Wooden bar: a fundamental and the marimba's characteristic partial near 4x, both short.
void marimba(buffer& b, double t0, double freq, double dur, double amp) {
    strike(b, t0, freq, dur, amp, {{1, 1, 9}, {3.93, 0.35, 40}, {9.2, 0.08, 90}});
}
// Bell-like chime: inharmonic partials that ring a while.
void chime(buffer& b, double t0, double freq, double dur, double amp) {
    strike(b, t0, freq, dur, amp, {{1, 1, 5}, {2.76, 0.45, 9}, {5.40, 0.2, 16}, {8.93, 0.08, 26}});
}
// Soft bright tone with a few harmonics (fanfare, sighs).
void horn(buffer& b, double t0, double freq, double dur, double amp, double decay) {
    strike(b, t0, freq, dur, amp, {{1, 1, decay}, {2, 0.5, decay * 1.4}, {3, 0.3, decay * 1.9}, {4, 0.15, decay * 2.5}},
           0.02);
}

// --- the effects ---------------------------------------------------------------------------------

constexpr std::array<std::string_view, 15> effect_names = {
    "move",       "win",     "menuClick", "menuPopup",  "menuCheck",     "screenChange", "winCoins", "winLevel",
    "looseLevel", "getStar", "buy",       "leftMoves5", "leftSeconds10", "good",         "dropItem"};

engine::clip_ptr make_effect(std::string_view name) {
    buffer b;
    noise rng{0x9e3779b9u ^ std::uint32_t(name.size() * 2654435761u)};
    if (name == "move") {
        // A soft wooden tick: the tile sliding under the finger.
        strike(b, 0, midi_hz(79), 0.11, 1, {{1, 1, 38}, {3.93, 0.4, 110}, {9.2, 0.1, 200}}, 0.001);
        noise_band(b, 0, 0.012, 3000, 2000, 1.2, 0.25, rng, 400);
        return finish(name, std::move(b), 0.55, 0.001, 0.01);
    }
    if (name == "win") {
        // Bright rising arpeggio on D, the last note left to ring.
        const double notes[] = {74, 78, 81, 86};
        for (int i = 0; i < 4; ++i) marimba(b, 0.09 * i, midi_hz(notes[i]), i == 3 ? 0.8 : 0.45, i == 3 ? 1.0 : 0.8);
        chime(b, 0.27, midi_hz(98), 0.6, 0.25);
        return finish(name, std::move(b), 0.8, 0.002, 0.05);
    }
    if (name == "menuClick") {
        strike(b, 0, 1250, 0.06, 1, {{1, 1, 70}, {2.4, 0.3, 140}}, 0.001);
        return finish(name, std::move(b), 0.5, 0.001, 0.008);
    }
    if (name == "menuPopup") {
        glide(b, 0, 420, 880, 0.16, 1, 12);
        return finish(name, std::move(b), 0.55, 0.004, 0.03);
    }
    if (name == "menuCheck") {
        marimba(b, 0, midi_hz(81), 0.12, 0.8);
        marimba(b, 0.07, midi_hz(86), 0.2, 1);
        return finish(name, std::move(b), 0.6, 0.002, 0.03);
    }
    if (name == "screenChange") {
        noise_band(b, 0, 0.36, 300, 2200, 0.6, 1, rng);
        return finish(name, std::move(b), 0.45, 0.01, 0.03);
    }
    if (name == "winCoins") {
        // Three coin chimes climbing.
        for (int i = 0; i < 3; ++i) {
            chime(b, 0.1 * i, midi_hz(83 + 2 * i), 0.12, 0.6);
            chime(b, 0.1 * i + 0.05, midi_hz(88 + 2 * i), i == 2 ? 0.5 : 0.2, 0.8);
        }
        return finish(name, std::move(b), 0.7, 0.002, 0.05);
    }
    if (name == "winLevel") {
        // A short fanfare: three rising notes, then the octave held.
        const double notes[] = {67, 71, 74};
        for (int i = 0; i < 3; ++i) horn(b, 0.12 * i, midi_hz(notes[i]), 0.2, 0.8, 6);
        horn(b, 0.36, midi_hz(79), 0.95, 1, 2.5);
        horn(b, 0.36, midi_hz(74), 0.95, 0.5, 2.5);
        return finish(name, std::move(b), 0.8, 0.005, 0.12);
    }
    if (name == "looseLevel") {
        // Falling through the Hijaz tetrachord, softly.
        const double notes[] = {69, 67, 63, 62};
        for (int i = 0; i < 4; ++i) horn(b, 0.22 * i, midi_hz(notes[i] - 12), i == 3 ? 0.6 : 0.26, 0.9, 4);
        return finish(name, std::move(b), 0.65, 0.01, 0.1);
    }
    if (name == "getStar") {
        const double notes[] = {81, 85, 88, 93};
        for (int i = 0; i < 4; ++i) chime(b, 0.045 * i, midi_hz(notes[i]), i == 3 ? 0.5 : 0.25, 0.7);
        return finish(name, std::move(b), 0.65, 0.002, 0.06);
    }
    if (name == "buy") {
        noise_band(b, 0, 0.03, 5000, 3000, 1.0, 0.5, rng, 150);
        chime(b, 0.02, midi_hz(88), 0.18, 0.8);
        chime(b, 0.11, midi_hz(93), 0.3, 1);
        return finish(name, std::move(b), 0.65, 0.001, 0.05);
    }
    if (name == "leftMoves5") {
        // Two gentle warning beeps.
        for (int i = 0; i < 2; ++i) strike(b, 0.16 * i, 880, 0.11, 1, {{1, 1, 8}, {2, 0.2, 12}}, 0.006);
        for (std::size_t i = 0; i < b.size(); ++i) {
            // Each beep ends with a short fade of its own.
            const double t = std::fmod(double(i) / sr, 0.16);
            if (t > 0.095) b[i] *= float(std::max(0.0, (0.11 - t) / 0.015));
        }
        return finish(name, std::move(b), 0.5, 0.003, 0.01);
    }
    if (name == "leftSeconds10") {
        // Tick, tock.
        strike(b, 0, 1500, 0.07, 1, {{1, 1, 60}, {2.7, 0.3, 120}}, 0.001);
        strike(b, 0.25, 1100, 0.07, 1, {{1, 1, 60}, {2.7, 0.3, 120}}, 0.001);
        return finish(name, std::move(b), 0.5, 0.001, 0.01);
    }
    if (name == "good") {
        marimba(b, 0, midi_hz(74), 0.2, 0.8);
        marimba(b, 0.1, midi_hz(81), 0.3, 1);
        return finish(name, std::move(b), 0.6, 0.002, 0.04);
    }
    if (name == "dropItem") {
        glide(b, 0, 150, 70, 0.22, 1, 14, 0.002);
        noise_band(b, 0, 0.05, 600, 300, 1.4, 0.3, rng, 60);
        return finish(name, std::move(b), 0.6, 0.001, 0.03);
    }
    return nullptr;
}

// --- the music loop ------------------------------------------------------------------------------

constexpr std::size_t eighth = 14400;  // 0.3265 s: about 92 crotchets a minute
constexpr std::size_t bars = 8;
constexpr std::size_t loop_length = bars * 8 * eighth;  // 20.9 s

// A plucked string (Karplus-Strong): an excitation of one period of soft noise circulates through a
// delay line with a damping average, which is what makes the tone fall from bright to warm.
// `bright` (0..1) shapes the pick: lower is softer; `position` cancels the harmonics of the point where
// the string is plucked, for the hollow tone of a fretless lute.
void pluck(buffer& b, std::size_t s0, double freq, std::size_t length, double amp, double t60, double bright,
           noise& rng, double position = 0.18) {
    const double period = sr / freq;
    const double delay = period - 0.5;  // the two-tap average adds half a sample
    const auto di = std::size_t(delay);
    const double fr = delay - double(di);
    std::size_t size = 1;
    while (size < di + 3) size <<= 1;
    const std::size_t mask = size - 1;
    std::vector<float> ring(size, 0.f);

    // The pick: soft noise, zero mean, with its pluck-point comb and a short rise.
    const auto np = std::size_t(period + 0.5);
    std::vector<double> pick(np);
    double lp = 0, mean = 0;
    for (auto& v : pick) {
        lp += bright * (rng.next() - lp);
        v = lp;
    }
    const auto pp = std::max<std::size_t>(1, std::size_t(position * period));
    for (std::size_t i = np; i-- > pp;) pick[i] -= pick[i - pp];
    for (double v : pick) mean += v;
    mean /= double(np);
    for (std::size_t i = 0; i < np; ++i) pick[i] = (pick[i] - mean) * std::min(1.0, double(i) / 24.0);

    const double g = std::exp(std::log(0.001) / (t60 * freq));
    const std::size_t release = samples(0.04);
    grow(b, s0 + length + release);
    // Single precision in the loop: it runs for every sample of every note.
    const float f1 = float(fr), f0 = 1.f - f1, k = float(g * 0.5), a = float(amp);
    float prev = 0;  // z(n-1)
    float* out = b.data() + s0;
    for (std::size_t n = 0; n < std::min(np, length + release); ++n) {
        const float z = f0 * ring[(n - di) & mask] + f1 * ring[(n - di - 1) & mask];
        const float y = k * (z + prev) + float(pick[n]);
        prev = z;
        ring[n & mask] = y;
        out[n] += y * a;
    }
    for (std::size_t n = std::min(np, length + release); n < length + release; ++n) {
        const float z = f0 * ring[(n - di) & mask] + f1 * ring[(n - di - 1) & mask];
        const float y = k * (z + prev);
        prev = z;
        ring[n & mask] = y;
        const float env = n < length ? 1.f : float(length + release - n) / float(release);
        out[n] += y * a * env;
    }
}

struct note {
    int midi;
    int eighths;
};

// Eight bars in Hijaz on D (D Eb F# G A Bb C), the last bar leading back into the first.
constexpr note melody[] = {
    {62, 2}, {63, 1}, {66, 1}, {67, 2}, {69, 2},                    // 1
    {70, 1}, {69, 1}, {67, 1}, {66, 1}, {67, 2}, {69, 2},           // 2
    {69, 1}, {70, 1}, {72, 1}, {70, 1}, {69, 2}, {67, 2},           // 3
    {66, 1}, {67, 1}, {66, 1}, {63, 1}, {62, 4},                    // 4
    {74, 2}, {72, 1}, {70, 1}, {69, 2}, {70, 1}, {69, 1},           // 5
    {67, 1}, {69, 1}, {67, 1}, {66, 1}, {67, 4},                    // 6
    {69, 1}, {67, 1}, {66, 1}, {63, 1}, {66, 2}, {67, 1}, {66, 1},  // 7
    {63, 1}, {62, 1}, {63, 1}, {66, 1}, {63, 2}, {62, 1}, {60, 1},  // 8
};
constexpr int bass_roots[bars] = {50, 50, 48, 50, 46, 43, 50, 50};

// The frame drum: the low "dum" in the middle of the skin, the dry "tak" at its rim.
buffer drum_dum() {
    buffer b;
    glide(b, 0, 120, 62, 0.34, 1, 11, 0.001);
    noise rng{77};
    noise_band(b, 0, 0.03, 400, 200, 1.2, 0.6, rng, 90);
    return b;
}
buffer drum_tak() {
    buffer b;
    noise rng{1234};
    noise_band(b, 0, 0.11, 2600, 1800, 0.9, 1, rng, 45);
    strike(b, 0, 620, 0.11, 0.35, {{1, 1, 50}, {1.6, 0.5, 70}}, 0.001);
    return b;
}

void mix(buffer& out, std::size_t at, const buffer& hit, double amp) {
    grow(out, at + hit.size());
    for (std::size_t i = 0; i < hit.size(); ++i) out[at + i] += float(hit[i] * amp);
}

}  // namespace

std::span<const std::string_view> effect_clip_names() { return effect_names; }

engine::clip_ptr synthesize_effect(std::string_view name) { return make_effect(name); }

engine::clip_ptr synthesize_music() {
    // Rendered past the loop end, then the overhang is folded onto the start: a note still ringing
    // at the end rings on into the beginning, exactly as if the piece went round again.
    buffer b(loop_length + samples(3.0), 0.f);
    noise rng{20240611};

    std::size_t pos = 0;
    for (const note& n : melody) {
        const std::size_t len = std::size_t(n.eighths) * eighth;
        // A few milliseconds of looseness so the line breathes like a player.
        const auto lean = std::size_t(80 + (rng.next() + 1.f) * 60.f);
        const double f = midi_hz(n.midi), t60 = 2.2 + 0.2 * n.eighths;
        // The oud's strings come in pairs: the second one a hair sharp and quieter.
        pluck(b, pos + lean, f, len + samples(0.2), 0.5, t60, 0.3, rng);
        pluck(b, pos + lean + 40, midi_hz(n.midi + 0.02), len + samples(0.2), 0.18, t60, 0.25, rng);
        // Long notes are held the oud's way, with a soft tremolo of the pick.
        if (n.eighths >= 3)
            for (std::size_t t = eighth / 2; t + eighth / 4 < len; t += eighth / 4)
                pluck(b, pos + lean + t, f, std::min(eighth / 2, len - t) + samples(0.1), 0.16, t60, 0.2, rng);
        pos += len;
    }
    // A quiet drone on D and A under everything, breathing once a bar. Its partials finish whole
    // cycles within a bar (a few cents from the tempered pitch), so one bar is made and laid down
    // eight times, and it joins up with itself at every bar line and at the loop point.
    {
        constexpr std::size_t bar = 8 * eighth;
        constexpr double midi[3] = {38, 45, 50}, amp[3] = {0.05, 0.025, 0.02};
        buffer one(bar, 0.f);
        for (int p = 0; p < 3; ++p) {
            const double w = 2 * pi * std::round(midi_hz(midi[p]) * double(bar) / sr) / double(bar);
            const double cw = std::cos(w), sw = std::sin(w);
            double c = 1, sn = 0;
            for (std::size_t i = 0; i < bar; ++i) {
                one[i] += float(amp[p] * sn);
                const double c2 = c * cw - sn * sw;
                sn = sn * cw + c * sw;
                c = c2;
            }
        }
        for (std::size_t i = 0; i < bar; ++i) one[i] *= float(0.75 + 0.25 * std::cos(2 * pi * double(i) / double(bar)));
        for (std::size_t b0 = 0; b0 < loop_length; b0 += bar)
            for (std::size_t i = 0; i < bar; ++i) b[b0 + i] += one[i];
    }
    const buffer dum = drum_dum(), tak = drum_tak();
    for (std::size_t bar = 0; bar < bars; ++bar) {
        const std::size_t b0 = bar * 8 * eighth;
        const double root = midi_hz(bass_roots[bar]);
        pluck(b, b0, root, 4 * eighth, 0.42, 3.0, 0.25, rng, 0.22);
        pluck(b, b0 + 4 * eighth, root, 4 * eighth, 0.3, 3.0, 0.25, rng, 0.22);
        // Maqsum: dum tak . tak dum . tak .
        mix(b, b0, dum, 0.34);
        mix(b, b0 + 1 * eighth, tak, 0.11);
        mix(b, b0 + 3 * eighth, tak, 0.13);
        mix(b, b0 + 4 * eighth, dum, 0.28);
        mix(b, b0 + 6 * eighth, tak, 0.12);
    }
    for (std::size_t i = loop_length; i < b.size(); ++i) b[i - loop_length] += b[i];
    b.resize(loop_length);

    // A little room: a few soft early reflections, taken round the loop so the seam stays closed.
    const buffer dry = b;
    const std::pair<double, float> taps[] = {{0.083, 0.16f}, {0.131, 0.10f}, {0.197, 0.06f}};
    for (auto [delay, gain] : taps) {
        const std::size_t d = samples(delay);
        for (std::size_t i = 0; i < d; ++i) b[i] += gain * dry[loop_length - d + i];
        float* to = b.data() + d;
        const float* from = dry.data();
        for (std::size_t i = 0, n = loop_length - d; i < n; ++i) to[i] += gain * from[i];
    }

    // No DC offset, and a soft peak under the effects.
    double mean = 0;
    float lo = 0, hi = 0;
    for (float v : b) {
        mean += v;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    mean /= double(b.size());
    const float top = std::max(hi - float(mean), float(mean) - lo);
    const float gain = top > 0 ? 0.7f / top : 1.f;
    for (float& v : b) v = (v - float(mean)) * gain;

    auto clip = std::make_shared<engine::audio_clip>();
    clip->name = "music";
    clip->sample_rate = sample_rate;
    clip->samples = std::move(b);
    return clip;
}

double music_seconds() { return double(loop_length) / sr; }

void add_clips_on_demand(engine::clip_library& library) {
    // Each effect is made from its name alone, so making it later gives the same clip.
    for (auto name : effect_names)
        library.add(engine::audio_clip::on_demand(std::string(name), sample_rate,
                                                  [name] { return make_effect(name)->samples; }));
    library.add(engine::audio_clip::on_demand(
        "music", sample_rate, [] { return synthesize_music()->samples; }, music_seconds()));
}

void synthesize_clips(engine::clip_library& library) {
    // The loop is most of the work: it is made on a second thread while the effects are made here.
    auto music = std::async(std::launch::async, synthesize_music);
    for (auto name : effect_names) library.add(make_effect(name));
    library.add(music.get());
}

}  // namespace audio
