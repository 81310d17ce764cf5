#pragma once

#include "combination/condition_file.h"
#include "util/atomic_file.h"
#include "util/status.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

namespace rz {

// A run of fixed-size condition records (the layout of condition_file.h), record k holding slot k:
// little-endian int32 and IEEE double fields at fixed offsets, a zero-padded text at offset 0.
// Used by the condition files that share the ".zh" record layout with their own slot usage.
class ConditionRecords {
public:
    // `records` records, all zero.
    explicit ConditionRecords(int records)
        : records_(records), bytes_(static_cast<size_t>(records) * k_zh_record_size, '\0') {}

    int records() const { return records_; }
    const std::string& bytes() const { return bytes_; }

    // slot is 1..records(), offset + field size within the record.
    int32_t i32(int slot, int offset) const {
        const unsigned char* p = at(slot, offset);
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= uint32_t(p[i]) << (8 * i);
        return static_cast<int32_t>(v);
    }
    void set_i32(int slot, int offset, int32_t value) {
        unsigned char* p = at(slot, offset);
        const auto v = static_cast<uint32_t>(value);
        for (int i = 0; i < 4; ++i)
            p[i] = static_cast<unsigned char>((v >> (8 * i)) & 0xff);
    }
    double f64(int slot, int offset) const {
        const unsigned char* p = at(slot, offset);
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i)
            v |= uint64_t(p[i]) << (8 * i);
        return std::bit_cast<double>(v);
    }
    void set_f64(int slot, int offset, double value) {
        unsigned char* p = at(slot, offset);
        const auto v = std::bit_cast<uint64_t>(value);
        for (int i = 0; i < 8; ++i)
            p[i] = static_cast<unsigned char>((v >> (8 * i)) & 0xff);
    }

    // Check boxes are stored as -1 (checked) and 0; any non-zero value reads as checked.
    bool flag(int slot, int offset) const { return i32(slot, offset) != 0; }
    void set_flag(int slot, int offset, bool on) { set_i32(slot, offset, on ? -1 : 0); }

    // The text field: the bytes up to the first zero, all 201 when there is none.
    std::string_view text(int slot) const {
        const char* p = bytes_.data() + position(slot, k_zh_text);
        const void* end = std::memchr(p, 0, k_zh_text_size);
        return std::string_view(p, end ? static_cast<size_t>(static_cast<const char*>(end) - p) : k_zh_text_size);
    }
    // Stores at most 201 bytes, zero-padded; the caller checks that the text fits.
    void set_text(int slot, std::string_view bytes) {
        char* p = bytes_.data() + position(slot, k_zh_text);
        std::memset(p, 0, k_zh_text_size);
        std::memcpy(p, bytes.data(), std::min(bytes.size(), static_cast<size_t>(k_zh_text_size)));
    }

    // Fills the records from a file of at least records() whole records; records past them are
    // not read. Fails with a Chinese message naming the file when it is missing, unreadable, not a
    // whole number of records or too short; then the records keep what they held.
    Status load(const std::string& path) {
        std::error_code ec;
        if (!std::filesystem::exists(path, ec))
            return Status::error("过滤条件文件不存在：" + path);
        const uintmax_t size = std::filesystem::file_size(path, ec);
        if (ec)
            return Status::error("无法打开文件 " + path + "：" + ec.message());
        const auto damaged = [&path](const std::string& why) {
            return Status::error("过滤条件文件已损坏：" + path + "（" + why + "）");
        };
        if (size % k_zh_record_size != 0)
            return damaged("文件大小为" + std::to_string(size) + "字节，不是8437字节的整数倍");
        if (size < bytes_.size())
            return damaged("只有" + std::to_string(size / k_zh_record_size) + "条记录，应为" +
                           std::to_string(records_) + "条");
        return read_file_head(path, bytes_.size(), bytes_);
    }

private:
    static size_t position(int slot, int offset) {
        return static_cast<size_t>(slot - 1) * k_zh_record_size + static_cast<size_t>(offset);
    }
    unsigned char* at(int slot, int offset) {
        return reinterpret_cast<unsigned char*>(bytes_.data()) + position(slot, offset);
    }
    const unsigned char* at(int slot, int offset) const {
        return reinterpret_cast<const unsigned char*>(bytes_.data()) + position(slot, offset);
    }

    int records_;
    std::string bytes_;
};

} // namespace rz
