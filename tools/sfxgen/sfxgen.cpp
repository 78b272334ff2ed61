// Synthesizes the game's sound effects and music loops as 16-bit mono 44.1 kHz WAV files.
// Usage: sfxgen OUT_DIR. The output is deterministic: no clock, no std random engines.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Builds every sound from sine partials or seeded noise and writes each as a WAV file. Each recipe
// renders notes to buffers of doubles at this rate, mixes them into one signal and may filter and
// fade the result. Levels inside a recipe are only relative, since main normalises the finished
// signal to the peak its table entry sets before writeWav rounds it to 16 bits. One-shot effects
// grow as notes are added, while music loops have a fixed length and wrap their tails.
constexpr int kRate = 44100;
using Signal = std::vector<double>;

// Negative times count as zero, so the conversion to an unsigned size cannot wrap. 0.11 seconds
// gives 4851 samples.
std::size_t toSamples(double seconds) {
    return static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * kRate));
}

// Note 69 is 440 Hz and 12 steps double it, so 81 gives 880 Hz. Fractional notes work as well.
double midiHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// ---- Oscillators and envelopes -------------------------------------------------------------

// A timbre is a set of sine partials; band-limited by construction, so nothing aliases.
struct Partial {
    // Multiplies the note's frequency: 2 is the octave above, while values such as 2.76 fall
    // between the harmonics.
    double ratio;
    double gain;
};
using Timbre = std::vector<Partial>;

const Timbre kSine{{1, 1}};
const Timbre kSoft{{1, 1}, {2, 0.25}, {3, 0.08}};
const Timbre kBell{{1, 1}, {2, 0.45}, {2.76, 0.3}, {5.4, 0.12}};
const Timbre kBrass{{1, 1}, {2, 0.75}, {3, 0.55}, {4, 0.38}, {5, 0.24}, {6, 0.14}, {7, 0.08}};
const Timbre kBuzz{{1, 1},    {2, 0.5},  {3, 0.33}, {4, 0.25}, {5, 0.2},
                   {6, 0.17}, {7, 0.14}, {8, 0.12}, {9, 0.11}, {10, 0.1}};

// Linear rise, optional exponential fall, and a forced linear fade so every note ends on zero.
struct Envelope {
    double attack = 0.005;
    double decay = 0.0;  // time constant in seconds; 0 holds the level
    double release = 0.02;

    // Multiplies three factors, each between 0 and 1. With {0.01, 0, 0.08} and a length of 0.42,
    // the level is 0.5 at 0.005 s on the way up and 0.5 again at 0.38 s on the way down. The fade
    // counts back from the length, so it cuts off a decay that is still ringing.
    double at(double t, double length) const {
        double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
        double fall = decay > 0 ? std::exp(-std::max(0.0, t - attack) / decay) : 1.0;
        double fade = release > 0 ? std::clamp((length - t) / release, 0.0, 1.0) : 1.0;
        return rise * fall * fade;
    }
};

struct Note {
    double hz;
    double length;
    Timbre timbre = kSine;
    Envelope envelope{};
    double glideTo = 0;  // end frequency of an exponential sweep; 0 keeps the pitch
    double vibratoHz = 0;
    double vibratoDepth = 0;  // fraction of the frequency
};

// Sums the timbre's partials sample by sample, each with its own running phase. Computing sin(2 pi
// f t) directly would be wrong here, because glide and vibrato change f during the note and the
// phase would jump. The sum is divided by the total gain, so a note stays within -1 to 1 whatever
// its timbre.
Signal render(const Note& note) {
    Signal out(toSamples(note.length));
    double norm = 0;
    for (const Partial& p : note.timbre)
        norm += p.gain;
    std::vector<double> phases(note.timbre.size(), 0.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double hz = note.hz;
        // Equal times give equal pitch ratios: a sweep from 380 to 1150 Hz passes about 661 Hz
        // halfway, not 765.
        if (note.glideTo > 0) hz *= std::pow(note.glideTo / note.hz, t / note.length);
        hz *= 1.0 + note.vibratoDepth * std::sin(2 * std::numbers::pi * note.vibratoHz * t);
        double value = 0;
        for (std::size_t k = 0; k < phases.size(); ++k) {
            const Partial& p = note.timbre[k];
            // A partial at or above half the sample rate, 22050 Hz, would fold back as a false
            // lower tone. It is left out for that sample and its phase waits.
            if (hz * p.ratio >= kRate / 2.0) continue;
            value += p.gain * std::sin(2 * std::numbers::pi * phases[k]);
            // Phase is counted in cycles and kept below 1, so long notes lose no precision.
            phases[k] = std::fmod(phases[k] + hz * p.ratio / kRate, 1.0);
        }
        out[i] = value / norm * note.envelope.at(t, note.length);
    }
    return out;
}

