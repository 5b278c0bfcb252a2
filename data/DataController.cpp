// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/DataController.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "data/AppVersion.h"
#include "data/LevelElements.h"
#include "engine/core/Calendar.h"
#include "engine/core/Compat.h"
#include "engine/core/Engine.h"
#include "engine/localization/Localization.h"
#include "engine/prefs/Preferences.h"

namespace spotfive {

namespace {

// Loads the level catalogue into compact records, and keeps the player's progress and settings in
// the preference store. The catalogue arrives one level element at a time: AddCatalogueElement
// turns it into records, and EndCatalogue sets the totals and checks the ids, or empties
// everything after a failure. Lookups go through FindLevel, which rebuilds a small XML node from a
// record; levels from the LevelMaker service take their differences from there instead. The
// catalogue must be loaded before LoadLevelsGridData, which sizes the grid from the pack's count
// and extends it by the saved wins.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// A tuning number of the game controller on the store's object, read by its field name: the
// store sits below the controller in the layers and does not include it. Without a controller
// there, the defaults of its registered type; without either, `fallback`.
int ControllerTuning(const engine::Component& self, const char* field, int fallback) {
    static constexpr const char* kController = "LogicController";
    const engine::Component* logic = self.Object().GetComponentByType(kController);
    // Declared out here because it owns the object that `logic` may point to until the function
    // returns.
    std::unique_ptr<engine::Component> defaults;
    if (!logic) {
        if (const engine::TypeInfoBase* type = self.GetEngine().types.Find(kController))
            defaults = type->Create();
        logic = defaults.get();
    }
    const engine::FieldInfo* f = logic ? logic->Type().FindField(field) : nullptr;
    if (!f) return fallback;
    // The value is read by way of the field's own save function, so no controller type is needed
    // here.
    engine::SaveContext ctx(nullptr);
    const engine::Json value = f->write(*logic, ctx);
    return value.is_number_integer() ? value.get<int>() : fallback;
}

bool IsElement(const pugi::xml_node& n, const char* name) {
    return n.type() == pugi::node_element && std::strcmp(n.name(), name) == 0;
}

// Collects the elements of one name below `root`, at any depth, in document order.
template <class F>
void ForEachElement(pugi::xml_node root, const char* name, F&& f) {
    // A walk without recursion, so deep nesting costs no stack: down to the first child, else on
    // to the next sibling, else up until an ancestor has one. A match is also searched inside, so
    // a level within a level is found too.
    pugi::xml_node n = root.first_child();
    while (n) {
        if (IsElement(n, name)) f(n);
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && n != root && !n.next_sibling()) n = n.parent();
        // Back at the root the walk ends; the root's own siblings are not part of it.
        if (!n || n == root) break;
        n = n.next_sibling();
    }
}

// A finite number: from_chars also reads "nan", "inf" and "infinity", which no position or
// radius can be.
bool ParseFloat(const char* text, float& out) {
    const char* end = text + std::strlen(text);
    // Leading '+' is accepted like common number parsers do; from_chars does not.
    const char* begin = (*text == '+') ? text + 1 : text;
    auto [p, ec] = engine::FromChars(begin, end, out);
    // The whole text must be the number: "12px" stops short of the end, and "" and "+" leave
    // nothing to read. On failure `out` may still have been written, so callers must go by the
    // result.
    return begin != end && ec == std::errc() && p == end && std::isfinite(out);
}

// Empty when (x, y) lies on the picture; otherwise what is wrong, for a message.
std::string OffPicture(float x, float y) {
    // Positions are measured from the picture's middle, hence the half sizes. A point exactly on
    // the edge counts as on the picture.
    const float halfW = DataController::kPictureWidth / 2.f;
    const float halfH = DataController::kPictureHeight / 2.f;
    if (std::fabs(x) <= halfW && std::fabs(y) <= halfH) return {};
    char text[96];
    std::snprintf(text, sizeof text, "at (%g, %g) lies outside the %g x %g picture", x, y,
                  DataController::kPictureWidth, DataController::kPictureHeight);
    return text;
}

// One constant for the registration, the delayed call list and Invoke, so that the three cannot
// drift apart.
const char* const kFlushVersionCheck = "FlushVersionCheck";
constexpr float kVersionCheckFlushSeconds = 1.f;

}  // namespace

// Ties names to methods. The strings are separate from the C++ names: renaming a method leaves its
// registered name as it was unless the string is changed too.
void DataController::Describe(engine::TypeInfo<DataController>& type) {
    type.Op("InitDataCheck", &DataController::InitDataCheck)
        .Op(kFlushVersionCheck, &DataController::FlushVersionCheck)
        .DelayedCalls({kFlushVersionCheck})
        .Op("LoadLevelsGridData", &DataController::LoadLevelsGridData)
        .Op("ResetGameResults", &DataController::ResetGameResults)
        .Op("SaveSettingLanguage", &DataController::SaveSettingLanguage)
        .Op("SaveSettingColor", &DataController::SaveSettingColor)
        .Op("SaveSettingVibration", &DataController::SaveSettingVibration)
        .Op("SaveSettingSfx", &DataController::SaveSettingSfx)
        .Op("SaveSettingMusic", &DataController::SaveSettingMusic)
        .Op("SaveDataFlagHelp", &DataController::SaveDataFlagHelp)
        .Op("SaveDataFlagRate", &DataController::SaveDataFlagRate)
        .Op("SaveDataTotalHints", &DataController::SaveDataTotalHints);
}

