// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <set>

#include "tests/tools/ToolsFixtures.h"
#include "tools/levelkit/Catalogue.h"
#include "tools/levelkit/DiffDetector.h"
#include "tools/levelkit/ImageCodec.h"
#include "tools/levelkit/LevelGenerator.h"
#include "tools/levelkit/PackBuilder.h"
#include "tools/levelkit/PackChecker.h"
#include "tools/levelkit/Rng.h"
#include "tools/levelkit/ThemeLibrary.h"

namespace spotfive::levelkit {
namespace {

namespace fs = std::filesystem;
using testing::FiveSpots;
using ::testing::HasSubstr;
using testing::MakePair;
using testing::ReadText;
using testing::Spot;
using testing::TempDir;
using testing::WriteText;

// Five spots of level 2, none where level 1 has one.
std::vector<Spot> OtherSpots() {
    return {{220, 120, 30}, {470, 90, 32}, {300, 330, 28}, {80, 250, 34}, {620, 250, 30}};
}

// A sound pack of two levels made of known pictures.
class PackCheckerTest : public ::testing::Test {
public:
    // The derived fault tests start from this same sound pack. `jpegA` keeps level 1's picture A
    // as bytes, so a fault can cut or misplace a valid JPEG without encoding one. The levels
    // folder is made before the pictures are written into it.
    void SetUp() override {
        MakePair(FiveSpots(), a, b);
        jpegA = ImageCodec::EncodeJpeg(a);
        jpegB = ImageCodec::EncodeJpeg(b);
        fs::create_directories(Levels());
        WriteLevels({FiveSpots(), OtherSpots()});
    }

    // Level n + 1 is made of spots[n] on the plain picture.
    void WriteLevels(const std::vector<std::vector<Spot>>& spots) {
        // Rewrites the catalogue as a whole and the pictures of the ids it covers, so a test can
        // call it again to replace the pack that SetUp made. Calling it with fewer levels than
        // before would leave the pictures of the higher ids in the folder.
        std::vector<CatalogueLevel> levels;
        for (int id = 1; id <= static_cast<int>(spots.size()); ++id) {
            Image pa, pb;
            MakePair(spots[id - 1], pa, pb);
            ImageCodec::WriteFile(Picture(id, 'a'), ImageCodec::EncodeJpeg(pa));
            ImageCodec::WriteFile(Picture(id, 'b'), ImageCodec::EncodeJpeg(pb));
            levels.push_back(Listed(id, pa, pb));
        }
        WriteText(Xml(), Catalogue::ToXml(levels));
    }
    // The differences listed are those that detection finds, not the spots that were drawn. That
    // is why the sound pack also passes with detection on: the catalogue and the check use the
    // same detector, the one on the raw pictures and the other on the encoded ones.
    static CatalogueLevel Listed(int id, const Image& pa, const Image& pb) {
        CatalogueLevel level{
            id, Catalogue::kAuthor, Catalogue::kLicenseUrl, Catalogue::kSourceUrl, {}};
        for (const auto& r : DiffDetector::Detect(pa, pb))
            level.differences.push_back(r.ToDifference());
        return level;
    }
    // The scene file is optional: the pack from SetUp has none and passes. A test that writes one
    // therefore adds nothing but the scene checks of level 2.
    void WriteScene(const std::string& text) const { WriteText(Levels() / "level_2.scene", text); }

