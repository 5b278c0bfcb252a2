// SPDX-License-Identifier: GPL-3.0-or-later
// Progress that survives SIGKILL in the middle of play. The real headless game plays a script
// that wins the levels one after another; the test kills it at a random moment, restarts it on
// the same data folder, and checks each time that the game starts and that the store holds
// exactly one generation that the scripted play flushes: nothing half written, no level result
// that a finished game did not produce, the unlocked count the grid shows, and nothing lost that
// an earlier run had saved. A file system shim (vfs/SlowFlushVfs.cpp, preloaded) stretches
// every write and sync of the store, so that many kills land while a flush is under way.
//
//   SPOT_KILLS=N           kills to make (default 500, 30 in the sanitizer build; the full
//                          run is 1000)
//   SPOT_KILL_LANES=N      game sessions run side by side (default: up to 6)
//   SPOT_KILL_SECONDS=S    time bound of the whole test (default 600, 240 in the sanitizer
//                          build)
//   SPOT_KILL_SEED=N       seed of the kill moments (default: from the clock, printed)
//   SPOT_SLOW_FLUSH_MS=N   longest pause the shim adds to each write and sync (default 2)
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <pugixml.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const fs::path kGame = SPOT_GAME_EXE;
const fs::path kShim = SPOT_SLOW_FLUSH_VFS;
const fs::path kAssets = fs::path(SPOT_SOURCE_DIR) / "assets";
const fs::path kWork = fs::path(SPOT_BINARY_DIR) / "tests/soak/work/kill";

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAsan = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAsan = true;
#else
constexpr bool kAsan = false;
#endif
#else
constexpr bool kAsan = false;
#endif

long EnvNumber(const char* name, long fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    char* end = nullptr;
    const long n = std::strtol(v, &end, 10);
    return end && *end == '\0' && n > 0 ? n : fallback;
}

// ---- what the script plays ----------------------------------------------------------------

struct Diff {
    float x = 0, y = 0, r = 40;
};

// The bundled catalogue: the differences of each level, to find a point that misses them all.
struct Catalogue {
    std::map<int, std::vector<Diff>> levels;
    int Total() const { return static_cast<int>(levels.size()); }

    static Catalogue Load() {
        Catalogue c;
        pugi::xml_document doc;
        if (!doc.load_file((kAssets / "data.xml").c_str())) return c;
        for (pugi::xml_node level : doc.child("levels").children("level")) {
            auto& diffs = c.levels[level.attribute("id").as_int()];
            for (pugi::xml_node d : level.children("diff"))
                diffs.push_back({d.attribute("x").as_float(), d.attribute("y").as_float(),
                                 d.attribute("r").as_float(40.f)});
        }
        return c;
    }

    // The point of the picture (its layout units) farthest from every difference's edge.
    std::pair<int, int> MissPoint(int id) const {
        std::pair<int, int> best{0, 0};
        float bestClearance = -1e9f;
        for (int x = -320; x <= 320; x += 20) {
            for (int y = -210; y <= 210; y += 20) {
                float clearance = 1e9f;
                for (const Diff& d : levels.at(id))
                    clearance = std::min(clearance, std::hypot(x - d.x, y - d.y) - d.r);
                if (clearance > bestClearance) {
                    bestClearance = clearance;
                    best = {x, y};
                }
            }
        }
        return best;
    }
};

// Each level is won its own way, so that the stored medals tell the levels apart: 0 to 2
// misses (lives medal gold, silver, bronze) and 0 to 2 hints (hints medal gold, silver,
// bronze); always fast (time medal gold). The crown only for a level with neither.
int Misses(int id) {
    return id % 3;
}
int Hints(int id) {
    return (id / 3) % 3;
}

// The store as each flush of the scripted play leaves it, key -> "kind typeof value".
// Generation 0: empty (killed before the first run's save); 1: the first run's defaults;
// 2: the help seen; 2 + k: levels 1 to k won.
using Store = std::map<std::string, std::string>;

