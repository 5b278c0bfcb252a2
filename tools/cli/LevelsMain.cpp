// SPDX-License-Identifier: GPL-3.0-or-later
// spotfive-levels: the level author's command line.
//   generate --out DIR [--count N] [--seed S] [--theme NAME] [--jobs J] [--difficulty D]
//   detect A B [--threshold T]
//   check PACK [--detect] [--curve] [--threshold T]
//   add PACK A B [--author TEXT] [--license URL] [--source URL]
//   sheet PACK OUT.png [ID...]
//   curve PACK OUT.png
//   library OUT.png
//   themes
//   made NUMBER|YYYY-MM-DD [--pack N] [--out DIR]
//   --help
// Exit code 0 on success, 1 on any error (each printed with the file, the level and the problem),
// 2 on a usage error.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "tools/levelkit/Catalogue.h"
#include "tools/levelkit/ContactSheet.h"
#include "tools/levelkit/DeviceLevels.h"
#include "tools/levelkit/DiffDetector.h"
#include "tools/levelkit/Difficulty.h"
#include "tools/levelkit/ImageCodec.h"
#include "tools/levelkit/PackBuilder.h"
#include "tools/levelkit/PackChecker.h"
#include "tools/levelkit/ThemeLibrary.h"

namespace lk = spotfive::levelkit;

namespace {

// Turns a command line into calls on the levelkit classes and an exit code. main picks the command
// from the first word, Parse splits the remaining words into the positional list and option map of
// Args, and a command function checks them before it hands over to levelkit. Results go to stdout
// and problems to stderr, so output can be piped on its own. Wrong usage leaves through Usage,
// while an exception that a command does not handle itself ends in main's catch. The curve,
// library and themes commands take no options, so main handles them straight from argv.
struct Args {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;
    bool Flag(const std::string& name) const { return options.count(name) > 0; }
    std::string Get(const std::string& name, const std::string& fallback) const {
        const auto it = options.find(name);
        return it == options.end() ? fallback : it->second;
    }
};

// The usage text: on stderr for a usage error (exit code 2), on stdout for --help.
int Usage(std::ostream& out = std::cerr, int exitCode = 2) {
    out << "usage:\n"
           "  spotfive-levels generate --out DIR [--count N] [--seed S] [--theme NAME] [--jobs J]\n"
           "                           [--difficulty D]\n"
           "  spotfive-levels detect A B [--threshold T]\n"
           "  spotfive-levels check PACK [--detect] [--curve] [--threshold T]\n"
           "  spotfive-levels add PACK A B [--author TEXT] [--license URL] [--source URL]\n"
           "  spotfive-levels sheet PACK OUT.png [ID...]\n"
           "  spotfive-levels curve PACK OUT.png\n"
           "  spotfive-levels library OUT.png\n"
           "  spotfive-levels themes\n"
           "  spotfive-levels made NUMBER|YYYY-MM-DD [--pack N] [--out DIR]\n"
           "  spotfive-levels --help\n";
    // Handing the code back lets a command print the usage and leave in one statement, return
    // Usage().
    return exitCode;
}

// Sorts the words after the command into options and positionals. The flags list names the options
// that take no value, which must be known here because any other option swallows the next word.
// With detect listed, "check PACK --detect --threshold 9" gives the positional PACK, detect as ""
// and threshold as "9"; unlisted, detect would take "--threshold" as its value. A repeated option
// keeps its last value, and unknown names are stored without complaint.
Args Parse(int argc, char** argv, const std::vector<std::string>& flags) {
    Args args;
    // Words 0 and 1 are the program and the command, so the arguments start at 2.
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--", 0) == 0) {
            const std::string name = a.substr(2);
            bool isFlag = false;
            for (const auto& f : flags) isFlag = isFlag || f == name;
            // An option that ends the line has no word left to take, so it is stored with an empty
            // value instead of reading past argv. Number later rejects that empty text.
            if (isFlag || i + 1 >= argc) {
                args.options[name] = "";
            } else {
                // The increment consumes the value, so the loop does not see it again as a
                // positional.
                args.options[name] = argv[++i];
            }
        } else {
            args.positional.push_back(a);
        }
    }
    return args;
}

// Reads a whole-number option. The fallback goes through the same text conversion, so an absent
// option yields the fallback itself. Text that does not start with a number, or a number too large
// for int, is rethrown with the option's name: "--count ten" reports that --count needs a number,
// not "ten".
int Number(const Args& args, const std::string& name, int fallback) {
    const std::string text = args.Get(name, std::to_string(fallback));
    try {
        return std::stoi(text);
    } catch (const std::exception&) {
        throw std::invalid_argument("--" + name + " needs a number, not \"" + text + "\"");
    }
}

