// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/FolderGallery.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/media/ImageCodec.h"
#include "engine/media/Texture.h"

namespace engine {
namespace {

// A single path component that stays where it is put: no separators, no NUL, not "." or "..".
const char* NameProblem(const std::string& name) {
    // Without this an empty file name would end up as ".jpg".
    if (name.empty()) return "is empty";
    // An album named ".." would make the folder calls in Save act on the parent of the pictures
    // folder.
    if (name == "." || name == "..") return "is a relative folder reference";
    for (char c : name) {
        if (c == '/' || c == '\\') return "contains a path separator";
        // The name later reaches the system through c_str(), which would cut it short at the NUL.
        if (c == '\0') return "contains a NUL character";
    }
    return nullptr;
}

// Compares whole path components, so "/home/Pictures2/a" is not inside "/home/Pictures" although
// the text starts alike. The test is purely lexical: both paths must already be canonical, or a
// symlink or ".." could give a wrong answer. A path counts as inside itself.
bool Inside(const std::filesystem::path& child, const std::filesystem::path& parent) {
    auto c = child.begin();
    for (auto p = parent.begin(); p != parent.end(); ++p, ++c) {
        if (p->empty()) continue;  // trailing separator of the parent
        if (c == child.end() || *c != *p) return false;
    }
    return true;
}

// Reads errno, so it has to be called before any other system call can overwrite it.
std::string Errno(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// Owns one descriptor and closes it on every way out of Save. A negative value means nothing is
// held, so the result of a failed open can be stored directly and tested with Get().
class Fd {
public:
    explicit Fd(int fd) : fd(fd) {}
    ~Fd() { Close(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) {
            Close();
            fd = other.fd;
            other.fd = -1;
        }
        return *this;
    }
    int Get() const { return fd; }
    // Returns true when nothing is held, so calling it twice is harmless. The descriptor is
    // forgotten even if close fails, because its number may already belong to another file.
    bool Close() {
        if (fd < 0) return true;
        int result = ::close(fd);
        fd = -1;
        return result == 0;
    }

private:
    int fd;
};

// One write may take only part of the bytes, so the loop continues from `done`; an interrupted
// call is repeated. On false, errno still holds the reason.
bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

FolderGallery::FolderGallery(std::filesystem::path picturesDir, Log& log)
    : picturesDir(std::move(picturesDir)), log(&log) {}

bool FolderGallery::SaveImage(const Texture& picture, const std::string& fileName,
                              const std::string& album, const std::string& fileType) {
    const std::string shown = album + "/" + fileName + "." + fileType;
    // Save reports its expected failures itself; this catches what is thrown past it, such as a
    // failed allocation, so that it too becomes a log entry and false.
    try {
        return Save(picture, fileName, album, fileType, shown);
    } catch (const std::exception& e) {
        log->Error("gallery: could not save '" + shown + "': " + e.what());
        return false;
    }
}

bool FolderGallery::Save(const Texture& picture, const std::string& fileName,
                         const std::string& album, const std::string& fileType,
                         const std::string& shown) {
    namespace fs = std::filesystem;
    auto fail = [&](const std::string& why) {
        log->Error("gallery: could not save '" + shown + "': " + why);
        return false;
    };
    // The match is case-sensitive, so "JPG" is refused. Since only these two values pass, fileType
    // needs no NameProblem check before it joins the file name.
    if (fileType != "jpg" && fileType != "jpeg") {
        return fail("unsupported file type '" + fileType + "' (jpg or jpeg)");
    }
    if (const char* problem = NameProblem(fileName))
        return fail(std::string("file name ") + problem);
    if (const char* problem = NameProblem(album)) return fail(std::string("album name ") + problem);
    if (picturesDir.empty()) return fail("no pictures folder");

    // Encode first: a picture that cannot be encoded must not touch the disk.
    std::vector<std::uint8_t> bytes;
    try {
        bytes = ImageCodec::EncodeJpeg(picture, jpegQuality);
    } catch (const ImageError& e) {
        return fail(e.what());
    }

    std::error_code ec;
    fs::create_directories(picturesDir, ec);
    if (ec) return fail("cannot create the pictures folder: " + ec.message());
    // canonical needs an existing path, hence the creation first. The result is the base that
    // Inside compares an album against.
    const fs::path picturesReal = fs::canonical(picturesDir, ec);
    if (ec) return fail("cannot resolve the pictures folder: " + ec.message());

    // A real folder directly inside is opened with O_NOFOLLOW, so nothing swapped in after
    // the check can redirect the write. Only an album that is a symlink goes through path
    // resolution, and must resolve to a folder inside the pictures folder.
    Fd pictures(::open(picturesReal.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (pictures.Get() < 0) return fail(Errno("cannot open the pictures folder"));
    // EEXIST is the normal case from the second save on. It also covers an entry that is not a
    // folder, which the open below sorts out.
    if (::mkdirat(pictures.Get(), album.c_str(), 0755) != 0 && errno != EEXIST) {
        return fail(Errno("cannot create the album folder"));
    }
    Fd dir(
        ::openat(pictures.Get(), album.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat albumStat {};
    // Opening a symlink with these flags fails with ELOOP or ENOTDIR, but a plain file also gives
    // ENOTDIR. The lstat-like check tells them apart: a plain file leaves `dir` negative and fails
    // below.
    if (dir.Get() < 0 && (errno == ELOOP || errno == ENOTDIR) &&
        ::fstatat(pictures.Get(), album.c_str(), &albumStat, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISLNK(albumStat.st_mode)) {
        const fs::path albumReal = fs::canonical(picturesReal / album, ec);
        if (ec) return fail("cannot resolve the album folder: " + ec.message());
        if (!Inside(albumReal, picturesReal)) {
            return fail("the album folder leads outside the pictures folder");
        }
        dir = Fd(::open(albumReal.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    }
    if (dir.Get() < 0) return fail(Errno("cannot open the album folder"));

    const std::string finalName = fileName + "." + fileType;
    // Shared by all galleries in the process. Together with the process id it keeps temporary
    // names apart, for example ".cat.jpg.4321.0.tmp" and then ".cat.jpg.4321.1.tmp".
    static std::atomic<unsigned> counter{0};
    const std::string tempName = "." + finalName + "." + std::to_string(::getpid()) + "." +
                                 std::to_string(counter.fetch_add(1)) + ".tmp";
    Fd file(::openat(dir.Get(), tempName.c_str(),
                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (file.Get() < 0) return fail(Errno("cannot create a temporary file"));
    // Callers build the reason before this runs, so closing and unlinking cannot change the errno
    // it describes.
    auto discard = [&](const std::string& why) {
        file.Close();
        ::unlinkat(dir.Get(), tempName.c_str(), 0);
        return fail(why);
    };
    // The order matters: the data must be written, flushed and closed without error before the
    // rename, or a damaged picture could replace a good one.
    if (!WriteAll(file.Get(), bytes)) return discard(Errno("write failed"));
    if (::fsync(file.Get()) != 0) return discard(Errno("flush failed"));
    if (!file.Close()) return discard(Errno("close failed"));
    // Both names are relative to the same open folder, so the rename stays within one folder and
    // replaces the old file in a single step.
    if (::renameat(dir.Get(), tempName.c_str(), dir.Get(), finalName.c_str()) != 0) {
        return discard(Errno("cannot replace the file"));
    }
    ::fsync(dir.Get());  // makes the rename itself durable; the picture is in place either way
    log->Trace("gallery", "saved " + shown);
    return true;
}

}  // namespace engine
