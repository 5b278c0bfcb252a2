// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <string>

namespace spotfive {

// The small built-in dictionary that turns a fixed set of English labels into Chinese. It is
// always in its Chinese mode. One instance per process, filled once by `init()`.
class LangMgr {
public:
    static LangMgr& Instance();

    // Adds the built-in pairs: the Chinese table to `cn`, then each key to itself to `eng`.
    void init();
    // The translation of `key` in the dictionary in use, or `key` itself.
    std::string getWord(const std::string& key) const;

    bool IsCn() const { return isCn; }
    std::size_t Size() const { return cn.size(); }

private:
    LangMgr() = default;

    std::map<std::string, std::string> cn;
    std::map<std::string, std::string> eng;
    bool isCn = true;
};

}  // namespace spotfive
