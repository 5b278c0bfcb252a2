// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "platform/sdl/BundledFonts.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SdlFontMetrics.h"
#include "tests/sdl/SdlTestEnv.h"

using namespace engine;
namespace fs = std::filesystem;

// Fonts shipped with the game instead of fontconfig's (the browser's build): the files of the
// scripts/deps.sh font packages, copied into a folder of the test's own as the page ships them.

namespace {

// Checks how a font library built on a fixed list of bundled files behaves as those files are
// present, late or broken. The fixture copies two DejaVu faces into a folder of its own and lists
// a third file, the Chinese face, which it leaves out; each test then decides whether that file
// stays away, arrives midway or holds rubbish. The tests read the outcome from the font chains,
// from the count of missing glyphs that measuring reports, and from the shared log.
const fs::path kDejaVu = "/usr/share/fonts/truetype/dejavu";
const fs::path kChinese = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

class BundledFontsTest : public testing::Test {
protected:
    void SetUp() override {
        UseHeadlessSdl();
        // The skip returns from SetUp before the folder is made, and the test body does not run;
        // the Chinese font is required here although only one test copies it.
        for (const fs::path& f :
             {kDejaVu / "DejaVuSans.ttf", kDejaVu / "DejaVuSans-Bold.ttf", kChinese})
            if (!fs::exists(f)) GTEST_SKIP() << "install the fonts of scripts/deps.sh: no " << f;
        fs::create_directories(dir);
        fs::copy_file(kDejaVu / "DejaVuSans.ttf", dir / "DejaVuSans.ttf");
        fs::copy_file(kDejaVu / "DejaVuSans-Bold.ttf", dir / "DejaVuSans-Bold.ttf");
    }
    void TearDown() override {
        // With an error code, a removal that fails does not throw out of the teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Regular first in the list, as the page lists them; the Chinese face last.
    std::unique_ptr<FontLibrary> Library() {
        return std::make_unique<FontLibrary>(
            log, std::make_unique<BundledFonts>(
                     std::vector<std::string>{(dir / "DejaVuSans.ttf").string(),
                                              (dir / "DejaVuSans-Bold.ttf").string(),
                                              (dir / "chinese.ttc").string()},
                     log));
    }

    // The process id and a random number keep test processes running at once out of each other's
    // folders.
    fs::path dir = fs::temp_directory_path() / ("spot_fonts_" + std::to_string(::getpid()) + "_" +
                                                std::to_string(std::random_device{}()));
    Log log;
};

}  // namespace

TEST_F(BundledFontsTest, EachWeightLeadsWithItsOwnFaceAndTheOthersFallBack) {
    auto fonts = Library();
    ASSERT_TRUE(fonts->Ok());
    for (const bool bold : {false, true}) {
        const FontChain& chain = fonts->Chain("Any Family", bold);
        // Three files are listed but one does not exist, so it takes no place in the chain: 3 - 1
        // = 2.
        ASSERT_EQ(chain.faces.size(), 2u) << "the Chinese face is not there yet";
        EXPECT_EQ(chain.faces[0].bold, bold);
        EXPECT_EQ(fs::path(chain.faces[0].file).filename(),
                  bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
        // FaceFor gives an index into faces; the Cyrillic letter must resolve to the leading face,
        // not to the fallback.
        EXPECT_EQ(chain.faces[chain.FaceFor(U'Ж')].file, chain.faces[0].file);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(BundledFontsTest, AFontThatArrivesLateServesTextMeasuredBeforeOnceTheFontsChanged) {
    auto fonts = Library();
    SdlFontMetrics metrics(*fonts);
    int missing = -1;
    // Four ideographs and a full-width exclamation mark: five characters that neither DejaVu face
    // covers.
    metrics.Measure("恭喜成功！", "", 32, 0, false, &missing);
    EXPECT_EQ(missing, 5) << "boxes while the Chinese face is away";

    fs::copy_file(kChinese, dir / "chinese.ttc");
    metrics.Measure("恭喜成功！", "", 32, 0, false, &missing);
    EXPECT_EQ(missing, 5) << "what was laid out stays until the fonts are said to change";
    const auto generation = fonts->Generation();
    fonts->FontsChanged();
    EXPECT_NE(fonts->Generation(), generation);
    const Vec2 size = metrics.Measure("恭喜成功！", "", 32, 0, false, &missing);
    EXPECT_EQ(missing, 0);
    // Five glyphs about 32 wide come to some 160, so passing 128 shows that the fifth has its
    // width too.
    EXPECT_GT(size.x, 4 * 32.f);
    EXPECT_EQ(fonts->Chain("", true).faces.size(), 3u);
}

TEST_F(BundledFontsTest, AFileThatIsNoFontIsSaidOnceAndTheOthersServe) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // library looks at the file.
    std::ofstream(dir / "chinese.ttc") << "not a font";
    auto fonts = Library();
    SdlFontMetrics metrics(*fonts);
    int missing = -1;
    EXPECT_GT(metrics.Measure("NÍVEL 恭", "", 20, 0, false, &missing).x, 0.f);
    EXPECT_EQ(missing, 1);
    // The measuring above asked for the regular weight; asking for bold meets the same bad file
    // again, and the error count must still be one.
    fonts->Chain("", true);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains((dir / "chinese.ttc").string()));
}
