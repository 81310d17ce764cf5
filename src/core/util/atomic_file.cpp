#include "util/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <unistd.h>

namespace rz {
namespace {

std::string temp_name_for(const std::string& path) {
    static std::mt19937_64 gen{std::random_device{}()};
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".%08llx.tmp", static_cast<unsigned long long>(gen() & 0xffffffffULL));
    return path + suffix;
}

} // namespace

Status write_file_atomic(const std::string& path, std::string_view bytes) {
    const std::string tmp = temp_name_for(path);
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f)
        return Status::error("无法写入文件 " + path + "：" + std::strerror(errno));
    bool good = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    int err = good ? 0 : errno;
    if (good && std::fflush(f) != 0) {
        good = false;
        err = errno;
    }
    // The data must be on disk before the rename makes it the file of record.
    if (good && ::fsync(fileno(f)) != 0) {
        good = false;
        err = errno;
    }
    if (std::fclose(f) != 0 && good) {
        good = false;
        err = errno;
    }
    if (!good) {
        std::remove(tmp.c_str());
        return Status::error("无法写入文件 " + path + "：" + std::strerror(err ? err : EIO));
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::remove(tmp.c_str());
        return Status::error("无法写入文件 " + path + "：" + ec.message());
    }
    return Status::ok();
}

Status read_file(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Status::error("无法打开文件 " + path);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad())
        return Status::error("读取文件出错 " + path);
    return Status::ok();
}

bool file_exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

} // namespace rz
