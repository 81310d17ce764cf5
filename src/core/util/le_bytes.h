#pragma once

#include <cstdint>
#include <string>

namespace rz {

// Little-endian access to the record files, independent of the host's byte order.
inline int32_t read_le_i32(const unsigned char* p) {
    uint32_t v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    return static_cast<int32_t>(v);
}

inline void append_le_i32(std::string& out, int32_t value) {
    uint32_t v = static_cast<uint32_t>(value);
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>((v >> 8) & 0xff);
    out += static_cast<char>((v >> 16) & 0xff);
    out += static_cast<char>((v >> 24) & 0xff);
}

} // namespace rz