int Generate(const Args& args) {
    if (!args.Flag("out")) return Usage();
    lk::PackBuilder::GenerateOptions options;
    options.count = Number(args, "count", 100);
    options.seed = static_cast<uint64_t>(Number(args, "seed", 1));
    options.theme = args.Get("theme", "");
    options.jobs = Number(args, "jobs", 2);
    // Difficulty is set only when it was given; otherwise the default in GenerateOptions stays, so
    // leaving it out is not the same as passing 0.
    if (args.Flag("difficulty")) {
        options.difficulty = Number(args, "difficulty", 0);
        if (options.difficulty < 0 || options.difficulty > 100)
            throw std::invalid_argument("--difficulty is from 0 to 100");
    }
    // Generate returns its report as lines, so nothing is printed here until the whole run has
    // finished.
    for (const auto& line : lk::PackBuilder::Generate(args.Get("out", ""), options))
        std::cout << line << "\n";
    return 0;
}

// Compares two picture files and prints each region found as a diff element of the catalogue. It
// succeeds only with exactly five regions, the number a level needs.
int Detect(const Args& args) {
    if (args.positional.size() != 2) return Usage();
    const std::string& a = args.positional[0];
    const std::string& b = args.positional[1];
    lk::Image images[2];
    for (int i = 0; i < 2; ++i) {
        const std::string& file = args.positional[i];
        // Each file is decoded in its own try so that the error can name the picture at fault.
        try {
            images[i] = lk::ImageCodec::Decode(lk::ImageCodec::ReadFile(file));
        } catch (const std::exception& e) {
            const std::string what = e.what();
            // Puts the file name in front unless the message already starts with it: for a.png,
            // "bad data" becomes "a.png: bad data", while "a.png: bad data" stays as it is.
            std::cerr << (what.rfind(file, 0) == 0 ? what : file + ": " + what) << "\n";
            return 1;
        }
    }
    lk::DiffDetector::Options options;
    // The detector's own default serves as the fallback, so the number is kept in one place.
    options.threshold = Number(args, "threshold", options.threshold);
    std::vector<lk::DiffDetector::Region> regions;
    try {
        regions = lk::DiffDetector::Detect(images[0], images[1], options);
    } catch (const std::exception& e) {
        std::cerr << a << " and " << b << ": " << e.what() << "\n";
        return 1;
    }
    // The regions are printed before their number is judged, so the author still sees what was
    // found when the count is wrong.
    for (const auto& r : regions) {
        const lk::Difference d = r.ToDifference();
        std::cout << "<diff x=\"" << lk::Catalogue::Number(d.x) << "\" y=\""
                  << lk::Catalogue::Number(d.y) << "\" r=\"" << lk::Catalogue::Number(d.r)
                  << "\"/>  <!-- " << r.pixels << " pixels -->\n";
    }
    if (regions.size() != 5) {
        std::cerr << b << ": found " << regions.size() << " differences, "
                  << (regions.size() < 5 ? "fewer" : "more") << " than the five a level needs\n";
        return 1;
    }
    return 0;
}

// Formats a number with a fixed count of decimals, rounded: 42.46 with one decimal gives "42.5",
// and with none "42". snprintf cuts off text that would not fit the buffer.
std::string Fixed(double v, int decimals = 0) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

// Prints the difficulty of the levels, then the problems, and returns 1 if there is at least one
// problem. Scores come back through the pointer and problems as the return value, so the scores
// are shown even for a pack that fails.
int Check(const Args& args) {
    if (args.positional.size() != 1) return Usage();
    lk::PackChecker::Options options;
    options.detect = args.Flag("detect");
    options.curve = args.Flag("curve");
    options.threshold = Number(args, "threshold", options.threshold);
    std::vector<lk::PackChecker::LevelScore> scores;
    const auto problems = lk::PackChecker::Check(args.positional[0], options, &scores);
    std::vector<double> values;
    for (const auto& level : scores) {
        // Builds a line such as "level 3: difficulty 42.5 (40 45 39 47 41)": the level's score
        // with one decimal, then those of its differences as whole numbers.
        std::string line =
            "level " + std::to_string(level.id) + ": difficulty " + Fixed(level.score, 1) + " (";
        for (size_t n = 0; n < level.differences.size(); ++n)
            line += (n ? " " : "") + Fixed(level.differences[n].score);
        std::cout << line << ")\n";
        values.push_back(level.score);
    }
    // A rank correlation compares orderings, so it needs at least two levels.
    if (scores.size() > 1) {
        std::cout << "rank correlation of level number and difficulty: "
                  << Fixed(lk::Difficulty::RankCorrelation(values), 2) << "\n";
    }
    for (const auto& p : problems) std::cerr << p << "\n";
    if (!problems.empty()) {
        std::cerr << problems.size() << " problem(s) in " << args.positional[0] << "\n";
        return 1;
    }
    std::cout << args.positional[0] << ": the pack is sound"
              << (options.detect ? " (differences detected as listed)" : "") << "\n";
    return 0;
}