// White noise from a fixed-seed xorshift, so the same build writes the same bytes.
Signal noise(double length, std::uint32_t seed) {
    // The seed must not be zero: xorshift maps zero to itself and the output would be a constant
    // -1. Any other seed gives values from just above -1 to just below 1.
    Signal out(toSamples(length));
    for (double& s : out) {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        s = static_cast<double>(seed) / 2147483648.0 - 1.0;
    }
    return out;
}

// One-pole low-pass whose cutoff sweeps exponentially from `fromHz` to `toHz`.
void lowPass(Signal& signal, double fromHz, double toHz) {
    double state = 0;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        // The max keeps a one-sample signal from dividing by zero.
        double progress = static_cast<double>(i) / std::max<std::size_t>(1, signal.size() - 1);
        double hz = fromHz * std::pow(toHz / fromHz, progress);
        // The share of the gap to the input closed per sample: about 0.04 at 300 Hz and 0.57 at
        // 6000 Hz. Both sweep ends must be above zero for the power to work.
        double k = 1.0 - std::exp(-2 * std::numbers::pi * hz / kRate);
        state += k * (signal[i] - state);
        signal[i] = state;
    }
}

// Takes the length from the signal itself, so the release lands on the end of the whole mix. Call
// it after the last mix that should fade with it.
void shape(Signal& signal, const Envelope& envelope) {
    double length = static_cast<double>(signal.size()) / kRate;
    for (std::size_t i = 0; i < signal.size(); ++i)
        signal[i] *= envelope.at(static_cast<double>(i) / kRate, length);
}

// ---- Mixing and output ---------------------------------------------------------------------

// Adds `part` at `atSeconds`; one-shots grow to fit, loops wrap tails around to their start.
enum class Placement { Grow, Wrap };

// In Wrap mode the target must already have its final length, as that is the modulus and an empty
// one would divide by zero. In an 8-second loop of 352800 samples, a 105840-sample part placed at
// 6 seconds (264600) runs 17640 samples over, and these are added at the start.
void mix(Signal& into, const Signal& part, double atSeconds, double gain,
         Placement placement = Placement::Grow) {
    std::size_t offset = toSamples(atSeconds);
    if (placement == Placement::Grow && into.size() < offset + part.size())
        into.resize(offset + part.size(), 0.0);
    for (std::size_t i = 0; i < part.size(); ++i) {
        std::size_t at = offset + i;
        if (placement == Placement::Wrap) at %= into.size();
        into[at] += gain * part[i];
    }
}

// Scales by the loudest sample, so sums above 1 in a mix do no harm before this step. A peak of -3
// dB is about 0.708 of full scale and -9 dB about 0.355. Pure silence is left alone, as there is
// no peak to divide by.
void normalise(Signal& signal, double peakDb) {
    double peak = 0;
    for (double s : signal)
        peak = std::max(peak, std::abs(s));
    if (peak == 0) return;
    double scale = std::pow(10.0, peakDb / 20.0) / peak;
    for (double& s : signal)
        s *= scale;
}

// Shifts out the lowest byte first, which WAV requires, whatever the byte order of the host.
void put(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int b = 0; b < bytes; ++b)
        out.put(static_cast<char>((value >> (8 * b)) & 0xFF));
}

bool writeWav(const std::filesystem::path& path, const Signal& signal) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    auto dataBytes = static_cast<std::uint32_t>(signal.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for the
    // data header make 36. Samples take two bytes each, so the data is even and needs no padding.
    put(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    put(out, 16, 4);         // fmt chunk size
    put(out, 1, 2);          // PCM
    put(out, 1, 2);          // mono
    put(out, kRate, 4);      // sample rate
    put(out, kRate * 2, 4);  // byte rate
    put(out, 2, 2);          // block align
    put(out, 16, 2);         // bits per sample
    out.write("data", 4);
    put(out, dataBytes, 4);
    for (double s : signal) {
        // The clamp is symmetric, so -32768 is not written.
        long value = std::clamp(std::lround(s * 32767.0), -32767L, 32767L);
        put(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(value)) & 0xFFFF, 2);
    }
    return static_cast<bool>(out);
}

// ---- Sound effects -------------------------------------------------------------------------

Signal pop() {
    Signal out;
    // The second, higher sweep starts 35 ms in and ends at 0.115 s, just after the first, so the
    // buffer grows slightly.
    mix(out, render({.hz = 380, .length = 0.11, .envelope = {0.002, 0.03, 0.02}, .glideTo = 1150}),
        0, 1.0);
    mix(out, render({.hz = 700, .length = 0.08, .envelope = {0.002, 0.02, 0.02}, .glideTo = 1700}),
        0.035, 0.45);
    return out;
}

