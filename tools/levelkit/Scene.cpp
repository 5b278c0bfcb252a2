// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/levelkit/Scene.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <stdexcept>

#include "tools/levelkit/Difference.h"
#include "tools/levelkit/LevelChecks.h"
#include "tools/levelkit/ObjectLibrary.h"
#include "tools/levelkit/ThemeLibrary.h"

namespace spotfive::levelkit {
namespace {

// Writes a scene's two object lists as text, reads them back, and holds them to their theme.
// ToText and Parse share one field order and one spelling of names, so a change to either needs
// the same change in the other. Parse checks only that a line can be read and its kind exists;
// zone numbers and heights are judged later by SceneProblems, which finds the theme by name and
// runs CheckPicture on each picture. Parse stops at the first bad line by throwing, while the
// checks gather the problems they find.
std::string Fixed(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

std::string Where(const Item& item) {
    return "the " + ObjectLibrary::Info(item.kind).name + " at (" + NumberText(item.x) + ", " +
           NumberText(item.y) + ")";
}

// Tests run from zone number to rule to size and edge. The first two end the item's turn on
// failure, because what follows indexes the zone and reads through the rule pointer.
void CheckPicture(const Theme& theme, const std::vector<PlacedItem>& items, const char* picture,
                  std::vector<std::string>& problems) {
    std::map<ObjectKind, int> counts;
    for (const PlacedItem& p : items) {
        const Item& item = p.item;
        const std::string prefix = std::string("picture ") + picture + ": " + Where(item);
        // Counted before the zone tests can skip the item, so a second sun in a wrong zone still
        // shows up as a duplicate.
        ++counts[item.kind];
        if (p.zone < 0 || p.zone >= static_cast<int>(theme.zones.size())) {
            problems.push_back(prefix + " stands in zone " + std::to_string(p.zone) +
                               "; the theme \"" + theme.name + "\" has " +
                               std::to_string(theme.zones.size()));
            continue;
        }
        const Zone& zone = theme.zones[p.zone];
        const ZoneKind* rule = zone.Rule(item.kind);
        if (!rule) {
            problems.push_back(prefix + " stands in zone " + std::to_string(p.zone) +
                               ", which holds no " + ObjectLibrary::Info(item.kind).name);
            continue;
        }
        // ToText keeps one decimal, so a reread height can be up to 0.05 off. With a minimum of
        // 40, 39.96 passes and 39.9 is reported.
        if (item.height < rule->minHeight - 0.05 || item.height > rule->maxHeight + 0.05) {
            problems.push_back(prefix + " is " + NumberText(item.height) +
                               " pixels tall; in zone " + std::to_string(p.zone) + " it is " +
                               NumberText(rule->minHeight) + " to " + NumberText(rule->maxHeight));
        }
        const Box box = ObjectLibrary::Bounds(item);
        // The anchor may lie well inside while the drawing does not, so the whole box is tested; a
        // box ending exactly on the border passes.
        if (!zone.edge &&
            (box.x0 < 0 || box.y0 < 0 || box.x1 > kPictureWidth || box.y1 > kPictureHeight)) {
            problems.push_back(prefix + " is cut by the picture's edge");
        }
    }
    for (const auto& [kind, count] : counts) {
        if (count > 1 && ObjectLibrary::Info(kind).single) {
            problems.push_back(std::string("picture ") + picture + " holds the " +
                               ObjectLibrary::Info(kind).name + " " + std::to_string(count) +
                               " times; a scene has it once at most");
        }
    }
}

// A name as one word of the text: "teddy bear" is written "teddy-bear".
std::string Word(std::string name) {
    // Parse splits lines at spaces, so a name must hold none; it turns every dash back into a
    // space, which means a library name cannot contain a dash of its own.
    for (char& c : name) c = c == ' ' ? '-' : c;
    return name;
}

// " part=NAME:EDIT" for an object with a changed part.
std::string PartText(const Item& item) {
    const auto& parts = ObjectLibrary::Info(item.kind).parts;
    // An index outside the kind's part list stands for an object with no changed part.
    if (item.part < 0 || item.part >= static_cast<int>(parts.size())) return "";
    const char* edit = item.edit == kPartRemove     ? "removed"
                       : item.edit == kPartRecolour ? "recoloured"
                       : item.edit == kPartShade    ? "shaded"
                                                    : "moved";
    return " part=" + Word(parts[item.part].name) + ":" + edit;
}

// Reads "NAME:EDIT" back into the item's changed part; an unknown part or edit is left out.
void ParsePart(std::string text, Item& item) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos) return;
    const std::string edit = text.substr(colon + 1);
    std::string name = text.substr(0, colon);
    for (char& c : name) c = c == '-' ? ' ' : c;
    // Part names belong to a kind, so item.kind must be set before this call; Parse looks the kind
    // up before it reads the flags.
    const auto& parts = ObjectLibrary::Info(item.kind).parts;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].name != name) continue;
        item.part = static_cast<int>(i);
        item.edit = edit == "removed"      ? kPartRemove
                    : edit == "recoloured" ? kPartRecolour
                    : edit == "shaded"     ? kPartShade
                                           : kPartMove;
    }
}

}  // namespace

