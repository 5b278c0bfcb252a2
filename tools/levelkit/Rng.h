// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

namespace spotfive::levelkit {

// A small seeded generator (splitmix64) with its own distributions, so that the same seed gives
// the same level on every standard library.
class Rng {
public:
    explicit Rng(uint64_t seed) : state(seed) {}

    uint64_t Next();
    // Uniform in [lo, hi).
    double Uniform(double lo, double hi);
    // Uniform integer in [0, n); n must be > 0.
    int Below(int n);
    // Uniform integer in [lo, hi], both included.
    int Range(int lo, int hi) { return lo + Below(hi - lo + 1); }
    bool Chance(double p) { return Uniform(0.0, 1.0) < p; }
    template <typename T>
    const T& Pick(const std::vector<T>& items) {
        return items[Below(static_cast<int>(items.size()))];
    }

private:
    uint64_t state;
};

}  // namespace spotfive::levelkit
