// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "data/DataController.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"

namespace fake {

// Stands in for the game controller, which sits above the store: the store reads its two
// first-run tuning numbers by their field names, so any type of that name serves.
class LogicController : public engine::Component {
    SPOT_COMPONENT(LogicController)
public:
    int installHints = 2;
    int defaultColor = 22;
};
void LogicController::Describe(engine::TypeInfo<LogicController>& t) {
    t.Field("installHints", &LogicController::installHints)
        .Field("defaultColor", &LogicController::defaultColor);
}

}  // namespace fake

namespace {

struct FirstRun {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("spotfive-tuning-" + std::to_string(std::random_device{}()));
    engine::Engine world;
    std::unique_ptr<engine::Preferences> prefs;
    FirstRun() {
        std::filesystem::create_directories(dir);
        prefs = std::make_unique<engine::Preferences>(dir / "prefs.db", world.log);
        world.services.Provide(prefs.get());
        world.version = "1.0.0";
        world.resources.AddMemoryText("data", "<levels/>");
    }
    ~FirstRun() {
        prefs.reset();
        std::filesystem::remove_all(dir);
    }
    std::pair<int, int> Written() const {
        return {prefs->GetInt(spotfive::DataController::keyDataTotalHints, -1),
                prefs->GetInt(spotfive::DataController::keySettingColor, -1)};
    }
};

TEST(ControllerTuning, TheFirstRunTakesTheControllersNumbersByName) {
    {
        FirstRun r;  // the controller on the store's object, as the scene sets it
        auto& main = r.world.CreateObject("Main");
        auto& logic = main.AddComponent<fake::LogicController>();
        logic.installHints = 5;
        logic.defaultColor = 7;
        main.AddComponent<spotfive::DataController>();
        EXPECT_EQ(r.Written(), (std::pair{5, 7}));
    }
    {
        FirstRun r;  // none on the object: the defaults of the registered type
        r.world.types.Register<fake::LogicController>();
        r.world.CreateObject("Main").AddComponent<spotfive::DataController>();
        EXPECT_EQ(r.Written(), (std::pair{2, 22}));
    }
    {
        FirstRun r;  // no such type at all: the store's own defaults
        r.world.CreateObject("Main").AddComponent<spotfive::DataController>();
        EXPECT_EQ(r.Written(), (std::pair{9, 0}));
    }
}

}  // namespace
