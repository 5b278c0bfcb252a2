// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/levelkit/PackChecker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <pugixml.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "tools/levelkit/Catalogue.h"
#include "tools/levelkit/DiffDetector.h"
#include "tools/levelkit/Difference.h"
#include "tools/levelkit/ImageCodec.h"
#include "tools/levelkit/LevelChecks.h"
#include "tools/levelkit/Likeness.h"
#include "tools/levelkit/Scene.h"

namespace spotfive::levelkit {
namespace {

namespace fs = std::filesystem;

// Checks a pack folder and gathers what is wrong as lines of text, so one run reports as much as
// it can. PackChecker::Check builds a Run and calls Go, which indexes the files by stem, reads the
// catalogue into LevelEntry records and then checks ids, pictures, scenes, repeats and, on
// request, the difficulty curve. The order matters: the picture and scene checks look files up in
// `stems`, and CheckPictures fills `outlines` and `scores`, which CheckRepeats and CheckCurve read
// afterwards. A level without a usable id is left out of those later checks, because its file
// names are built from the id.
std::string Point(const Difference& d) {
    return "(" + Catalogue::Number(d.x) + ", " + Catalogue::Number(d.y) + ")";
}

// The pattern must match the whole text before std::stod sees it, since stod alone would accept
// "12abc" or "1e3" and throw on "". So " -12.5 " gives -12.5 and ".5" gives 0.5, while "1e3", "+4"
// and an empty text give no value.
std::optional<double> ParseNumber(const char* text) {
    static const std::regex number(R"(\s*-?(\d+(\.\d*)?|\.\d+)\s*)");
    if (!std::regex_match(text, number)) return std::nullopt;
    return std::stod(text);
}

// One level element as read. `id` means something only while `idValid` is true, and `diffs` may be
// measured or compared only while `diffsValid` is true, because it also holds entries that failed
// to parse.
struct LevelEntry {
    std::string where;  // "level 7" or "level #3 (no id)"
    int id = 0;
    bool idValid = false;
    std::vector<Difference> diffs;
    bool diffsValid = true;
};

class Run {
public:
    Run(const std::string& dir, const PackChecker::Options& options) : dir(dir), options(options) {}

    std::vector<std::string> Go() {
        catalogue = (fs::path(dir) / "data.xml").string();
        // Returned directly, since without a folder there is nothing to index or read.
        if (!fs::is_directory(dir)) return {dir + ": not a folder"};
        stems = PackChecker::IndexStems(dir);
        for (const auto& [stem, files] : stems) {
            // Two files such as level_7_a.jpg and level_7_a.png share the stem "level_7_a", and
            // LoadPicture would read just the first of them, so the clash is reported here. The
            // list is sorted, which makes files[0] a stable choice.
            if (files.size() > 1) {
                std::string list;
                for (const auto& f : files) list += (list.empty() ? "" : ", ") + f;
                Problem(files[0], "the name \"" + stem + "\" is used by " +
                                      std::to_string(files.size()) + " files (" + list + ")");
            }
        }
        std::vector<LevelEntry> levels;
        // Stops only when the catalogue is missing or malformed; stem clashes found above are
        // still returned.
        if (!ReadCatalogue(levels)) return problems;
        CheckIds(levels);
        for (const LevelEntry& level : levels) {
            if (!level.idValid) continue;
            CheckPictures(level);
            CheckScene(level);
        }
        CheckRepeats(levels);
        if (options.curve) CheckCurve();
        return problems;
    }

private:
    void Problem(const std::string& file, const std::string& what) {
        problems.push_back(file + ": " + what);
    }
    void Problem(const std::string& file, const LevelEntry& level, const std::string& what) {
        problems.push_back(file + ": " + level.where + ": " + what);
    }

