// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <random>

namespace engine {

// Seedable random numbers, so that headless runs repeat exactly.
class Random {
public:
    explicit Random(std::uint64_t seed = 5489u) : gen(seed), seedValue(seed) {}
    void Seed(std::uint64_t seed) {
        gen.seed(seed);
        seedValue = seed;
    }
    std::uint64_t SeedValue() const { return seedValue; }
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(gen);
    }
    // Float in [min, max].
    float Range(float min, float max) {
        if (max <= min) return min;
        return std::uniform_real_distribution<float>(min, max)(gen);
    }
    float Value() { return Range(0.f, 1.f); }

private:
    std::mt19937_64 gen;
    std::uint64_t seedValue;
};

}  // namespace engine