DataController::DataController() = default;
DataController::~DataController() = default;

// ---------------------------------------------------------------- catalogue

void DataController::Awake() {
    // False here means that the resource could not be read. A malformed catalogue has been logged
    // by then and gives true, with no levels loaded.
    if (!LoadCatalogueResource("data")) {
        GetLog().Error("Couldn't load XML");
        GetLog().Exception(Label() + ".Awake", "resource 'data' not found");
    }
    // CheckVersion returns true when it has put values in the store that still need saving; that
    // save is put off by a second.
    if (CheckVersion()) Invoke(kFlushVersionCheck, kVersionCheckFlushSeconds);
    // Comes last because it needs the pack's level count from the catalogue.
    LoadLevelsGridData();
}

// Puts the catalogue back to empty. It runs before a load and again when one fails, so a half-read
// catalogue is not left behind.
void DataController::BeginCatalogue() {
    records.clear();
    diffs.clear();
    // The keys of this index are views into `texts`, so the index goes before the strings do.
    textIndex.clear();
    texts.clear();
    rawElements.clear();
    firstByPlainId.clear();
    firstByOtherId.clear();
    firstWithoutId = kNone;
    catalogueWarnings.clear();
    dataTotalLevels = 0;
    dataPackLevels = 0;
}

// Loads from text already in memory. A null pointer is logged and gives false, with the catalogue
// left empty.
bool DataController::LoadCatalogue(const std::string* text) {
    BeginCatalogue();
    if (!text) {
        GetLog().Error("Couldn't load XML");
        GetLog().Exception(Label() + ".LoadCatalogue", "no catalogue text");
        return false;
    }
    bool ok = true;
    LevelElements split("level", [&](std::string_view element, std::size_t offset) {
        // Once an element has failed, the ones after it are skipped.
        ok = ok && AddCatalogueElement(element, offset);
    });
    // Finish is asked last, and not at all after a failure: it tells whether the text ended where
    // a document may end.
    const bool wellFormed = split.Feed(*text) && ok && split.Finish();
    return EndCatalogue(wellFormed && ok, split.ErrorOffset(), split.Error());
}

// Unlike LoadCatalogue, the result tells whether the resource was read, not whether its contents
// were good.
bool DataController::LoadCatalogueResource(std::string_view name) {
    BeginCatalogue();
    bool ok = true;
    LevelElements split("level", [&](std::string_view element, std::size_t offset) {
        ok = ok && AddCatalogueElement(element, offset);
    });
    // A piece at a time: a catalogue of 100,000 levels is some 36 MB of text.
    constexpr std::size_t kPiece = 64 * 1024;
    // Turns false when the splitter or an element refuses a piece; the callback then returns false
    // to stop the reading.
    bool fed = true;
    const bool read = GetEngine().resources.ReadPieces(name, kPiece, [&](std::string_view piece) {
        fed = fed && ok && split.Feed(piece);
        return fed && ok;
    });
    // A failed read with nothing refused is the resource's own failure. A read that stopped
    // because a piece was refused goes on to EndCatalogue, which clears the records.
    if (!read && fed && ok) return false;  // not there, or unreadable (logged)
    const bool wellFormed = fed && ok && split.Finish();
    EndCatalogue(wellFormed, split.ErrorOffset(), split.Error());
    return true;
}

// Keeps one copy of each distinct text and gives its index, so that an author or license repeated
// over thousands of levels costs four bytes a level.
std::uint32_t DataController::Share(std::string_view text) {
    if (auto it = textIndex.find(text); it != textIndex.end()) return it->second;
    const auto index = static_cast<std::uint32_t>(texts.size());
    texts.emplace_back(text);
    // The key must view the stored copy, since the caller's text goes away with its document. This
    // holds only while `texts` keeps its strings in place as it grows.
    textIndex.emplace(std::string_view(texts.back()), index);
    return index;
}