    // Appends one entry per level element, faulty ones included, so that later checks see the true
    // number of levels. The result is false only when no document could be parsed; a catalogue
    // without levels is reported but still returns true.
    bool ReadCatalogue(std::vector<LevelEntry>& levels) {
        if (!fs::is_regular_file(catalogue)) {
            Problem(catalogue, "the catalogue is missing");
            return false;
        }
        pugi::xml_document doc;
        const pugi::xml_parse_result parsed = doc.load_file(catalogue.c_str());
        if (!parsed) {
            Problem(catalogue, std::string("not well-formed XML: ") + parsed.description() +
                                   " at byte " + std::to_string(parsed.offset));
            return false;
        }
        // Refuses "0" and leading zeros such as "07", so an id has one spelling, the one
        // std::to_string produces when picture names are built.
        static const std::regex plainDecimal("[1-9][0-9]*");
        int ordinal = 0;
        for (const auto& found : doc.select_nodes("//level")) {
            const pugi::xml_node node = found.node();
            LevelEntry level;
            ++ordinal;
            const pugi::xml_attribute id = node.attribute("id");
            // A level without an id is named by its position in the document, counted from 1, so
            // that its messages can still be traced.
            level.where = id ? "level " + std::string(id.value())
                             : "level #" + std::to_string(ordinal) + " (no id)";
            for (const char* name : {"id", "author", "license_url", "source_url"}) {
                if (!node.attribute(name))
                    Problem(catalogue, level,
                            std::string("the attribute \"") + name + "\" is missing");
            }
            if (id) {
                // At most nine digits means at most 999999999, which fits a 32-bit int, so
                // std::stoi below cannot overflow.
                if (!std::regex_match(id.value(), plainDecimal) ||
                    std::string(id.value()).size() > 9) {
                    Problem(catalogue, level,
                            std::string("the id \"") + id.value() +
                                "\" is not a plain decimal number from 1");
                } else {
                    level.id = std::stoi(id.value());
                    level.idValid = true;
                }
            }
            int n = 0;
            for (const auto& diffNode : node.select_nodes(".//diff")) {
                const pugi::xml_node d = diffNode.node();
                ++n;
                Difference diff;
                bool ok = true;
                for (const char* name : {"x", "y", "r"}) {
                    const pugi::xml_attribute a = d.attribute(name);
                    // Empty both for a missing attribute and for text that is no number; the
                    // branches below tell the two apart for the message.
                    const auto value = a ? ParseNumber(a.value()) : std::nullopt;
                    if (!a) {
                        Problem(catalogue, level,
                                "diff " + std::to_string(n) + ": the attribute \"" + name +
                                    "\" is missing");
                    } else if (!value) {
                        Problem(catalogue, level,
                                "diff " + std::to_string(n) + ": \"" + name + "\" is \"" +
                                    a.value() + "\", not a number");
                    }
                    ok = ok && value.has_value();
                    // The conditional yields a reference to the field named by the first letter,
                    // and the parsed value is assigned through it. A field without a value keeps
                    // its default, and `ok` is already false then.
                    if (value)
                        (name[0] == 'x' ? diff.x : name[0] == 'y' ? diff.y : diff.r) = *value;
                }
                if (ok) {
                    // Coordinates are measured from the picture's centre, so 720 x 510 gives 360
                    // and 255 as limits. Only the centre of the difference is tested: x = 360
                    // passes and x = 360.5 is reported, whatever the radius.
                    if (std::abs(diff.x) > kPictureWidth / 2.0 ||
                        std::abs(diff.y) > kPictureHeight / 2.0) {
                        Problem(catalogue, level,
                                "diff " + std::to_string(n) + " at " + Point(diff) +
                                    " lies outside the picture (x from -360 to 360, y from -255 to "
                                    "255)");
                        ok = false;
                    } else if (diff.r < kMinRadius) {
                        // Unlike a bad position, a small radius leaves `ok` true, so the level is
                        // still measured and compared.
                        Problem(catalogue, level,
                                "diff " + std::to_string(n) + " at " + Point(diff) +
                                    ": the radius " + Catalogue::Number(diff.r) + " is below " +
                                    Catalogue::Number(kMinRadius));
                    }
                }
                // One bad difference marks the whole level, and later good ones do not clear the
                // mark.
                level.diffsValid = level.diffsValid && ok;
                level.diffs.push_back(diff);
            }
            if (n != 5) {
                Problem(catalogue, level,
                        "has " + std::to_string(n) + " diff elements; a level needs exactly 5");
                level.diffsValid = false;
            }
            levels.push_back(level);
        }
        if (levels.empty()) Problem(catalogue, "no level elements");
        return true;
    }

    // Ids must be exactly 1 to the number of levels. With ids 1, 2, 2 and 5 the total is 4: 2 is
    // reported as used twice, 5 as beyond 4, and 3 and 4 as missing. Levels with an unusable id
    // still count towards the total, so the number they should have filled shows up as missing
    // too.
    void CheckIds(const std::vector<LevelEntry>& levels) {
        std::set<int> seen;
        const int total = static_cast<int>(levels.size());
        for (const LevelEntry& level : levels) {
            if (!level.idValid) continue;
            if (!seen.insert(level.id).second)
                Problem(catalogue, level, "the id " + std::to_string(level.id) + " is used twice");
            if (level.id > total) {
                Problem(catalogue, level,
                        "the id " + std::to_string(level.id) + " is beyond the number of levels (" +
                            std::to_string(total) + "); ids must run from 1 to " +
                            std::to_string(total));
            }
        }
        for (int id = 1; id <= total; ++id) {
            if (!seen.count(id)) {
                Problem(catalogue, "no level has the id " + std::to_string(id) +
                                       "; ids must run from 1 to " + std::to_string(total));
            }
        }
    }

