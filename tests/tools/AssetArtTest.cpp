// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdio>
#include <set>

#include "tools/artkit/SpriteArt.h"
#include "tools/soundkit/SoundDesign.h"

namespace spotfive {
namespace {

TEST(SpriteArt, EverySpriteTheScreensNeedIsDrawnAtItsSize) {
    std::set<std::string> names;
    for (const auto& s : artkit::SpriteArt::All())
        EXPECT_TRUE(names.insert(s.name).second) << s.name << " twice";
    std::vector<std::string> required = {
        "crown",          "life",          "life_lost",        "hit_marker",     "miss_marker",
        "icon_time",      "bar_bg",        "bar_fill",         "zoom",           "button_round",
        "button_wide",    "button_back",   "slot_locked",      "slot_unlocked",  "selector",
        "selector_color", "particle_star", "particle_shimmer", "particle_smoke", "particle_hint",
        "particle_life",  "splash_art",    "app_icon",         "white",          "panel",
        "hint_endless",   "hint_wait"};
    for (const char* kind : {"lives", "time", "hints"}) {
        for (const char* grade : {"null", "bronze", "silver", "gold"})
            required.push_back(std::string("medal_") + kind + "_" + grade);
    }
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
            for (int x = 0; x < image.Width(); ++x) opaque += image.Pixel(x, y)[3] > 0;
        }
        EXPECT_GT(opaque, image.Width() * image.Height() / 20) << s.name << " is nearly empty";
    }
    EXPECT_THROW(artkit::SpriteArt::Draw("no_such_sprite"), std::invalid_argument);
}

TEST(SoundDesign, EffectsPeakAtMinusThreeAndTheMusicIsQuieter) {
    for (const auto& s : soundkit::SoundDesign::All()) {
        const soundkit::AudioClip clip = soundkit::SoundDesign::Make(s.name);
        const double peakDb = 20 * std::log10(clip.Peak());
        const double rmsDb = 20 * std::log10(clip.Rms());
        EXPECT_LE(peakDb, -2.9) << s.name;
        EXPECT_LE(rmsDb, -11.9) << s.name << " would startle";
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
        for (size_t i = 1; i < samples.size(); ++i)
            largest = std::max(largest, double(std::fabs(samples[i] - samples[i - 1])));
        EXPECT_LE(std::fabs(samples.front() - samples.back()), largest) << name;
    }
}

TEST(SoundDesign, TheBundledOggFilesDecodeToTheirFullLength) {
    for (const auto& [name, seconds] :
         {std::pair<const char*, double>{"music_main", 32.0}, {"loop_shimmer", 2.0}}) {
        const std::string path = std::string(SPOT_SOURCE_DIR) + "/assets/sounds/" + name + ".ogg";
        OggVorbis_File file;
        ASSERT_EQ(ov_fopen(path.c_str(), &file), 0) << path;
        EXPECT_EQ(ov_info(&file, -1)->rate, 44100);
        EXPECT_EQ(ov_pcm_total(&file, -1), static_cast<ogg_int64_t>(seconds * 44100)) << name;
        ov_clear(&file);
    }
}

}  // namespace
}  // namespace spotfive
