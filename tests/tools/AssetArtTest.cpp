// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <utility>
#include <vector>

#include "tools/artkit/SpriteArt.h"
#include "tools/soundkit/SoundDesign.h"

namespace spotfive {
namespace {

// The check runs one way: a required name must be in the catalogue, but further sprites may be
// there too. "particle_hint_ring", for one, is drawn by a test below and is not required here.
// Each entry of the catalogue, required or not, is then drawn and measured.
TEST(SpriteArt, EverySpriteTheScreensNeedIsDrawnAtItsSize) {
    std::set<std::string> names;
    // `insert` returns false in `second` for a name that is already in the set, which is how a
    // repeated entry shows up.
    for (const auto& s : artkit::SpriteArt::All())
        EXPECT_TRUE(names.insert(s.name).second) << s.name << " twice";
    std::vector<std::string> required = {
        "crown",          "life",          "life_lost",        "hit_marker",     "miss_marker",
        "icon_time",      "bar_bg",        "bar_fill",         "zoom",           "button_round",
        "button_wide",    "button_back",   "slot_locked",      "slot_unlocked",  "selector",
        "selector_color", "particle_star", "particle_shimmer", "particle_smoke", "particle_hint",
        "particle_life",  "splash_art",    "app_icon",         "white",          "panel",
        "hint_endless",   "hint_wait"};
    // Three kinds by four grades give twelve names, from "medal_lives_null" to "medal_hints_gold".
    for (const char* kind : {"lives", "time", "hints"}) {
        for (const char* grade : {"null", "bronze", "silver", "gold"})
            required.push_back(std::string("medal_") + kind + "_" + grade);
    }
    // Smileys count from 1 but hints from 0, so "hint_0" is needed and "smiley_0" is not.
    for (int i = 1; i <= 5; ++i) required.push_back("smiley_" + std::to_string(i));
    for (int i = 0; i <= 3; ++i) required.push_back("hint_" + std::to_string(i));
    for (const char* what : {"vibration", "sfx", "music"}) {
        required.push_back(std::string("switch_") + what + "_on");
        required.push_back(std::string("switch_") + what + "_off");
    }
    for (const auto& name : required) EXPECT_TRUE(names.count(name)) << name;

    for (const auto& s : artkit::SpriteArt::All()) {
        const levelkit::Image image = artkit::SpriteArt::Draw(s.name);
        EXPECT_EQ(image.Width(), s.width) << s.name;
        EXPECT_EQ(image.Height(), s.height) << s.name;
        int opaque = 0;
        for (int y = 0; y < image.Height(); ++y) {
            // Any alpha above zero counts, so faint pixels are included in spite of the variable's
            // name.
            for (int x = 0; x < image.Width(); ++x) opaque += image.Pixel(x, y)[3] > 0;
        }
        // At least a twentieth of the area must be drawn. A 64 by 64 sprite has 4096 pixels, 4096
        // / 20 is 204 in whole numbers, and so 205 drawn pixels pass.
        EXPECT_GT(opaque, image.Width() * image.Height() / 20) << s.name << " is nearly empty";
    }
    // An unknown name has to throw and not give a blank image, or a misspelt name would go
    // unnoticed.
    EXPECT_THROW(artkit::SpriteArt::Draw("no_such_sprite"), std::invalid_argument);
}

// Patches of white (opaque, every channel 245 or more) at or below `fromY`, counted as
// 4-connected areas of 8 pixels or more.
int WhitePatches(const levelkit::Image& image, int fromY) {
    const int w = image.Width(), h = image.Height();
    // One mark per pixel, at y * w + x. The cast makes the product a size_t before it can overflow
    // an int.
    std::vector<char> seen(static_cast<std::size_t>(w) * h, 0);
    auto white = [&](int x, int y) {
        const uint8_t* p = image.Pixel(x, y);
        return p[3] > 230 && p[0] >= 245 && p[1] >= 245 && p[2] >= 245;
    };
    int patches = 0;
    for (int y = fromY; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (seen[y * w + x] || !white(x, y)) continue;
            int size = 0;
            // The fill keeps its own stack instead of recursing, so a large white area cannot
            // exhaust the call stack.
            std::vector<std::pair<int, int>> todo{{x, y}};
            // Pixels are marked when they are put on the stack, here and for the neighbours below.
            // Marking them when taken off would let two neighbours add the same pixel and count it
            // twice.
            seen[y * w + x] = 1;
            while (!todo.empty()) {
                auto [px, py] = todo.back();
                todo.pop_back();
                ++size;
                const int next[4][2] = {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}};
                for (const auto& n : next) {
                    // The bounds come before the lookups, which would otherwise read outside the
                    // image. Rows above `fromY` are never entered: a patch that crosses that row
                    // counts with its lower part only, and two parts joined only above it count as
                    // two.
                    if (n[0] < 0 || n[0] >= w || n[1] < fromY || n[1] >= h) continue;
                    if (seen[n[1] * w + n[0]] || !white(n[0], n[1])) continue;
                    seen[n[1] * w + n[0]] = 1;
                    todo.push_back({n[0], n[1]});
                }
            }
            patches += size >= 8;
        }
    return patches;
}

TEST(SpriteArt, MedalGradesReadWithoutColour) {
    for (const char* kind : {"lives", "time", "hints"}) {
        const std::string name = std::string("medal_") + kind + "_";
        // Not earned: an empty place, nothing solid anywhere and nothing but its plain hollow
        // inside the dashed ring.
        const levelkit::Image none = artkit::SpriteArt::Draw(name + "null");
        // Both centre coordinates are taken from the width. For a medal 100 wide the centre is
        // (50, 60) and the hollow checked below has a radius of 28.
        const double s = none.Width(), cx = s * 0.5, cy = s * 0.6;
        const uint8_t* middle = none.Pixel(static_cast<int>(cx), static_cast<int>(cy));
        int solid = 0, marked = 0;
        for (int y = 0; y < none.Height(); ++y)
            for (int x = 0; x < none.Width(); ++x) {
                const uint8_t* p = none.Pixel(x, y);
                solid += p[3] > 180;
                // This counts channels, not pixels: one pixel that differs in all four adds four.
                // A difference of up to 3 from the middle pixel is let through.
                if (std::hypot(x - cx, y - cy) < s * 0.28)
                    for (int k = 0; k < 4; ++k) marked += std::abs(p[k] - middle[k]) > 3;
            }
        EXPECT_EQ(solid, 0) << name << "null";
        EXPECT_EQ(marked, 0) << name << "null";
        // Bronze, silver, gold: one, two, three white stars along the bottom of the medal.
        int stars = 1;
        // The order of the grades matters, as `stars` goes up by one with each.
        for (const char* grade : {"bronze", "silver", "gold"}) {
            const levelkit::Image medal = artkit::SpriteArt::Draw(name + grade);
            // Only the lowest quarter is searched: at a height of 128 it starts at row 96. Stars
            // that touched there would merge into one patch and fail the count.
            EXPECT_EQ(WhitePatches(medal, medal.Height() * 3 / 4), stars) << name << grade;
            ++stars;
        }
    }
}

// Gives 0 for black and 1 for white. Alpha is ignored, so callers should pass only pixels that are
// close to opaque.
double Luminance(const uint8_t* p) {
    auto lin = [](double c) {
        c /= 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(p[0]) + 0.7152 * lin(p[1]) + 0.0722 * lin(p[2]);
}

TEST(SpriteArt, AHintsRingStandsOutOnAnyPicture) {
    // Its darkest and lightest broad bands: whatever the picture's shade, one of them stands at
    // 3:1 or more against it.
    const levelkit::Image ring = artkit::SpriteArt::Draw("particle_hint_ring");
    // Translucent pixels are left out, because their shade on screen would depend on the picture
    // behind them.
    std::vector<double> shades;
    for (int y = 0; y < ring.Height(); ++y)
        for (int x = 0; x < ring.Width(); ++x)
            if (ring.Pixel(x, y)[3] > 240) shades.push_back(Luminance(ring.Pixel(x, y)));
    // An assertion that ends the test, since the percentiles below would index an empty list if
    // nothing were opaque.
    ASSERT_GT(shades.size(), 1000u);
    std::sort(shades.begin(), shades.end());
    // The shades a fifth of the way from either end, so a few stray dark or light pixels cannot
    // pass for a band. With 1001 shades these are indexes 200 and 800.
    const double dark = shades[shades.size() / 5], light = shades[shades.size() * 4 / 5];
    for (double ground = 0; ground <= 1.0; ground += 0.01) {
        auto ratio = [&](double l) {
            // With bands of 0 and 1, the dark one reaches 3:1 from a ground of 0.10 up (0.15 /
            // 0.05) and the light one up to 0.30 (1.05 / 0.35). The two ranges overlap, so every
            // ground is covered.
            return (std::max(l, ground) + 0.05) / (std::min(l, ground) + 0.05);
        };
        EXPECT_GE(std::max(ratio(dark), ratio(light)), 3.0) << "on a luminance of " << ground;
    }
}

TEST(SoundDesign, EffectsPeakAtMinusThreeAndTheMusicIsQuieter) {
    for (const auto& s : soundkit::SoundDesign::All()) {
        const soundkit::AudioClip clip = soundkit::SoundDesign::Make(s.name);
        // A peak of 1.0 is 0 dB and one of about 0.708 is -3 dB; the limit of -2.9 leaves a little
        // room for rounding.
        const double peakDb = 20 * std::log10(clip.Peak());
        const double rmsDb = 20 * std::log10(clip.Rms());
        EXPECT_LE(peakDb, -2.9) << s.name;
        EXPECT_LE(rmsDb, -11.9) << s.name << " would startle";
        // The music is picked out by name before `loop` is looked at. Other loops have just the
        // two upper limits, while effects played once must also peak at -6 dB or more, about half
        // of full scale.
        if (s.name == "music_main") {
            EXPECT_GE(clip.Seconds(), 30.0);
            EXPECT_LT(rmsDb, -16.0);
        } else if (!s.loop) {
            EXPECT_GE(peakDb, -6.0) << s.name << " is too quiet";
        }
    }
}

// A loop joins without a click: the step from its last sample to its first is no larger than the
// steps inside it.
TEST(SoundDesign, LoopsJoinWithoutAClick) {
    for (const char* name : {"music_main", "loop_shimmer"}) {
        const soundkit::AudioClip clip = soundkit::SoundDesign::Make(name);
        const auto& samples = clip.Samples();
        double largest = 0;
        // The cast gives `std::max` two arguments of the same type, which it needs to compile.
        for (size_t i = 1; i < samples.size(); ++i)
            largest = std::max(largest, double(std::fabs(samples[i] - samples[i - 1])));
        // If the largest step inside is 0.05, a join from -0.01 to 0.03 passes with its step of
        // 0.04.
        EXPECT_LE(std::fabs(samples.front() - samples.back()), largest) << name;
    }
}

TEST(SoundDesign, TheBundledOggFilesDecodeToTheirFullLength) {
    // The first pair spells out its type so that the second can be written with bare braces.
    for (const auto& [name, seconds] :
         {std::pair<const char*, double>{"music_main", 32.0}, {"loop_shimmer", 2.0}}) {
        const std::string path = std::string(SPOT_SOURCE_DIR) + "/assets/sounds/" + name + ".ogg";
        OggVorbis_File file;
        // A failed open ends the whole test, because the calls below need an opened file; the
        // second name is then not tried.
        ASSERT_EQ(ov_fopen(path.c_str(), &file), 0) << path;
        EXPECT_EQ(ov_info(&file, -1)->rate, 44100);
        // The total is in samples per channel and must match exactly: 32 s gives 1411200 and 2 s
        // gives 88200.
        EXPECT_EQ(ov_pcm_total(&file, -1), static_cast<ogg_int64_t>(seconds * 44100)) << name;
        // This also closes the file that `ov_fopen` opened. The checks above are EXPECT, so a
        // mismatch still reaches it.
        ov_clear(&file);
    }
}

}  // namespace
}  // namespace spotfive
