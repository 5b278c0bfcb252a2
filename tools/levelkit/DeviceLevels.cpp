// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/levelkit/DeviceLevels.h"

#include <cstdio>
#include <stdexcept>

#include "tools/levelkit/DiffDetector.h"
#include "tools/levelkit/Difficulty.h"
#include "tools/levelkit/ImageCodec.h"
#include "tools/levelkit/LevelChecks.h"
#include "tools/levelkit/Scene.h"
#include "tools/levelkit/Seeds.h"
#include "tools/levelkit/ThemeLibrary.h"

namespace spotfive::levelkit {
namespace {

// Turns a level number or a date into a finished level by trying derived seeds until one passes
// the checks. MakeEndless and MakeDaily pick the seed, theme and target and pass them to Make,
// which generates, rounds the answers and asks Problems for a verdict. Problems judges the decoded
// JPEGs and compares the level with the traces of recent ones; MakeEndlessFromCache gathers those
// traces, making the levels it lacks by recursion. The functions keep no state of their own
// between calls, so what a level must avoid repeating has to come in through `recent`.
constexpr int kThreshold = 40;
// Daily seeds live apart from the numbered levels' seeds.
constexpr uint64_t kDailySalt = 0x44A11E5EED5ull;

// A made level is checked as the bundled pack is: with the differences at the one decimal a
// catalogue holds, on the pictures decoded from their JPEG files.
MadeLevel Make(int number, uint64_t firstSeed, const Theme& theme, double target,
               const std::vector<LevelTrace>& recent, const std::string& what) {
    MadeLevel made;
    made.number = number;
    made.target = target;
    // Up to 21 tries: try 0 uses the first seed itself, tries 1 to 20 a seed derived from that
    // same first seed and the retry number. A remade level can therefore be found again from its
    // number and its retry.
    for (int retry = 0; retry <= DeviceLevels::kMaxRetries; ++retry) {
        const uint64_t seed = retry == 0 ? firstSeed : RetrySeed(firstSeed, retry);
        std::vector<std::string> problems;
        GeneratedLevel level;
        try {
            level = LevelGenerator::Generate(seed, theme, target);
            // Rounded before the check, so that Problems sees exactly the values the returned
            // level carries.
            for (Difference& d : level.differences) d = RoundedDifference(d);
            problems = DeviceLevels::Problems(level, recent);
        } catch (const std::exception& e) {
            // An exception while generating or checking counts as a refusal of this seed, and the
            // loop goes on to the next one.
            problems.push_back(e.what());
        }
        if (problems.empty()) {
            made.seed = seed;
            made.retry = retry;
            made.level = std::move(level);
            return made;
        }
        std::string line = "seed " + std::to_string(seed) + ":";
        for (const auto& p : problems) line += " " + p + ";";
        made.refused.push_back(line);
    }
    // `refused` cannot be empty here: the loop runs at least once and each pass that does not
    // return adds a line, so back() holds the last seed's reasons.
    throw std::runtime_error(what + ": no seed of " +
                             std::to_string(DeviceLevels::kMaxRetries + 1) +
                             " passes the checks (" + made.refused.back() + ")");
}

}  // namespace

// The outline is taken from the decoded JPEG and not from the raw picture, as Problems does for
// the new level, so both sides of the comparison went through compression.
LevelTrace LevelTrace::Of(int number, const GeneratedLevel& level) {
    return {number, level.differences, OutlineMask::Of(ImageCodec::Decode(level.jpegA))};
}

const Theme& DeviceLevels::ThemeOf(int number) {
    const auto& themes = ThemeLibrary::All();
    // Numbers start at 1, so level 1 takes the first theme and the list repeats after its last
    // one.
    return themes[static_cast<size_t>(number - 1) % themes.size()];
}

uint64_t DeviceLevels::SeedOf(int number) {
    return LevelSeed(kPackSeed, number);
}

double DeviceLevels::TargetOf(int number, int packCount) {
    if (number <= packCount) return Difficulty::Target(number, packCount);
    // The remainder by 3 picks the step: level 201 gives 58, level 202 gives 60 and level 203
    // gives 62.
    return Difficulty::kLastTarget - 4 + 2 * (number % 3);
}

std::vector<int> DeviceLevels::RecentOf(int number, int packCount) {
    std::vector<int> recent;
    // The whole-number division finds the first level of the block. With a pack of 200, level 215
    // gives 14 / 10 * 10 = 10 and a block start of 211, so it must not repeat 214 and 213; level
    // 212 has only 211 to avoid, and level 211 none.
    const int blockStart = packCount + 1 + (number - packCount - 1) / kBlock * kBlock;
    for (int m = number - 1; m >= blockStart && static_cast<int>(recent.size()) < kRecent; --m)
        recent.push_back(m);
    return recent;
}

MadeLevel DeviceLevels::MakeEndless(int number, int packCount,
                                    const std::vector<LevelTrace>& recent) {
    if (number <= packCount || packCount < 0)
        throw std::invalid_argument("level " + std::to_string(number) + " is not past a pack of " +
                                    std::to_string(packCount));
    return Make(number, SeedOf(number), ThemeOf(number), TargetOf(number, packCount), recent,
                "level " + std::to_string(number));
}

// The recursion ends because RecentOf gives only lower numbers of the same block, and the block's
// first level needs none. With nothing known and a pack of 200, asking for 215 makes 214 first,
// which in turn needs 213, 212 and 211. A level made on the way is found again by a later lookup
// only if `made` stored it where `known` looks, so the two belong together.
MadeLevel DeviceLevels::MakeEndlessFromCache(int number, int packCount, const TraceLookup& known,
                                             const MadeSink& made) {
    std::vector<LevelTrace> recent;
    for (int m : RecentOf(number, packCount)) {
        std::optional<LevelTrace> trace = known ? known(m) : std::nullopt;
        if (!trace) {
            const MadeLevel earlier = MakeEndlessFromCache(m, packCount, known, made);
            // Handed over only after the levels it depended on, so the sink receives a block's
            // levels in rising order.
            if (made) made(earlier);
            trace = LevelTrace::Of(m, earlier.level);
        }
        recent.push_back(std::move(*trace));
    }
    return MakeEndless(number, packCount, recent);
}

const Theme& DeviceLevels::DailyTheme(const Date& date) {
    const auto& themes = ThemeLibrary::All();
    return themes[static_cast<size_t>(date.DayNumber()) % themes.size()];
}

uint64_t DeviceLevels::DailySeed(const Date& date) {
    return MixSeed(kDailySalt + static_cast<uint64_t>(date.DayNumber()));
}

double DeviceLevels::DailyTarget(const Date& date) {
    // 44, 48 or 52 by the day number, so three days in a row have three different targets.
    return 44 + 4 * (date.DayNumber() % 3);
}

// The list of recent levels is empty, so a daily puzzle is not compared with any other level.
MadeLevel DeviceLevels::MakeDaily(const Date& date) {
    return Make(date.DayNumber(), DailySeed(date), DailyTheme(date), DailyTarget(date), {},
                "the puzzle of " + date.Text());
}

// Gathers failures instead of stopping at the first, except that pictures of the wrong size end
// the check early. Exceptions from decoding are not caught here; Make turns them into a refusal.
std::vector<std::string> DeviceLevels::Problems(const GeneratedLevel& level,
                                                const std::vector<LevelTrace>& recent) {
    std::vector<std::string> problems = SceneProblems(level.scene);
    if (level.differences.size() != 5)
        problems.push_back("has " + std::to_string(level.differences.size()) +
                           " differences; a level needs exactly 5");
    const Image a = ImageCodec::Decode(level.jpegA);
    const Image b = ImageCodec::Decode(level.jpegB);
    // Must come before the picture checks: listed differences convert to pixels by the fixed
    // 720x510 size, so on other sizes they would point at the wrong places.
    if (a.Width() != kPictureWidth || a.Height() != kPictureHeight || b.Width() != a.Width() ||
        b.Height() != a.Height()) {
        problems.push_back("its pictures are not 720x510");
        return problems;
    }
    for (auto& p : PictureProblems(a, b, level.differences, kThreshold, true))
        problems.push_back(std::move(p));
    const OutlineMask outline = OutlineMask::Of(a);
    for (const LevelTrace& other : recent) {
        const double likeness = outline.Overlap(other.outline);
        if (likeness >= OutlineMask::kNearDuplicate)
            problems.push_back("its scene is a near-duplicate of level " +
                               std::to_string(other.number) + "'s (likeness " +
                               NumberText(likeness) + ")");
        // One answer in common with a recent level is allowed; two or more refuse the level.
        const int shared = SharedAnswers(level.differences, other.differences);
        if (shared >= 2)
            problems.push_back("shares " + std::to_string(shared) +
                               " of its differences with level " + std::to_string(other.number));
    }
    return problems;
}

// Each byte is mixed in before the multiplication, so the order of the bytes matters. The product
// wraps modulo 2^64, which unsigned arithmetic guarantees, and empty input returns the starting
// value.
uint64_t DeviceLevels::Hash(const std::vector<uint8_t>& bytes) {
    uint64_t h = 0xCBF29CE484222325ull;
    for (uint8_t byte : bytes) {
        h ^= byte;
        h *= 0x100000001B3ull;
    }
    return h;
}

// Hashes both the raw pictures and the JPEG files, so a mismatch can be placed: equal rgba lines
// with unequal jpeg lines point to the encoding, unequal rgba lines to the drawing. Changing the
// text's layout makes it unequal to fingerprints stored earlier.
std::string DeviceLevels::Fingerprint(const MadeLevel& made) {
    const auto hex = [](uint64_t v) {
        char text[24];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
        return std::string(text);
    };
    const GeneratedLevel& level = made.level;
    std::string text = "number " + std::to_string(made.number) + "\ntheme " + level.theme +
                       "\nseed " + std::to_string(made.seed) + " retry " +
                       std::to_string(made.retry) + "\njpeg_a " + hex(Hash(level.jpegA)) + " " +
                       std::to_string(level.jpegA.size()) + "\njpeg_b " + hex(Hash(level.jpegB)) +
                       " " + std::to_string(level.jpegB.size()) + "\nrgba_a " +
                       hex(Hash(level.a.Bytes())) + "\nrgba_b " + hex(Hash(level.b.Bytes())) + "\n";
    for (const Difference& d : level.differences)
        text += "diff " + NumberText(d.x) + " " + NumberText(d.y) + " " + NumberText(d.r) + "\n";
    return text;
}

}  // namespace spotfive::levelkit
