// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/soundkit/SoundDesign.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <stdexcept>

#include "tools/soundkit/AudioWriter.h"

namespace spotfive::soundkit {
namespace {

// Builds every sound from code: recipe functions mix tones and filtered noise into a fresh clip,
// and a table pairs each recipe with its name and format. Make looks a name up in that table, runs
// the recipe and sets the level; WriteAll does so for the whole table and picks the encoder.
// Recipes therefore only need the right balance between their own layers, not a final loudness.
// The random choices come from fixed seeds, so adding, dropping or reordering a draw changes the
// notes that follow.
constexpr double kRate = AudioClip::kRate;
constexpr double kEffectPeakDb = -3;
constexpr double kEffectMaxRmsDb = -12;
// The music is levelled by RMS rather than by peak: -19 dB is about 0.112, and the ceiling of -4
// dB about 0.631.
constexpr double kMusicRmsDb = -19;
constexpr double kMusicCeilingDb = -4;

// Equal temperament around A4: 69 gives 440 Hz, 81 gives 880 and 72 about 523.
double Note(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// A deterministic noise source (xorshift), so the files are the same on every run.
class Noise {
public:
    // A state of 0 would stay 0 through every shift and xor, so a zero seed is replaced.
    explicit Noise(uint32_t seed) : state(seed ? seed : 1) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the 32-bit state to -1 to 1. Rounding to float can make the top value exactly 1, so
        // code that turns it into an index must allow for that.
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t state;
};

enum class Wave { Sine, Triangle, Square, Bell };

// The phase counts cycles, not radians, and only its fraction matters. The triangle runs from 1 at
// 0 to -1 at 0.5 and back; the square is a sine squashed by tanh, which rounds its corners. The
// bell's overtones can take it past 1, which the levelling in Make absorbs.
double Osc(Wave wave, double phase) {
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return std::sin(2 * M_PI * p);
        case Wave::Triangle:
            return 4 * std::fabs(p - 0.5) - 1;
        case Wave::Square:
            return std::tanh(3 * std::sin(2 * M_PI * p)) * 0.8;
        case Wave::Bell:
            return std::sin(2 * M_PI * p) + 0.35 * std::sin(2 * M_PI * p * 2.0) +
                   0.15 * std::sin(2 * M_PI * p * 3.01);
    }
    return 0;
}

// The recipes fill this by position, so reordering or inserting a field would silently shift their
// numbers into other parameters.
struct Tone {
    double start = 0;     // seconds
    double length = 0.2;  // seconds until the release ends
    double freq = 440;    // Hz at the start
    double freqEnd = 0;   // Hz at the end (0: steady)
    double gain = 0.5;
    Wave wave = Wave::Sine;
    double attack = 0.005;
    double decay = 6;    // exponential decay per second (0: flat, with a release at the end)
    double vibrato = 0;  // depth in semitones, at 5.5 Hz
};

void Play(AudioClip& clip, const Tone& t, bool wrap = false) {
    const long first = std::lround(t.start * kRate);
    const long count = std::lround(t.length * kRate);
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        const double time = i / kRate;
        const double k = static_cast<double>(i) / count;
        // The glide is geometric, so it covers equal musical intervals in equal times: 900 to 620
        // Hz passes about 747 halfway.
        double f = t.freqEnd > 0 ? t.freq * std::pow(t.freqEnd / t.freq, k) : t.freq;
        if (t.vibrato > 0) f *= std::pow(2.0, t.vibrato * std::sin(2 * M_PI * 5.5 * time) / 12);
        // The phase is accumulated instead of computed as frequency times time, so the wave stays
        // continuous while glide or vibrato changes the pitch.
        phase += f / kRate;
        double env = time < t.attack ? time / t.attack : 1.0;
        env *= t.decay > 0 ? std::exp(-t.decay * time) : 1.0;
        // Short tones get a shorter release: 0.05 s releases over 0.015 s, while anything from 0.1
        // s up uses 0.03. Without it a tone that has not decayed would end in a click.
        const double release = std::min(0.03, t.length * 0.3);
        if (t.length - time < release) env *= (t.length - time) / release;
        clip.Add(first + i, static_cast<float>(t.gain * env * Osc(t.wave, phase)), wrap);
    }
}

// Filtered noise: a one-pole low-pass whose cut-off slides from `from` to `to` Hz.
void Hiss(AudioClip& clip, double start, double length, double gain, double from, double to,
          double decay, uint32_t seed, bool wrap = false) {
    // Each call has its own generator, so a hiss depends on its seed alone and not on what was
    // played before.
    Noise noise(seed);
    const long first = std::lround(start * kRate);
    const long count = std::lround(length * kRate);
    double y = 0;
    for (long i = 0; i < count; ++i) {
        const double k = static_cast<double>(i) / count;
        const double cutoff = from * std::pow(to / from, k);
        // The share of the gap to the new noise value that the filter closes per sample; a higher
        // cut-off gives a larger share and a brighter sound.
        const double a = 1 - std::exp(-2 * M_PI * cutoff / kRate);
        y += a * (noise.Next() - y);
        const double time = i / kRate;
        double env = std::min(1.0, time / 0.004) * std::exp(-decay * time);
        // The last 200 samples, about 4.5 ms, ramp down so that slowly decaying noise does not
        // stop abruptly.
        if (count - i < 200) env *= (count - i) / 200.0;
        clip.Add(first + i, static_cast<float>(gain * env * y), wrap);
    }
}

AudioClip Button() {
    AudioClip c(0.12);
    Play(c, {0, 0.1, 900, 620, 0.6, Wave::Sine, 0.002, 30});
    Play(c, {0, 0.05, 1800, 1240, 0.15, Wave::Sine, 0.001, 50});
    return c;
}

AudioClip Miss() {
    AudioClip c(0.35);
    // The two voices lie about a semitone apart, 220 against 233 Hz, and slide down together; the
    // clash makes the sound rough.
    Play(c, {0, 0.3, 220, 140, 0.6, Wave::Triangle, 0.004, 7});
    Play(c, {0.0, 0.3, 233, 147, 0.35, Wave::Square, 0.004, 9});
    return c;
}

AudioClip Hit(int n) {
    static const int notes[5] = {72, 76, 79, 84, 88};  // C5 E5 G5 C6 E6: each find rises
    AudioClip c(0.6);
    // n must be 1 to 5, as it indexes the table directly. The second layer below sounds a fifth
    // above this note, 785 Hz over 523 for n = 1.
    const double f = Note(notes[n - 1]);
    Play(c, {0, 0.55, f, 0, 0.5, Wave::Bell, 0.003, 6});
    Play(c, {0.06, 0.45, f * 1.5, 0, 0.25, Wave::Sine, 0.003, 8});
    if (n == 5) Play(c, {0.12, 0.45, f * 2, 0, 0.25, Wave::Sine, 0.003, 7});
    return c;
}

AudioClip Hint() {
    AudioClip c(0.8);
    const int notes[] = {84, 88, 91, 96, 100};
    for (int i = 0; i < 5; ++i)
        Play(c, {i * 0.06, 0.5, Note(notes[i]), 0, 0.3, Wave::Sine, 0.002, 7});
    Hiss(c, 0, 0.6, 0.08, 6000, 9000, 5, 7);
    return c;
}

AudioClip Clock() {
    AudioClip c(0.5);
    for (int i = 0; i < 2; ++i) {
        // A high click and then a lower one 0.25 s later, each with a few milliseconds of noise on
        // its attack.
        Play(c, {i * 0.25, 0.05, i == 0 ? 1500.0 : 1150.0, 0, 0.6, Wave::Sine, 0.001, 70});
        Hiss(c, i * 0.25, 0.03, 0.3, 5000, 3000, 90, 11 + i);
    }
    return c;
}

AudioClip Win() {
    AudioClip c(1.8);
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
        Play(c, {i * 0.12, 0.4, Note(notes[i]), 0, 0.35, Wave::Triangle, 0.004, 4});
    // The four notes of the run return together as a chord at 0.5 s and end at 1.75, inside the
    // 1.8 s clip; without wrap, anything beyond the end would be dropped.
    for (int n : {72, 76, 79, 84}) Play(c, {0.5, 1.25, Note(n), 0, 0.22, Wave::Bell, 0.01, 2.2});
    return c;
}

AudioClip Lose() {
    AudioClip c(1.7);
    const int notes[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i)
        Play(c, {i * 0.35, 0.34, Note(notes[i]), 0, 0.4, Wave::Triangle, 0.01, 1.5, 0.15});
    // The last note slides down two semitones with a wider vibrato and ends at 1.7 s, exactly the
    // clip's length.
    Play(c, {1.05, 0.65, Note(64), Note(62), 0.4, Wave::Triangle, 0.01, 1.2, 0.35});
    return c;
}

AudioClip Puff() {
    AudioClip c(0.45);
    Hiss(c, 0, 0.42, 0.9, 2500, 300, 7, 21);
    return c;
}

AudioClip Medal() {
    AudioClip c(0.7);
    const double f = Note(91);
    Play(c, {0, 0.65, f, 0, 0.45, Wave::Sine, 0.001, 5});
    // The overtones are not whole multiples of the base, which gives the metallic colour, and the
    // higher ones fade faster.
    Play(c, {0, 0.4, f * 2.76, 0, 0.15, Wave::Sine, 0.001, 10});
    Play(c, {0, 0.25, f * 5.4, 0, 0.07, Wave::Sine, 0.001, 16});
    return c;
}

AudioClip Crown() {
    AudioClip c(1.4);
    const int notes[] = {79, 83, 86, 91, 95};
    for (int i = 0; i < 5; ++i)
        Play(c, {i * 0.05, 1.2, Note(notes[i]), 0, 0.22, Wave::Bell, 0.004, 2.5});
    Hiss(c, 0, 1.0, 0.06, 7000, 10000, 3, 31);
    return c;
}

// Two seconds of twinkles; everything wraps around, so the loop has no seam.
AudioClip Shimmer() {
    AudioClip c(2.0);
    Noise pick(41);
    for (int i = 0; i < 26; ++i) {
        // Starts fall anywhere in the two seconds; a note at 1.8 s rings on to 0.3 s of the next
        // round.
        const double start = (pick.Next() + 1) * 1.0;
        const int notes[] = {88, 91, 93, 96, 98, 100, 103};
        // The factor stays under 3.5 so that a draw of exactly 1 gives 6.98, hence index 6, the
        // last note; -1 gives 0.
        const int note = notes[static_cast<int>((pick.Next() + 1) * 3.49)];
        Play(c, {start, 0.5, Note(note), 0, 0.18, Wave::Sine, 0.003, 8}, true);
    }
    return c;
}

// A gentle 32-second loop at 120 beats a minute: sixteen bars over C, A minor, F and G, with a
// pad, a bass, a pentatonic tune and soft ticks. Note tails wrap to the start of the loop.
AudioClip Music() {
    const double beat = 0.5;
    const double bar = 4 * beat;
    AudioClip c(16 * bar);
    const int roots[4] = {48, 45, 41, 43};  // C3 A2 F2 G2
    const int thirds[4] = {4, 3, 4, 4};
    Noise pick(57);
    const int scale[] = {72, 74, 76, 79, 81, 84};  // C major pentatonic
    int last = 2;
    for (int b = 0; b < 16; ++b) {
        const int chord = b % 4;
        const double t0 = b * bar;
        const int root = roots[chord];
        // The pad triad, an octave above the root: 48 gives 60, 64 and 67 for C major, 45 gives
        // 57, 60 and 64 for A minor.
        for (int interval : {12, 12 + thirds[chord], 19}) {
            Play(c, {t0, bar, Note(root + interval), 0, 0.09, Wave::Triangle, 0.08, 0.6}, true);
        }
        for (int e = 0; e < 8; ++e) {
            // Eighth notes on the root, with the fifth on the fourth and eighth of each bar: 48,
            // 48, 48, 55.
            const int n = root + ((e % 4 == 3) ? 7 : 0);
            Play(c, {t0 + e * beat / 2, beat / 2 * 0.9, Note(n), 0, 0.22, Wave::Triangle, 0.005, 5},
                 true);
        }
        for (int k = 0; k < 8; ++k)
            Hiss(c, t0 + k * beat / 2, 0.05, k % 2 ? 0.05 : 0.08, 9000, 7000, 60, 100 + b * 8 + k,
                 true);
        // The tune rests in every fourth bar, so the loop breathes.
        if (b % 4 == 3 && b != 15) continue;
        // Reached in all bars except the fourth, eighth and twelfth; the last bar does play and
        // leads back to the start.
        for (int step = 0; step < 4; ++step) {
            // Steps of -2 to 2 places in the scale. The position is clamped to the table and
            // carried across bars, so the tune wanders without large leaps.
            const int move = static_cast<int>(std::lround(pick.Next() * 1.6));
            last = std::min(5, std::max(0, last + move));
            // The fourth step is long without drawing a number, so swapping the two conditions
            // would change the rest of the tune. Long notes last 0.8 s and overlap the next beat.
            const bool longNote = step == 3 || pick.Next() > 0.6;
            Play(c,
                 {t0 + step * beat, longNote ? beat * 1.6 : beat * 0.9, Note(scale[last]), 0, 0.16,
                  Wave::Bell, 0.01, 2.5},
                 true);
        }
    }
    return c;
}

// The recipe is a plain function pointer without arguments, which is why the five hits need
// wrappers.
struct Entry {
    SoundDesign::Sound sound;
    AudioClip (*make)();
};

AudioClip Hit1() {
    return Hit(1);
}
AudioClip Hit2() {
    return Hit(2);
}
AudioClip Hit3() {
    return Hit(3);
}
AudioClip Hit4() {
    return Hit(4);
}
AudioClip Hit5() {
    return Hit(5);
}

// The names serve both as lookup keys and as file names, so they must be unique; Make and WriteAll
// also treat "music_main" specially by name.
const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        {{"sfx_button", false, false, "button press: a soft pop"}, Button},
        {{"sfx_miss", false, false, "a miss: a low bonk"}, Miss},
        {{"sfx_hit_1", false, false, "first difference found (C5 chime)"}, Hit1},
        {{"sfx_hit_2", false, false, "second difference (E5)"}, Hit2},
        {{"sfx_hit_3", false, false, "third difference (G5)"}, Hit3},
        {{"sfx_hit_4", false, false, "fourth difference (C6)"}, Hit4},
        {{"sfx_hit_5", false, false, "fifth difference (E6, with a sparkle)"}, Hit5},
        {{"sfx_hint", false, false, "a hint: rising magic sparkle"}, Hint},
        {{"sfx_clock", false, false, "clock warning: tick-tock"}, Clock},
        {{"sfx_win", true, false, "a won game: short fanfare"}, Win},
        {{"sfx_lose", true, false, "a lost game: sad trombone"}, Lose},
        {{"sfx_puff", false, false, "the lose sequence's puff of smoke"}, Puff},
        {{"sfx_medal", false, false, "a medal appears: metallic ding"}, Medal},
        {{"sfx_crown", true, false, "the crown appears: bright chord"}, Crown},
        {{"loop_shimmer", true, true, "shimmer loop of the crown, 2 s"}, Shimmer},
        {{"music_main", true, true, "main music loop, 32 s at 120 bpm"}, Music},
    };
    return entries;
}

}  // namespace

