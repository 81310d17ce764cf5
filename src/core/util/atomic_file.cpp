#include "util/atomic_file.h"

#include "util/file_lock.h"
#include "util/file_port.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

namespace rz {
namespace {

constexpr std::string_view k_temp_suffix = ".rztmp";
constexpr std::string_view k_lock_suffix = ".rzlock";

std::string temp_name_for(const std::string& path) {
    thread_local std::mt19937_64 gen{std::random_device{}()};
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%08llx", static_cast<unsigned long long>(gen() & 0xffffffffULL));
    return path + suffix + std::string(k_temp_suffix);
}

bool ends_with(std::string_view s, std::string_view suffix) {
    return s.size() > suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

} // namespace

Status resolve_link_target(const std::string& path, std::string& target) {
    namespace fs = std::filesystem;
    fs::path p = path;
    // The same bound as the system's own limit on nested links.
    for (int depth = 0; depth < 40; ++depth) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(p, ec))) {
            target = p.string();
            return Status::ok();
        }
        const fs::path next = fs::read_symlink(p, ec);
        if (ec)
            return Status::error("无法读取符号链接 " + path + "：" + ec.message());
        p = next.is_absolute() ? next : p.parent_path() / next;
    }
    return Status::error("符号链接 " + path + " 层数过多或形成循环");
}

Status write_file_atomic(const std::string& path, std::string_view bytes) {
    std::string target;
    if (Status s = resolve_link_target(path, target); !s)
        return s;
    if (file_port::is_read_only(target))
        return Status::error("文件 " + path + " 是只读文件，没有改写它");
    std::string error;
    for (int attempt = 0; attempt < 16; ++attempt) {
        bool name_taken = false;
        if (file_port::replace_with_new_file(target, temp_name_for(target), bytes, name_taken, error))
            return Status::ok();
        if (!name_taken)
            return Status::error("无法写入文件 " + path + "：" + error);
    }
    return Status::error("无法写入文件 " + path + "：无法建立临时文件");
}

Status write_file_atomic_locked(const std::string& path, std::string_view bytes) {
    FileLock lock;
    if (Status s = lock.acquire(path); !s)
        return s;
    return write_file_atomic(path, bytes);
}

Status read_file(const std::string& path, std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return Status::error("无法打开文件 " + path + "：" + std::strerror(errno));
    std::string data;
    std::error_code ec;
    if (const auto size = std::filesystem::file_size(path, ec); !ec)
        data.reserve(static_cast<size_t>(size));
    char buffer[65536];
    size_t n = 0;
    errno = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        data.append(buffer, n);
    // A folder opens on some systems and only its read fails: that is an error, not an empty file.
    const bool failed = std::ferror(f) != 0;
    const int err = errno;
    std::fclose(f);
    if (failed)
        return Status::error("读取文件出错 " + path + "：" + std::strerror(err != 0 ? err : EIO));
    bytes = std::move(data);
    return Status::ok();
}

Status read_file_head(const std::string& path, size_t count, std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return Status::error("无法打开文件 " + path + "：" + std::strerror(errno));
    std::string head(count, '\0');
    errno = 0;
    const bool good = std::fread(head.data(), 1, head.size(), f) == head.size();
    const int err = errno;
    std::fclose(f);
    if (!good)
        return Status::error("读取文件出错 " + path + "：" + std::strerror(err ? err : EIO));
    bytes.swap(head);
    return Status::ok();
}

bool file_exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

void remove_abandoned_temp_files(const std::string& dir) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!ends_with(name, k_temp_suffix) && !ends_with(name, k_lock_suffix))
            continue;
        std::error_code type_ec;
        if (it->is_regular_file(type_ec))
            (void)file_port::remove_if_abandoned(it->path().string());
    }
}

} // namespace rz
