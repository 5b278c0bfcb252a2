// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/DesktopUrlOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

// Starts an external program to open a web address and keeps track of the processes it leaves
// behind. Open checks the address, spawns the program with this environment and records its pid in
// children. Reap drops the finished ones and runs at each Open, Running and destruction, so no
// thread or signal handler is needed.
extern char** environ;

namespace engine {

DesktopUrlOpener::DesktopUrlOpener(Log& log, std::string program)
    : log(log), program(std::move(program)) {}

DesktopUrlOpener::~DesktopUrlOpener() {
    // This does not wait: an opener still running is neither killed nor collected.
    Reap();
}

bool DesktopUrlOpener::Open(const std::string& url) {
    Reap();
    if (!IsSafeWebAddress(url)) {
        log.Error("refused to open the address \"" + url +
                  "\": only plain http and https addresses");
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // argv needs writable char pointers, so the strings are copied into locals that live through
    // the spawn.
    std::string arg0 = program;
    std::string arg1 = url;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, hence strerror(rc) below rather than errno.
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        log.Error("cannot open " + url + ": starting " + program + " failed: " + std::strerror(rc));
        return false;
    }
    children.push_back(pid);
    log.Trace("url", "open " + url);
    return true;
}

std::size_t DesktopUrlOpener::Running() {
    Reap();
    return children.size();
}

void DesktopUrlOpener::Reap() {
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [](pid_t pid) {
                                      int status = 0;
                                      const pid_t r = waitpid(pid, &status, WNOHANG);
                                      // WNOHANG gives 0 for a child still running, which stays
                                      // listed. ECHILD means there is no such child left to wait
                                      // for, so its pid is dropped too.
                                      return r == pid || (r < 0 && errno == ECHILD);
                                  }),
                   children.end());
}

}  // namespace engine
