// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The preference store's file locked by another process, as a second copy of the game locks
// it while it saves.

#include <signal.h>
#include <sqlite3.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

namespace testchild {

// Another process holds the store's write lock (as a second copy of the game does while it
// saves) from construction until `ms` have passed, or until Release.
class LockHeldElsewhere {
public:
    LockHeldElsewhere(const std::filesystem::path& file, std::chrono::milliseconds ms) {
        int fds[2];
        if (pipe(fds) != 0) return;
        std::fflush(nullptr);
        child = fork();
        if (child == 0) {
            close(fds[0]);
            sqlite3* db = nullptr;
            sqlite3_open(file.c_str(), &db);
            const bool held = sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == 0;
            const char said = held ? 'y' : 'n';
            if (write(fds[1], &said, 1) != 1) _exit(1);
            std::this_thread::sleep_for(ms);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            _exit(0);
        }
        close(fds[1]);
        char said = 'n';
        held = read(fds[0], &said, 1) == 1 && said == 'y';
        close(fds[0]);
    }
    ~LockHeldElsewhere() { Release(); }
    void Release() {
        if (child <= 0) return;
        kill(child, SIGTERM);  // its lock goes with it, as with a killed game
        waitpid(child, nullptr, 0);
        child = -1;
    }
    bool held = false;  // the other process has the lock

private:
    pid_t child = -1;
};

}  // namespace testchild