// Parses one outermost level element in a document of its own and appends a record for it and for
// each level nested in it. False means malformed XML, already logged, and ends the load.
bool DataController::AddCatalogueElement(std::string_view element, std::size_t offset) {
    pugi::xml_document doc;
    const pugi::xml_parse_result r =
        doc.load_buffer(element.data(), element.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!r) {
        GetLog().Error("Couldn't load XML");
        // The parser counts from the start of the element, so the element's own offset is added:
        // an error at 40 in an element that begins at 5000 is reported at 5040.
        GetLog().Exception(Label() + ".LoadCatalogue",
                           std::string("data.xml at offset ") +
                               std::to_string(offset + static_cast<std::size_t>(r.offset)) + ": " +
                               r.description());
        return false;
    }
    // The outermost level and any inside it, in document order, as the whole document had them.
    std::vector<pugi::xml_node> found;
    ForEachElement(doc, "level", [&](pugi::xml_node n) { found.push_back(n); });
    const bool nested = found.size() > 1;
    // The index of the element's kept text, shared by the levels in it so that the text is stored
    // once at most.
    std::uint32_t raw = kAbsent;
    for (std::size_t nth = 0; nth < found.size(); ++nth) {
        pugi::xml_node n = found[nth];
        const std::size_t ordinal = records.size();
        LevelRecord rec;
        pugi::xml_attribute id = n.attribute("id");
        if (!id) {
            // Just the first is remembered, because FindLevel needs to know where its search would
            // stop.
            if (firstWithoutId == kNone) firstWithoutId = ordinal;
        } else {
            rec.hasId = true;
            rec.idValue = id.as_int();
            const std::string_view text = id.value();
            int value = 0;
            auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            // Plain means that the number, written out again, gives the same text. "7" passes;
            // "007" reads as 7 but is written "7", and "7a" leaves a rest, so both fail.
            const bool plain = !text.empty() && ec == std::errc() &&
                               p == text.data() + text.size() && std::to_string(value) == text;
            if (!plain) {
                // An id that is not plain keeps its text for messages and enters neither index, so
                // FindLevel does not find the level by number.
                rec.idText = Share(text);
            } else {
                rec.idValue = value;
                // Ids up to 16,777,216 index a table directly. The limit keeps one stray huge id
                // from growing it past 64 MiB; ids above it, and those below 1, go to the map.
                constexpr int kMostPlain = 1 << 24;
                if (value >= 1 && value <= kMostPlain) {
                    if (firstByPlainId.size() < static_cast<std::size_t>(value))
                        firstByPlainId.resize(static_cast<std::size_t>(value), 0);
                    // Holds the ordinal plus one, so that 0 can mean "no such id". An entry
                    // already set is kept: the first of two equal ids wins.
                    std::uint32_t& first = firstByPlainId[static_cast<std::size_t>(value - 1)];
                    if (first == 0) first = static_cast<std::uint32_t>(ordinal + 1);
                } else {
                    firstByOtherId.emplace(value, static_cast<std::uint32_t>(ordinal));
                }
            }
        }
        // An attribute that is missing gives kAbsent, while an empty one is shared like other
        // text; lookups can therefore tell the two apart.
        auto share = [&](const char* name) {
            pugi::xml_attribute a = n.attribute(name);
            return a ? Share(a.value()) : kAbsent;
        };
        rec.author = share("author");
        rec.license = share("license_url");
        rec.source = share("source_url");
        // Differences as numbers; a value that is none keeps the element's text for its message.
        bool numbers = true;
        // A level's differences lie side by side in `diffs`, so a start and a count are enough to
        // find them.
        rec.firstDiff = static_cast<std::uint32_t>(diffs.size());
        ForEachElement(n, "diff", [&](pugi::xml_node d) {
            float v[3];
            const char* names[3] = {"x", "y", "r"};
            for (int k = 0; k < 3; ++k) {
                pugi::xml_attribute a = d.attribute(names[k]);
                // NaN stands for a missing attribute, which is no fault at this point. ParseFloat
                // refuses NaN, so it cannot come from the text of a good value.
                v[k] = std::numeric_limits<float>::quiet_NaN();
                if (a && !ParseFloat(a.value(), v[k])) numbers = false;
                if (a && k == 2 && numbers && !(v[k] > 0.f)) numbers = false;
            }
            diffs.push_back({v[0], v[1], v[2]});
            if (rec.diffCount < 0xFFFF) ++rec.diffCount;
        });
        // Two cases that a record cannot give back: a value that is not a usable number, whose
        // text a message will quote, and nested levels, which a rebuilt node would leave out.
        if (!numbers || nested) {
            if (raw == kAbsent) {
                raw = static_cast<std::uint32_t>(rawElements.size());
                rawElements.emplace_back(element);
            }
            rec.raw = raw;
            rec.rawNth = static_cast<std::uint16_t>(std::min<std::size_t>(nth, 0xFFFF));
        }
        records.push_back(rec);
        // Warns and nothing more: the level has its record already and stays in the catalogue.
        CheckLevel(n, ordinal);
    }
    return true;
}

// Ends a load either way: the whole catalogue is kept, or none of it.
bool DataController::EndCatalogue(bool wellFormed, std::size_t offset, const std::string& why) {
    if (!wellFormed) {
        // Without a reason from the splitter there is nothing to log here; AddCatalogueElement has
        // reported its own failures.
        if (!why.empty()) {
            GetLog().Error("Couldn't load XML");
            GetLog().Exception(Label() + ".LoadCatalogue",
                               "data.xml at offset " + std::to_string(offset) + ": " + why);
        }
        BeginCatalogue();
        return false;
    }
    dataTotalLevels = static_cast<int>(records.size());
    dataPackLevels = dataTotalLevels;
    // Must follow the totals, since the ids are checked against dataTotalLevels.
    CheckCatalogueIds();
    return true;
}

// An estimate: records and differences are counted by size and not by capacity, so room they hold
// in reserve is not included.
std::size_t DataController::CatalogueBytes() const {
    std::size_t bytes = records.size() * sizeof(LevelRecord) + diffs.size() * sizeof(DiffRecord) +
                        firstByPlainId.capacity() * sizeof(std::uint32_t) +
                        firstByOtherId.size() * 32 + textIndex.size() * 48;
    for (const std::string& t : texts) bytes += sizeof(std::string) + t.capacity();
    for (const std::string& t : rawElements) bytes += sizeof(std::string) + t.capacity();
    return bytes;
}