    // Returns the decoded picture, or nothing after reporting why. `file` is set as soon as the
    // stem is found and stays untouched when it is missing, so callers may rely on it only when a
    // picture came back.
    std::optional<Image> LoadPicture(const LevelEntry& level, const std::string& stem,
                                     std::string& file) {
        const auto it = stems.find(stem);
        if (it == stems.end()) {
            Problem(catalogue, level, "the picture " + stem + " (.jpg or .png) is missing");
            return std::nullopt;
        }
        // The list cannot be empty, as IndexStems creates a key only when it adds a file to it.
        file = it->second.front();
        // A file that cannot be read or decoded becomes a problem of this level instead of ending
        // the whole run.
        try {
            Image image = ImageCodec::Decode(ImageCodec::ReadFile(file));
            if (image.Width() != kPictureWidth || image.Height() != kPictureHeight) {
                Problem(file, level,
                        "the picture is " + std::to_string(image.Width()) + "x" +
                            std::to_string(image.Height()) + ", it must be 720x510");
                return std::nullopt;
            }
            return image;
        } catch (const std::exception& e) {
            Problem(file, level, e.what());
            return std::nullopt;
        }
    }

    void CheckPictures(const LevelEntry& level) {
        const std::string base = "level_" + std::to_string(level.id);
        std::string fileA, fileB;
        const auto a = LoadPicture(level, base + "_a", fileA);
        const auto b = LoadPicture(level, base + "_b", fileB);
        // Kept even when picture B or the differences are unusable, because comparing scenes in
        // CheckRepeats needs picture A alone.
        if (a) outlines[level.id] = {fileA, OutlineMask::Of(*a)};
        if (!a || !b || !level.diffsValid) return;
        PackChecker::LevelScore score{level.id, 0, {}};
        for (const Difference& d : level.diffs)
            score.differences.push_back(Difficulty::Measure(*a, *b, d, options.threshold));
        score.score = Difficulty::Level(score.differences);
        // Keyed by id, so CheckCurve and Check walk the scores in level order, whatever the order
        // in the catalogue.
        scores[level.id] = score;
        for (const std::string& p :
             PictureProblems(*a, *b, level.diffs, options.threshold, options.detect))
            Problem(fileB, level, p);
    }

