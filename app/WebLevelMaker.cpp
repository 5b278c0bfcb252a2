// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WebLevelMaker.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "app/FileBundle.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "platform/web/WebPage.h"

namespace spotfive {
namespace {

namespace fs = std::filesystem;

// A level made in the worker may first make the levels before it in its block (up to ten),
// each a second or so on a slow phone.
constexpr std::chrono::seconds kWorkerTimeout{90};
// The levels whose files a level's making may read: itself and the nine before it (its block
// is never longer).
constexpr int kReadBack = 9;
// Marks a bundle key as a file, with the rest of the key as its name in the level folder:
// "file:level_12_a.jpg". Keys without it, such as "job" or "diff", are plain fields.
constexpr std::string_view kFile = "file:";

std::string Name(int id, const char* suffix) {
    return "level_" + std::to_string(id) + suffix;
}

void AddFile(FileBundle& bundle, const fs::path& folder, const std::string& name) {
    std::ifstream in(folder / name, std::ios::binary);
    // A file that cannot be opened is left out rather than sent empty, so the worker sees it as
    // absent.
    if (!in) return;
    bundle[std::string(kFile) + name] = std::string(std::istreambuf_iterator<char>(in), {});
}

// Written beside, then renamed over, as the desktop's maker writes: a reader finds the old
// file, none, or the whole new one.
bool WriteFile(const fs::path& file, const std::string& bytes) {
    const fs::path part = file.string() + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closed by hand so that a failure in the last flush shows in the stream's state before
        // the rename.
        out.close();
        if (!out) return false;
    }
    std::error_code ec;
    fs::rename(part, file, ec);
    return !ec;
}

}  // namespace

WebLevelMaker::WebLevelMaker(engine::Resources& resources, engine::Log& log, fs::path folder,
                             engine::AssetFetch& inner)
    : resources(resources),
      log(log),
      folder(std::move(folder)),
      inner(inner),
      worker("spotfive-maker", kWorkerTimeout) {}

bool WebLevelMaker::Ours(int id) const {
    // With a pack of 100 and a lastId of 105, levels 101 to 105 are ours and 100 is not; daily
    // levels are those above kDailyIds. Until SetLevels gives a positive pack, nothing is ours.
    return packLevels > 0 && ((id > packLevels && id <= lastId) || id > kDailyIds);
}

void WebLevelMaker::Expect(int id) {
    if (!expected.insert(id).second) return;
    for (const char* picture : {"_a.jpg", "_b.jpg"}) {
        const std::string file = Name(id, picture);
        // Cutting the four characters of ".jpg" gives the resource name: "level_12_a.jpg" is
        // expected as "level_12_a".
        resources.Expect(file.substr(0, file.size() - 4), folder / file);
    }
}

void WebLevelMaker::SetLevels(int pack, int last) {
    packLevels = pack;
    if (pack > 0)
        for (int id = std::max(pack + 1, lastId + 1); id <= last; ++id) Expect(id);
    lastId = last;
}

std::optional<LevelMaker::Differences> WebLevelMaker::Made(int id) const {
    // Answers are taken in only when somebody asks, so this has to come before the lookup.
    Harvest();
    const auto it = made.find(id);
    if (it == made.end()) return std::nullopt;
    return it->second;
}

std::string WebLevelMaker::Failure(int id) const {
    Harvest();
    const auto it = failures.find(id);
    return it == failures.end() ? std::string() : it->second;
}

void WebLevelMaker::Request(const std::string& name) {
    const int id = LevelOfPicture(name);
    if (!Ours(id)) {
        inner.Request(name);
        return;
    }
    Harvest();
    // A level already made, failed or under way is not posted again, so a failure stays for this
    // object's lifetime.
    if (made.count(id) || failures.count(id)) return;
    for (const auto& [job, level] : jobs)
        if (level == id) return;
    Expect(id);
    FileBundle message{
        {"job", "make"}, {"id", std::to_string(id)}, {"pack", std::to_string(packLevels)}};
    // A daily level sends only its own files. Others reach back nine levels but never into the
    // pack: with a pack of 100, level 104 sends 101 to 104 and level 120 sends 111 to 120.
    const int first = id > kDailyIds ? id : std::max(packLevels + 1, id - kReadBack);
    for (int n = first; n <= id; ++n)
        for (const char* suffix : {"_a.jpg", "_b.jpg", ".made"})
            AddFile(message, folder, Name(n, suffix));
    jobs[worker.Post(PackBundle(message))] = id;
}