Signal wrong() {
    Signal out;
    Envelope hold{0.01, 0, 0.08};
    // The two buzzes start 6 Hz apart and end 5 Hz apart, so they beat against each other roughly
    // that many times a second.
    mix(out, render({.hz = 110, .length = 0.42, .timbre = kBuzz, .envelope = hold, .glideTo = 92}),
        0, 1.0);
    mix(out, render({.hz = 116, .length = 0.42, .timbre = kBuzz, .envelope = hold, .glideTo = 97}),
        0, 0.8);
    lowPass(out, 1400, 700);
    shape(out, {0.004, 0, 0.01});  // the filter lags, so fade its output too
    return out;
}

Signal bingo() {
    Signal out;
    const double notes[] = {84, 88, 91, 96};  // C E G C, rising
    for (int i = 0; i < 4; ++i) {
        bool last = i == 3;
        // The notes overlap as they ring, and the last one decays more slowly. It starts at 0.255
        // s and lasts 1.4 s, making the effect about 1.65 s long.
        Envelope ring{0.003, last ? 0.55 : 0.3, 0.15};
        mix(out,
            render({.hz = midiHz(notes[i]),
                    .length = last ? 1.4 : 0.9,
                    .timbre = kBell,
                    .envelope = ring}),
            0.085 * i, last ? 1.0 : 0.8);
    }
    return out;
}

Signal tick() {
    Signal out;
    mix(out, render({.hz = 1800, .length = 0.05, .envelope = {0.001, 0.008, 0.01}}), 0, 1.0);
    mix(out, render({.hz = 900, .length = 0.05, .envelope = {0.001, 0.015, 0.015}}), 0, 0.6);
    return out;
}

Signal go() {
    // The fixed seed keeps the noise identical from run to run. Its cutoff rises from 300 to 6000
    // Hz, while the envelope swells for the first 0.25 s and fades over the last 0.2 s.
    Signal whoosh = noise(0.5, 0x5eed1234u);
    lowPass(whoosh, 300, 6000);
    shape(whoosh, {0.25, 0, 0.2});
    Signal out;
    mix(out, whoosh, 0, 1.0);
    mix(out,
        render({.hz = midiHz(84), .length = 0.38, .timbre = kSoft, .envelope = {0.01, 0.25, 0.1}}),
        0.14, 0.9);
    mix(out, render({.hz = midiHz(96), .length = 0.3, .envelope = {0.01, 0.15, 0.1}}), 0.14, 0.25);
    return out;
}

Signal timeUp() {
    Signal out;
    Envelope blow{0.05, 0, 0.3};
    // Both notes sound together and sag by 4 percent through the glide, with a slow vibrato on
    // top.
    for (double note : {55.0, 58.0}) {  // G and B-flat: a sombre minor third
        mix(out,
            render({.hz = midiHz(note),
                    .length = 1.1,
                    .timbre = kBrass,
                    .envelope = blow,
                    .glideTo = midiHz(note) * 0.96,
                    .vibratoHz = 5,
                    .vibratoDepth = 0.006}),
            0, 1.0);
    }
    lowPass(out, 2600, 1200);
    shape(out, {0.005, 0, 0.02});
    return out;
}

Signal fanfare() {
    Signal out;
    Envelope stab{0.012, 0.25, 0.04};
    for (int i = 0; i < 3; ++i)
        mix(out, render({.hz = midiHz(67), .length = 0.12, .timbre = kBrass, .envelope = stab}),
            0.13 * i, 0.8);
    Envelope held{0.02, 1.2, 0.35};
    // The chord enters at 0.39 s, which is 3 times 0.13, so it falls where a fourth stab would.
    for (double note : {72.0, 76.0, 79.0})
        mix(out,
            render({.hz = midiHz(note),
                    .length = 1.0,
                    .timbre = kBrass,
                    .envelope = held,
                    .vibratoHz = 5.5,
                    .vibratoDepth = 0.004}),
            0.39, 0.6);
    lowPass(out, 3800, 2500);
    shape(out, {0.005, 0, 0.02});
    return out;
}

Signal click() {
    Signal out;
    mix(out, render({.hz = 2200, .length = 0.03, .envelope = {0.0005, 0.004, 0.01}}), 0, 1.0);
    mix(out, render({.hz = 3300, .length = 0.02, .envelope = {0.0005, 0.002, 0.008}}), 0, 0.4);
    return out;
}

