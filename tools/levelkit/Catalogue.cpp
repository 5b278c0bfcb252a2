// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/levelkit/Catalogue.h"

#include <cmath>
#include <cstdio>
#include <pugixml.hpp>
#include <stdexcept>

#include "tools/levelkit/LevelChecks.h"

namespace spotfive::levelkit {

// Converts level entries to and from the XML of the catalogue using pugixml. ToXml builds a
// document in memory and returns its text, with coordinates passing through Number, so a saved and
// reloaded coordinate has only the precision of that text. Load reads a file back leniently and
// leaves counts and ranges unchecked.
std::string Catalogue::Number(double value) {
    return NumberText(value);
}

std::string Catalogue::ToXml(const std::vector<CatalogueLevel>& levels) {
    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    auto root = doc.append_child("levels");
    for (const CatalogueLevel& level : levels) {
        auto node = root.append_child("level");
        node.append_attribute("id") = std::to_string(level.id).c_str();
        node.append_attribute("author") = level.author.c_str();
        node.append_attribute("license_url") = level.licenseUrl.c_str();
        node.append_attribute("source_url") = level.sourceUrl.c_str();
        for (const Difference& d : level.differences) {
            auto diff = node.append_child("diff");
            diff.append_attribute("x") = Number(d.x).c_str();
            diff.append_attribute("y") = Number(d.y).c_str();
            diff.append_attribute("r") = Number(d.r).c_str();
        }
    }
    // pugixml hands over its output in pieces, so the writer appends each one to a single string.
    struct Writer : pugi::xml_writer {
        std::string text;
        void write(const void* data, size_t size) override {
            text.append(static_cast<const char*>(data), size);
        }
    } writer;
    doc.save(writer, "  ", pugi::format_default, pugi::encoding_utf8);
    return writer.text;
}

std::vector<CatalogueLevel> Catalogue::Load(const std::string& path) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_file(path.c_str());
    if (!parsed) {
        throw std::runtime_error(path + ": not well-formed XML: " + parsed.description() +
                                 " at byte " + std::to_string(parsed.offset));
    }
    std::vector<CatalogueLevel> levels;
    // The search finds level elements at any depth and keeps document order; repeated ids are all
    // kept.
    for (const auto& found : doc.select_nodes("//level")) {
        const pugi::xml_node node = found.node();
        CatalogueLevel level;
        const std::string id = node.attribute("id").value();
        // A missing id reads as empty text, which stoi refuses, so it is reported like a malformed
        // or too large one.
        try {
            level.id = std::stoi(id);
        } catch (const std::exception&) {
            throw std::runtime_error(path + ": level \"" + id + "\": the id is not a number");
        }
        level.author = node.attribute("author").value();
        level.licenseUrl = node.attribute("license_url").value();
        level.sourceUrl = node.attribute("source_url").value();
        for (const auto& diff : node.select_nodes(".//diff")) {
            const pugi::xml_node d = diff.node();
            // A missing x or y becomes 0, and a missing r becomes kMinRadius.
            level.differences.push_back({d.attribute("x").as_double(), d.attribute("y").as_double(),
                                         d.attribute("r").as_double(kMinRadius)});
        }
        levels.push_back(level);
    }
    return levels;
}

}  // namespace spotfive::levelkit
