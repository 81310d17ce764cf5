#include "util/file_lock.h"

#include "util/atomic_file.h"
#include "util/file_port.h"

#include <map>
#include <mutex>
#include <thread>

namespace rz {
namespace {

struct HeldLock {
    file_port::LockHandle handle;
    int depth = 0;
};

// The locks this process holds, by lock file: a nested acquire only counts.
std::mutex& registry_mutex() {
    static std::mutex m;
    return m;
}

std::map<std::string, HeldLock>& registry() {
    static std::map<std::string, HeldLock> held;
    return held;
}

} // namespace

FileLock::FileLock(FileLock&& other) noexcept : lock_path_(std::move(other.lock_path_)) {
    other.lock_path_.clear();
}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        release();
        lock_path_ = std::move(other.lock_path_);
        other.lock_path_.clear();
    }
    return *this;
}

Status FileLock::acquire(const std::string& path, std::chrono::milliseconds wait) {
    release();
    std::string target;
    if (Status s = resolve_link_target(path, target); !s)
        return s;
    const std::string lock_path = target + ".rzlock";
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        {
            std::lock_guard guard(registry_mutex());
            auto it = registry().find(lock_path);
            if (it != registry().end()) {
                ++it->second.depth;
                lock_path_ = lock_path;
                return Status::ok();
            }
            HeldLock fresh;
            std::string error;
            switch (file_port::try_lock(lock_path, fresh.handle, error)) {
            case file_port::LockOutcome::acquired:
                fresh.depth = 1;
                registry().emplace(lock_path, fresh);
                lock_path_ = lock_path;
                return Status::ok();
            case file_port::LockOutcome::failed:
                return Status::error("无法锁定文件 " + path + "：" + error + "，没有写入任何内容");
            case file_port::LockOutcome::busy:
                break;
            }
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return Status::error("文件 " + path + " 正被另一个程序写入，等候" +
                                 std::to_string((wait.count() + 999) / 1000) +
                                 "秒后仍未结束，没有写入任何内容，请稍后再试");
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

void FileLock::release() {
    if (lock_path_.empty())
        return;
    std::lock_guard guard(registry_mutex());
    auto it = registry().find(lock_path_);
    if (it != registry().end() && --it->second.depth == 0) {
        file_port::release(it->second.handle, lock_path_);
        registry().erase(it);
    }
    lock_path_.clear();
}

} // namespace rz