Signal star() {
    Signal out;
    const double notes[] = {88, 91, 93, 96, 98, 100, 103, 105};  // a rising pentatonic glitter
    for (int i = 0; i < 8; ++i) {
        // Notes start every 0.05 s but last 0.32 s, so they overlap. The gain falls from 1.0 to
        // 0.58 across the eight.
        mix(out,
            render({.hz = midiHz(notes[i]),
                    .length = 0.32,
                    .timbre = kBell,
                    .envelope = {0.002, 0.07, 0.1}}),
            0.05 * i, 1.0 - 0.06 * i);
    }
    return out;
}

// ---- Music loops ---------------------------------------------------------------------------

struct Chord {
    // Bass and tones are MIDI note numbers, converted to Hz in loop.
    double bass;
    double tones[3];
};

// Four bars of pad, bass and arpeggio; tails wrap so the file loops without a seam.
Signal loop(double bpm, const Chord (&bars)[4], double pluckDecay) {
    double beat = 60.0 / bpm;
    // Sized to the full 16 beats before any mixing, because Wrap takes its modulus from this
    // length.
    Signal out(toSamples(16 * beat), 0.0);
    for (int bar = 0; bar < 4; ++bar) {
        const Chord& chord = bars[bar];
        double start = 4 * beat * bar;
        // Each pad runs 0.4 s past its bar with a 0.55 s release, so it starts fading 0.15 s
        // before the bar line while the next chord rises over 0.25 s. In the last bar that overlap
        // wraps into the first.
        for (double tone : chord.tones) {
            mix(out,
                render({.hz = midiHz(tone),
                        .length = 4 * beat + 0.4,
                        .timbre = kSoft,
                        .envelope = {0.25, 0, 0.55}}),
                start, 0.22, Placement::Wrap);
        }
        for (int b : {0, 2}) {
            mix(out,
                render({.hz = midiHz(chord.bass),
                        .length = 2 * beat,
                        .timbre = kSoft,
                        .envelope = {0.01, 0.35, 0.2}}),
                start + b * beat, 0.5, Placement::Wrap);
        }
        // Indexes into the chord's tones: up and back down, twice a bar, an octave above the pad.
        // Plucks start every half beat but last a whole one, so the bar's final pluck spills half
        // a beat into the next.
        const int pattern[8] = {0, 1, 2, 1, 0, 1, 2, 1};
        for (int e = 0; e < 8; ++e) {
            double tone = chord.tones[pattern[e]] + 12;
            mix(out,
                render({.hz = midiHz(tone),
                        .length = beat,
                        .timbre = kBell,
                        .envelope = {0.004, pluckDecay, 0.1}}),
                start + e * beat / 2, 0.12, Placement::Wrap);
        }
    }
    return out;
}

Signal matchLoop() {
    // C, A minor, F, G at 120 bpm: 8 seconds.
    const Chord bars[4] = {
        {48, {60, 64, 67}}, {45, {60, 64, 69}}, {41, {60, 65, 69}}, {43, {59, 62, 67}}};
    return loop(120, bars, 0.12);
}

Signal lobbyLoop() {
    // F, D minor, B-flat, C at 90 bpm: 10.7 seconds, slower and softer.
    const Chord bars[4] = {
        {41, {65, 69, 72}}, {38, {62, 65, 69}}, {46, {62, 65, 70}}, {48, {64, 67, 72}}};
    return loop(90, bars, 0.2);
}

// The path is relative to the output directory, and make returns the signal before normalising.
struct Asset {
    const char* path;
    Signal (*make)();
    double peakDb;
};

// AssetsTest opens these same paths, so a renamed entry must be changed there too.
const Asset kAssets[] = {
    {"Sounds/pop.wav", pop, -3},
    {"Sounds/wrong.wav", wrong, -3},
    {"Sounds/bingo.wav", bingo, -3},
    {"Sounds/tick.wav", tick, -3},
    {"Sounds/go.wav", go, -3},
    {"Sounds/timeup.wav", timeUp, -3},
    {"Sounds/fanfare.wav", fanfare, -3},
    {"Sounds/click.wav", click, -3},
    {"Sounds/star.wav", star, -3},
    // Music sits under the effects so announcements and pops stay clear.
    {"Music/loop.wav", matchLoop, -9},
    {"bgmusic.wav", lobbyLoop, -9},
};

}  // namespace

// Makes, normalises and writes the assets in table order. A failed write stops the run with status
// 1 and leaves the files already written in place.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: sfxgen OUT_DIR\n";
        return 2;
    }
    const std::filesystem::path root = argv[1];
    for (const Asset& asset : kAssets) {
        Signal signal = asset.make();
        normalise(signal, asset.peakDb);
        if (!writeWav(root / asset.path, signal)) {
            std::cerr << "sfxgen: cannot write " << (root / asset.path).string() << "\n";
            return 1;
        }
    }
    return 0;
}