bool WebLevelMaker::Pending(const std::string& name) const {
    const int id = LevelOfPicture(name);
    if (!Ours(id)) return inner.Pending(name);
    Harvest();
    // True until there is a result, even if the level was never requested.
    return !made.count(id) && !failures.count(id);
}

void WebLevelMaker::Harvest() const {
    for (const auto& answer : worker.Take()) {
        const auto it = jobs.find(answer.job);
        if (it == jobs.end()) continue;
        const int id = it->second;
        // The level was copied out first, because erasing invalidates `it`.
        jobs.erase(it);
        // Answered changes `expected`, which is not mutable, while the const lookups need to
        // harvest too.
        const_cast<WebLevelMaker*>(this)->Answered(id, answer.ok, answer.bytes);
    }
}

void WebLevelMaker::Answered(int id, bool ok, const std::string& bytes) {
    // When the job failed, the bytes are the error text itself and not a bundle.
    std::string error = ok ? "" : bytes;
    FileBundle answer;
    if (ok) try {
            answer = UnpackBundle(bytes);
        } catch (const std::exception& e) {
            error = std::string("the worker's answer is damaged: ") + e.what();
        }
    // The maker's own lines, as the desktop's log has them.
    std::istringstream lines(answer["log"]);
    for (std::string line; std::getline(lines, line);) {
        // The text starts after a letter and a space; the size check keeps substr(2) within the
        // line.
        if (line.size() < 2) continue;
        if (line[0] == 'E')
            log.Error(line.substr(2));
        else
            log.Info(line.substr(2));
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    bool written = true;
    // Files are written even if the answer also reports an error, which is only checked
    // afterwards.
    for (const auto& [key, data] : answer) {
        if (key.compare(0, kFile.size(), kFile) != 0) continue;
        const std::string name = key.substr(kFile.size());
        if (name.empty() || name.find('/') != std::string::npos || name[0] == '.') continue;
        // WriteFile stands first in the condition so that one failed write does not stop the files
        // after it.
        written = WriteFile(folder / name, data) && written;
    }
    // The maker's own failure is in its lines already.
    const bool said = error.empty() && answer.count("error") && !answer["log"].empty();
    // From here the first cause found is kept, as each later check needs an empty `error`. `said`
    // had to be worked out before this fills it in.
    if (error.empty() && !answer.count("ok"))
        error = answer.count("error") ? answer["error"] : "the worker made nothing";
    if (error.empty() && !written) error = "its pictures cannot be kept in " + folder.string();
    Differences differences;
    if (error.empty()) {
        std::istringstream diff(answer["diff"]);
        float x = 0, y = 0, r = 0;
        // Stops at the end or at the first thing that is not a number, so a cut-off line adds
        // nothing and the count below comes out short.
        while (diff >> x >> y >> r) {
            differences.positions.push_back({x, y});
            differences.radii.push_back(r);
        }
        if (differences.positions.size() != 5) error = "the worker's differences are damaged";
    }
    if (!error.empty()) {
        failures[id] = error;
        expected.erase(id);
        // Takes back the two names that Expect announced.
        for (const char* picture : {"_a", "_b"}) resources.Forget(Name(id, picture));
        if (!said) log.Error("level " + std::to_string(id) + " could not be made: " + error);
        return;
    }
    // Recorded only after the files are written, so when Pending turns false for a made level its
    // pictures are already in the folder.
    made[id] = std::move(differences);
    // Out to the browser's storage, so a made level is kept across visits.
    engine::WebPage::SyncStorage();
}

}  // namespace spotfive