// Reports, as each level is loaded, what would make lookups fail or the game misbehave later.
void DataController::CheckLevel(pugi::xml_node n, std::size_t ordinal) {
    // Each warning is both logged and kept in catalogueWarnings, where it stays until the next
    // load begins.
    auto warn = [&](const std::string& what) {
        catalogueWarnings.push_back(what);
        GetLog().Warning("data.xml: " + what);
    };
    const std::string idText = n.attribute("id") ? n.attribute("id").value() : "";
    // A level with a missing or empty id is named by its place, counted from 1: the third one is
    // "level #3 (no id)".
    const std::string who =
        idText.empty() ? "level #" + std::to_string(ordinal + 1) + " (no id)" : "level " + idText;
    for (const char* a : {"id", "author", "license_url", "source_url"})
        if (!n.attribute(a)) warn(who + " has no \"" + a + "\" attribute");
    int count = 0;
    ForEachElement(n, "diff", [&](pugi::xml_node d) {
        ++count;
        float v, at[2] = {0.f, 0.f};
        bool numbers = true;
        for (int k = 0; k < 2; ++k) {
            const char* a = k == 0 ? "x" : "y";
            if (!d.attribute(a) || !ParseFloat(d.attribute(a).value(), at[k])) {
                numbers = false;
                warn(who + ": diff " + std::to_string(count) + " has no numeric \"" + a +
                     "\"; the level cannot be played");
            }
        }
        // The position is checked only when both numbers were read; otherwise a 0 left in `at`
        // would be judged as if it were given.
        if (numbers)
            if (const std::string off = OffPicture(at[0], at[1]); !off.empty())
                warn(who + ": diff " + std::to_string(count) + " " + off +
                     "; the level cannot be played");
        // The radius is optional; one that is there must be usable.
        if (d.attribute("r") &&
            (!ParseFloat(d.attribute("r").value(), v) || !std::isfinite(v) || v <= 0.f))
            warn(who + ": diff " + std::to_string(count) +
                 " has an \"r\" that is not a positive number; the marker keeps its size");
    });
    if (count < 5) warn(who + " has " + std::to_string(count) + " differences, not five");
    if (count > 5) warn(who + " has " + std::to_string(count) + " differences; only five are used");
}

// Once the count is known: every id a plain number from 1 to it, none twice, none missing.
void DataController::CheckCatalogueIds() {
    auto warn = [&](const std::string& what) {
        catalogueWarnings.push_back(what);
        GetLog().Warning("data.xml: " + what);
    };
    // One place more than there are levels, so that an id from 1 to the count is its own index.
    std::vector<char> seen(records.size() + 1, 0);
    for (const LevelRecord& rec : records) {
        // CheckLevel has warned of a missing id already.
        if (!rec.hasId) continue;
        const std::string idText =
            rec.idText != kAbsent ? texts[rec.idText] : std::to_string(rec.idValue);
        if (idText.empty()) continue;
        const std::string who = "level " + idText;
        const int id = rec.idValue;
        // Such a level is not marked as seen. In a catalogue of ten, an id of "007" is warned of
        // here, and 7 is also reported below as missing if no other level has it.
        if (rec.idText != kAbsent || id < 1 || id > dataTotalLevels)
            warn(who + ": the id must be a plain number from 1 to " +
                 std::to_string(dataTotalLevels));
        else if (seen[static_cast<std::size_t>(id)]++)
            warn(who + " appears more than once; the first one is used");
    }
    // With three levels numbered 1, 1 and 3, the loop above warns of the second 1 and this one
    // reports that 2 is missing.
    for (int id = 1; id <= dataTotalLevels; ++id)
        if (!seen[static_cast<std::size_t>(id)]) warn("no level has id " + std::to_string(id));
}

// Gives the level as an XML node that lives in lookupDoc. The next call resets that document, so a
// caller must copy what it needs before looking up another level. Throws CatalogueError when there
// is no such level.
pugi::xml_node DataController::FindLevel(int id) const {
    const std::string key = std::to_string(id);
    std::size_t at = kNone;
    // A table entry of 0 leaves `at` at kNone, so a gap in the numbering ends in the error below.
    if (id >= 1 && static_cast<std::size_t>(id) <= firstByPlainId.size()) {
        if (const std::uint32_t first = firstByPlainId[static_cast<std::size_t>(id - 1)])
            at = first - 1;
    } else if (auto it = firstByOtherId.find(id); it != firstByOtherId.end()) {
        at = it->second;
    }
    // The search walks levels in document order: a level without an id met first ends it.
    if (firstWithoutId != kNone && (at == kNone || firstWithoutId < at))
        throw CatalogueError("level " + key + ": the search met a level without an \"id\"");
    if (at == kNone) throw CatalogueError("level " + key + " is not in the catalogue");
    const LevelRecord& rec = records[at];
    lookupDoc.reset();
    if (rec.raw != kAbsent) {
        const std::string& text = rawElements[rec.raw];
        // Parsed afresh from the kept text, so that a bad value reaches the caller as it was
        // written and can be quoted.
        lookupDoc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
        pugi::xml_node found;
        std::size_t nth = 0;
        // Counts levels in the same order as AddCatalogueElement did, so rawNth picks the same
        // one.
        ForEachElement(lookupDoc, "level", [&](pugi::xml_node n) {
            if (nth++ == rec.rawNth) found = n;
        });
        return found;
    }
    // The usual case: a node with the same attributes and differences, built from the numbers.
    pugi::xml_node n = lookupDoc.append_child("level");
    if (rec.hasId) n.append_attribute("id").set_value(rec.idValue);
    auto text = [&](const char* name, std::uint32_t index) {
        if (index != kAbsent) n.append_attribute(name).set_value(texts[index].c_str());
    };
    text("author", rec.author);
    text("license_url", rec.license);
    text("source_url", rec.source);
    for (std::uint32_t k = 0; k < rec.diffCount; ++k) {
        const DiffRecord& d = diffs[rec.firstDiff + k];
        pugi::xml_node e = n.append_child("diff");
        const float v[3] = {d.x, d.y, d.r};
        const char* names[3] = {"x", "y", "r"};
        for (int c = 0; c < 3; ++c) {
            // A missing attribute stays missing, so that callers report "has no" rather than a bad
            // number.
            if (std::isnan(v[c])) continue;
            char number[32];
            // Nine digits: the same float when read back.
            std::snprintf(number, sizeof number, "%.9g", static_cast<double>(v[c]));
            e.append_attribute(names[c]).set_value(number);
        }
    }
    return n;
}

