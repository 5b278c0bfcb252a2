// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>

#include "data/DataController.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"
#include "game/LogicController.h"
#include "platform/null/NullClock.h"
#include "promo/PromoController.h"

using spotfive::DataController;
using spotfive::PromoController;

namespace {

// One launch of the game over a store file that outlives it.
struct Launch {
    // Declared ahead of `prefs`, which is built on `engine.log`. Members are destroyed in reverse
    // order, so the log outlives the store.
    engine::Engine engine;
    std::unique_ptr<engine::Preferences> prefs;
    // Borrowed from the "logic" object and valid only until the destructor destroys that object.
    PromoController* promo = nullptr;

    // Registers the store and an empty level list before adding the components, then ticks once,
    // so the tests see a game that has already started.
    explicit Launch(const std::filesystem::path& file) {
        engine.log.SetEchoToStderr(false);
        prefs = std::make_unique<engine::Preferences>(file, engine.log);
        engine.services.Provide<engine::Preferences>(prefs.get());
        engine.resources.AddMemoryText("data", "<levels/>");
        auto& logic = engine.CreateObject("logic");
        logic.AddComponent<spotfive::LogicController>();
        logic.AddComponent<DataController>();
        promo = &logic.AddComponent<PromoController>();
        engine::NullClock().Tick(engine);  // first active
    }
    // The body runs before the members are released, so the components are gone before `prefs`
    // closes.
    ~Launch() { engine.Destroy(*engine.Find("logic")); }
};

// SetUp makes the folder but only names the store file. A test that does not call Seed therefore
// starts with no file at all.
struct Rating : ::testing::Test {
    std::filesystem::path dir;
    std::filesystem::path file;

    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("spotfive-rating-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir);
        file = dir / "prefs.sqlite";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // What a later launch would read: a fresh store over the same file.
    struct Stored {
        bool has(const std::string& key) const { return p->HasKey(key); }
        // The fallbacks tell a missing key from a stored zero: -1 means no key, 0 means a 0 was
        // written.
        int Int(const std::string& key) const { return p->GetInt(key, -1); }
        float Float(const std::string& key) const { return p->GetFloat(key, -1.f); }
        std::string Str(const std::string& key) const { return p->GetString(key, "absent"); }
        // Must precede `p`, which is built on it. Reopen hands the holder out by pointer, so the
        // log keeps its address while the store is open.
        engine::Log log;
        std::unique_ptr<engine::Preferences> p;
    };
    // Opens a second Preferences, so it sees what has reached the file and not what a running
    // Launch still holds in memory.
    std::unique_ptr<Stored> Reopen() const {
        auto s = std::make_unique<Stored>();
        s->p = std::make_unique<engine::Preferences>(file, s->log);
        return s;
    }
    // Leaves keyDataRateResponse unwritten, so on a new file Str gives "absent" for it until the
    // game records an answer.
    void Seed(int leftLevels, float leftTime, int dislikes = 0, int rateMsgs = 0, int rated = 0) {
        engine::Log log;
        engine::Preferences p(file, log);
        p.SetString(DataController::keyAppVersion, engine::Engine().version);
        p.SetInt(DataController::keyDataRateLeftLevels, leftLevels);
        p.SetFloat(DataController::keyDataRateLeftTime, leftTime);
        p.SetInt(DataController::keyDataRateCurrentDislikes, dislikes);
        p.SetInt(DataController::keyDataRateCurrentRateMsgs, rateMsgs);
        p.SetInt(DataController::keyDataFlagRate, rated);
        p.Save();
    }
};

}  // namespace

// Both triggers come to 90 seconds a level: 6 levels give 540 for the first prompt, and 8 give 720
// for the repeat.
TEST_F(Rating, AFirstStartSetsTheFirstTriggerWithoutWritingIt) {
    Launch game(file);
    PromoController& promo = *game.promo;
    EXPECT_FALSE(promo.FlagRated());
    EXPECT_TRUE(promo.FlagModalRate());
    EXPECT_TRUE(promo.FlagShowFull());
    EXPECT_EQ(promo.LeftLevels(), 6);
    EXPECT_FLOAT_EQ(promo.LeftTime(), 540.f);
    EXPECT_FLOAT_EQ(promo.GetLeftTimeTrigger(8), 720.f);
    EXPECT_FALSE(promo.ShouldRate());
    EXPECT_FALSE(promo.ShouldShowRateModal());
    // The first run's defaults go to the file a second after the start.
    engine::NullClock clock;
    // Runs past that delayed write, so a key missing below was left out of it and is not merely
    // late. The rate flag reading 0, where a missing key would read -1, proves that the write took
    // place.
    for (int i = 0; i < 70; ++i) clock.Tick(game.engine);
    auto stored = Reopen();
    for (const auto* key :
         {&DataController::keyDataRateLeftLevels, &DataController::keyDataRateLeftTime,
          &DataController::keyDataRateCurrentDislikes, &DataController::keyDataRateCurrentRateMsgs,
          &DataController::keyDataRateResponse})
        EXPECT_FALSE(stored->has(*key)) << *key;
    EXPECT_EQ(stored->Int(DataController::keyDataFlagRate), 0);  // the first-run default
}

// The level count alone decides. Above 8, both values are replaced, so 9 levels with 1 second
// become 8 and 720, which raises the time. At 8 or below both are kept, even when the time is odd
// (8 with 333) or both are zero.
TEST_F(Rating, StoredTriggersAboveTheRepeatAreLoweredAtStart) {
    struct Case {
        int storedLevels;
        float storedTime;
        int levels;
        float time;
    };
    for (const Case c :
         {Case{12, 999.f, 8, 720.f}, Case{9, 1.f, 8, 720.f}, Case{8, 333.f, 8, 333.f},
          Case{5, 123.f, 5, 123.f}, Case{0, 0.f, 0, 0.f}}) {
        SCOPED_TRACE(c.storedLevels);
        // The two counts differ, so loading one into the other's place would show.
        Seed(c.storedLevels, c.storedTime, 1, 2);
        Launch game(file);
        EXPECT_EQ(game.promo->LeftLevels(), c.levels);
        EXPECT_FLOAT_EQ(game.promo->LeftTime(), c.time);
        EXPECT_EQ(game.promo->CurrentDislikes(), 1);
        EXPECT_EQ(game.promo->CurrentRateMsgs(), 2);
        // Nothing written at start.
        EXPECT_EQ(Reopen()->Int(DataController::keyDataRateLeftLevels), c.storedLevels);
    }
}

// A false answer adds to the dislikes and a true one to the rate messages. The second dislike or
// the third like ends the prompting and stores a record that names the counter which ran out;
// earlier answers store no record.
TEST_F(Rating, LikeAnswersResetTheTriggerAndEndPromptingAtTheirMaximum) {
    struct Case {
        bool response;
        int answers;         // how many times in a row
        const char* record;  // stored answer record after the last one
    };
    const Case cases[] = {
        {false, 1, "absent"},
        {false, 2, "false > dislike"},
        {true, 2, "absent"},
        {true, 3, "false > ratemsgs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.response) + " x" + std::to_string(c.answers));
        // Seed does not clear the answer record, so a "false > dislike" from one case would
        // otherwise still be in the file for the next.
        std::filesystem::remove(file);
        Seed(5, 123.f);
        Launch game(file);
        for (int i = 0; i < c.answers; ++i) game.promo->ModalLikeResponse(c.response);
        const bool ended = std::string(c.record) != "absent";
        EXPECT_EQ(game.promo->FlagRated(), ended);
        auto stored = Reopen();
        // The seeded 5 and 123 must give way to the repeat trigger after each answer, including
        // the one that ends the prompting.
        EXPECT_EQ(stored->Int(DataController::keyDataRateLeftLevels), 8);
        EXPECT_FLOAT_EQ(stored->Float(DataController::keyDataRateLeftTime), 720.f);
        EXPECT_EQ(stored->Int(c.response ? DataController::keyDataRateCurrentRateMsgs
                                         : DataController::keyDataRateCurrentDislikes),
                  c.answers);
        EXPECT_EQ(stored->Int(c.response ? DataController::keyDataRateCurrentDislikes
                                         : DataController::keyDataRateCurrentRateMsgs),
                  0);
        EXPECT_EQ(stored->Int(DataController::keyDataFlagRate), ended ? 1 : 0);
        EXPECT_EQ(stored->Str(DataController::keyDataRateResponse), c.record);
    }
}

// RateApp follows both answers, so the "false" round also shows that calling it does not mark the
// game as rated.
TEST_F(Rating, RateAnswersAreRecordedAndOnlyAYesEndsPrompting) {
    for (const bool response : {true, false}) {
        SCOPED_TRACE(response);
        std::filesystem::remove(file);
        Launch game(file);
        game.promo->ModalRateResponse(response);
        game.promo->RateApp();
        EXPECT_EQ(game.promo->FlagRated(), response);
        auto stored = Reopen();
        EXPECT_EQ(stored->Int(DataController::keyDataFlagRate), response ? 1 : 0);
        EXPECT_EQ(stored->Str(DataController::keyDataRateResponse), response ? "true" : "false");
        // Unlike a like answer, a rate answer leaves the trigger out of the file.
        EXPECT_FALSE(stored->has(DataController::keyDataRateLeftLevels));
    }
}

// LeftLevels is 0 although 5 is stored, which shows that the rate data was skipped. The answer
// must therefore take its counts from the store: 2 rate messages become 3 and the 1 dislike stays,
// where working from the unloaded fields would give 1 and 0.
TEST_F(Rating, AfterRatingTheDataIsNotLoadedAndALateAnswerKeepsTheStoredCounts) {
    Seed(5, 123.f, 1, 2, 1);
    Launch game(file);
    EXPECT_TRUE(game.promo->FlagRated());
    EXPECT_FALSE(game.promo->FlagModalRate());
    EXPECT_EQ(game.promo->LeftLevels(), 0);
    game.promo->ModalLikeResponse(true);
    auto stored = Reopen();
    EXPECT_EQ(stored->Int(DataController::keyDataRateCurrentRateMsgs),
              3);  // counted on, not from 0
    EXPECT_EQ(stored->Int(DataController::keyDataRateCurrentDislikes), 1);
    EXPECT_EQ(stored->Int(DataController::keyDataRateLeftLevels), 8);
}
