// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Faults of the disk under one folder, made on purpose by tests and QA scripts: a full disk, a
// read-only folder, the folder deleted. They are real to the code under test: its writes fail
// with the operating system's own errors. Each call returns "" when done, else why it could
// not be done. The destructor undoes what is still in force, putting back the file size limit
// the process had (a deleted folder stays deleted).
class DiskFaults {
public:
    explicit DiskFaults(std::filesystem::path folder);
    ~DiskFaults();
    DiskFaults(const DiskFaults&) = delete;
    DiskFaults& operator=(const DiskFaults&) = delete;

    // From now on no write to a file grows it, as on a full disk: the process's file size
    // limit drops to 0 (writes fail with EFBIG rather than ENOSPC; SIGXFSZ is ignored). It
    // applies to every file the process writes, not only those in the folder.
    std::string Fill();
    // The folder and everything in it can no longer be written: their write permissions go
    // and, for a user who writes anyway (root), the immutable attribute is set. Refused when
    // this machine can do neither.
    std::string MakeReadOnly();
    // Deletes the folder and everything in it.
    std::string Remove();
    // The disk has room and the folder may be written again. Also lifts a file size limit the
    // process was started with (its soft limit rises to the hard one).
    std::string Restore();

    const std::filesystem::path& Folder() const { return folder; }

    // Makes `folder` and everything in it writable again, whoever made it read-only (an
    // interrupted run that left the immutable attribute behind), so that it can be deleted.
    static void ClearReadOnly(const std::filesystem::path& folder);

private:
    struct Locked {
        std::filesystem::path path;
        std::filesystem::perms perms;
        bool immutable = false;
    };
    void UndoReadOnly();

    std::filesystem::path folder;
    std::vector<Locked> locked;  // what MakeReadOnly changed, folder first
    bool filled = false;         // Fill lowered the limit; the destructor puts it back
    rlimit beforeFill{};
};

// Writes past the file size limit (RLIMIT_FSIZE, `ulimit -f`) fail with an error the code sees
// instead of killing the process with SIGXFSZ.
void IgnoreFileSizeSignal();

}  // namespace engine