const std::vector<SoundDesign::Sound>& SoundDesign::All() {
    // Copies only the public descriptions, keeping the recipe pointers private; built once, on
    // first use.
    static const std::vector<Sound> sounds = [] {
        std::vector<Sound> list;
        for (const Entry& e : Entries()) list.push_back(e.sound);
        return list;
    }();
    return sounds;
}

AudioClip SoundDesign::Make(const std::string& name) {
    for (const Entry& e : Entries()) {
        if (e.sound.name != name) continue;
        AudioClip clip = e.make();
        if (e.sound.name == "music_main") {
            clip.NormaliseRms(kMusicRmsDb, kMusicCeilingDb);
        } else {
            // Loops are not faded, since that would leave a dip at the seam. The fade comes before
            // the levelling so that the peak is measured on the final shape.
            if (!e.sound.loop) clip.FadeEnds(0.002);
            clip.Normalise(kEffectPeakDb, e.sound.loop ? -18 : kEffectMaxRmsDb);
        }
        return clip;
    }
    throw std::invalid_argument("unknown sound \"" + name + "\"");
}

int SoundDesign::WriteAll(const std::string& dir) {
    std::filesystem::create_directories(dir);
    for (const Sound& s : All()) {
        // Each clip is synthesised afresh. An exception from a writer ends the run and leaves the
        // files already written.
        const AudioClip clip = Make(s.name);
        const std::string base = (std::filesystem::path(dir) / s.name).string();
        if (s.ogg) {
            AudioWriter::WriteOgg(clip, base + ".ogg", s.name == "music_main" ? 0.3f : 0.4f);
        } else {
            AudioWriter::WriteWav(clip, base + ".wav");
        }
    }
    return static_cast<int>(All().size());
}

}  // namespace spotfive::soundkit
