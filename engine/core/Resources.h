// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log;

// Text and bytes by name from the assets folder. A name is a file's stem, wherever the file
// stands under the folder: "data" -> data.xml, "level_7_a" -> levels/level_7_a.jpg,
// "main" -> scenes/main.json. Entries added in memory (tests, generated content) take
// precedence over files.
class Resources {
public:
    explicit Resources(Log& log) : log(&log) {}

    void SetRoot(std::filesystem::path folder);
    const std::filesystem::path& Root() const { return root; }
    // Names that begin with `prefix` are files right in `folder` (relative to the root), the
    // name followed by one of `extensions` (in that order): such a name is found by trying
    // those files, and the index never walks the folder. A folder of many thousands of level
    // pictures then costs nothing at start. A name not found there is looked for as any other.
    void AddNamedFolder(std::string prefix, std::filesystem::path folder,
                        std::vector<std::string> extensions);

    std::optional<std::string> LoadText(std::string_view name) const;
    std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view name) const;
    // The first `maxBytes` (or fewer, when the file is shorter), without reading the rest: a
    // look at a file's header.
    std::optional<std::vector<std::uint8_t>> LoadHead(std::string_view name,
                                                      std::size_t maxBytes) const;
    // The resource in pieces of at most `pieceBytes`, handed to `piece` in order until it
    // answers false, without holding it whole. False when it is missing or cannot be read
    // (logged as LoadBytes does); true when it was read, to its end or as far as asked.
    bool ReadPieces(std::string_view name, std::size_t pieceBytes,
                    const std::function<bool(std::string_view)>& piece) const;
    bool Exists(std::string_view name) const;
    // Added in memory (and so not read from a file).
    bool InMemory(std::string_view name) const { return memory.count(name) != 0; }
    // The file behind a name, if it is a file.
    std::optional<std::filesystem::path> PathOf(std::string_view name) const;

    // A file that belongs under the folder but is not there yet: the platform brings it over
    // on demand (AssetFetch). From now on it exists for Exists and PathOf (a file of the same
    // name in the folder still comes first); reading it fails until it has arrived. `file` is
    // where it will be. Forget takes it back: it will not come after all.
    void Expect(std::string name, std::filesystem::path file);
    void Forget(std::string_view name);

    void AddMemory(std::string name, std::vector<std::uint8_t> bytes);
    void AddMemoryText(std::string name, std::string_view text);
    void RemoveMemory(std::string_view name);

    // Files the index has walked so far (none before the first lookup that needs it).
    std::size_t IndexedFiles() const { return index.size(); }

private:
    // The index of every file's stem, walked on the first lookup that needs it (named folders
    // left out).
    void EnsureIndex() const;
    std::optional<std::filesystem::path> InNamedFolder(std::string_view name) const;

    struct NamedFolder {
        std::string prefix;
        std::filesystem::path folder;
        std::vector<std::string> extensions;
    };
    std::vector<NamedFolder> namedFolders;

    Log* log;
    std::filesystem::path root;
    std::map<std::string, std::vector<std::uint8_t>, std::less<>> memory;
    mutable bool indexed = false;
    mutable std::map<std::string, std::filesystem::path, std::less<>> index;
    std::map<std::string, std::filesystem::path, std::less<>> expected;
};

}  // namespace engine
