// The GBK code page through iconv(3) of the C library (glibc, or libiconv elsewhere). A Windows
// build replaces this file; see ARCHITECTURE.md, "Porting to Windows".
#include "util/gbk_codec.h"

#include <cerrno>
#include <iconv.h>

namespace rz::gbk_codec {

bool convert(std::string_view in, Direction direction, bool lenient, std::string& out) {
    const bool from_utf8 = direction == Direction::utf8_to_gbk;
    iconv_t cd = from_utf8 ? iconv_open("GBK", "UTF-8") : iconv_open("UTF-8", "GBK");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        // Without the code page the bytes are passed on as they are, as before any conversion.
        out.assign(in);
        return lenient;
    }
    out.assign(in.size() * 2 + 16, '\0');
    // iconv wants non-const input pointers although it never writes through them.
    char* src = const_cast<char*>(in.data());
    size_t src_left = in.size();
    size_t done = 0;
    bool ok = true;
    while (src_left > 0) {
        char* dst = out.data() + done;
        size_t dst_left = out.size() - done;
        const size_t r = iconv(cd, &src, &src_left, &dst, &dst_left);
        done = out.size() - dst_left;
        if (r != static_cast<size_t>(-1))
            break;
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        if ((errno != EILSEQ && errno != EINVAL) || !lenient) {
            ok = false;
            break;
        }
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
    }
    iconv_close(cd);
    out.resize(done);
    return ok;
}

} // namespace rz::gbk_codec
