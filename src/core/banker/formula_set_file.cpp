/*
 * Reads and writes formula set files. Reading splits the raw bytes into lines and decodes each
 * line from GBK to UTF-8. Writing joins the formulas with line feeds, then applies the GBK
 * conversion and an atomic replace.
 */
#include "banker/formula_set_file.h"

#include "util/atomic_file.h"
#include "util/gbk.h"

namespace rz {

std::vector<std::string> split_text_lines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        // A CR directly followed by LF is skipped as one line end, and a lone CR or LF is skipped
        // alone, so "a\r\rb" gives "a", "", "b".
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

Status read_formula_set(const std::string& path, std::vector<std::string>& formulas) {
    std::string bytes;
    if (Status s = read_file(path, bytes); !s)
        return s;
    // Line ends never occur inside a GBK character: split first, then decode each line exactly.
    std::vector<std::string> lines = split_text_lines(bytes);
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string text;
        if (!gbk_to_utf8_lossless(lines[i], text))
            return Status::error("无法读取公式文件 " + path + "：第" + std::to_string(i + 1) + "行不是GBK编码的文本");
        lines[i] = std::move(text);
    }
    // formulas is touched only here, after every line has decoded.
    formulas = std::move(lines);
    return Status::ok();
}

Status write_formula_set(const std::string& path, std::span<const std::string> formulas) {
    std::string text;
    for (const std::string& f : formulas) {
        text += f;
        text += '\n';
    }
    return write_file_atomic(path, to_gbk_text_file(text));
}

} // namespace rz