Store Generation(int g) {
    Store s;
    if (g == 0) return s;
    auto integer = [&](const std::string& key, int v) {
        s[key] = "int integer " + std::to_string(v);
    };
    s["app_version"] = "string text 1.0.0";
    s["setting_language"] = "string text en-US";
    integer("data_flag_help", g >= 2 ? 1 : 0);
    integer("data_flag_rate", 0);
    integer("data_total_hints", 9);
    integer("setting_color", 0);
    integer("setting_vibration", 1);
    integer("setting_sfx", 1);
    integer("setting_music", 1);
    for (int id = 1; id <= g - 2; ++id) {
        const std::string n = std::to_string(id);
        integer("data_level_unlocked_" + n, 1);
        integer("data_level_result_lives_" + n, 3 - Misses(id));
        integer("data_level_result_time_" + n, 3);
        integer("data_level_result_hints_" + n, 3 - Hints(id));
        if (Misses(id) == 0 && Hints(id) == 0) integer("data_level_prize_" + n, 1);
    }
    return s;
}

// From the start of the game, with the store at generation `g`, win every level not won yet.
std::string PlayScript(int g, const Catalogue& catalogue) {
    std::ostringstream s;
    s << "wait 3.7\n"
         "tap button:SetStateLevels\n"
         "wait 0.6\n"
         "tap button:StateLevelsButtonPlay\n"
         "wait 0.6\n";
    if (g < 2) {
        // The help comes before the very first game; its way out is on its last page.
        s << "expect state Help\n";
        for (int page = 0; page < 3; ++page) s << "tap name:view_help_button_r\nwait 0.3\n";
        s << "tap button:StateHelpButtonBack\n";
    }
    s << "wait 2.5\n";
    const int won = std::max(0, g - 2);
    for (int id = won + 1; id <= catalogue.Total(); ++id) {
        s << "expect state Game\n";
        const auto [mx, my] = catalogue.MissPoint(id);
        for (int m = 0; m < Misses(id); ++m) s << "tap picture:a:" << mx << "," << my << "\n";
        for (int h = 0; h < Hints(id); ++h) s << "tap button:GameButtonHint\nwait 1.2\n";
        for (int n = 1; n <= 5; ++n) s << "tap diff:" << n << ":" << (n % 2 ? 'a' : 'b') << "\n";
        s << "wait 6\nexpect state Win\n";
        if (id < catalogue.Total()) s << "tap button:StateWinButtonPlay\nwait 2.5\n";
    }
    return s.str();
}

// The game starts on the store of generation `g` and shows it: the levels screen counts the
// levels won and selects the lowest one not won. Once the pack's last level is won, the grid
// reaches the first level made past it, which is then the lowest not won.
std::string VerifyScript(int g, int total) {
    const int won = std::max(0, g - 2);
    const int reached = won >= total ? total + 1 : total;
    std::ostringstream s;
    s << "wait 3.7\n"
         "expect state Main\n"
         "tap button:SetStateLevels\n"
         "wait 0.6\n"
         "expect state Levels\n"
      << "expect text name:view_levels_text_levels \"" << won << "/" << reached << "\"\n"
      << "expect text name:view_levels_text_level \"Level " << won + 1 << "\"\n";
    return s.str();
}

// ---- the store as SQLite reads it ---------------------------------------------------------

struct StoreRead {
    std::string error;  // empty: read
    Store store;
};