    // The rules of the theme, on the objects the generator listed beside the pictures.
    void CheckScene(const LevelEntry& level) {
        const auto it = stems.find("level_" + std::to_string(level.id));
        // A scene record is optional; a level without one passes silently.
        if (it == stems.end()) return;
        for (const std::string& file : it->second) {
            // Other files may share the stem level_<id>, so the extension decides which are
            // parsed.
            if (fs::path(file).extension() != ".scene") continue;
            std::ifstream in(file, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            try {
                for (const auto& p : SceneProblems(SceneRecord::Parse(text.str())))
                    Problem(file, level, p);
            } catch (const std::exception& e) {
                Problem(file, level, e.what());
            }
        }
    }

    // No level repeats another: neither its scene (picture A's busy cells) nor two of its
    // answers at the same spots.
    void CheckRepeats(const std::vector<LevelEntry>& levels) {
        std::vector<const LevelEntry*> sorted;
        for (const LevelEntry& level : levels) {
            if (level.idValid) sorted.push_back(&level);
        }
        // Sorting by id makes the higher-numbered level of a pair carry the report and name the
        // lower one. The pointers refer into `levels`, which must not change while they are in
        // use.
        std::sort(sorted.begin(), sorted.end(),
                  [](const LevelEntry* p, const LevelEntry* q) { return p->id < q->id; });
        for (size_t j = 0; j < sorted.size(); ++j) {
            const LevelEntry& later = *sorted[j];
            const auto mine = outlines.find(later.id);
            // Compares each pair once: 100 levels make 4950 comparisons.
            for (size_t i = 0; i < j; ++i) {
                const LevelEntry& earlier = *sorted[i];
                // Two entries with the same id load the same pictures and would be called
                // duplicates of themselves; CheckIds has already reported them.
                if (earlier.id == later.id) continue;
                const auto theirs = outlines.find(earlier.id);
                // An outline is absent when picture A could not be loaded, and then only the
                // answers are compared.
                if (mine != outlines.end() && theirs != outlines.end()) {
                    const double overlap = mine->second.mask.Overlap(theirs->second.mask);
                    if (overlap >= OutlineMask::kNearDuplicate) {
                        Problem(mine->second.file, later,
                                "its scene is a near-duplicate of level " +
                                    std::to_string(earlier.id) + "'s (likeness " + Fixed2(overlap) +
                                    "; below " + Fixed2(OutlineMask::kNearDuplicate) +
                                    " is allowed)");
                    }
                }
                // Comes after the scene comparison on purpose, since that one does not depend on
                // the differences being valid.
                if (!later.diffsValid || !earlier.diffsValid) continue;
                const int shared = SharedAnswers(later.diffs, earlier.diffs);
                if (shared >= 2) {
                    Problem(catalogue, later,
                            "shares " + std::to_string(shared) + " of its differences with level " +
                                std::to_string(earlier.id) +
                                " (at the same spots, within 6 units); at most one may be shared");
                }
            }
        }
    }

    // The difficulty rises through the pack: ranks of number and score correlate, and no level
    // jumps away from the one before it.
    void CheckCurve() {
        // The map iterates by ascending id, so a score's place in this list follows its level's
        // number.
        std::vector<double> values;
        for (const auto& [id, score] : scores) {
            values.push_back(score.score);
            // Only direct neighbours are compared. If level 5 has no score, level 6 is not
            // measured against level 4. With a band of 12, a step from 30 to 42 passes and one
            // from 30 to 42.5 is reported, whether it goes up or down.
            const auto before = scores.find(id - 1);
            if (before != scores.end() &&
                std::abs(score.score - before->second.score) > PackChecker::kBand) {
                Problem(catalogue,
                        "level " + std::to_string(id) + ": its difficulty " + Fixed1(score.score) +
                            " is more than " + Fixed1(PackChecker::kBand) + " from level " +
                            std::to_string(id - 1) + "'s " + Fixed1(before->second.score));
            }
        }
        const double rank = Difficulty::RankCorrelation(values);
        if (rank < PackChecker::kMinRankCorrelation) {
            Problem(catalogue,
                    "the difficulty does not rise through the pack: the rank "
                    "correlation of level number and difficulty is " +
                        Fixed2(rank) + ", below " + Fixed2(PackChecker::kMinRankCorrelation));
        }
    }

    static std::string Fixed1(double v) {
        char text[16];
        std::snprintf(text, sizeof text, "%.1f", v);
        return text;
    }

    static std::string Fixed2(double v) {
        char text[16];
        std::snprintf(text, sizeof text, "%.2f", v);
        return text;
    }

    struct Outline {
        std::string file;
        OutlineMask mask;
    };

    std::string dir;
    PackChecker::Options options;
    // By level id; filled by CheckPictures and read by CheckRepeats.
    std::map<int, Outline> outlines;

public:
    // Public with the members below, so that Check can copy the scores once Go has returned.
    std::map<int, PackChecker::LevelScore> scores;
    std::string catalogue;
    std::map<std::string, std::vector<std::string>> stems;
    std::vector<std::string> problems;
};

}  // namespace

// Opening and advancing the walk report failures through `error`, which ends the loop, so a folder
// that cannot be opened gives an empty index.
std::map<std::string, std::vector<std::string>> PackChecker::IndexStems(const std::string& dir) {
    std::map<std::string, std::vector<std::string>> stems;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(dir, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') {
            // Without this the walk would still descend into a hidden folder and index the files
            // inside it.
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        // Only the last extension is dropped, so level_7_a.jpg is filed under "level_7_a".
        if (it->is_regular_file()) stems[it->path().stem().string()].push_back(it->path().string());
    }
    // Directory order is unspecified; sorting makes the file picked by LoadPicture and the wording
    // of messages the same on each run.
    for (auto& [stem, files] : stems) std::sort(files.begin(), files.end());
    return stems;
}

std::vector<std::string> PackChecker::Check(const std::string& packDir, const Options& options,
                                            std::vector<LevelScore>* scores) {
    Run run(packDir, options);
    auto problems = run.Go();
    if (scores) {
        // Cleared first, so a caller's old entries do not mix with the new ones; the list stays
        // empty when Go stopped early.
        scores->clear();
        for (const auto& [id, score] : run.scores) scores->push_back(score);
    }
    return problems;
}

}  // namespace spotfive::levelkit
