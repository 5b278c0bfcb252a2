// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bundled assets with a catalogue of `levels` levels: the bundled ones over and over, with
// their pictures linked (the rest copied: the assets are indexed without following links to
// folders). Made once per process in the temporary folder; RemoveCatalogueAssets at the end.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace benchassets {

namespace fs = std::filesystem;

inline const fs::path& BundledAssets() {
    static const fs::path assets = fs::path(SPOT_SOURCE_DIR) / "assets";
    return assets;
}

inline fs::path CatalogueAssetsFolder(int levels) {
    return fs::temp_directory_path() /
           ("spotfive-bench-catalogue-" + std::to_string(levels) + "-" + std::to_string(getpid()));
}

inline fs::path CatalogueAssets(int levels) {
    const fs::path dir = CatalogueAssetsFolder(levels);
    if (fs::exists(dir / "data.xml")) return dir;
    const fs::path& assets = BundledAssets();
    fs::create_directories(dir / "levels");
    for (const auto& entry : fs::directory_iterator(assets)) {
        const auto name = entry.path().filename();
        if (name != "levels" && name != "data.xml")
            fs::copy(entry.path(), dir / name, fs::copy_options::recursive);
    }
    std::ifstream in(assets / "data.xml");
    std::stringstream text;
    text << in.rdbuf();
    const std::string xml = text.str();
    std::vector<std::string> bodies;  // everything of a level after its id
    const std::regex level(R"(<level id="\d+"([\s\S]*?</level>))");
    for (std::sregex_iterator it(xml.begin(), xml.end(), level), end; it != end; ++it)
        bodies.push_back((*it)[1]);
    std::ofstream out(dir / "data.xml");
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<levels>\n";
    for (int id = 1; id <= levels; ++id) {
        const int source = (id - 1) % static_cast<int>(bodies.size()) + 1;
        out << "<level id=\"" << id << "\"" << bodies[source - 1] << "\n";
        for (const char* p : {"a", "b"}) {
            const std::string file = "level_" + std::to_string(id) + "_" + p + ".jpg";
            fs::create_symlink(
                assets / "levels" / ("level_" + std::to_string(source) + "_" + p + ".jpg"),
                dir / "levels" / file);
        }
    }
    out << "</levels>\n";
    return dir;
}

inline void RemoveCatalogueAssets(std::initializer_list<int> sizes) {
    for (int levels : sizes) {
        std::error_code ec;
        fs::remove_all(CatalogueAssetsFolder(levels), ec);
    }
}

}  // namespace benchassets
