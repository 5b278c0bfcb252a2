// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's level maker, a program of its own (spotfive-maker.js and .wasm) that the page
// runs in a Web Worker (platform/web/page/module-worker.js), so that the game's frames never
// wait for a level and the game's own wasm carries no generator. It makes levels with the
// desktop's maker (DeviceLevelMaker, the same code and so the same bytes) in a folder of its
// memory that each message fills: every message is a bundle (FileBundle.h), and so is every
// answer.
//
//   job=make, id, pack, file:<name>...   the level's folder as the game keeps it (the level's
//       files and those of the levels before it in its block); the answer has ok=1 and diff
//       (five lines "x y r") or error, log (the maker's lines, each "I text" or "E text"), and
//       file:<name> for each file the maker wrote.
//   job=fingerprint, level (a number past the pack or a date YYYY-MM-DD), pack   the level's
//       fingerprint as spotfive-levels made prints it (fingerprint), and ms, the time it took.
#include <emscripten.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/DeviceLevelMaker.h"
#include "app/FileBundle.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "tools/levelkit/DeviceLevels.h"

namespace {

namespace fs = std::filesystem;
using spotfive::FileBundle;
namespace lk = spotfive::levelkit;

const fs::path kFolder = "/levels";
constexpr std::string_view kFile = "file:";

std::string Get(const FileBundle& in, const std::string& key) {
    const auto it = in.find(key);
    if (it == in.end()) throw std::runtime_error("the message has no " + key);
    return it->second;
}

int Number(const FileBundle& in, const std::string& key) {
    const std::string text = Get(in, key);
    std::size_t used = 0;
    const int n = std::stoi(text, &used);
    if (used != text.size()) throw std::runtime_error(key + " is not a number: " + text);
    return n;
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A plain file name of the level's folder: no folder in it, nothing hidden.
bool PlainName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name[0] != '.';
}

FileBundle Make(const FileBundle& in) {
    const int id = Number(in, "id");
    const int pack = Number(in, "pack");
    std::error_code ec;
    fs::remove_all(kFolder, ec);
    fs::create_directories(kFolder);
    FileBundle sent;
    for (const auto& [key, bytes] : in) {
        if (key.compare(0, kFile.size(), kFile) != 0) continue;
        const std::string name = key.substr(kFile.size());
        if (!PlainName(name)) throw std::runtime_error("a file of the message is named " + name);
        std::ofstream(kFolder / name, std::ios::binary).write(bytes.data(), bytes.size());
        sent[name] = bytes;
    }

    engine::Log log;
    engine::Resources resources(log);
    spotfive::DeviceLevelMaker::Settings settings;
    settings.useThread = false;
    spotfive::DeviceLevelMaker maker(resources, log, kFolder, settings);
    maker.SetLevels(pack, id > spotfive::LevelMaker::kDailyIds ? pack : id);
    maker.Request("level_" + std::to_string(id) + "_a");
    while (maker.RunNextJob()) {
    }

    FileBundle out;
    if (const auto made = maker.Made(id)) {
        out["ok"] = "1";
        std::ostringstream diff;
        diff.precision(17);
        for (std::size_t i = 0; i < made->positions.size(); ++i)
            diff << made->positions[i].x << ' ' << made->positions[i].y << ' ' << made->radii[i]
                 << '\n';
        out["diff"] = diff.str();
    } else {
        const std::string failure = maker.Failure(id);
        out["error"] = failure.empty() ? "the level was not made" : failure;
    }
    std::string lines;
    for (const engine::LogEntry& e : log.Entries())
        if (e.level == engine::LogLevel::Info || e.level == engine::LogLevel::Error)
            lines += (e.level == engine::LogLevel::Info ? "I " : "E ") + e.text + '\n';
    out["log"] = lines;
    for (const auto& entry : fs::directory_iterator(kFolder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || !PlainName(name)) continue;
        std::string bytes = ReadAll(entry.path());
        const auto was = sent.find(name);
        if (was == sent.end() || was->second != bytes)
            out[std::string(kFile) + name] = std::move(bytes);
    }
    fs::remove_all(kFolder, ec);
    return out;
}

FileBundle Fingerprint(const FileBundle& in) {
    const std::string what = Get(in, "level");
    const auto start = std::chrono::steady_clock::now();
    lk::MadeLevel made;
    if (const auto date = lk::Date::Parse(what))
        made = lk::DeviceLevels::MakeDaily(*date);
    else
        made = lk::DeviceLevels::MakeEndlessFromCache(Number(in, "level"), Number(in, "pack"), {});
    const auto ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return {{"fingerprint", lk::DeviceLevels::Fingerprint(made)}, {"ms", std::to_string(ms)}};
}

std::string answer;

}  // namespace

// The page's worker calls this with each message; the answer stays until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* spot_worker_call(const char* data, int size,
                                                             int* answerSize) {
    FileBundle out;
    try {
        const FileBundle in = spotfive::UnpackBundle(std::string_view(data, size));
        const std::string job = Get(in, "job");
        if (job == "make")
            out = Make(in);
        else if (job == "fingerprint")
            out = Fingerprint(in);
        else
            throw std::runtime_error("no job " + job);
    } catch (const std::exception& e) {
        out = {{"error", e.what()}};
    }
    answer = spotfive::PackBundle(out);
    *answerSize = static_cast<int>(answer.size());
    return answer.data();
}
