// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/DiskFaults.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace engine {

namespace {

namespace fs = std::filesystem;

// The immutable attribute keeps even root from writing, where the file system has it.
bool SetImmutable(const fs::path& path, bool on, std::string& error) {
    // O_NOFOLLOW makes a symbolic link fail instead of changing its target, and O_NONBLOCK keeps a
    // named pipe from blocking the open. Read access is enough for the attribute calls.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    int flags = 0;
    // The current flags are read first so that setting or clearing the immutable bit leaves the
    // others as they were.
    bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    // errno is read before close, which could overwrite it.
    if (!ok) error = std::strerror(errno);
    close(fd);
    return ok;
}

// True when a new file can be made in `folder` by this process.
bool CanCreateIn(const fs::path& folder) {
    const fs::path probe = folder / ".spotfive-write-probe";
    // The probe stays empty, so a file size limit of 0 set by Fill does not make it fail.
    const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    close(fd);
    unlink(probe.c_str());
    return true;
}

}  // namespace

void IgnoreFileSizeSignal() {
    signal(SIGXFSZ, SIG_IGN);
}

DiskFaults::DiskFaults(fs::path folder) : folder(std::move(folder)) {}

DiskFaults::~DiskFaults() {
    UndoReadOnly();
    if (filled) setrlimit(RLIMIT_FSIZE, &beforeFill);
}

std::string DiskFaults::Fill() {
    IgnoreFileSizeSignal();
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return std::string("cannot read the file size limit: ") + std::strerror(errno);
    // Only the first Fill saves the limit; a second one would save the 0 set by the first, and the
    // destructor would then put that back.
    if (!filled) beforeFill = limit;
    filled = true;
    // Only the soft limit drops. The hard limit stays, so the process can raise the soft one again
    // without privileges.
    limit.rlim_cur = 0;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        return std::string("cannot lower the file size limit: ") + std::strerror(errno);
    return {};
}

std::string DiskFaults::MakeReadOnly() {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return folder.string() + " is not a folder";
    // Earlier locks are undone first, or the reduced permissions would be recorded as the original
    // ones.
    UndoReadOnly();
    // The folder first, then what it holds: undone in the same order.
    std::vector<fs::path> paths{folder};
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (!it->is_symlink(ec)) paths.push_back(it->path());
    for (const fs::path& path : paths) {
        const fs::perms perms = fs::status(path, ec).permissions();
        if (ec) continue;
        // The permissions are recorded before they change: a file with 0644 is locked as 0444 and
        // later gets exactly 0644 back.
        locked.push_back({path, perms});
        fs::permissions(path,
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove, ec);
    }
    // Permission bits do not stop root, so a real write attempt decides whether the immutable
    // attribute is needed as well.
    if (CanCreateIn(folder)) {
        std::string error;
        for (auto it = locked.rbegin(); it != locked.rend(); ++it)
            it->immutable = SetImmutable(it->path, true, error);
        // The second probe judges the result, not the single SetImmutable calls; when it can still
        // write, all changes are rolled back before the error is returned.
        if (CanCreateIn(folder)) {
            UndoReadOnly();
            return "cannot make " + folder.string() +
                   " read-only here: this user writes into read-only folders and the file "
                   "system refuses the immutable attribute (" +
                   (error.empty() ? std::string("no error") : error) + ")";
        }
    }
    return {};
}

void DiskFaults::UndoReadOnly() {
    std::error_code ec;
    std::string error;
    // The immutable attribute has to go first, because permissions of an immutable file cannot be
    // changed. Errors are ignored so that one failing path does not stop the rest.
    for (const Locked& l : locked)
        if (l.immutable) SetImmutable(l.path, false, error);
    for (const Locked& l : locked) fs::permissions(l.path, l.perms, fs::perm_options::replace, ec);
    locked.clear();
}

void DiskFaults::ClearReadOnly(const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return;
    std::string error;
    // The folder itself is unlocked before it is walked, since listing it needs read and execute
    // permission. Without a record of earlier permissions, this only adds owner bits.
    SetImmutable(folder, false, error);
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_symlink(ec)) continue;
        SetImmutable(it->path(), false, error);
        fs::permissions(it->path(), fs::perms::owner_read | fs::perms::owner_write,
                        fs::perm_options::add, ec);
        // A subfolder also needs execute permission before the iterator enters it, which happens
        // at the next increment, after this body.
        if (it->is_directory(ec))
            fs::permissions(it->path(), fs::perms::owner_exec, fs::perm_options::add, ec);
    }
}

std::string DiskFaults::Remove() {
    // Entries cannot be deleted from a write-protected folder, so the locks go first. A limit set
    // by Fill stays in force.
    UndoReadOnly();
    std::error_code ec;
    fs::remove_all(folder, ec);
    if (ec) return "cannot delete " + folder.string() + ": " + ec.message();
    return {};
}

std::string DiskFaults::Restore() {
    UndoReadOnly();
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return std::string("cannot read the file size limit: ") + std::strerror(errno);
    if (limit.rlim_cur != limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return std::string("cannot raise the file size limit: ") + std::strerror(errno);
    }
    // From here the destructor leaves the limit alone, and the next Fill saves the raised one as
    // its starting point.
    filled = false;
    return {};
}

}  // namespace engine
