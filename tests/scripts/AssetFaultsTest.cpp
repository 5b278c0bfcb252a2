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

namespace spotfive {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = SPOT_SOURCE_DIR;
const fs::path kScripts = kSource / "tests/scripts/qa/faults";
const fs::path kFixtures = kSource / "tests/scripts/fixtures";
const fs::path kAssets = kSource / "assets";

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

std::size_t Occurrences(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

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

}  // namespace

TEST(AssetFaults, ADamagedLevelPictureIsSaidOnItsSlotAndTheOtherLevelsPlay) {
    AssetFolder folder("damaged_level_pictures", {1, 2, 3, 4}, kFixtures / "damaged_levels");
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

}  // namespace spotfive
