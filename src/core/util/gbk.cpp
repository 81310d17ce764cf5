#include "util/gbk.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace rz {
namespace {

std::string convert(std::string_view in, const char* to, const char* from) {
    const bool from_utf8 = std::string_view(from) == "UTF-8";
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::string(in);
    std::string out;
    out.resize(in.size() * 2 + 16);
    // iconv wants non-const input pointers although it never writes through them.
    char* src = const_cast<char*>(in.data());
    size_t src_left = in.size();
    size_t done = 0;
    while (src_left > 0) {
        char* dst = out.data() + done;
        size_t dst_left = out.size() - done;
        size_t r = iconv(cd, &src, &src_left, &dst, &dst_left);
        done = out.size() - dst_left;
        if (r != static_cast<size_t>(-1))
            break;
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
        } else if (errno == EILSEQ || errno == EINVAL) {
            // Skip one undecodable byte (or an incomplete tail) and mark it.
            if (out.size() - done < 1)
                out.resize(out.size() * 2);
            out[done++] = '?';
            ++src;
            --src_left;
            // A character GBK lacks is one '?', not one per byte of its UTF-8 sequence.
            while (from_utf8 && src_left > 0 && (static_cast<unsigned char>(*src) & 0xC0) == 0x80) {
                ++src;
                --src_left;
            }
        } else {
            break;
        }
    }
    iconv_close(cd);
    out.resize(done);
    return out;
}

} // namespace

std::string utf8_to_gbk(std::string_view utf8) {
    return convert(utf8, "GBK", "UTF-8");
}

std::string gbk_to_utf8(std::string_view gbk) {
    return convert(gbk, "UTF-8", "GBK");
}

bool gbk_to_utf8_lossless(std::string_view gbk, std::string& utf8) {
    // The codec turns every byte it cannot convert into '?'. A '?' byte is never part of a two-byte
    // GBK character, so a conversion was lossless exactly when it made no '?' beyond those it was given.
    utf8 = gbk_to_utf8(gbk);
    const auto marks = [](std::string_view s) { return std::count(s.begin(), s.end(), '?'); };
    return marks(utf8) == marks(gbk);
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
