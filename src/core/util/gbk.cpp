#include "util/gbk.h"

#include "util/gbk_codec.h"

#include <algorithm>

namespace rz {

std::string utf8_to_gbk(std::string_view utf8) {
    std::string out;
    (void)gbk_codec::convert(utf8, gbk_codec::Direction::utf8_to_gbk, true, out);
    return out;
}

std::string gbk_to_utf8(std::string_view gbk) {
    std::string out;
    (void)gbk_codec::convert(gbk, gbk_codec::Direction::gbk_to_utf8, true, out);
    return out;
}

bool utf8_to_gbk_strict(std::string_view utf8, std::string& gbk) {
    return gbk_codec::convert(utf8, gbk_codec::Direction::utf8_to_gbk, false, gbk);
}

bool gbk_to_utf8_lossless(std::string_view gbk, std::string& utf8) {
    if (gbk_codec::convert(gbk, gbk_codec::Direction::gbk_to_utf8, false, utf8))
        return true;
    utf8 = gbk_to_utf8(gbk);
    return false;
}

size_t gbk_prefix_length(std::string_view gbk, size_t max_bytes) {
    size_t cut = 0;
    while (cut < gbk.size()) {
        const size_t len = static_cast<unsigned char>(gbk[cut]) >= 0x81 ? 2 : 1;
        if (cut + len > max_bytes)
            break;
        cut += len;
    }
    return std::min(cut, gbk.size());
}

std::string to_gbk_text_file(std::string_view utf8) {
    std::string crlf;
    crlf.reserve(utf8.size() + utf8.size() / 16);
    for (size_t i = 0; i < utf8.size(); ++i) {
        if (utf8[i] == '\n' && (i == 0 || utf8[i - 1] != '\r'))
            crlf += '\r';
        crlf += utf8[i];
    }
    return utf8_to_gbk(crlf);
}

} // namespace rz
