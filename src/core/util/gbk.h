#pragma once

#include <string>
#include <string_view>

namespace rz {

// Converts UTF-8 text to GBK bytes. Characters GBK cannot hold become '?'.
std::string utf8_to_gbk(std::string_view utf8);

// Converts GBK bytes to UTF-8 text. Byte sequences that are not GBK become '?'.
std::string gbk_to_utf8(std::string_view gbk);

// Converts GBK bytes to UTF-8 text; false when some bytes were not GBK (they became '?').
bool gbk_to_utf8_lossless(std::string_view gbk, std::string& utf8);

// Converts text with LF or CR LF line ends to GBK with CR LF line ends, as every text file is written.
std::string to_gbk_text_file(std::string_view utf8);

} // namespace rz