// A missing attribute throws, an empty one is returned as it is. `id` serves the message alone:
// for a made level it is not the id of the node being read.
std::string DataController::Attribute(pugi::xml_node level, const char* name, int id) const {
    pugi::xml_attribute a = level.attribute(name);
    if (!a)
        throw CatalogueError("level " + std::to_string(id) + " has no \"" + name + "\" attribute");
    return a.value();
}

LevelData DataController::GetXMLLevelData(int id) const {
    // Id 0 is taken as level 1.
    if (id == 0) id = 1;
    // A made level has the credits of the pack's last level: the same studio drew both, with
    // the same generator.
    const bool made = IsMadeLevel(id);
    if (made && dataPackLevels < 1)
        throw CatalogueError("level " + std::to_string(id) + " is not in the catalogue");
    pugi::xml_node n = FindLevel(made ? dataPackLevels : id);
    // The node of a made level is the pack's last, so the id must come from the caller.
    const int levelId = made ? id : n.attribute("id").as_int();
    const std::string author = Attribute(n, "author", id);
    const std::string license = Attribute(n, "license_url", id);
    const std::string source = Attribute(n, "source_url", id);
    // Progress is kept under the requested id, so a made level has results of its own although its
    // credits are borrowed. A key not saved yet reads as 0: locked, with no results and no prize.
    const std::string suffix = std::to_string(id);
    engine::Preferences& p = Prefs();
    return LevelData(levelId, p.GetInt(prefixLevelUnlocked + suffix, 0) > 0, author, license,
                     source, static_cast<Results>(p.GetInt(prefixLevelResultLives + suffix, 0)),
                     static_cast<Results>(p.GetInt(prefixLevelResultTime + suffix, 0)),
                     static_cast<Results>(p.GetInt(prefixLevelResultHints + suffix, 0)),
                     p.GetInt(prefixLevelPrize + suffix, 0) > 0);
}

// Two ranges, and both need a LevelMaker and a loaded pack. With 100 levels in the pack and a
// total of 103, ids 101 to 103 are made; so are the ids above kDailyIds, whatever the total.
bool DataController::IsMadeLevel(int id) const {
    return Maker() && dataPackLevels > 0 &&
           ((id > dataPackLevels && id <= dataTotalLevels) || id > LevelMaker::kDailyIds);
}

// Null when no maker is provided, so callers must test it or have asked IsMadeLevel first.
LevelMaker* DataController::Maker() const {
    return GetEngine().services.Get<LevelMaker>();
}

// Throws when there is no result, and the message tells a level still on its way from one whose
// making failed.
LevelMaker::Differences DataController::MadeLevelDifferences(int id) const {
    LevelMaker* maker = Maker();
    if (auto made = maker ? maker->Made(id) : std::nullopt) return *made;
    const std::string failure = maker ? maker->Failure(id) : std::string();
    throw CatalogueError("level " + std::to_string(id) +
                         (failure.empty() ? " is not made yet" : " could not be made: " + failure));
}

// Called after the totals have changed, so that the maker knows which levels the player has
// reached.
void DataController::TellMaker() const {
    if (LevelMaker* maker = Maker(); maker && dataPackLevels > 0)
        maker->SetLevels(dataPackLevels, dataTotalLevels);
}

// Returns the positions of the differences in document order. It throws at the first bad one, so a
// caller gets the full list or nothing. More than five are returned if the level has them.
std::vector<engine::Vec2> DataController::GetXMLLevelDifferences(int id) const {
    if (IsMadeLevel(id)) return MadeLevelDifferences(id).positions;
    pugi::xml_node n = FindLevel(id);
    std::vector<engine::Vec2> out;
    int index = 0;
    ForEachElement(n, "diff", [&](pugi::xml_node d) {
        ++index;
        float v[2];
        const char* names[2] = {"x", "y"};
        for (int k = 0; k < 2; ++k) {
            pugi::xml_attribute a = d.attribute(names[k]);
            if (!a)
                throw CatalogueError("level " + std::to_string(id) + ": diff " +
                                     std::to_string(index) + " has no \"" + names[k] + "\"");
            if (!ParseFloat(a.value(), v[k]))
                throw CatalogueError("level " + std::to_string(id) + ": diff " +
                                     std::to_string(index) + " \"" + names[k] +
                                     "\" is not a number: '" + a.value() + "'");
        }
        if (const std::string off = OffPicture(v[0], v[1]); !off.empty())
            throw CatalogueError("level " + std::to_string(id) + ": diff " + std::to_string(index) +
                                 " " + off);
        out.push_back({v[0], v[1]});
    });
    return out;
}

