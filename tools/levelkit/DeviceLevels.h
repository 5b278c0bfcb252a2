// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Calendar.h"
#include "tools/levelkit/Difference.h"
#include "tools/levelkit/LevelGenerator.h"
#include "tools/levelkit/Likeness.h"
#include "tools/levelkit/Theme.h"

namespace spotfive::levelkit {

// A calendar day (the player's local date), for the daily puzzle.
using Date = engine::Date;

// What a later level must not repeat of an earlier one: its answers and the outline of its
// picture A (Likeness.h).
struct LevelTrace {
    int number = 0;
    std::vector<Difference> differences;
    OutlineMask outline;

    static LevelTrace Of(int number, const GeneratedLevel& level);
};

// A level made on the player's device, and how it came to be.
struct MadeLevel {
    int number = 0;        // the level's number (past the pack), or the day's number (daily)
    uint64_t seed = 0;     // the seed it was made from
    int retry = 0;         // 0 for the first seed of its number, k for the kth remake
    double target = 0;     // the difficulty it aimed at
    GeneratedLevel level;  // its differences rounded as a catalogue holds them
    std::vector<std::string> refused;  // why the seeds before it were refused, one a seed
};

// The levels a game makes for itself, the same on every device: levels without end past the
// bundled pack, and a puzzle for each day. Each is made from a seed derived from its number
// (or its date) by the same generator as the pack, and must pass the pack's checks (the scene
// rules of its theme, the pictures against the listed differences, detection finding exactly
// the five, no repeat of a recent level); one that fails is made again from the next seed of
// its number. Nothing here starts a thread: the caller runs it where a frame does not wait.
class DeviceLevels {
public:
    static constexpr uint64_t kPackSeed = 1;  // the bundled pack's seed (tools/regenerate.sh)
    // A level past the pack must not repeat the kRecent levels made before it in its block of
    // kBlock (the first level of a block repeats none), so that making one never needs more
    // than kBlock - 1 earlier levels.
    static constexpr int kRecent = 2;
    static constexpr int kBlock = 10;
    static constexpr int kMaxRetries = 20;

    // Level `number` (packCount + 1 on) of a pack of `packCount` levels.
    static const Theme& ThemeOf(int number);
    static uint64_t SeedOf(int number);
    // Past the pack's end the rising curve is held at its hardest: 58, 60 or 62 by the number,
    // so neighbours stay within a few points of each other.
    static double TargetOf(int number, int packCount);
    // The numbers of the levels that level `number` must not repeat, nearest first.
    static std::vector<int> RecentOf(int number, int packCount);
    // Throws std::invalid_argument for a number within the pack, std::runtime_error when no
    // seed of the number passes (never met in practice: one in a few hundred levels is remade).
    static MadeLevel MakeEndless(int number, int packCount, const std::vector<LevelTrace>& recent);
    // The same where the traces of the recent levels may be unknown: `known` gives those it
    // has (a cache of made levels); the others are made first, each handed to `made` (to keep
    // it). At most kBlock levels' work, the same level as the overload above.
    using TraceLookup = std::function<std::optional<LevelTrace>(int number)>;
    using MadeSink = std::function<void(const MadeLevel&)>;
    static MadeLevel MakeEndlessFromCache(int number, int packCount, const TraceLookup& known,
                                          const MadeSink& made = {});

    // The day's puzzle: its theme, seed and a middling difficulty from its date.
    static const Theme& DailyTheme(const Date& date);
    static uint64_t DailySeed(const Date& date);
    static double DailyTarget(const Date& date);
    static MadeLevel MakeDaily(const Date& date);

    // Every check a made level fails, one line each; empty when it passes.
    static std::vector<std::string> Problems(const GeneratedLevel& level,
                                             const std::vector<LevelTrace>& recent);

    // The level as text for comparing two builds: theme, seed and retry, the FNV-1a hashes of
    // both JPEG files and of both raw RGBA pictures, and the five differences. Two devices made
    // the same level when their fingerprints are equal.
    static std::string Fingerprint(const MadeLevel& made);
    static uint64_t Hash(const std::vector<uint8_t>& bytes);
};

}  // namespace spotfive::levelkit
