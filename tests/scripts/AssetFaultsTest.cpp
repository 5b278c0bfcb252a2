// SPDX-License-Identifier: GPL-3.0-or-later
// Missing and damaged assets under the whole game: a level picture, a sprite, a sound, the
// translations file, a scene file. Each test makes its assets at run time from the bundled
// ones (a copy without the level pictures, then the few it needs, then the damage), plays a
// script of tests/scripts/qa/faults on them and reads the log the run wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/SceneErrorView.h"
#include "engine/media/SpriteLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/TextFiles.h"

namespace spotfive {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = SPOT_SOURCE_DIR;
const fs::path kScripts = kSource / "tests/scripts/qa/faults";
const fs::path kFixtures = kSource / "tests/scripts/fixtures";
const fs::path kAssets = kSource / "assets";

using testfiles::Occurrences;
using testfiles::ReadText;
using testfiles::WriteText;

// A test's own folder: its assets (the bundled ones but the level pictures and catalogue, then
// the pictures of `levels` and the files of `fixture`) and an empty data folder.
class AssetFolder {
public:
    AssetFolder(const std::string& name, const std::vector<int>& levels, const fs::path& fixture) {
        dir = fs::path(SPOT_BINARY_DIR) / "tests/scripts/work/asset_faults" / name;
        assets = dir / "assets";
        fs::remove_all(dir);
        fs::create_directories(assets / "levels");
        for (const auto& entry : fs::directory_iterator(kAssets)) {
            const std::string file = entry.path().filename().string();
            if (file != "levels" && file != "data.xml")
                fs::copy(entry.path(), assets / file, fs::copy_options::recursive);
        }
        for (int id : levels)
            for (const char* p : {"_a.jpg", "_b.jpg"}) {
                const std::string file = "level_" + std::to_string(id) + p;
                fs::copy_file(kAssets / "levels" / file, assets / "levels" / file);
            }
        if (!fixture.empty())
            fs::copy(fixture, assets,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }

    // Plays `script`; the exit code, with the whole log in `log`.
    int Play(const fs::path& script, const std::function<void(engine::Engine&)>& after = {}) {
        Options o;
        o.headless = true;
        o.assets = assets;
        o.dataDir = dir / "data";
        o.script = script;
        o.logFile = dir / "run.log";
        o.lang = "en";
        GameApp app(o);
        const int rc = app.Run();
        log = ReadText(dir / "run.log");
        if (after) after(app.World());
        return rc;
    }

    fs::path dir;
    fs::path assets;
    std::string log;
};

const engine::Text* ErrorLabel(engine::Engine& world) {
    const engine::SceneObject* label = world.Find(SceneErrorView::kLabelPath);
    return label && label->ActiveInHierarchy() ? label->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

TEST(AssetFaults, ADamagedLevelPictureIsSaidOnItsSlotAndTheOtherLevelsPlay) {
    AssetFolder folder("damaged_level_pictures", {1, 2, 3, 4}, kFixtures / "four_levels");
    // Level 2: a file that is no picture at all; level 3: picture B cut short.
    WriteText(folder.assets / "levels/level_2_a.jpg", "not a picture\n");
    fs::resize_file(folder.assets / "levels/level_3_b.jpg", 3000);

    ASSERT_EQ(folder.Play(kScripts / "damaged_level_pictures.qa"), 0) << folder.log;
    // One line for each damaged file, naming it, however often the level was chosen.
    EXPECT_EQ(Occurrences(folder.log, (folder.assets / "levels/level_2_a.jpg").string()), 1u)
        << folder.log;
    EXPECT_EQ(Occurrences(folder.log, (folder.assets / "levels/level_3_b.jpg").string()), 1u)
        << folder.log;
    EXPECT_EQ(Occurrences(folder.log, "[exception"), 0u) << folder.log;
}

TEST(AssetFaults, MissingAndDamagedSpritesAndSoundsArePlaceholdersAndSilence) {
    AssetFolder folder("missing_sprites_sounds", {1, 2, 3, 4}, kFixtures / "four_levels");
    fs::remove(folder.assets / "sprites/logo.png");
    fs::resize_file(folder.assets / "sprites/icon_play.png", 200);
    fs::remove(folder.assets / "sounds/sfx_button.wav");
    WriteText(folder.assets / "sounds/sfx_hit_1.wav", "<html>not a sound</html>\n");

    bool placeholders = false;
    ASSERT_EQ(folder.Play(kScripts / "missing_assets.qa",
                          [&](engine::Engine& world) {
                              auto* library = world.services.Get<engine::SpriteLibrary>();
                              ASSERT_NE(library, nullptr);
                              for (const char* path :
                                   {"/ui_back/view_main/logo",
                                    "/ui_back/view_main/view_main_button_start/icon"}) {
                                  SCOPED_TRACE(path);
                                  const engine::SceneObject* o = world.Find(path);
                                  ASSERT_NE(o, nullptr);
                                  const auto* image = o->GetComponent<engine::Image>();
                                  ASSERT_TRUE(image && image->sprite);
                                  // The magenta placeholder, in the sprite's rectangle.
                                  EXPECT_EQ(image->sprite->texture, library->PlaceholderTexture());
                                  EXPECT_GT(image->color.a, 0.f);
                              }
                              placeholders = true;
                          }),
              0)
        << folder.log;
    EXPECT_TRUE(placeholders);
    // Each said once, naming the file where there is one, however often it is used.
    EXPECT_EQ(Occurrences(folder.log, "sprite 'logo' not found"), 1u) << folder.log;
    EXPECT_EQ(Occurrences(folder.log, "sprite 'icon_play' (" +
                                          (folder.assets / "sprites/icon_play.png").string() +
                                          ") cannot be decoded"),
              1u)
        << folder.log;
    EXPECT_EQ(Occurrences(folder.log, "sound clip \"sfx_button\" not found"), 1u) << folder.log;
    EXPECT_EQ(Occurrences(folder.log, "sound clip \"sfx_hit_1\" (" +
                                          (folder.assets / "sounds/sfx_hit_1.wav").string() +
                                          ") is not a WAV or Ogg file"),
              1u)
        << folder.log;
    EXPECT_EQ(Occurrences(folder.log, "[exception"), 0u) << folder.log;
}

TEST(AssetFaults, AMissingOrDamagedTranslationsFileIsSaidAndTheGamePlaysInEnglish) {
    for (bool cut : {false, true}) {
        SCOPED_TRACE(cut ? "cut short" : "missing");
        AssetFolder folder(cut ? "translations_cut" : "translations_missing", {1, 2, 3, 4},
                           kFixtures / "four_levels");
        const fs::path terms = folder.assets / "i18n/terms.json";
        if (cut)
            fs::resize_file(terms, fs::file_size(terms) / 2);
        else
            fs::remove(terms);
        ASSERT_EQ(folder.Play(kScripts / "damaged_translations.qa"), 0) << folder.log;
        EXPECT_EQ(Occurrences(folder.log, terms.string()), 1u) << folder.log;
        EXPECT_EQ(Occurrences(folder.log, "texts show their terms"), 1u) << folder.log;
    }
}

TEST(AssetFaults, ASceneFileCutShortIsShownOnTheScreenNamingItAndFailsTheRun) {
    // The game's scene, loaded in the background, and the start-up scene, loaded first.
    for (const char* scene : {"main", "startup"}) {
        SCOPED_TRACE(scene);
        AssetFolder folder(std::string("scene_cut_") + scene, {1, 2, 3, 4},
                           kFixtures / "four_levels");
        const fs::path file = folder.assets / "scenes" / (std::string(scene) + ".json");
        fs::resize_file(file, fs::file_size(file) / 3);
        WriteText(folder.dir / "wait.qa", "wait 1\n");
        std::string shown;
        EXPECT_EQ(folder.Play(folder.dir / "wait.qa",
                              [&](engine::Engine& world) {
                                  if (const engine::Text* label = ErrorLabel(world))
                                      shown = label->text;
                              }),
                  CommandLine::kExitFailure);
        EXPECT_NE(shown.find("The game could not start"), std::string::npos) << shown;
        EXPECT_NE(shown.find(file.string() + ") is not valid JSON"), std::string::npos) << shown;
        EXPECT_NE(folder.log.find(file.string()), std::string::npos) << folder.log;
        EXPECT_EQ(Occurrences(folder.log, "[exception"), 0u) << folder.log;
    }
}

}  // namespace spotfive
