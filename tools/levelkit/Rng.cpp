// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/levelkit/Rng.h"

namespace spotfive::levelkit {

// Advances a 64-bit counter and scrambles a copy; Uniform and Below each spend one Next, so the
// order of calls decides which value each caller gets.
uint64_t Rng::Next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Rng::Uniform(double lo, double hi) {
    // The top 53 bits divided by 2^53 give a fraction from 0 up to but excluding 1.
    const double unit = static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
    return lo + (hi - lo) * unit;
}

int Rng::Below(int n) {
    return static_cast<int>(Next() % static_cast<uint64_t>(n));
}

}  // namespace spotfive::levelkit
