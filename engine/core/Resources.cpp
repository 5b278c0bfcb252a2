// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Resources.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine {

// Finds assets by name and reads them whole, in part or in pieces. The readers try the memory
// entries first, then ask PathOf, which goes through the named folders, the index of stems and the
// expected files. The index is built by the first lookup that gets that far, and a change of the
// root or of the named folders drops it.
void Resources::SetRoot(std::filesystem::path folder) {
    root = std::move(folder);
    indexed = false;
    index.clear();
}

void Resources::EnsureIndex() const {
    if (indexed) return;
    // Set before the walk, so a missing folder is logged once and not again at each lookup.
    indexed = true;
    index.clear();
    if (root.empty()) return;
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) {
        log->Error("assets folder not found: " + root.string());
        return;
    }
    std::vector<std::filesystem::path> skipped;
    // Normalized here and in the walk below, so that spellings such as "./levels" and "levels"
    // compare equal.
    for (const NamedFolder& f : namedFolders)
        skipped.push_back((root / f.folder).lexically_normal());
    std::vector<std::filesystem::path> files;
    // An error while advancing ends the walk; the files gathered until then are still indexed.
    for (auto it = std::filesystem::recursive_directory_iterator(
             root, std::filesystem::directory_options::skip_permission_denied, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_directory(ec)) {
            if (std::find(skipped.begin(), skipped.end(), it->path().lexically_normal()) !=
                skipped.end())
                it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file(ec)) files.push_back(it->path());
    }
    // Directory order is unspecified. Sorting makes the winner among equal stems repeatable: of
    // a/logo.png and b/logo.png, the first is kept and the second only warned about.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        const std::string stem = f.stem().string();
        if (stem.empty() || stem[0] == '.') continue;
        auto [it, inserted] = index.emplace(stem, f);
        if (!inserted)
            log->Warning("two assets are named '" + stem + "': using " + it->second.string() +
                         ", not " + f.string());
    }
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view name) const {
    if (auto m = memory.find(name); m != memory.end()) return m->second;
    auto path = PathOf(name);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        // An expected file that has not arrived also ends here, as it has a path but cannot be
        // opened. An unknown name returned above without a log entry.
        log->Error("cannot read asset " + path->string());
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::optional<std::vector<std::uint8_t>> Resources::LoadHead(std::string_view name,
                                                             std::size_t maxBytes) const {
    // The smaller of the two sizes keeps the end iterator inside the entry.
    if (auto m = memory.find(name); m != memory.end())
        return std::vector<std::uint8_t>(m->second.begin(),
                                         m->second.begin() + std::min(maxBytes, m->second.size()));
    auto path = PathOf(name);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        log->Error("cannot read asset " + path->string());
        return std::nullopt;
    }
    std::vector<std::uint8_t> head(maxBytes);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(maxBytes));
    // A file shorter than maxBytes puts the stream in a failed state, yet gcount still tells what
    // came: 10 bytes of a wanted 64 leave a head of 10.
    head.resize(static_cast<std::size_t>(in.gcount()));
    return head;
}

bool Resources::ReadPieces(std::string_view name, std::size_t pieceBytes,
                           const std::function<bool(std::string_view)>& piece) const {
    // A piece size of zero would keep the loop over a memory entry from ever advancing.
    pieceBytes = std::max<std::size_t>(pieceBytes, 1);
    if (auto m = memory.find(name); m != memory.end()) {
        const std::string_view all(reinterpret_cast<const char*>(m->second.data()),
                                   m->second.size());
        // Ten bytes in pieces of 4 arrive as 4, 4 and 2, since substr shortens the last one.
        for (std::size_t at = 0; at < all.size(); at += pieceBytes)
            if (!piece(all.substr(at, pieceBytes))) break;
        return true;
    }
    auto path = PathOf(name);
    if (!path) return false;
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        log->Error("cannot read asset " + path->string());
        return false;
    }
    std::string buffer(pieceBytes, '\0');
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(pieceBytes));
        // The last short read fails the stream but its bytes are still handed over. When the size
        // is an exact multiple, one more read gets nothing and ends the loop.
        const auto got = static_cast<std::size_t>(in.gcount());
        if (got == 0) break;
        if (!piece(std::string_view(buffer.data(), got))) break;
    }
    // Reaching the end sets only the eof and fail bits; bad means a real read error, possibly
    // after some pieces were already handed over.
    if (in.bad()) {
        log->Error("cannot read asset " + path->string());
        return false;
    }
    return true;
}

std::optional<std::string> Resources::LoadText(std::string_view name) const {
    auto bytes = LoadBytes(name);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool Resources::Exists(std::string_view name) const {
    return memory.count(name) || PathOf(name).has_value();
}

void Resources::AddNamedFolder(std::string prefix, std::filesystem::path folder,
                               std::vector<std::string> extensions) {
    namedFolders.push_back({std::move(prefix), std::move(folder), std::move(extensions)});
    // An index built earlier may hold files of this folder, so the next walk must start over
    // without them.
    indexed = false;
    index.clear();
}

std::optional<std::filesystem::path> Resources::InNamedFolder(std::string_view name) const {
    if (root.empty()) return std::nullopt;
    for (const NamedFolder& f : namedFolders) {
        // substr shortens itself for a name shorter than the prefix, which then just fails to
        // match.
        if (name.substr(0, f.prefix.size()) != f.prefix) continue;
        // A plain file name: nothing that could climb out of the folder.
        if (name.find_first_of("/\\") != std::string_view::npos || name == "." || name == "..")
            return std::nullopt;
        // Extensions are appended as they are, so they bring their own dot: "level_7_a" with
        // ".jpg". If none fits, later folders with a matching prefix are tried.
        for (const std::string& ext : f.extensions) {
            std::filesystem::path file = root / f.folder / (std::string(name) + ext);
            std::error_code ec;
            if (std::filesystem::is_regular_file(file, ec)) return file;
        }
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> Resources::PathOf(std::string_view name) const {
    // Asked before EnsureIndex, so a hit here never costs a walk of the assets folder.
    if (auto file = InNamedFolder(name)) return file;
    EnsureIndex();
    if (auto it = index.find(name); it != index.end()) return it->second;
    if (auto it = expected.find(name); it != expected.end()) return it->second;
    return std::nullopt;
}

void Resources::Expect(std::string name, std::filesystem::path file) {
    expected[std::move(name)] = std::move(file);
}

void Resources::Forget(std::string_view name) {
    // Erased through the iterator, because erasing by a string_view key needs a newer standard
    // library than find does.
    if (auto it = expected.find(name); it != expected.end()) expected.erase(it);
}

void Resources::AddMemory(std::string name, std::vector<std::uint8_t> bytes) {
    memory[std::move(name)] = std::move(bytes);
}

void Resources::AddMemoryText(std::string name, std::string_view text) {
    AddMemory(std::move(name), std::vector<std::uint8_t>(text.begin(), text.end()));
}

void Resources::RemoveMemory(std::string_view name) {
    if (auto it = memory.find(name); it != memory.end()) memory.erase(it);
}

}  // namespace engine