std::string DataController::DifferencesFault(int id) const {
    // A made level on its way has nothing wrong with it yet.
    if (IsMadeLevel(id) && Maker()->Failure(id).empty()) return {};
    try {
        // Run for its exception alone; the positions are dropped. For a made level that failed,
        // the message carries the maker's reason.
        GetXMLLevelDifferences(id);
        return {};
    } catch (const CatalogueError& e) {
        return e.what();
    }
}

// One entry per difference, in the same order as the positions, so the same index fits both lists.
std::vector<std::optional<float>> DataController::GetXMLLevelDifferenceRadii(int id) const {
    std::vector<std::optional<float>> out;
    if (IsMadeLevel(id)) {
        for (float r : MadeLevelDifferences(id).radii) out.push_back(r);
        return out;
    }
    pugi::xml_node n = FindLevel(id);
    int index = 0;
    ForEachElement(n, "diff", [&](pugi::xml_node d) {
        ++index;
        pugi::xml_attribute a = d.attribute("r");
        if (!a) {
            // An empty entry holds the place of a difference without a radius; leaving it out
            // would shift the later ones.
            out.emplace_back();
            return;
        }
        float r = 0.f;
        if (!ParseFloat(a.value(), r) || !std::isfinite(r) || r <= 0.f)
            throw CatalogueError("level " + std::to_string(id) + ": diff " + std::to_string(index) +
                                 " \"r\" is not a positive number: '" + a.value() + "'");
        out.push_back(r);
    });
    return out;
}

// ---------------------------------------------------------------- saved state

engine::Preferences& DataController::Prefs() const {
    // The store is required, unlike the maker or the localization, for which the code has a
    // fallback.
    return GetEngine().services.Require<engine::Preferences>("preference store");
}

void DataController::Flush() const {
    Prefs().Save();
}

// The same check as in Awake, but saved at once and whatever it returned.
void DataController::InitDataCheck() {
    CheckVersion();
    Flush();
}

void DataController::FlushVersionCheck() {
    Flush();
}

// Compares the saved version with the running one and brings the store up to date. True means that
// the store has changed and should be saved.
bool DataController::CheckVersion() {
    engine::Preferences& p = Prefs();
    // No saved version reads as "0.0.0", which marks a first run further down.
    const std::string storedText = p.GetString(keyAppVersion, "0.0.0");
    const auto current = AppVersion::Parse(GetEngine().version);
    if (!current) {
        GetLog().Error("the application version '" + GetEngine().version +
                       "' is not two to four numbers; saved data left as it is");
        return false;
    }
    if (!p.FileRead()) {
        // The file could not be read (the store said so): what it holds is unknown, and this
        // is no first run. The game plays with the first run's values, which the store writes
        // only into a file that turns out to be new; the player's own changes are written
        // over what the file holds once it can be read.
        FirstRunValues(true);
        p.SetStandIn(keyAppVersion, current->ToString());
        return false;
    }
    const auto stored = AppVersion::Parse(storedText);
    if (!stored) {
        // Reading it as 0.0.0 would rerun the first-run defaults over the player's settings.
        GetLog().Error("the saved version '" + storedText +
                       "' is not two to four numbers; keeping progress and settings");
        p.SetString(keyAppVersion, current->ToString());
        return true;
    }
    // The same version, or a saved one newer than this program, changes nothing: 1.4.0 saved and
    // 1.3.9 running leaves 1.4.0 in the store.
    if (!(*stored < *current)) return false;
    // Only a first run gets the default values. An update from 1.2.0 to 1.3.0 skips this and just
    // records the new version.
    if (stored->ToString() == "0.0.0") {
        GetLog().Debug("APP RESET");
        flagFirstRun = true;
        FirstRunValues(false);
    }
    p.SetString(keyAppVersion, current->ToString());
    return true;
}

std::vector<engine::Preferences::Problem> DataController::TakeStoreProblems() {
    auto* prefs = GetEngine().services.Get<engine::Preferences>();
    // Uses Get and not Prefs(), so asking without a store gives an empty list.
    return prefs ? prefs->TakeProblems() : std::vector<engine::Preferences::Problem>{};
}

void DataController::FirstRunValues(bool standIn) {
    engine::Preferences& p = Prefs();
    const auto setInt = [&](const std::string& key, int value) {
        standIn ? p.SetStandIn(key, value) : p.SetInt(key, value);
    };
    const auto* loc = GetEngine().services.Get<engine::Localization>();
    const std::string language = loc ? loc->CurrentLanguage() : std::string("en-US");
    setInt(keyDataFlagHelp, 0);
    setInt(keyDataFlagRate, 0);
    setInt(keyDataTotalHints, ControllerTuning(*this, "installHints", 9));
    standIn ? p.SetStandIn(keySettingLanguage, language)
            : p.SetString(keySettingLanguage, language);
    setInt(keySettingColor, ControllerTuning(*this, "defaultColor", 0));
    setInt(keySettingVibration, 1);
    setInt(keySettingSfx, 1);
    setInt(keySettingMusic, 1);
}