// Adds a picture pair to a pack; the positionals are the pack, picture A and picture B, in that
// order. Credits not given on the command line come from the Catalogue constants.
int Add(const Args& args) {
    if (args.positional.size() != 3) return Usage();
    const lk::CatalogueLevel level = lk::PackBuilder::Add(
        args.positional[0], args.positional[1], args.positional[2],
        args.Get("author", lk::Catalogue::kAuthor), args.Get("license", lk::Catalogue::kLicenseUrl),
        args.Get("source", lk::Catalogue::kSourceUrl));
    std::cout << "added level " << level.id << "\n";
    return 0;
}

// Writes the contact sheet of a pack. The first two positionals are the pack and the output file,
// and those after them are level ids, drawn in the order given.
int Sheet(const Args& args) {
    if (args.positional.size() < 2) return Usage();
    std::vector<int> ids;
    for (size_t i = 2; i < args.positional.size(); ++i)
        ids.push_back(std::stoi(args.positional[i]));
    // Without ids the sheet shows levels 1 to 10. All of them must be in the pack, since
    // ContactSheet::Write throws on an id it does not find.
    if (ids.empty()) ids = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    lk::ContactSheet::Write(args.positional[0], ids, args.positional[1]);
    return 0;
}

// A level the game makes on a device: past a pack of N levels (200 by default) or the puzzle of
// a day. Prints its fingerprint (DeviceLevels::Fingerprint); --out DIR also writes its pictures
// as level_<number>_a.jpg and _b.jpg.
int Made(const Args& args) {
    if (args.positional.size() != 1) return Usage();
    const std::string& what = args.positional[0];
    lk::MadeLevel made;
    // The date is tried first and anything else is read as a level number. The order matters
    // because stoi stops at the first non-digit and would read 2031-05-04 as level 2031.
    if (const auto date = lk::Date::Parse(what)) {
        made = lk::DeviceLevels::MakeDaily(*date);
    } else {
        const int pack = std::stoi(args.Get("pack", "200"));
        made = lk::DeviceLevels::MakeEndlessFromCache(std::stoi(what), pack, {});
    }
    // Refusals go to stderr, which leaves only the fingerprint on stdout for comparing runs.
    for (const auto& line : made.refused) std::cerr << "refused " << line << "\n";
    std::cout << lk::DeviceLevels::Fingerprint(made);
    if (args.Flag("out")) {
        // The argument is used in the name just as typed: "205 --out d" writes d/level_205_a.jpg,
        // and a daily puzzle has its date there.
        const std::string base = args.Get("out", ".") + "/level_" + what;
        lk::ImageCodec::WriteFile(base + "_a.jpg", made.level.jpegA);
        lk::ImageCodec::WriteFile(base + "_b.jpg", made.level.jpegB);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    if (command == "--help" || command == "-h") return Usage(std::cout, 0);
    try {
        // Parse runs inside the try too, and so does each command, so that errors thrown at any
        // depth end as one line on stderr and exit code 1.
        if (command == "generate") return Generate(Parse(argc, argv, {}));
        if (command == "detect") return Detect(Parse(argc, argv, {}));
        // check is the one command with options that take no value, so it alone passes names to
        // Parse.
        if (command == "check") return Check(Parse(argc, argv, {"detect", "curve"}));
        if (command == "add") return Add(Parse(argc, argv, {}));
        if (command == "sheet") return Sheet(Parse(argc, argv, {}));
        if (command == "made") return Made(Parse(argc, argv, {}));
        if (command == "curve") {
            // The count includes the program and the command: four words leave exactly the pack
            // and the output file.
            if (argc != 4) return Usage();
            lk::ContactSheet::WriteCurve(argv[2], argv[3]);
            return 0;
        }
        if (command == "library") {
            if (argc != 3) return Usage();
            lk::ContactSheet::WriteLibrary(argv[2]);
            return 0;
        }
        if (command == "themes") {
            for (const auto& theme : lk::ThemeLibrary::All()) std::cout << theme.name << "\n";
            return 0;
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    // Reached only when no command matched, so an unknown word gets the usage text and code 2.
    return Usage();
}