    fs::path Levels() const { return dir.Path() / "levels"; }
    fs::path Xml() const { return dir.Path() / "data.xml"; }
    std::string Picture(int id, char side) const {
        return (Levels() / ("level_" + std::to_string(id) + "_" + side + ".jpg")).string();
    }
    // Rewrites the catalogue text of level 2 (its first occurrence of `from` becomes `to`).
    void EditLevel2(const std::string& from, const std::string& to) {
        std::string xml = ReadText(Xml());
        const size_t level2 = xml.find("<level id=\"2\"");
        // The search starts at level 2's opening tag, so the same text in level 1 is left alone:
        // "</level>" finds the closing tag of level 2.
        const size_t at = xml.find(from, level2);
        // Stops a fault whose text is no longer in the catalogue from passing as an edit. It
        // leaves this helper only; the calling test goes on with the unchanged pack.
        ASSERT_NE(at, std::string::npos) << from;
        xml.replace(at, from.size(), to);
        WriteText(Xml(), xml);
    }
    // Replaces the first diff element of level 2.
    void ReplaceFirstDiff(const std::string& diff) {
        std::string xml = ReadText(Xml());
        const size_t at = xml.find("<diff", xml.find("<level id=\"2\""));
        // The length runs from "<diff" through the "/>" that closes it, the 2 being those two
        // characters, so the replacement must be a complete element.
        xml.replace(at, xml.find("/>", at) + 2 - at, diff);
        WriteText(Xml(), xml);
    }
    std::vector<std::string> Check(bool detect = false) {
        PackChecker::Options options;
        options.detect = detect;
        return PackChecker::Check(dir.Path().string(), options);
    }