// Rebuilds the grid and both counts from the store. Starting from dataPackLevels makes it
// repeatable: made levels counted by an earlier call are not counted twice.
void DataController::LoadLevelsGridData() {
    engine::Preferences& p = Prefs();
    // The made levels reached: one past each won level from the pack's last on.
    dataTotalLevels = dataPackLevels;
    // With 100 levels in the pack and wins saved for 100 and 101, the total goes 100, 101, 102 and
    // stops at 102, the next one to win. The limit keeps it below the ids of the daily puzzles.
    if (Maker() && dataPackLevels > 0)
        while (dataTotalLevels < LevelMaker::kDailyIds - 1 &&
               p.GetInt(prefixLevelUnlocked + std::to_string(dataTotalLevels), 0) > 0)
            ++dataTotalLevels;
    TellMaker();
    dataLevelsGrid.assign(static_cast<std::size_t>(dataTotalLevels), 0);
    // Counted afresh: the count is of the grid just built.
    dataLevelsUnlocked = 0;
    for (int id = 1; id <= dataTotalLevels; ++id) {
        const std::string suffix = std::to_string(id);
        if (p.GetInt(prefixLevelUnlocked + suffix, 0) <= 0) continue;
        // The grid holds 0 for locked, 1 for unlocked and 2 for unlocked with the prize. Ids start
        // at 1, hence the index id - 1.
        dataLevelsGrid[id - 1] = p.GetInt(prefixLevelPrize + suffix, 0) > 0 ? 2 : 1;
        ++dataLevelsUnlocked;
    }
}

// Changes the grid in memory; writing to the store is SaveGameResult's part. An id outside the
// grid is logged and ignored.
void DataController::UpdateLevelsGridData(int id, int value) {
    if (id < 1 || id > static_cast<int>(dataLevelsGrid.size())) {
        GetLog().Error("UpdateLevelsGridData: level " + std::to_string(id) +
                       " is outside the grid of " + std::to_string(dataLevelsGrid.size()));
        return;
    }
    dataLevelsGrid[id - 1] = value;
    // Winning the last level opens one more, the same rule as in LoadLevelsGridData, so a later
    // reload reaches the same total. With a pack of 100, unlocking 100 adds 101 as locked.
    if (value > 0 && id == dataTotalLevels && id >= dataPackLevels && Maker() &&
        dataPackLevels > 0 && id < LevelMaker::kDailyIds - 1) {
        ++dataTotalLevels;
        dataLevelsGrid.push_back(0);
        TellMaker();
    }
}

int DataController::GetLowestLockedId() const {
    return GetLowestLockedId(1, dataTotalLevels);
}

// Looks from `from` to `to`, then from 1 up to just before `from`; 0 means none was found. Ids
// above `to` are not tried. For a grid of 1, 0, 1, 0, the range 3 to 4 gives 4, and the range 3 to
// 3 gives 2.
int DataController::GetLowestLockedId(int from, int to) const {
    const int size = static_cast<int>(dataLevelsGrid.size());
    auto locked = [&](int id) { return id >= 1 && id <= size && dataLevelsGrid[id - 1] == 0; };
    for (int id = std::max(from, 1); id <= std::min(to, size); ++id)
        if (locked(id)) return id;
    for (int id = 1; id < std::min(from, size + 1); ++id)  // from - 1 overflows for INT_MIN
        if (locked(id)) return id;
    return 0;
}

// Writes what the result brings and leaves the rest as saved: false and Results::Null do not take
// back an earlier unlock, prize or result. A result that is given replaces the saved one, better
// or not.
void DataController::SaveGameResult(int id, bool unlocked, Results resultLives, Results resultTime,
                                    Results resultHints, bool resultPrize, int resultReward) {
    engine::Preferences& p = Prefs();
    const std::string suffix = std::to_string(id);
    if (unlocked) p.SetInt(prefixLevelUnlocked + suffix, 1);
    if (resultLives != Results::Null)
        p.SetInt(prefixLevelResultLives + suffix, static_cast<int>(resultLives));
    if (resultTime != Results::Null)
        p.SetInt(prefixLevelResultTime + suffix, static_cast<int>(resultTime));
    if (resultHints != Results::Null)
        p.SetInt(prefixLevelResultHints + suffix, static_cast<int>(resultHints));
    if (resultPrize) p.SetInt(prefixLevelPrize + suffix, 1);
    // Replaces the saved hint total and does not add to it, so the caller passes the new total.
    if (resultReward > 0) p.SetInt(keyDataTotalHints, resultReward);
    Flush();
}

// No day before 0 counts as won, which also ends the backward count in GetDailyStreak.
bool DataController::DailyWon(int day) const {
    return day >= 0 && Prefs().GetInt(prefixLevelUnlocked + std::to_string(DailyId(day)), 0) > 0;
}

int DataController::GetDailyStreak(int today) const {
    // A puzzle not yet won today does not break the streak. With days 10 and 11 won, day 12 gives
    // 2 before its puzzle is won and 3 after.
    int day = DailyWon(today) ? today : today - 1;
    int streak = 0;
    while (DailyWon(day)) {
        ++streak;
        --day;
    }
    return streak;
}

// Keeps the earliest day won, which tells ResetGameResults where to begin deleting. The value
// reaches storage with the next Flush.
void DataController::SaveDailyWon(int day) {
    engine::Preferences& p = Prefs();
    if (!p.HasKey(keyDataDailyFirst) || p.GetInt(keyDataDailyFirst, 0) > day)
        p.SetInt(keyDataDailyFirst, day);
}

