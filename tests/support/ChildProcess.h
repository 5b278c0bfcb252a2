// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Test bodies run in a child process of their own: one that could hang (it is ended by an
// alarm), or one that must meet file permissions as a player does, which root passes all.

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

namespace testchild {

struct Options {
    unsigned timeoutSeconds = 20;  // the child is ended by SIGALRM after this
    // Run as an unprivileged user: as root, the child becomes `nobody`, and `ownFolder` (with
    // everything in it) is given to that user first; as anyone else it keeps the user.
    bool unprivileged = false;
    std::filesystem::path ownFolder;
};

// Gives `folder` and everything in it to `uid`/`gid`.
inline bool GiveTo(const std::filesystem::path& folder, uid_t uid, gid_t gid) {
    if (lchown(folder.c_str(), uid, gid) != 0) return false;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (lchown(it->path().c_str(), uid, gid) != 0) return false;
    return !ec;
}

// Runs `body` in a forked child and reports there what fails; here, a child that failed, hung
// or could not become the unprivileged user is one failure naming why.
inline void Run(const std::function<void()>& body, const Options& options = {}) {
    std::fflush(nullptr);
    uid_t uid = 65534;
    gid_t gid = 65534;
    if (options.unprivileged && geteuid() == 0) {
        if (const passwd* nobody = getpwnam("nobody")) {
            uid = nobody->pw_uid;
            gid = nobody->pw_gid;
        }
        ASSERT_TRUE(options.ownFolder.empty() || GiveTo(options.ownFolder, uid, gid))
            << "cannot give " << options.ownFolder << " to the unprivileged user";
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0) << std::strerror(errno);
    if (child == 0) {
        alarm(options.timeoutSeconds);
        if (options.unprivileged && geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0)) {
            std::fprintf(stderr, "cannot become the unprivileged user: %s\n", std::strerror(errno));
            std::fflush(nullptr);
            _exit(3);
        }
        body();
        std::fflush(nullptr);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) {
        ADD_FAILURE() << (WTERMSIG(status) == SIGALRM
                              ? "still running after " + std::to_string(options.timeoutSeconds) +
                                    " s: it hangs"
                              : "ended by signal " + std::to_string(WTERMSIG(status)));
        return;
    }
    const int code = WEXITSTATUS(status);
    EXPECT_EQ(code, 0) << (code == 3 ? "the child could not become the unprivileged user"
                                     : "the child's failures are printed above");
}

}  // namespace testchild
