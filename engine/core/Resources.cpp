// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Resources.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine {

void Resources::SetRoot(std::filesystem::path folder) {
    root = std::move(folder);
    indexed = false;
    index.clear();
}

void Resources::EnsureIndex() const {
    if (indexed) return;
    indexed = true;
    index.clear();
    if (root.empty()) return;
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) {
        log->Error("assets folder not found: " + root.string());
        return;
    }
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(
             root, std::filesystem::directory_options::skip_permission_denied, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec)) files.push_back(it->path());
    }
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
        log->Error("cannot read asset " + path->string());
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::optional<std::vector<std::uint8_t>> Resources::LoadHead(std::string_view name,
                                                             std::size_t maxBytes) const {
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
    head.resize(static_cast<std::size_t>(in.gcount()));
    return head;
}

std::optional<std::string> Resources::LoadText(std::string_view name) const {
    auto bytes = LoadBytes(name);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool Resources::Exists(std::string_view name) const {
    return memory.count(name) || PathOf(name).has_value();
}

std::optional<std::filesystem::path> Resources::PathOf(std::string_view name) const {
    EnsureIndex();
    if (auto it = index.find(name); it != index.end()) return it->second;
    if (auto it = expected.find(name); it != expected.end()) return it->second;
    return std::nullopt;
}

void Resources::Expect(std::string name, std::filesystem::path file) {
    expected[std::move(name)] = std::move(file);
}

void Resources::Forget(std::string_view name) {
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
