#include "util/text_lines.h"

namespace rz {

Status for_each_line(std::string_view text, const std::function<Status(std::string_view, int)>& line) {
    int number = 1;
    for (size_t pos = 0; pos < text.size(); ++number) {
        size_t end = pos;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
        if (Status s = line(text.substr(pos, end - pos), number); !s)
            return s;
        pos = end;
        if (pos < text.size() && text[pos++] == '\r' && pos < text.size() && text[pos] == '\n')
            ++pos;
    }
    return Status::ok();
}

std::vector<std::string_view> blank_separated(std::string_view line) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v'; };
    std::vector<std::string_view> pieces;
    for (size_t pos = 0; pos < line.size();) {
        while (pos < line.size() && blank(line[pos]))
            ++pos;
        const size_t start = pos;
        while (pos < line.size() && !blank(line[pos]))
            ++pos;
        if (pos > start)
            pieces.push_back(line.substr(start, pos - start));
    }
    return pieces;
}

} // namespace rz
