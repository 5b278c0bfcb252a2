// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "platform/null/NullClock.h"
#include "promo/AdsController.h"

using spotfive::AdLevelSource;
using spotfive::AdsController;

namespace {

// Steps an AdsController through levels and engine seconds by hand. A check counts one level and
// may make an ad due. A show spends the due ad, writes one log line and starts the level count
// again from 0.
struct LevelAds : ::testing::Test {
    engine::Engine engine;
    engine::NullClock clock{1.f};  // one-second frames: the clock is stepped, never slept

    AdsController& Make(AdLevelSource source = AdLevelSource::Admob) {
        auto& object = engine.CreateObject("logic");
        // Kept inactive until the source is set, so the component already has its source when the
        // object becomes active.
        object.SetActive(false);
        auto& ads = object.AddComponent<AdsController>();
        ads.adLevelFirstSource = source;
        object.SetActive(true);
        return ads;
    }
    std::size_t Lines(const char* text) const {
        std::size_t n = 0;
        // The comparison yields 0 or 1, so only entries whose whole text matches are counted.
        for (const auto& e : engine.log.Entries()) n += e.text == text;
        return n;
    }
};

}  // namespace

TEST_F(LevelAds, TheFirstLevelMakesAnAdDueAndEveryThirdAfterThat) {
    auto& ads = Make();
    // The count starts at 3, so a single check brings it to 4 and makes an ad due. After a show it
    // starts at 0, and the checks at 1 and 2 make nothing due while the one at 3 does.
    EXPECT_EQ(ads.GetAdLevelPlayedLevels(), 3);
    EXPECT_FALSE(ads.GetAdLevelShow());
    ads.AdLevelCheck();
    EXPECT_EQ(ads.GetAdLevelPlayedLevels(), 4);
    EXPECT_TRUE(ads.GetAdLevelShow());
    ads.AdLevelShow();
    EXPECT_EQ(Lines("S: ADMOB"), 1u);
    EXPECT_EQ(ads.GetAdLevelPlayedLevels(), 0);
    EXPECT_EQ(ads.GetAdLevelShowCount(), 1);
    EXPECT_FALSE(ads.GetAdLevelShow());

    const bool dueAfter[] = {false, false, true};
    for (bool due : dueAfter) {
        ads.AdLevelCheck();
        EXPECT_EQ(ads.GetAdLevelShow(), due);
    }
    ads.AdLevelCheck();  // a check never clears a due ad
    EXPECT_TRUE(ads.GetAdLevelShow());
}

TEST_F(LevelAds, ShowingWithNothingDueChangesNothing) {
    auto& ads = Make();
    ads.AdLevelShow();
    EXPECT_EQ(ads.GetAdLevelShowCount(), 0);
    EXPECT_EQ(ads.GetAdLevelPlayedLevels(), 3);
    EXPECT_EQ(engine.log.Entries().size(), 0u);
}

TEST_F(LevelAds, OnceTheEngineClockPassesTheTargetEveryLevelMakesOneDue) {
    auto& ads = Make();
    ads.AdLevelCheck();
    ads.AdLevelShow();
    clock.Advance(engine, 299.f);
    ads.AdLevelCheck();
    EXPECT_FALSE(ads.GetAdLevelShow());  // 1 level, 299 s
    clock.Advance(engine, 1.f);
    // The level count is 2 in the first pass and 1 in the later ones, always short of 3, so only
    // the elapsed 300 s can make these ads due. With the show before the wait, that makes 4.
    for (int i = 0; i < 3; ++i) {
        ads.AdLevelCheck();
        EXPECT_TRUE(ads.GetAdLevelShow());
        ads.AdLevelShow();
    }
    EXPECT_EQ(ads.GetAdLevelShowCount(), 4);
    EXPECT_FLOAT_EQ(ads.GetAdLevelTargetTime(), 300.f);  // never moved
}

TEST_F(LevelAds, TheSourceNamesTheLogLine) {
    auto& vungle = Make(AdLevelSource::Vungle);
    vungle.AdLevelCheck();
    vungle.AdLevelShow();
    EXPECT_EQ(Lines("S: VUNGLE"), 1u);
    EXPECT_EQ(Lines("S: ADMOB"), 0u);
    EXPECT_EQ(vungle.GetAdLevelSource(), AdLevelSource::Vungle);
    EXPECT_FALSE(vungle.IsBannerEnabled());
}