    // The fixture's members are public because the faults in the table below are plain lambdas
    // outside the class, which reach the pack through a reference to it.
    TempDir dir;
    Image a, b;
    std::vector<uint8_t> jpegA, jpegB;
};

TEST_F(PackCheckerTest, ASoundPackHasNoProblems) {
    EXPECT_THAT(Check(), ::testing::IsEmpty());
    EXPECT_THAT(Check(true), ::testing::IsEmpty());
}

// One row of the fault table: `apply` damages the sound pack after SetUp has written it, and the
// other fields say which complaint must follow.
struct Fault {
    const char* name;
    std::function<void(PackCheckerTest&)> apply;
    const char* file;     // the file the message names, relative to the pack
    const char* message;  // a part of the message
};

// The first base brings the sound pack and its helpers, the second GetParam(). PackCheckerTest
// stays an ordinary fixture, so TEST_F can use it without parameters.
class PackFaults : public PackCheckerTest, public ::testing::WithParamInterface<Fault> {};

// Writes the element just as the catalogue does, with the same number rounding. The detection test
// below relies on this, since it looks up an existing diff by this text.
std::string Diff(double x, double y, double r) {
    return "<diff x=\"" + Catalogue::Number(x) + "\" y=\"" + Catalogue::Number(y) + "\" r=\"" +
           Catalogue::Number(r) + "\" />";
}

// Rows damage level 2 and leave level 1 sound, so a message must name the right level as well as
// the right fault. Most edits keep the rest valid: turning one "<diff " into "<skip " leaves
// well-formed XML with four differences, and an x of 400 is past the right edge at 360 while the
// radius is still fine.
const Fault kFaults[] = {
    {"bad_xml", [](PackCheckerTest& t) { t.EditLevel2("</level>", "</levle>"); }, "data.xml",
     "not well-formed XML"},
    {"id_gap", [](PackCheckerTest& t) { t.EditLevel2("id=\"2\"", "id=\"3\""); }, "data.xml",
     "no level has the id 2; ids must run from 1 to 2"},
    {"leading_zero", [](PackCheckerTest& t) { t.EditLevel2("id=\"2\"", "id=\"02\""); }, "data.xml",
     "level 02: the id \"02\" is not a plain decimal number"},
    {"duplicate_id", [](PackCheckerTest& t) { t.EditLevel2("id=\"2\"", "id=\"1\""); }, "data.xml",
     "level 1: the id 1 is used twice"},
    {"missing_attribute", [](PackCheckerTest& t) { t.EditLevel2("author=", "painter="); },
     "data.xml", "level 2: the attribute \"author\" is missing"},
    {"four_diffs", [](PackCheckerTest& t) { t.EditLevel2("<diff ", "<skip "); }, "data.xml",
     "level 2: has 4 diff elements; a level needs exactly 5"},
    {"diff_outside", [](PackCheckerTest& t) { t.ReplaceFirstDiff(Diff(400, 0, 30)); }, "data.xml",
     "level 2: diff 1 at (400, 0) lies outside the picture"},
    {"diff_not_a_number",
     [](PackCheckerTest& t) { t.ReplaceFirstDiff("<diff x=\"ten\" y=\"0\" r=\"30\"/>"); },
     "data.xml", "level 2: diff 1: \"x\" is \"ten\", not a number"},
    {"small_radius", [](PackCheckerTest& t) { t.ReplaceFirstDiff(Diff(-250, 165, 10)); },
     "data.xml", "level 2: diff 1 at (-250, 165): the radius 10 is below 24"},
    {"missing_picture", [](PackCheckerTest& t) { fs::remove(t.Picture(2, 'b')); }, "data.xml",
     "level 2: the picture level_2_b (.jpg or .png) is missing"},
    {"wrong_size",
     [](PackCheckerTest& t) {
         // A complete, decodable JPEG, so that its size is what is wrong with it.
         ImageCodec::WriteFile(t.Picture(2, 'a'), ImageCodec::EncodeJpeg(Image(640, 480)));
     },
     "levels/level_2_a.jpg", "level 2: the picture is 640x480, it must be 720x510"},
    {"undecodable",
     [](PackCheckerTest& t) {
         // The first third keeps the opening bytes that mark a JPEG, so the file is recognised as
         // one and fails in decoding. The row after this one has no such bytes and gets the other
         // message.
         auto bytes = t.jpegA;
         bytes.resize(bytes.size() / 3);
         ImageCodec::WriteFile(t.Picture(2, 'a'), bytes);
     },
     "levels/level_2_a.jpg", "level 2: not a decodable JPEG"},
    {"not_a_picture", [](PackCheckerTest& t) { WriteText(t.Picture(2, 'a'), "hello"); },
     "levels/level_2_a.jpg", "level 2: neither a PNG nor a JPEG"},
    {"same_at_a_diff", [](PackCheckerTest& t) { t.ReplaceFirstDiff(Diff(0, -200, 30)); },
     "levels/level_2_b.jpg", "pictures A and B are the same there"},
    {"differs_elsewhere",
     [](PackCheckerTest& t) {
         // Picture B gains a sixth spot while the catalogue still lists five. Its pixel (360, 60)
         // is (360 - 360, 255 - 60) = (0, 195) in catalogue units, the place the message names.
         auto spots = OtherSpots();
         spots.push_back({360, 60, 25});
         Image a, b;
         MakePair(spots, a, b);
         ImageCodec::WriteFile(t.Picture(2, 'b'), ImageCodec::EncodeJpeg(b));
     },
     "levels/level_2_b.jpg", "level 2: pictures A and B also differ at (0, 195)"},
    // The objects the generator lists beside the pictures keep their theme's rules.
    {"two_suns_in_b",
     [](PackCheckerTest& t) {
         // A scene line gives the picture, the zone, the kind, x, y and the height in pixels, then
         // one more number. Picture A has one sun and B has two, so the complaint is about B
         // alone.
         t.WriteScene(
             "theme meadow\na 0 sun 200 150 66 0\nb 0 sun 200 150 66 0\nb 0 sun 500 150 66 1\n");
     },
     "levels/level_2.scene",
     "level 2: picture B holds the sun 2 times; a scene has it once at most"},
    {"tree_smaller_than_its_rule",
     [](PackCheckerTest& t) { t.WriteScene("theme meadow\na 1 tree 300 300 40 0\n"); },
     "levels/level_2.scene",
     "level 2: picture A: the tree at (300, 300) is 40 pixels tall; in zone 1 it is 110 to 140"},
    {"cut_by_the_edge",
     [](PackCheckerTest& t) { t.WriteScene("theme meadow\nb 2 rock 10 400 40 0\n"); },
     "levels/level_2.scene",
     "level 2: picture B: the rock at (10, 400) is cut by the picture's edge"},
    {"kind_outside_its_zone",
     [](PackCheckerTest& t) { t.WriteScene("theme meadow\na 0 tree 300 150 120 0\n"); },
     "levels/level_2.scene",
     "level 2: picture A: the tree at (300, 150) stands in zone 0, which holds no tree"},
    {"unreadable_scene",
     [](PackCheckerTest& t) { t.WriteScene("theme meadow\na 0 dragon 300 150 60 0\n"); },
     "levels/level_2.scene", "level 2: line 2: no object kind \"dragon\""},
    {"shared_answers",
     [](PackCheckerTest& t) {
         // Three of the five spots are taken from level 1 and two stay level 2's own: three shared
         // answers are already enough to refuse the level.
         auto spots = OtherSpots();
         spots[0] = FiveSpots()[0];
         spots[3] = FiveSpots()[3];
         spots[4] = FiveSpots()[4];
         t.WriteLevels({FiveSpots(), spots});
     },
     "data.xml", "level 2: shares 3 of its differences with level 1 (at the same spots"},
    {"duplicate_stem",
     [](PackCheckerTest& t) {
         // Adds a PNG name beside the level_2_a.jpg that is already there. A picture is looked up
         // by its name without the extension, so two files with one stem leave it unclear which is
         // meant.
         ImageCodec::WriteFile((t.Levels() / "level_2_a.png").string(), t.jpegA);
     },
     "levels/level_2_a.jpg", "the name \"level_2_a\" is used by 2 files"},
};

TEST_P(PackFaults, IsReportedWithFileLevelAndReason) {
    GetParam().apply(*this);
    const auto problems = Check();
    ASSERT_FALSE(problems.empty());
    // A problem starts with the path of its file and a colon. The rfind with position 0 below
    // tests for exactly that beginning, so a message that merely mentions the path further on does
    // not count.
    const std::string expected = (dir.Path() / GetParam().file).string() + ": ";
    bool found = false;
    // One fault can cause several complaints, so the expected one is looked for among them and the
    // others are allowed.
    for (const auto& p : problems)
        found =
            found || (p.rfind(expected, 0) == 0 && p.find(GetParam().message) != std::string::npos);
    EXPECT_TRUE(found) << "expected \"" << expected << "..." << GetParam().message << "\" among:\n"
                       << ::testing::PrintToString(problems);
}

INSTANTIATE_TEST_SUITE_P(Table, PackFaults, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// Two levels of one scene are refused even when their answers differ; two scenes of one theme
// are not.
TEST_F(PackCheckerTest, NearDuplicateScenesAreRefused) {
    const Theme& meadow = ThemeLibrary::ByName("meadow");
    const GeneratedLevel one = LevelGenerator::Generate(PackBuilder::LevelSeed(3, 1), meadow);
    const GeneratedLevel two = LevelGenerator::Generate(PackBuilder::LevelSeed(3, 2), meadow);
    // Writes a level's two JPEGs and returns its catalogue entry, so the pictures and the list
    // that ToXml gets are made from the same pair.
    const auto write = [&](int id, const Image& pa, const Image& pb) {
        ImageCodec::WriteFile(Picture(id, 'a'), ImageCodec::EncodeJpeg(pa));
        ImageCodec::WriteFile(Picture(id, 'b'), ImageCodec::EncodeJpeg(pb));
        return Listed(id, pa, pb);
    };
    // Level 3: level 1's scene, with five spots of its own in picture B.
    Image spotted = one.a;
    {
        // The spots are lifted off their plain ground by comparing the red channel, and laid over
        // level 1's picture A. Level 3 then has level 1's scene but OtherSpots as its answers, so
        // the scene rule is tested without the rule on shared answers.
        Image plain, spots;
        MakePair(OtherSpots(), plain, spots);
        for (int y = 0; y < spotted.Height(); ++y)
            for (int x = 0; x < spotted.Width(); ++x)
                if (plain.Pixel(x, y)[0] != spots.Pixel(x, y)[0])
                    std::copy_n(spots.Pixel(x, y), 4, spotted.Pixel(x, y));
    }
    // The pack of two comes first to show that two seeds of the same theme pass; otherwise the
    // refusal below could be due to the shared theme.
    WriteText(Xml(), Catalogue::ToXml({write(1, one.a, one.b), write(2, two.a, two.b)}));
    EXPECT_THAT(Check(), ::testing::IsEmpty());
    WriteText(Xml(), Catalogue::ToXml({write(1, one.a, one.b), write(2, two.a, two.b),
                                       write(3, one.a, spotted)}));
    EXPECT_THAT(Check(), ::testing::ElementsAre(
                             HasSubstr("level_3_a.jpg: level 3: its scene is a near-duplicate of "
                                       "level 1's (likeness 1.00")));
}

// With --curve the pack's difficulty must rise: a hard level before an easy one is refused.
TEST_F(PackCheckerTest, ACurveThatFallsIsRefused) {
    const std::vector<Spot> bold = {
        {110, 100, 60}, {560, 110, 60}, {360, 260, 60}, {140, 410, 60}, {600, 400, 60}};
    const std::vector<Spot> small = {
        {220, 120, 14}, {470, 90, 14}, {300, 330, 14}, {80, 250, 14}, {620, 250, 14}};
    // Small spots are harder to find than bold ones, so this order puts the hard level first.
    WriteLevels({small, bold});
    PackChecker::Options options;
    options.curve = true;
    std::vector<PackChecker::LevelScore> scores;
    const auto problems = PackChecker::Check(dir.Path().string(), options, &scores);
    ASSERT_EQ(scores.size(), 2u);
    // The fall has to exceed the tolerated band, or the complaint about level 2 itself would not
    // be due.
    EXPECT_GT(scores[0].score, scores[1].score + PackChecker::kBand);
    // Two separate rules fail: level 2 against what came before it, and the pack as a whole. With
    // two levels in falling order the ranks are exactly reversed, hence -1.00.
    EXPECT_THAT(problems,
                ::testing::ElementsAre(HasSubstr("level 2: its difficulty"),
                                       HasSubstr("the difficulty does not rise through the pack: "
                                                 "the rank correlation of level number and "
                                                 "difficulty is -1.00, below 0.80")));
    auto medium = OtherSpots();
    // A radius of 44 is a little harder than 60, so the pack now rises gently. Two levels in
    // rising order correlate at 1, above the 0.80 asked for.
    for (Spot& spot : medium) spot.radius = 44;
    WriteLevels({bold, medium});
    EXPECT_THAT(PackChecker::Check(dir.Path().string(), options), ::testing::IsEmpty());
}

// Level seeds are mixed: the streams of levels n and n + 8 share no draw (a seed stepped by the
// generator's increment would start one stream a few draws into the other).
TEST(PackBuilder, LevelStreamsDoNotOverlap) {
    // 16 streams of 2,000 draws must give 32,000 different numbers, which covers every pair of
    // these levels, not just those 8 apart. Among 64-bit values a chance repeat is so unlikely
    // that one would point to overlapping streams.
    std::set<uint64_t> seen;
    for (int id = 1; id <= 16; ++id) {
        Rng rng(PackBuilder::LevelSeed(1, id));
        for (int i = 0; i < 2000; ++i) EXPECT_TRUE(seen.insert(rng.Next()).second) << id;
    }
}

TEST_F(PackCheckerTest, DetectModeComparesTheListWithWhatDetectionFinds) {
    // A listed diff moved 15 units: it still lies on the changed disc, so the plain check passes,
    // but detection places that difference elsewhere.
    const auto first = Catalogue::Load(Xml().string())[1].differences[0];
    // The radius is at least 24, so after a move of 15 units the target still covers part of the
    // changed disc.
    EditLevel2(Diff(first.x, first.y, first.r), Diff(first.x + 15, first.y, first.r));
    EXPECT_THAT(Check(false), ::testing::IsEmpty());
    const auto problems = Check(true);
    // Fatal, because the lines below read problems[0], which must exist.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_THAT(problems[0], HasSubstr("level 2: diff 1 at"));
    EXPECT_THAT(problems[0], HasSubstr("detection finds no difference within"));
}

TEST_F(PackCheckerTest, MissingCatalogueAndFolder) {
    fs::remove(Xml());
    // The missing catalogue is the single complaint: without it there are no listed levels, and
    // the pictures still in the folder are not reported.
    EXPECT_THAT(Check(), ::testing::ElementsAre(Xml().string() + ": the catalogue is missing"));
    EXPECT_THAT(PackChecker::Check((dir.Path() / "nowhere").string()),
                ::testing::ElementsAre(HasSubstr("not a folder")));
}

TEST_F(PackCheckerTest, AddAppendsADetectedLevelAndRefusesPairsWithoutFive) {
    const std::string newA = (dir.Path() / "art_a.png").string();
    const std::string newB = (dir.Path() / "art_b.png").string();
    auto lower = FiveSpots();
    // Level 1 is made of the same five spots. Moved down by 40 pixels, they are answers of their
    // own, and the full check further down does not see a repeat of level 1.
    for (Spot& spot : lower) spot.py += 40;
    Image artA, artB;
    MakePair(lower, artA, artB);
    ImageCodec::WriteFile(newA, ImageCodec::EncodePng(artA));
    ImageCodec::WriteFile(newB, ImageCodec::EncodePng(artB));
    // Add runs detection on the pair, takes the next free id, here 3, and stores the pictures
    // under that id with their own extension.
    const CatalogueLevel level = PackBuilder::Add(dir.Path().string(), newA, newB, "A. Artist",
                                                  "https://example.org/l", "https://example.org/s");
    EXPECT_EQ(level.id, 3);
    EXPECT_EQ(level.differences.size(), 5u);
    EXPECT_TRUE(fs::exists(Levels() / "level_3_a.png"));
    // With the source files gone, the check that follows can pass only if the pack holds copies of
    // its own.
    fs::remove(newA);
    fs::remove(newB);
    EXPECT_THAT(Check(true), ::testing::IsEmpty());
    const auto levels = Catalogue::Load(Xml().string());
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[2].author, "A. Artist");

    auto four = FiveSpots();
    four.pop_back();
    Image a4, b4;
    MakePair(four, a4, b4);
    ImageCodec::WriteFile(newA, ImageCodec::EncodePng(a4));
    ImageCodec::WriteFile(newB, ImageCodec::EncodePng(b4));
    // A try block instead of EXPECT_THROW, because the message is tested too: it must name the
    // file and the number of differences found.
    try {
        PackBuilder::Add(dir.Path().string(), newA, newB, "x", "y", "z");
        FAIL() << "a pair with four differences was added";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr(newB + ": detection finds 4 differences"));
    }
    // A refused pair leaves the catalogue as it was, with the two first levels and the one added
    // above.
    EXPECT_EQ(Catalogue::Load(Xml().string()).size(), 3u);
}

TEST(Catalogue, NumbersArePlainDecimals) {
    EXPECT_EQ(Catalogue::Number(12), "12");
    EXPECT_EQ(Catalogue::Number(-3.5), "-3.5");
    // Rounding to one decimal would leave a negative zero here; it must be written without its
    // sign.
    EXPECT_EQ(Catalogue::Number(-0.01), "0");
    // 7.25 is exact in binary, so this is a true tie, and it goes up. Formatting with "%.1f" would
    // commonly round it to the even digit and give 7.2.
    EXPECT_EQ(Catalogue::Number(7.25), "7.3");
}

}  // namespace
}  // namespace spotfive::levelkit
