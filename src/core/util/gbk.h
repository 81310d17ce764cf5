#pragma once

#include <string>
#include <string_view>

namespace rz {

// Converts UTF-8 text to GBK bytes. Characters GBK cannot hold become '?'.
std::string utf8_to_gbk(std::string_view utf8);

// Converts GBK bytes to UTF-8 text. Byte sequences that are not GBK become '?'.
std::string gbk_to_utf8(std::string_view gbk);

// Converts UTF-8 text to GBK; false on a character GBK cannot hold (gbk is then unspecified), for
// texts that must come back exactly as they were.
bool utf8_to_gbk_strict(std::string_view utf8, std::string& gbk);

// Converts GBK bytes to UTF-8 text; false when some bytes were not GBK (they became '?').
bool gbk_to_utf8_lossless(std::string_view gbk, std::string& utf8);

// The length of the longest prefix of GBK bytes of at most max_bytes that ends on a character
// boundary (lead bytes 0x81..0xFE begin two-byte characters).
size_t gbk_prefix_length(std::string_view gbk, size_t max_bytes);

// Converts text with LF or CR LF line ends to GBK with CR LF line ends, as every text file is written.
std::string to_gbk_text_file(std::string_view utf8);

} // namespace rz