// Opens the file read-write, as the game would: a journal left by the kill is rolled back.
StoreRead ReadStore(const fs::path& file) {
    StoreRead out;
    if (!fs::exists(file)) return out;  // killed before the file was made
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        out.error = std::string("cannot open: ") + (db ? sqlite3_errmsg(db) : "?");
        sqlite3_close(db);
        return out;
    }
    auto rows = [&](const char* sql, int columns) {
        std::vector<std::vector<std::string>> result;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
            out.error = std::string(sql) + ": " + sqlite3_errmsg(db);
            return result;
        }
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int i = 0; i < columns; ++i) {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                row.push_back(t ? t : "NULL");
            }
            result.push_back(std::move(row));
        }
        if (rc != SQLITE_DONE) out.error = std::string(sql) + ": " + sqlite3_errmsg(db);
        sqlite3_finalize(st);
        return result;
    };
    const auto integrity = rows("PRAGMA integrity_check", 1);
    if (out.error.empty() && (integrity.size() != 1 || integrity[0][0] != "ok"))
        out.error = "integrity check: " + (integrity.empty() ? "no answer" : integrity[0][0]);
    const auto objects = rows("SELECT type, name FROM sqlite_master", 2);
    if (out.error.empty() && !objects.empty()) {
        const auto columns = rows("SELECT name, type, pk FROM pragma_table_info('prefs')", 3);
        const std::vector<std::vector<std::string>> wanted = {
            {"key", "TEXT", "1"}, {"kind", "TEXT", "0"}, {"value", "", "0"}};
        if (objects.size() != 1 || objects[0] != std::vector<std::string>{"table", "prefs"} ||
            columns != wanted)
            out.error = "the schema is not the store's table alone";
    }
    if (out.error.empty() && !objects.empty()) {
        for (const auto& r : rows("SELECT key, kind, typeof(value), value FROM prefs", 4)) {
            if (out.store.count(r[0])) out.error = "key " + r[0] + " stored twice";
            out.store[r[0]] = r[1] + " " + r[2] + " " + r[3];
        }
    }
    sqlite3_close(db);
    return out;
}

// The generation the store is at, if it is one.
std::optional<int> Identify(const Store& store, int total) {
    if (store.empty()) return 0;
    int won = 0;
    while (store.count("data_level_unlocked_" + std::to_string(won + 1))) ++won;
    for (int g : {1, 2, 2 + won})
        if (g <= 2 + total && store == Generation(g)) return g;
    return std::nullopt;
}

std::string Describe(const Store& store, int total) {
    // What differs from the nearest generation, to make a failure readable.
    int won = 0;
    while (store.count("data_level_unlocked_" + std::to_string(won + 1))) ++won;
    const Store near = Generation(std::min(2 + won, 2 + total));
    std::string d;
    for (const auto& [k, v] : store) {
        auto it = near.find(k);
        if (it == near.end())
            d += " extra " + k + "=" + v + ";";
        else if (it->second != v)
            d += " " + k + "=" + v + " (expected " + it->second + ");";
    }
    for (const auto& [k, v] : near)
        if (!store.count(k)) d += " missing " + k + ";";
    return "closest to " + std::to_string(won) + " levels won:" + d;
}

// ---- processes ----------------------------------------------------------------------------

struct Run {
    pid_t pid = -1;
};

Run Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
          const fs::path& log) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        for (const auto& x : extraEnv)
            if (entry.substr(0, entry.find('=') + 1) == x.substr(0, x.find('=') + 1))
                replaced = true;
        if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> argv, envp;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    Run r;
    if (posix_spawn(&r.pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) r.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return r;
}

