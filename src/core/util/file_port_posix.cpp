// POSIX implementation of the file port (Linux and the BSDs): flock(2) locks, fsync(2), rename(2).
// A Windows build replaces this file; see ARCHITECTURE.md, "Porting to Windows".
#include "util/file_port.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rz::file_port {
namespace {

enum class Held { yes, busy, gone, taken, failed };

std::string reason(int err) {
    return std::strerror(err != 0 ? err : EIO);
}

// Opens path and locks it without waiting. On yes, fd holds the lock on the file path names now:
// a holder that removes the file before letting it go (release, a cleanup) is noticed, and the
// open is tried again on the file that took its place.
Held open_locked(const std::string& path, int flags, int& fd, std::string& error) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
        if (fd < 0) {
            const int err = errno;
            if (err == EEXIST && (flags & O_EXCL))
                return Held::taken;
            if (err == ENOENT && !(flags & O_CREAT))
                return Held::gone;
            error = reason(err);
            return Held::failed;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int err = errno;
            ::close(fd);
            fd = -1;
            if (err == EWOULDBLOCK)
                return Held::busy;
            error = reason(err);
            return Held::failed;
        }
        struct stat held {};
        struct stat named {};
        if (::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino)
            return Held::yes;
        ::close(fd);
        fd = -1;
        // The file went away between the open and the lock. A new temporary file is not worth
        // chasing (the caller picks another name); a lock file is opened again.
        if (flags & O_EXCL)
            return Held::taken;
        if (!(flags & O_CREAT))
            return Held::gone;
    }
    error = "锁文件不断被替换";
    return Held::failed;
}

bool write_all(int fd, std::string_view bytes, int& err) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            err = errno;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

std::string folder_of(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

bool replace_with_new_file(const std::string& target, const std::string& temp_path, std::string_view bytes,
                           bool& name_taken, std::string& error) {
    name_taken = false;
    error.clear();
    int fd = -1;
    switch (open_locked(temp_path, O_WRONLY | O_CREAT | O_EXCL, fd, error)) {
    case Held::yes:
        break;
    case Held::busy:
    case Held::gone:
    case Held::taken:
        name_taken = true;
        return false;
    case Held::failed:
        return false;
    }
    int err = 0;
    bool good = write_all(fd, bytes, err);
    // The data must be on disk before the rename makes it the file of record.
    if (good && ::fsync(fd) != 0) {
        good = false;
        err = errno;
    }
    struct stat old {};
    if (good && ::stat(target.c_str(), &old) == 0 && ::fchmod(fd, old.st_mode & 07777) != 0) {
        good = false;
        err = errno;
        error = "无法保持原文件的权限：" + reason(err);
    }
    if (good && ::rename(temp_path.c_str(), target.c_str()) != 0) {
        good = false;
        err = errno;
    }
    if (!good) {
        ::unlink(temp_path.c_str());
        ::close(fd);
        if (error.empty())
            error = reason(err);
        return false;
    }
    // Without this the rename itself may be lost in a crash, leaving the old file.
    const int dir = ::open(folder_of(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
    ::close(fd);
    return true;
}

bool is_read_only(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return false;
    // The owner's own write bit counts even for the superuser, as a read-only attribute would.
    if (st.st_uid == ::geteuid())
        return (st.st_mode & S_IWUSR) == 0;
    return ::access(path.c_str(), W_OK) != 0;
}

LockOutcome try_lock(const std::string& lock_path, LockHandle& lock, std::string& error) {
    int fd = -1;
    switch (open_locked(lock_path, O_RDWR | O_CREAT, fd, error)) {
    case Held::yes:
        lock.value = fd;
        return LockOutcome::acquired;
    case Held::busy:
        return LockOutcome::busy;
    case Held::gone:
    case Held::taken:
    case Held::failed:
        break;
    }
    if (error.empty())
        error = reason(EIO);
    return LockOutcome::failed;
}

void release(LockHandle& lock, const std::string& lock_path) {
    if (lock.value < 0)
        return;
    // Removed while still held, so a waiter never locks a file that is about to vanish.
    ::unlink(lock_path.c_str());
    ::close(static_cast<int>(lock.value));
    lock.value = -1;
}

bool remove_if_abandoned(const std::string& path) {
    int fd = -1;
    std::string error;
    if (open_locked(path, O_RDONLY, fd, error) != Held::yes)
        return false;
    const bool removed = ::unlink(path.c_str()) == 0;
    ::close(fd);
    return removed;
}

} // namespace rz::file_port
