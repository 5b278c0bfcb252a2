// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/soundkit/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace spotfive::soundkit {

// Mixes and levels a clip held in a single sample vector whose length is fixed at construction.
// Sounds are summed in through Add without clamping, so a busy mix may pass 1 until one of the
// normalisers scales it. Both normalisers measure the whole clip before they change it, so they
// belong after the last Add.
AudioClip::AudioClip(double seconds)
    : samples(static_cast<size_t>(std::lround(seconds * kRate)), 0.0f) {}

void AudioClip::Add(long i, float value, bool wrap) {
    const long n = static_cast<long>(samples.size());
    if (n == 0) return;
    if (wrap) {
        // The remainder keeps the sign of i in C++, so negatives need the extra step: with n =
        // 100, -1 stays -1 and becomes 99.
        i %= n;
        if (i < 0) i += n;
    } else if (i < 0 || i >= n) {
        return;
    }
    samples[static_cast<size_t>(i)] += value;
}

double AudioClip::Peak() const {
    double peak = 0;
    for (float s : samples) peak = std::max(peak, static_cast<double>(std::fabs(s)));
    return peak;
}

double AudioClip::Rms() const {
    if (samples.empty()) return 0;
    double sum = 0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / samples.size());
}

void AudioClip::Normalise(double peakDb, double maxRmsDb) {
    const double peak = Peak();
    if (peak <= 0) return;
    double gain = std::pow(10.0, peakDb / 20) / peak;
    const double rms = Rms() * gain;
    const double maxRms = std::pow(10.0, maxRmsDb / 20);
    // With limits of -3 and -12 dB, peak 0.5 and RMS 0.25 give a gain of 1.416 and an RMS of
    // 0.354; that is over 0.251, so the gain drops to about 1.005 and the peak ends near 0.502.
    if (rms > maxRms) gain *= maxRms / rms;
    for (float& s : samples) s = static_cast<float>(s * gain);
}

void AudioClip::NormaliseRms(double rmsDb, double ceilingDb) {
    const double rms = Rms();
    if (rms <= 0) return;
    const double gain = std::pow(10.0, rmsDb / 20) / rms;
    const double ceiling = std::pow(10.0, ceilingDb / 20);
    // tanh is nearly linear for small samples and bends large ones towards the ceiling, so the
    // final RMS lands slightly under the target.
    for (float& s : samples) s = static_cast<float>(ceiling * std::tanh(s * gain / ceiling));
}

void AudioClip::FadeEnds(double seconds) {
    // Capped at half the clip so the two fades never overlap; 0.002 s gives 88 samples. The
    // outermost sample at each end is multiplied by 0.
    const size_t n = std::min(samples.size() / 2, static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < n; ++i) {
        const float k = static_cast<float>(i) / n;
        samples[i] *= k;
        samples[samples.size() - 1 - i] *= k;
    }
}

}  // namespace spotfive::soundkit