// Waits until the process ends or `seconds` pass. The exit status, or nothing when it still runs.
std::optional<int> WaitFor(const Run& r, double seconds) {
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (true) {
        int status = 0;
        const pid_t done = waitpid(r.pid, &status, WNOHANG);
        if (done == r.pid) return status;
        if (done < 0) return -1;
        if (Clock::now() >= until) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

int KillNow(const Run& r) {
    kill(r.pid, SIGKILL);
    int status = 0;
    waitpid(r.pid, &status, 0);
    return status;
}

// The screen state a run was last in, from its trace ("start-up" before the first).
std::string LastState(const fs::path& log) {
    std::ifstream in(log, std::ios::binary);
    std::string line, state = "start-up";
    const std::string mark = "[trace state] ";
    while (std::getline(in, line))
        if (line.rfind(mark, 0) == 0) state = line.substr(mark.size());
    return state;
}

std::string Tail(const fs::path& log, std::size_t bytes = 1500) {
    std::ifstream in(log, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.size() > bytes ? "..." + text.substr(text.size() - bytes) : text;
}

// ---- the test -----------------------------------------------------------------------------

struct Figures {
    std::atomic<int> kills{0};
    std::atomic<int> inFlush{0};     // a journal was left: the kill came inside a flush
    std::atomic<int> beforeSave{0};  // the first run's save had not happened yet
    std::atomic<int> inconsistencies{0};
    std::atomic<int> sessions{0};  // sessions that won every level
    std::atomic<int> restarts{0};
    std::atomic<int> levelsWon{0};  // generations gained by the killed runs
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::map<std::string, int> phases;  // screen state the killed run was in
    std::vector<std::string> problems;
    void Phase(const std::string& p) {
        std::lock_guard<std::mutex> lock(mutex);
        ++phases[p];
    }
    void Problem(const std::string& p) {
        std::lock_guard<std::mutex> lock(mutex);
        if (problems.size() < 20) problems.push_back(p);
    }
};

class Lane {
public:
    Lane(int index, int kills, std::uint64_t seed, const Catalogue& catalogue, Figures& figures,
         Clock::time_point deadline)
        : index(index),
          quota(kills),
          random(seed),
          catalogue(catalogue),
          figures(figures),
          deadline(deadline) {}

    void operator()() {
        NewSession();
        Calibrate();
        while (made < quota && !figures.stop && Clock::now() < deadline) {
            if (!Cycle()) break;
        }
    }

private:
    fs::path Data() const { return dir / "data"; }

    // The first kills fall within a few times the real time of a start-up that ends on the
    // levels screen (builds differ tenfold); Adapt tunes it from there.
    void Calibrate() {
        const fs::path script = dir / "calibrate.qa";
        Write(script, VerifyScript(0, catalogue.Total()));
        const auto start = Clock::now();
        const Run run = Spawn(GameArgs(script, false), Env(true), dir / "calibrate.log");
        if (run.pid < 0 || !WaitFor(run, 120.0)) {
            if (run.pid >= 0) KillNow(run);
            return;
        }
        reach = 2.5 * std::chrono::duration<double>(Clock::now() - start).count();
        NewSession();
    }

    void NewSession() {
        ++session;
        dir = kWork / ("lane" + std::to_string(index)) / ("session" + std::to_string(session));
        fs::remove_all(dir);
        fs::create_directories(Data());
        generation = 0;
    }

    std::vector<std::string> GameArgs(const fs::path& script, bool trace) const {
        std::vector<std::string> args = {
            kGame.string(),  "--headless", "--script",       script.string(), "--data-dir",
            Data().string(), "--assets",   kAssets.string(), "--lang",        "en-US"};
        if (trace) args.push_back("--trace");
        return args;
    }

    std::vector<std::string> Env(bool shim) const {
        std::vector<std::string> env;
        std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
        if (shim) {
            env.push_back("LD_PRELOAD=" + kShim.string());
            env.push_back("SPOT_SLOW_FLUSH_MS=" +
                          std::to_string(EnvNumber("SPOT_SLOW_FLUSH_MS", 2)));
            // The preloaded shim comes before the sanitizer's runtime in the library list.
            if (kAsan) asan += (asan.empty() ? "" : ":") + std::string("verify_asan_link_order=0");
        }
        if (!asan.empty()) env.push_back("ASAN_OPTIONS=" + asan);
        return env;
    }

    void Write(const fs::path& file, const std::string& text) const {
        std::ofstream(file, std::ios::binary) << text;
    }

    void Inconsistent(const std::string& what) {
        ++figures.inconsistencies;
        const fs::path evidence = dir.parent_path() / ("evidence-" + std::to_string(made));
        std::error_code ec;
        fs::create_directories(evidence, ec);
        fs::copy(dir, evidence, fs::copy_options::recursive | fs::copy_options::overwrite_existing,
                 ec);
        figures.Problem("lane " + std::to_string(index) + " session " + std::to_string(session) +
                        ", kill " + std::to_string(made) + ": " + what + " (evidence in " +
                        evidence.string() + ")");
    }

    // One play run killed at a random moment (or played to its end), then the checks.
    bool Cycle() {
        const int before = generation;
        const fs::path script = dir / "play.qa";
        Write(script, PlayScript(generation, catalogue));
        const fs::path log = dir / "play.log";
        const Run run = Spawn(GameArgs(script, true), Env(true), log);
        if (run.pid < 0) {
            figures.Problem("cannot start " + kGame.string());
            figures.stop = true;
            return false;
        }
        const double delay = std::uniform_real_distribution<double>(0.0, reach)(random);
        std::optional<int> status = WaitFor(run, delay);
        // One kill in three waits on from there for the next flush and comes inside it.
        if (!status && std::uniform_int_distribution<int>(0, 2)(random) == 0)
            status = WaitForFlush(run, reach);
        bool killed = false;
        if (!status) {
            KillNow(run);
            killed = true;
            ++made;
            ++figures.kills;
            figures.Phase(LastState(log));
        } else if (!(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)) {
            figures.Problem("lane " + std::to_string(index) + ": a play run ended by itself with " +
                            std::to_string(*status) + ":\n" + Tail(log));
            figures.stop = true;
            return false;
        }
        std::error_code ec;
        const fs::path journal = Data() / "prefs.db-journal";
        const bool hot = fs::exists(journal, ec) && fs::file_size(journal, ec) > 0;
        if (killed && hot) ++figures.inFlush;

        // The store as the kill left it, recovered by SQLite alone (a copy, so that the game
        // still meets the journal at its restart).
        const fs::path snapshot = dir / "snapshot";
        fs::remove_all(snapshot, ec);
        fs::create_directories(snapshot, ec);
        for (const char* name : {"prefs.db", "prefs.db-journal"})
            if (fs::exists(Data() / name, ec)) fs::copy_file(Data() / name, snapshot / name, ec);
        const StoreRead read = ReadStore(snapshot / "prefs.db");
        std::optional<int> found;
        if (!read.error.empty())
            Inconsistent("the store does not read: " + read.error);
        else if (!(found = Identify(read.store, catalogue.Total())))
            Inconsistent("the store is no generation of the play: " +
                         Describe(read.store, catalogue.Total()));
        else if (*found < before)
            Inconsistent("saved progress was lost: generation " + std::to_string(*found) +
                         " after " + std::to_string(before));
        if (!found) return Resume(before);
        if (killed && *found == 0) ++figures.beforeSave;
        figures.levelsWon += *found - before;
        if (!killed && *found != 2 + catalogue.Total())
            Inconsistent("the play ended without every level won (generation " +
                         std::to_string(*found) + ")");

        // The game starts on it, shows it, and keeps it.
        const fs::path verify = dir / "verify.qa";
        Write(verify, VerifyScript(*found, catalogue.Total()));
        const fs::path verifyLog = dir / "verify.log";
        const Run check = Spawn(GameArgs(verify, false), Env(false), verifyLog);
        const std::optional<int> checked = WaitFor(check, 120.0);
        ++figures.restarts;
        if (!checked) {
            KillNow(check);
            Inconsistent("the restarted game did not finish its checks in 120 s");
            return Resume(*found);
        }
        if (!(WIFEXITED(*checked) && WEXITSTATUS(*checked) == 0)) {
            Inconsistent("the restarted game failed (" + std::to_string(*checked) + "):\n" +
                         Tail(verifyLog));
            return Resume(*found);
        }
        for (const auto& entry : fs::directory_iterator(Data(), ec))
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
                Inconsistent("the game moved the store aside: " + entry.path().string());
        const StoreRead after = ReadStore(Data() / "prefs.db");
        const int expected = *found == 0 ? 1 : *found;  // an empty store gets its first run
        std::optional<int> now;
        if (after.error.empty()) now = Identify(after.store, catalogue.Total());
        if (!now || *now != expected)
            Inconsistent(
                "after the restart the store is " +
                (after.error.empty() ? Describe(after.store, catalogue.Total()) : after.error) +
                ", expected generation " + std::to_string(expected));
        generation = now ? *now : expected;

        Adapt(killed ? generation - before : -1);
        if (generation == 2 + catalogue.Total()) {
            ++figures.sessions;
            NewSession();
        }
        return true;
    }

    // Waits until the store's journal holds what the flush saves of the old pages (a flush is
    // under way and a kill now must be rolled back), then a moment more, and stops the game
    // there. The exit status when the run ended first; nothing when it is to be killed now.
    // On a busy machine this thread may wake long after the moment it slept for, when the
    // flush is over: so the game is frozen (SIGSTOP) before the journal is looked at again,
    // and a flush that ended meanwhile lets the game go on to the next one. Without that, a
    // loaded sanitizer run could miss every flush, or find only the empty journal a flush
    // opens first.
    std::optional<int> WaitForFlush(const Run& run, double seconds) {
        const fs::path journal = Data() / "prefs.db-journal";
        const auto until = Clock::now() + std::chrono::duration<double>(seconds);
        auto written = [&] {
            std::error_code ec;
            const auto size = fs::file_size(journal, ec);
            return !ec && size > 0;
        };
        while (Clock::now() < until) {
            while (!written() && Clock::now() < until)
                if (auto status = WaitFor(run, 0.0002)) return status;
            const int us = std::uniform_int_distribution<int>(0, 1500)(random);
            std::this_thread::sleep_for(std::chrono::microseconds(us));
            if (auto status = Freeze(run)) return status;
            if (written()) return std::nullopt;  // killed frozen, inside the flush
            kill(run.pid, SIGCONT);
        }
        return WaitFor(run, 0.0);
    }

    // Stops the game and waits until it is stopped. Its exit status if it ended first.
    static std::optional<int> Freeze(const Run& run) {
        kill(run.pid, SIGSTOP);
        int status = 0;
        const pid_t done = waitpid(run.pid, &status, WUNTRACED);
        if (done == run.pid && !WIFSTOPPED(status)) return status;
        return std::nullopt;
    }

    // After an inconsistency the session goes on from a fresh folder.
    bool Resume(int) {
        NewSession();
        return !figures.stop;
    }

    // Keeps a killed run's progress around a few levels: the kills then fall on every part
    // of the session (start-up, the first save, the help, games, wins, loading) and the
    // sessions still reach the last level.
    void Adapt(int gained) {
        if (gained < 0) return;
        if (gained > 4)
            reach *= 0.8;
        else if (gained == 0)
            reach *= 1.3;
        reach = std::clamp(reach, 0.05, 30.0);
    }

    int index;
    int quota;
    std::mt19937_64 random;
    const Catalogue& catalogue;
    Figures& figures;
    Clock::time_point deadline;
    int made = 0;
    int session = 0;
    fs::path dir;
    int generation = 0;
    double reach = 0.5;  // seconds: kills fall uniformly in [0, reach] after the start
};

// The checks themselves: a store written as the game writes it reads as its generation, and
// each kind of damage a torn flush could leave is refused.
TEST(KillTest, TheStoreCheckRefusesWhatNoFlushLeaves) {
    const fs::path dir = kWork / "check";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const int total = 100;
    auto write = [&](const std::string& name, const Store& store, const char* extraSql) {
        const fs::path file = dir / name;
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        std::string sql =
            "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind IN "
            "('int', 'float', 'string')), value NOT NULL) WITHOUT ROWID;";
        for (const auto& [key, v] : store) {
            // "kind typeof value", as ReadStore gives it.
            const std::string kind = v.substr(0, v.find(' '));
            const std::string type = v.substr(v.find(' ') + 1, v.rfind(' ') - v.find(' ') - 1);
            const std::string value = v.substr(v.rfind(' ') + 1);
            sql += "INSERT INTO prefs VALUES ('" + key + "', '" + kind + "', " +
                   (type == "text" ? "'" + value + "'" : value) + ");";
        }
        sql += extraSql;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << name;
        sqlite3_close(db);
        return file;
    };
    auto generation = [&](const fs::path& file) {
        const StoreRead r = ReadStore(file);
        return r.error.empty() ? Identify(r.store, total) : std::nullopt;
    };
    const Store seven = Generation(7);  // five levels won
    EXPECT_EQ(generation(write("good.db", seven, "")), 7);
    EXPECT_EQ(generation(dir / "absent.db"), 0);

    Store noMedal = seven;
    noMedal.erase("data_level_result_time_5");
    Store worse = seven;
    worse["data_level_result_lives_4"] = "int integer 1";
    Store crown = seven;
    crown["data_level_prize_2"] = "int integer 1";
    Store text = seven;
    text["data_total_hints"] = "int text 9";
    Store gap = seven;
    gap.erase("data_level_unlocked_3");
    const std::pair<const char*, Store> broken[] = {
        {"a medal missing", noMedal},
        {"a medal no game of the play earned", worse},
        {"a crown without three gold medals", crown},
        {"a number stored as text", text},
        {"a level won out of order", gap},
    };
    for (const auto& [what, store] : broken)
        EXPECT_EQ(generation(write(std::string(what) + ".db", store, "")), std::nullopt) << what;
    EXPECT_EQ(generation(write("view.db", seven, "CREATE VIEW v AS SELECT 1;")), std::nullopt)
        << "another object in the file";
}

TEST(KillTest, ProgressSurvivesSigkillAtAnyMomentOfPlay) {
    const Catalogue catalogue = Catalogue::Load();
    ASSERT_GT(catalogue.Total(), 0) << "no levels in " << (kAssets / "data.xml");
    ASSERT_TRUE(fs::exists(kGame)) << kGame;
    ASSERT_TRUE(fs::exists(kShim)) << kShim;

    // The suite's share, a minute or two on two cores: the full 1,000 kills take about 160 s
    // there in the normal build, and the sanitizer build is four to ten times slower.
    const int kills = static_cast<int>(EnvNumber("SPOT_KILLS", kAsan ? 30 : 500));
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const int lanes =
        static_cast<int>(std::min<long>(EnvNumber("SPOT_KILL_LANES", std::min(6u, cores)), kills));
    // Several times what the suite's share takes on an idle machine of two cores.
    const double bound = static_cast<double>(EnvNumber("SPOT_KILL_SECONDS", kAsan ? 240 : 600));
    const std::uint64_t seed = static_cast<std::uint64_t>(
        EnvNumber("SPOT_KILL_SEED", static_cast<long>(std::random_device{}() & 0x7fffffff)));
    std::cout << "kill test: " << kills << " kills over " << lanes << " lanes, seed " << seed
              << " (SPOT_KILL_SEED)\n";

    Figures figures;
    const auto start = Clock::now();
    const auto deadline =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(bound));
    std::vector<std::thread> threads;
    for (int i = 0; i < lanes; ++i) {
        const int share = kills / lanes + (i < kills % lanes ? 1 : 0);
        threads.emplace_back(Lane(i, share, seed * 1000003u + static_cast<std::uint64_t>(i),
                                  catalogue, figures, deadline));
    }
    for (auto& t : threads) t.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

    std::cout << "kill test: " << figures.kills << " kills in " << std::round(seconds)
              << " s: " << figures.inFlush << " inside a flush (a journal was left), "
              << figures.beforeSave << " before the first run's save; " << figures.restarts
              << " restarts checked; " << figures.levelsWon << " generations saved by killed "
              << "runs; " << figures.sessions << " sessions won every level; "
              << figures.inconsistencies << " inconsistencies\n";
    std::cout << "kill test: kills by the screen the game was on:";
    for (const auto& [phase, n] : figures.phases) std::cout << " " << phase << " " << n;
    std::cout << "\n";
    for (const auto& p : figures.problems) std::cout << "kill test: " << p << "\n";

    EXPECT_EQ(figures.inconsistencies, 0);
    EXPECT_TRUE(figures.problems.empty());
    EXPECT_EQ(figures.kills, kills)
        << "the time bound (SPOT_KILL_SECONDS=" << bound << ") ended the test first";
    EXPECT_GT(figures.inFlush, 0) << "no kill landed inside a flush";
}

}  // namespace
