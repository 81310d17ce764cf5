#pragma once

#include "util/status.h"

#include <chrono>
#include <string>

namespace rz {

// Serialises the writers of one file across processes (the program and the command line alike):
// the lock is "<file>.rzlock" beside the file (beside the target of a symbolic link), held while a
// writer reads, changes and rewrites the file, and removed when it is released. Within one process
// locks of the same file nest, since the core writes from one thread.
class FileLock {
public:
    static constexpr std::chrono::milliseconds k_wait{5000};

    FileLock() = default;
    ~FileLock() { release(); }
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Waits up to wait for the lock of path. Fails, holding nothing, with a message naming the file
    // when another writer keeps it longer or the lock file cannot be made.
    Status acquire(const std::string& path, std::chrono::milliseconds wait = k_wait);
    bool held() const { return !lock_path_.empty(); }
    void release();

private:
    std::string lock_path_;
};

} // namespace rz
