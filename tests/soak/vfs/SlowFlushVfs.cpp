// SPDX-License-Identifier: GPL-3.0-or-later
// A SQLite file system for the kill test, loaded into the game with LD_PRELOAD: it stretches
// every write, sync, truncation and delete of the preference file and its journal by a random
// pause, so that a SIGKILL sent at a random moment often lands in the middle of a flush. The
// game itself is the released code; nothing in it knows about this.
//
//   SPOT_SLOW_FLUSH_MS=N   longest pause, milliseconds (0 or unset: the shim stays out)
//
// It wraps the default file system and becomes the default itself when the library loads.
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

sqlite3_vfs* real = nullptr;
sqlite3_vfs slow;
int longestMs = 0;
std::uint64_t seed = 0;

// The real file follows this header in the memory SQLite gives for one open file.
struct SlowFile {
    sqlite3_file base;
    bool stretched;  // the preference file or its journal
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

SlowFile* Slow(sqlite3_file* f) {
    return reinterpret_cast<SlowFile*>(f);
}

void Pause() {
    seed ^= seed << 13;
    seed ^= seed >> 7;
    seed ^= seed << 17;
    const long us = static_cast<long>(seed % (static_cast<std::uint64_t>(longestMs) * 1000 + 1));
    timespec t{us / 1000000, (us % 1000000) * 1000};
    nanosleep(&t, nullptr);
}

bool Stretched(const char* name) {
    if (!name) return false;
    const char* base = std::strrchr(name, '/');
    base = base ? base + 1 : name;
    return std::strcmp(base, "prefs.db") == 0 || std::strcmp(base, "prefs.db-journal") == 0;
}

int Close(sqlite3_file* f) {
    sqlite3_file* r = Slow(f)->Real();
    return r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
}
int Read(sqlite3_file* f, void* buf, int n, sqlite3_int64 at) {
    sqlite3_file* r = Slow(f)->Real();
    return r->pMethods->xRead(r, buf, n, at);
}
int Write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
    if (Slow(f)->stretched) Pause();
    sqlite3_file* r = Slow(f)->Real();
    return r->pMethods->xWrite(r, buf, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (Slow(f)->stretched) Pause();
    sqlite3_file* r = Slow(f)->Real();
    return r->pMethods->xTruncate(r, size);
}
int Sync(sqlite3_file* f, int flags) {
    if (Slow(f)->stretched) Pause();
    sqlite3_file* r = Slow(f)->Real();
    return r->pMethods->xSync(r, flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    sqlite3_file* r = Slow(f)->Real();
    return r->pMethods->xFileSize(r, size);
}
int Lock(sqlite3_file* f, int level) {
    sqlite3_file* r = Slow(f)->Real();
    return r->pMethods->xLock(r, level);
}
int Unlock(sqlite3_file* f, int level) {
    sqlite3_file* r = Slow(f)->Real();
    return r->pMethods->xUnlock(r, level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    sqlite3_file* r = Slow(f)->Real();
    return r->pMethods->xCheckReservedLock(r, out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    sqlite3_file* r = Slow(f)->Real();
    return r->pMethods->xFileControl(r, op, arg);
}
int SectorSize(sqlite3_file* f) {
    sqlite3_file* r = Slow(f)->Real();
    return r->pMethods->xSectorSize(r);
}
int DeviceCharacteristics(sqlite3_file* f) {
    sqlite3_file* r = Slow(f)->Real();
    return r->pMethods->xDeviceCharacteristics(r);
}

// Version 1: no shared memory and no memory mapping, which a rollback journal does not need.
const sqlite3_io_methods methods = {1,
                                    Close,
                                    Read,
                                    Write,
                                    Truncate,
                                    Sync,
                                    FileSize,
                                    Lock,
                                    Unlock,
                                    CheckReservedLock,
                                    FileControl,
                                    SectorSize,
                                    DeviceCharacteristics,
                                    nullptr,
                                    nullptr,
                                    nullptr,
                                    nullptr,
                                    nullptr,
                                    nullptr};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    SlowFile* s = Slow(f);
    s->base.pMethods = nullptr;
    s->stretched = Stretched(name);
    const int rc = real->xOpen(real, name, s->Real(), flags, outFlags);
    if (s->Real()->pMethods) s->base.pMethods = &methods;
    return rc;
}

// Deleting the journal is the moment a flush commits.
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    if (Stretched(name)) Pause();
    return real->xDelete(real, name, syncDir);
}

int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return real->xAccess(real, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return real->xFullPathname(real, name, n, out);
}

__attribute__((constructor)) void Install() {
    const char* ms = std::getenv("SPOT_SLOW_FLUSH_MS");
    longestMs = ms ? std::atoi(ms) : 0;
    if (longestMs <= 0) return;
    real = sqlite3_vfs_find(nullptr);
    if (!real) return;
    seed = static_cast<std::uint64_t>(getpid()) * 0x9e3779b97f4a7c15ull ^
           static_cast<std::uint64_t>(std::time(nullptr));
    if (seed == 0) seed = 1;
    slow = *real;
    slow.pNext = nullptr;
    slow.zName = "spot-slow-flush";
    slow.szOsFile = static_cast<int>(sizeof(SlowFile)) + real->szOsFile;
    slow.xOpen = Open;
    slow.xDelete = Delete;
    slow.xAccess = Access;
    slow.xFullPathname = FullPathname;
    sqlite3_vfs_register(&slow, 1);
}

}  // namespace
