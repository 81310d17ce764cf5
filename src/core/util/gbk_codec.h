#pragma once

#include <string>
#include <string_view>

// The GBK code page as the operating system provides it. Each system implements this function in
// one file of its own (gbk_codec_iconv.cpp here), chosen in src/core/CMakeLists.txt.
namespace rz::gbk_codec {

enum class Direction { utf8_to_gbk, gbk_to_utf8 };

// Converts in. Lenient: a character GBK cannot hold becomes one '?', and so does each byte that
// does not decode (an incomplete tail included); the result is always true. Strict: the first such
// character or byte fails the conversion (out is then unspecified).
bool convert(std::string_view in, Direction direction, bool lenient, std::string& out);

} // namespace rz::gbk_codec
