// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace spotfive::soundkit {

// A mono clip of float samples in [-1, 1] at kRate samples per second.
class AudioClip {
public:
    static constexpr int kRate = 44100;

    explicit AudioClip(double seconds);

    std::vector<float>& Samples() { return samples; }
    const std::vector<float>& Samples() const { return samples; }
    double Seconds() const { return static_cast<double>(samples.size()) / kRate; }

    // Adds `value` at sample index i; with `wrap`, indices past the end continue at the start
    // (so a loop's tails ring into its beginning and the loop joins without a click).
    void Add(long i, float value, bool wrap = false);

    double Peak() const;
    double Rms() const;
    // Scales so that the peak is `peakDb` dBFS; then, if the RMS is above `maxRmsDb`, lower still.
    void Normalise(double peakDb, double maxRmsDb);
    // Scales to an RMS of `rmsDb`, with a soft limit that keeps the peak under `ceilingDb`.
    void NormaliseRms(double rmsDb, double ceilingDb);
    // Short fades at both ends, so a one-shot clip starts and stops without a click.
    void FadeEnds(double seconds);

private:
    std::vector<float> samples;
};

}  // namespace spotfive::soundkit