void DataController::ResetGameResults() {
    engine::Preferences& p = Prefs();
    dataLevelsUnlocked = 0;
    // Runs to dataTotalLevels, so the made levels reached are cleared along with the pack's.
    for (int id = 1; id <= dataTotalLevels; ++id) {
        const std::string suffix = std::to_string(id);
        p.DeleteKey(prefixLevelUnlocked + suffix);
        p.DeleteKey(prefixLevelPrize + suffix);
        p.DeleteKey(prefixLevelResultLives + suffix);
        p.DeleteKey(prefixLevelResultTime + suffix);
        p.DeleteKey(prefixLevelResultHints + suffix);
    }
    // The daily puzzles won, from the first one's day to tomorrow (a clock set back).
    if (p.HasKey(keyDataDailyFirst)) {
        const auto* calendar = GetEngine().services.Get<engine::Calendar>();
        // Without a calendar service, a default Calendar gives the day.
        const int today = (calendar ? calendar->Today() : engine::Calendar().Today()).DayNumber();
        const int last = DailyId(today + 1);
        for (int id = DailyId(std::max(0, p.GetInt(keyDataDailyFirst, 0))); id <= last; ++id) {
            const std::string suffix = std::to_string(id);
            for (const std::string* prefix :
                 {&prefixLevelUnlocked, &prefixLevelPrize, &prefixLevelResultLives,
                  &prefixLevelResultTime, &prefixLevelResultHints})
                if (p.HasKey(*prefix + suffix)) p.DeleteKey(*prefix + suffix);
        }
        // Removed after its days are cleared, since the loop takes its start from it.
        p.DeleteKey(keyDataDailyFirst);
    }
    // The player asked for the deletion: it reaches storage now, not at some later flush
    // that a crash could prevent.
    Flush();
}

bool DataController::GetDataFlagHelp() const {
    return Prefs().GetInt(keyDataFlagHelp, 0) > 0;
}
// Like the setters below, it stores the value and flushes at once, so a change does not wait for a
// later save. Flags are kept as 1 and 0.
void DataController::SaveDataFlagHelp(bool value) {
    Prefs().SetInt(keyDataFlagHelp, value ? 1 : 0);
    Flush();
}
bool DataController::GetDataFlagRate() const {
    return Prefs().GetInt(keyDataFlagRate, 0) > 0;
}
void DataController::SaveDataFlagRate(bool value) {
    Prefs().SetInt(keyDataFlagRate, value ? 1 : 0);
    Flush();
}
std::string DataController::GetDataRateResponse() const {
    return Prefs().GetString(keyDataRateResponse, "unknown");
}
void DataController::SaveDataRateResponse(const std::string& value) {
    Prefs().SetString(keyDataRateResponse, value);
    Flush();
}
int DataController::GetDataRateLeftLevels() const {
    // The fallback is returned as long as SaveDataRateLeft has stored nothing.
    return Prefs().GetInt(keyDataRateLeftLevels, 111111);
}
float DataController::GetDataRateLeftTime() const {
    return Prefs().GetFloat(keyDataRateLeftTime, 111111.f);
}
// Both values go in before one flush, so that they are saved together.
void DataController::SaveDataRateLeft(int levels, float time) {
    Prefs().SetInt(keyDataRateLeftLevels, levels);
    Prefs().SetFloat(keyDataRateLeftTime, time);
    Flush();
}
int DataController::GetDataRateCurrentDislikes() const {
    return Prefs().GetInt(keyDataRateCurrentDislikes, 0);
}
void DataController::SaveDataCurrentDislikes(int value) {
    Prefs().SetInt(keyDataRateCurrentDislikes, value);
    Flush();
}
int DataController::GetDataRateCurrentRateMsgs() const {
    return Prefs().GetInt(keyDataRateCurrentRateMsgs, 0);
}
void DataController::SaveDataRateCurrentRateMsgs(int value) {
    Prefs().SetInt(keyDataRateCurrentRateMsgs, value);
    Flush();
}
int DataController::GetDataTotalHints() const {
    return Prefs().GetInt(keyDataTotalHints, 0);
}
void DataController::SaveDataTotalHints(int value) {
    Prefs().SetInt(keyDataTotalHints, value);
    Flush();
}
std::string DataController::GetSettingLanguage() const {
    return Prefs().GetString(keySettingLanguage, "en");
}
// Takes the language from the localization service instead of a parameter, so the language must be
// switched before this is called.
void DataController::SaveSettingLanguage() {
    const auto* loc = GetEngine().services.Get<engine::Localization>();
    Prefs().SetString(keySettingLanguage, loc ? loc->CurrentLanguage() : std::string("en-US"));
    Flush();
}
int DataController::GetSettingColor() const {
    return Prefs().GetInt(keySettingColor, 0);
}
void DataController::SaveSettingColor(int value) {
    Prefs().SetInt(keySettingColor, value);
    Flush();
}
bool DataController::GetSettingVibration() const {
    // Off when nothing is saved, as for the sound and music below; it is FirstRunValues that turns
    // the three on.
    return Prefs().GetInt(keySettingVibration, 0) > 0;
}
void DataController::SaveSettingVibration(bool value) {
    Prefs().SetInt(keySettingVibration, value ? 1 : 0);
    Flush();
}
bool DataController::GetSettingSfx() const {
    return Prefs().GetInt(keySettingSfx, 0) > 0;
}
void DataController::SaveSettingSfx(bool value) {
    Prefs().SetInt(keySettingSfx, value ? 1 : 0);
    Flush();
}
bool DataController::GetSettingMusic() const {
    return Prefs().GetInt(keySettingMusic, 0) > 0;
}
void DataController::SaveSettingMusic(bool value) {
    Prefs().SetInt(keySettingMusic, value ? 1 : 0);
    Flush();
}

}  // namespace spotfive