// A mirrored teddy bear of picture A in zone 2 at (100, 470), 80 tall, colour 0, variant 2,
// becomes "a 2 teddy-bear 100.0 470.0 80.0 0 m v2". Flags at their zero value are left out.
std::string SceneRecord::ToText() const {
    std::string text = "theme " + theme + "\n";
    for (int side = 0; side < 2; ++side) {
        for (const PlacedItem& p : side == 0 ? a : b) {
            const Item& i = p.item;
            text += std::string(side == 0 ? "a " : "b ") + std::to_string(p.zone) + " " +
                    Word(ObjectLibrary::Info(i.kind).name) + " " + Fixed(i.x) + " " + Fixed(i.y) +
                    " " + Fixed(i.height) + " " + std::to_string(i.colour) +
                    (i.mirrored ? " m" : "") + (i.variant ? " v" + std::to_string(i.variant) : "") +
                    PartText(i) + "\n";
        }
    }
    return text;
}

SceneRecord SceneRecord::Parse(const std::string& text) {
    SceneRecord scene;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines count too, so the number in an error matches the line in the
        // text.
        ++number;
        const auto fail = [&](const std::string& what) {
            throw std::runtime_error("line " + std::to_string(number) + ": " + what);
        };
        std::istringstream words(line);
        std::string first;
        if (!(words >> first) || first[0] == '#') continue;
        if (first == "theme") {
            // Takes the rest of the line, since theme names such as "under the sea" hold spaces.
            std::getline(words >> std::ws, scene.theme);
            continue;
        }
        if (first != "a" && first != "b") fail("\"" + first + "\" is neither a, b nor theme");
        PlacedItem p;
        std::string kind;
        if (!(words >> p.zone >> kind >> p.item.x >> p.item.y >> p.item.height))
            fail("an object needs its picture, zone, kind, x, y and height");
        for (char& c : kind) c = c == '-' ? ' ' : c;
        if (!ObjectLibrary::FindKind(kind, p.item.kind)) fail("no object kind \"" + kind + "\"");
        // Colour has to come before the flags: if it cannot be read, the stream has failed and the
        // loop below reads nothing.
        words >> p.item.colour;
        for (std::string flag; words >> flag;) {
            if (flag == "m") p.item.mirrored = true;
            if (flag.size() > 1 && flag[0] == 'v') p.item.variant = std::atoi(flag.c_str() + 1);
            if (flag.rfind("part=", 0) == 0) ParsePart(flag.substr(5), p.item);
        }
        (first == "a" ? scene.a : scene.b).push_back(p);
    }
    if (scene.theme.empty()) throw std::runtime_error("no theme line");
    return scene;
}

std::vector<std::string> SceneProblems(const SceneRecord& scene) {
    const Theme* theme = nullptr;
    for (const Theme& t : ThemeLibrary::All()) {
        if (t.name == scene.theme) theme = &t;
    }
    // Without a theme there are no zones to test against, so this one line is the whole result.
    if (!theme) return {"no theme \"" + scene.theme + "\""};
    std::vector<std::string> problems;
    CheckPicture(*theme, scene.a, "A", problems);
    CheckPicture(*theme, scene.b, "B", problems);
    return problems;
}

}  // namespace spotfive::levelkit
