// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "promo/AdsController.h"
#include "promo/PromoSettings.h"

using spotfive::PromoSettings;

// Checks how the promo settings are read from the "promo" resource, which servers they permit, and
// how the ads controller picks its identifiers from them. Most tests put the JSON in memory under
// that name, while the first reads the real asset. Loading returns settings even for bad input and
// reports the problem in the log, so the tests look at both the values and the logged lines.
TEST(PromoSettings, TheShippedFileHasEmptyDefaults) {
    engine::Log log;
    engine::Resources resources(log);
    resources.SetRoot(SPOT_SOURCE_DIR "/assets");
    // Makes sure the resource is there, so that the empty values below are those of a file that
    // was found.
    ASSERT_TRUE(resources.Exists("promo"));
    const PromoSettings s = PromoSettings::Load(resources, log);
    // An empty log shows that the file is valid JSON without unknown keys or values of the wrong
    // type.
    EXPECT_EQ(log.Entries().size(), 0u);
    EXPECT_EQ(s.switchStateServer, "");
    EXPECT_FALSE(s.switchStateAtStart);
    EXPECT_EQ(s.admobAppId, "");
    EXPECT_EQ(s.testDeviceId3, "");
}

TEST(PromoSettings, BadFilesAndKeysAreNamedAndTheRestIsRead) {
    struct Case {
        const char* text;
        const char* message;  // expected in the one logged line; empty: no line
        const char* admob;
    };
    // A broken file or a root that is not an object leaves the defaults. A single bad key costs
    // only itself: in the last row switchStateAtStart is rejected and admobAppId is still read as
    // "b".
    const Case cases[] = {
        {R"({"admobAppId":"app-1"})", "", "app-1"},
        {"{not json", "promo settings (resource 'promo'): not valid JSON", ""},
        {R"(["admobAppId"])", "expected a JSON object", ""},
        {R"({"admobAppId":7})", "'admobAppId' must be a string", ""},
        {R"({"admobAppId":"a","colour":"red"})", "unknown key 'colour'", "a"},
        {R"({"switchStateAtStart":"yes","admobAppId":"b"})", "'switchStateAtStart' must be", "b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        engine::Log log;
        engine::Resources resources(log);
        resources.AddMemoryText("promo", c.text);
        const PromoSettings s = PromoSettings::Load(resources, log);
        EXPECT_EQ(s.admobAppId, c.admob);
        // A row with an empty message expects silence; the others expect exactly one line.
        if (*c.message) {
            // Ends the test unless there is exactly one entry, since front() on an empty list is
            // undefined.
            ASSERT_EQ(log.Entries().size(), 1u);
            EXPECT_NE(log.Entries().front().text.find(c.message), std::string::npos)
                << log.Entries().front().text;
            // A value is never echoed.
            EXPECT_EQ(log.Entries().front().text.find("app-1"), std::string::npos);
        } else {
            EXPECT_EQ(log.Entries().size(), 0u);
        }
    }
}

TEST(PromoSettings, OnlyHttpsOrLoopbackHttpServersAreAllowed) {
    // Plain http is limited to the loopback names, and the whole host has to match:
    // "127.0.0.1.example.org" and "localhost.evil" merely begin like one. A port or a trailing
    // slash makes no difference, while a scheme without a host is refused.
    const std::pair<const char*, bool> cases[] = {
        {"https://switch.example.org", true},
        {"https://switch.example.org:8443/", true},
        {"http://127.0.0.1:8080", true},
        {"http://localhost", true},
        {"http://[::1]:9/", true},
        {"http://example.org", false},
        {"http://127.0.0.1.example.org", false},
        {"http://localhost.evil", false},
        {"https://", false},
        {"ftp://example.org", false},
        {"", false},
        {"example.org", false},
    };
    for (const auto& [base, allowed] : cases)
        EXPECT_EQ(PromoSettings::ServerAddressAllowed(base), allowed) << base;
}

TEST(PromoSettings, TheAdsControllerTakesItsIdentifiersFromThem) {
    engine::Engine engine;
    // Added before the component, which takes its identifiers from this text. admobAppId is left
    // out on purpose to show that it stays empty.
    engine.resources.AddMemoryText("promo",
                                   R"({"adLevelUnitId":"unit-9","testDeviceId2":"dev-2"})");
    auto& ads = engine.CreateObject("logic").AddComponent<spotfive::AdsController>();
    EXPECT_EQ(ads.adLevelUnitId, "unit-9");
    EXPECT_EQ(ads.testDeviceId2, "dev-2");
    EXPECT_EQ(ads.admobAppId, "");
}
