// SPDX-License-Identifier: GPL-3.0-or-later
// The preference store opening a file that is not what it expects: any bytes where prefs.db
// should be. Whatever the file held, a value the store reports saved is there at the next start.
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "tests/fuzz/FuzzSupport.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path dir = fuzz::ScratchDir() / "prefs";
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    const fs::path file = dir / "prefs.db";
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    bool saved = false;
    {
        engine::Log log;
        engine::Preferences prefs(file, log);
        // What the file held is read like the game reads it.
        (void)prefs.GetInt("data_total_hints", 9);
        (void)prefs.GetString("setting_language");
        (void)prefs.GetFloat("data_rate_left_time");
        // A refused file was moved aside and the store started on a fresh one, the same for
        // every such input: what follows is checked on it once per process, so that the time
        // goes to the inputs the store keeps.
        static bool freshStoreChecked = false;
        if (std::distance(fs::directory_iterator(dir), fs::directory_iterator()) > 1) {
            FUZZ_CHECK(!prefs.HasKey("data_total_hints") && !prefs.HasKey("setting_language"),
                       "a refused file left values in the store");
            if (freshStoreChecked) return 0;
            freshStoreChecked = true;
        }
        prefs.SetInt("data_total_hints", 7);
        prefs.SetString("setting_language", "de");
        prefs.DeleteKey("data_level_unlocked_1");
        saved = prefs.Save();
    }
    if (!saved) return 0;
    engine::Log log;
    engine::Preferences again(file, log);
    FUZZ_CHECK(again.GetInt("data_total_hints", -1) == 7, "an int reported saved was lost");
    FUZZ_CHECK(again.GetString("setting_language") == "de", "a string reported saved was lost");
    FUZZ_CHECK(!again.HasKey("data_level_unlocked_1"), "a key reported deleted came back");
    // A second generation on the same file, as the next launch writes it.
    again.SetInt("data_total_hints", 8);
    if (again.Save()) {
        engine::Preferences third(file, log);
        FUZZ_CHECK(third.GetInt("data_total_hints", -1) == 8, "a second save was lost");
    }
    return 0;
}
