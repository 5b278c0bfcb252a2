// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/levelkit/PackBuilder.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "tools/levelkit/DiffDetector.h"
#include "tools/levelkit/Difficulty.h"
#include "tools/levelkit/ImageCodec.h"
#include "tools/levelkit/LevelGenerator.h"
#include "tools/levelkit/Likeness.h"
#include "tools/levelkit/Seeds.h"
#include "tools/levelkit/ThemeLibrary.h"

namespace spotfive::levelkit {
namespace {

namespace fs = std::filesystem;

void WriteText(const std::string& path, const std::string& text) {
    // Binary mode keeps line endings as given on every platform, and trunc drops the old content,
    // so a level made again fully replaces its earlier text.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error(path + ": cannot be written");
}

std::string Join(const std::vector<std::string>& parts) {
    std::string text;
    // The separator goes in front of a part once text holds something, so {"a", "b"} gives "a, b"
    // and an empty list gives "".
    for (const auto& p : parts) text += (text.empty() ? "" : ", ") + p;
    return text;
}

}  // namespace

uint64_t PackBuilder::LevelSeed(uint64_t packSeed, int id) {
    // The namespace qualifier is needed: a bare LevelSeed would find this member first and call
    // itself without end.
    return levelkit::LevelSeed(packSeed, id);
}

// Works in three stages: threads make all levels, one thread then replaces levels that share
// answers, and data.xml is written last. An exception can leave level files in dir, but the new
// catalogue is written only once every level is accepted.
std::vector<std::string> PackBuilder::Generate(const std::string& dir,
                                               const GenerateOptions& options) {
    if (options.count < 1) throw std::invalid_argument("the number of levels must be at least 1");
    const auto& themes = ThemeLibrary::All();
    // Null means the themes rotate by level.
    const Theme* fixed = options.theme.empty() ? nullptr : &ThemeLibrary::ByName(options.theme);
    fs::create_directories(fs::path(dir) / "levels");

    // Both vectors get their full size up front, so each worker writes only the slots of its own
    // indices and needs no lock for them.
    std::vector<CatalogueLevel> levels(options.count);
    std::vector<std::string> report(options.count);
    std::atomic<int> next{0};
    std::mutex failureLock;
    std::string failure;
    // The seed is a parameter so that the retry loop below can remake a level under the same id,
    // theme and target; the new files overwrite the old ones.
    const auto make = [&](int i, uint64_t seed) {
        const int id = i + 1;
        // With three themes, levels 1, 2, 3 and 4 take themes 0, 1, 2 and 0.
        const Theme& theme = fixed ? *fixed : themes[i % themes.size()];
        try {
            // A negative difficulty asks for a target worked out from the level's place in the
            // pack.
            const double target = options.difficulty >= 0 ? options.difficulty
                                                          : Difficulty::Target(id, options.count);
            const GeneratedLevel level = LevelGenerator::Generate(seed, theme, target);
            const std::string base =
                (fs::path(dir) / "levels" / ("level_" + std::to_string(id))).string();
            ImageCodec::WriteFile(base + "_a.jpg", level.jpegA);
            ImageCodec::WriteFile(base + "_b.jpg", level.jpegB);
            WriteText(base + ".scene", level.scene.ToText());
            levels[i] = {id, Catalogue::kAuthor, Catalogue::kLicenseUrl, Catalogue::kSourceUrl,
                         level.differences};
            char score[32];
            std::snprintf(score, sizeof score, "%.1f", level.score);
            report[i] = "level " + std::to_string(id) + " (" + theme.name + "), difficulty " +
                        score + ": " + Join(level.changes);
        } catch (const std::exception& e) {
            // An exception leaving a thread function would end the program, so it is kept as text
            // and thrown again by the calling thread. The first failure in time wins, which need
            // not be the lowest id.
            std::lock_guard<std::mutex> lock(failureLock);
            if (failure.empty()) failure = "level " + std::to_string(id) + ": " + e.what();
        }
    };
    auto work = [&]() {
        // The atomic increment hands each index to one worker. Seeds depend on the index and not
        // on the thread, so the number of jobs doesn't affect them.
        for (int i = next++; i < options.count; i = next++) make(i, LevelSeed(options.seed, i + 1));
    };
    std::vector<std::thread> threads;
    // Zero or negative jobs still gives one worker.
    for (int j = 0; j < std::max(1, options.jobs); ++j) threads.emplace_back(work);
    for (auto& t : threads) t.join();
    // After the joins no worker is left, so failure can be read without the lock.
    if (!failure.empty()) throw std::runtime_error(failure);
    // Levels made alone may still meet by chance: a level that shares two answers with an
    // earlier one is made again from a seed of its own, in order, so the pack stays reproducible.
    for (int i = 0; i < options.count; ++i) {
        for (int salt = 1;; ++salt) {
            bool shared = false;
            // Only earlier levels are compared, and those are already settled, so a replacement
            // never forces a recheck of them.
            for (int j = 0; j < i && !shared; ++j)
                shared = SharedAnswers(levels[i].differences, levels[j].differences) >= 2;
            if (!shared) break;
            // Salts 1 to 20 each give one retry; the pass with salt 21 only checks the result of
            // the twentieth.
            if (salt > 20)
                throw std::runtime_error("level " + std::to_string(i + 1) +
                                         ": keeps sharing answers with an earlier level");
            const uint64_t seed = RetrySeed(LevelSeed(options.seed, i + 1), salt);
            make(i, seed);
            // make stores exceptions instead of throwing them, so without this check a failed
            // retry would leave the old level in its slot.
            if (!failure.empty()) throw std::runtime_error(failure);
            // make rewrites the report line on every retry, so this note appears once however many
            // tries were needed.
            report[i] +=
                " (made again from a seed of its own: it shared answers with an earlier "
                "level)";
        }
    }
    WriteText((fs::path(dir) / "data.xml").string(), Catalogue::ToXml(levels));
    return report;
}

// Both pictures are read, decoded and compared before anything is written, so a rejected pair
// leaves the pack as it was.
CatalogueLevel PackBuilder::Add(const std::string& dir, const std::string& a, const std::string& b,
                                const std::string& author, const std::string& licenseUrl,
                                const std::string& sourceUrl) {
    const std::string catalogue = (fs::path(dir) / "data.xml").string();
    std::vector<CatalogueLevel> levels;
    if (fs::exists(catalogue)) levels = Catalogue::Load(catalogue);
    const std::vector<uint8_t> bytesA = ImageCodec::ReadFile(a);
    const std::vector<uint8_t> bytesB = ImageCodec::ReadFile(b);
    const auto decode = [](const std::string& file, const std::vector<uint8_t>& bytes) {
        Image image;
        try {
            image = ImageCodec::Decode(bytes);
        } catch (const std::exception& e) {
            throw std::runtime_error(file + ": " + e.what());
        }
        if (image.Width() != kPictureWidth || image.Height() != kPictureHeight) {
            throw std::runtime_error(file + ": the picture is " + std::to_string(image.Width()) +
                                     "x" + std::to_string(image.Height()) + ", it must be 720x510");
        }
        return image;
    };
    const Image imageA = decode(a, bytesA);
    const Image imageB = decode(b, bytesB);
    const auto regions = DiffDetector::Detect(imageA, imageB);
    if (regions.size() != 5) {
        throw std::runtime_error(b + ": detection finds " + std::to_string(regions.size()) +
                                 " differences between the pictures; a level needs exactly 5");
    }
    // The new id follows from the number of entries: a catalogue of 7 gives level 8, a missing one
    // gives level 1. This relies on ids running from 1 without gaps.
    CatalogueLevel level{static_cast<int>(levels.size()) + 1, author, licenseUrl, sourceUrl, {}};
    for (const auto& r : regions) level.differences.push_back(r.ToDifference());
    fs::create_directories(fs::path(dir) / "levels");
    const std::string base =
        (fs::path(dir) / "levels" / ("level_" + std::to_string(level.id))).string();
    const auto extension = [](const std::vector<uint8_t>& bytes) {
        // 0x89 is the first byte of the PNG signature. The extension follows the content, not the
        // source file's name, and is chosen for each picture separately.
        return bytes[0] == 0x89 ? ".png" : ".jpg";
    };
    // The bytes are stored as read, not encoded again, so no picture quality is lost.
    ImageCodec::WriteFile(base + "_a" + extension(bytesA), bytesA);
    ImageCodec::WriteFile(base + "_b" + extension(bytesB), bytesB);
    levels.push_back(level);
    // The catalogue comes after the pictures, so a failed picture write leaves no entry pointing
    // to a missing file.
    WriteText(catalogue, Catalogue::ToXml(levels));
    return level;
}

}  // namespace spotfive::levelkit
