/*
 * Turns a ResultTable of kept tickets into text and back, and reworks it in place.
 * save_results_text writes one result_line per ticket. load_results_text parses such lines into a
 * fresh table that replaces the caller's only on success. print_text lays out a column view that
 * write_print_file stores as GBK. filter_out drops listed tickets, check_hits counts matches
 * against a draw and reorders by them, and restore_transformed maps every number through a draw
 * record. Each reworking builds a new table and moves it over the old one, so marks travel with
 * their ticket.
 */
#include "combination/result_files.h"

#include "util/atomic_file.h"
#include "util/gbk.h"
#include "util/text_lines.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace rz {

// Numbers 0..99 take two digits, so {3, 12} gives "03 12 ". The last number also gets its trailing
// blank.
std::string result_line(const uint8_t* numbers, int main_count) {
    std::string line;
    for (int i = 0; i < main_count; ++i) {
        if (numbers[i] < 10)
            line += '0';
        line += std::to_string(numbers[i]);
        line += ' ';
    }
    return line;
}

Status save_results_text(const ResultTable& results, const std::string& path) {
    std::string text;
    // Three bytes per number plus CR LF per ticket; a number over 99 takes one byte more, so this
    // is a size hint, not a bound.
    text.reserve(static_cast<size_t>(results.count()) * static_cast<size_t>(results.main_count() * 3 + 2));
    for (int64_t i = 0; i < results.count(); ++i) {
        text += result_line(results.numbers(i), results.main_count());
        text += "\r\n";
    }
    return write_file_atomic(path, text);
}

Status load_results_text(const std::string& path, int main_count, ResultTable& results) {
    std::string text;
    if (Status s = read_file(path, text); !s)
        return s;
    // Parsed lines go to a separate table of the requested shape, so a failure part way leaves
    // results untouched.
    ResultTable loaded(main_count);
    const auto bad_line = [](int line, const std::string& why) {
        return Status::error("组号文件第 " + std::to_string(line) + " 行" + why + "，没有载入组号");
    };
    const Status read = for_each_line(text, [&](std::string_view line, int line_no) {
        const std::vector<std::string_view> tokens = blank_separated(line);
        // A blank line holds no result; any other line holds exactly one.
        if (tokens.empty())
            return Status::ok();
        if (static_cast<int>(tokens.size()) != main_count)
            return bad_line(line_no, "有 " + std::to_string(tokens.size()) + " 个号码，应为 " +
                                         std::to_string(main_count) + " 个");
        std::array<uint8_t, 64> numbers{};
        // tokens.size() equals main_count here; the bound on numbers keeps the writes inside the
        // 64-byte buffer.
        for (size_t i = 0; i < tokens.size() && i < numbers.size(); ++i) {
            int value = -1;
            const auto [stop, ec] = std::from_chars(tokens[i].data(), tokens[i].data() + tokens[i].size(), value);
            // The whole token must be a number within 0..255: "7a" stops early and "300" is out of
            // range, and both are rejected.
            if (ec != std::errc() || stop != tokens[i].data() + tokens[i].size() || value < 0 || value > 255)
                return bad_line(line_no, "有误");
            numbers[i] = static_cast<uint8_t>(value);
        }
        loaded.add(numbers.data());
        return Status::ok();
    });
    if (!read)
        return read;
    results = std::move(loaded);
    return Status::ok();
}

std::string print_text(const ResultTable& results) {
    std::string text = "记录号          红号一  红号二  红号三  红号四  红号五  红号六  红号七\r\n";
    for (int64_t i = 0; i < results.count(); ++i) {
        // The label column is 12 bytes of the GBK text.
        std::string label = utf8_to_gbk("第" + std::to_string(i + 1) + "条") + std::string(32, ' ');
        label.resize(12);
        // Back to UTF-8, as the whole print text is UTF-8 until write_print_file converts it.
        std::string line = gbk_to_utf8(label);
        for (int j = 0; j < results.main_count(); ++j) {
            const uint8_t n = results.numbers(i)[j];
            // Every number takes eight characters: six blanks, then a 0 below 10 and the digits,
            // so 7 gives "      07".
            line += n < 10 ? "      0" : "      ";
            line += std::to_string(n);
        }
        text += line + "\r\n";
    }
    return text;
}

Status write_print_file(const std::string& app_dir, const std::string& text, std::string& path) {
    // The name is set before writing, so the caller gets it even when the write fails.
    path = app_dir + "temppadnote.txt";
    return write_file_atomic(path, utf8_to_gbk(text));
}

Status filter_out(ResultTable& results, std::string_view lines) {
    const int k = results.main_count();
    std::vector<std::array<uint8_t, 64>> remove;
    int line_no = 0;
    size_t start = 0;
    // start <= size lets a last line without a newline be read; after a trailing newline, the
    // empty remainder ends the loop at the break below.
    while (start <= lines.size()) {
        size_t end = lines.find('\n', start);
        if (end == std::string_view::npos)
            end = lines.size();
        std::string_view line = lines.substr(start, end - start);
        start = end + 1;
        ++line_no;
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front())))
            line.remove_prefix(1);
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
            line.remove_suffix(1);
        // Only an empty last segment is skipped; an empty line anywhere else reaches the field
        // check and fails.
        if (line.empty() && start > lines.size())
            break;
        std::array<uint8_t, 64> numbers{};
        for (int i = 0; i < k; ++i) {
            const size_t at = static_cast<size_t>(3 * i);
            // Number i is the two characters at 0-based offsets 3i and 3i+1; a line too short for
            // it yields an empty field and fails. The character between fields is not read.
            const std::string_view field = at + 2 <= line.size() ? line.substr(at, 2) : std::string_view();
            int value = -1;
            const auto [p, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
            // A field such as " 7" or "7 " fails here, since from_chars must consume both
            // characters.
            if (field.size() != 2 || ec != std::errc() || p != field.data() + field.size())
                return Status::error("第" + std::to_string(line_no) + "行号码组有误，请正确填入");
            numbers[static_cast<size_t>(i)] = static_cast<uint8_t>(value);
        }
        remove.push_back(numbers);
    }
    // Matching starts only after every line has parsed, so an error removes nothing. Kept tickets
    // keep their marks but not their hit counts.
    ResultTable kept(k);
    for (int64_t i = 0; i < results.count(); ++i) {
        const uint8_t* n = results.numbers(i);
        const bool removed =
            std::any_of(remove.begin(), remove.end(), [&](const auto& r) { return std::equal(n, n + k, r.begin()); });
        if (!removed)
            kept.add(n, results.mark(i));
    }
    results = std::move(kept);
    return Status::ok();
}

void check_hits(ResultTable& results, const DrawRecord& draw, int main_count) {
    const int k = results.main_count();
    std::vector<int64_t> order(static_cast<size_t>(results.count()));
    std::vector<uint8_t> hits(order.size());
    for (int64_t i = 0; i < results.count(); ++i) {
        order[static_cast<size_t>(i)] = i;
        int h = 0;
        // Searches the draw's fields 1..main_count for each of the ticket's k numbers; {3, 8, 20}
        // against main numbers holding 3 and 20 scores 2.
        for (int j = 0; j < k; ++j)
            h += std::find(draw.begin() + 1, draw.begin() + 1 + main_count, results.numbers(i)[j]) !=
                 draw.begin() + 1 + main_count;
        hits[static_cast<size_t>(i)] = static_cast<uint8_t>(h);
    }
    // Most hits first; equal ones keep their order, as the neighbour-swapping sort leaves them.
    std::stable_sort(order.begin(), order.end(),
                     [&](int64_t a, int64_t b) { return hits[static_cast<size_t>(a)] > hits[static_cast<size_t>(b)]; });
    ResultTable sorted(k);
    sorted.reserve(results.count());
    for (int64_t i : order) {
        sorted.add(results.numbers(i), results.mark(i));
        // The hit count is set at the ticket's new position, so it follows the sorted order; when
        // every count is 0 the table keeps no hit column.
        sorted.set_hits(sorted.count() - 1, hits[static_cast<size_t>(i)]);
    }
    results = std::move(sorted);
}

std::array<int64_t, 8> hit_distribution(const ResultTable& results) {
    std::array<int64_t, 8> d{};
    for (int64_t i = 0; i < results.count(); ++i)
        ++d[std::min<size_t>(results.hits(i), 7)];
    return d;
}

// m = 6 with s = 1 gives 2, and m = 6 with s = 0 or 2 gives 3; any m below 4 gives 0.
int prize_level(int m, int s) {
    if (m == 7)
        return 1;
    if (m == 6)
        return s == 1 ? 2 : 3;
    if (m == 5)
        return s == 1 ? 4 : 5;
    if (m == 4)
        return s == 1 ? 6 : 7;
    return 0;
}

const char* prize_text(int level) {
    static const char* texts[] = {"未中奖", "一等奖", "二等奖", "三等奖", "四等奖", "五等奖", "六等奖", "七等奖"};
    // A level outside 0..7 reads as 未中奖.
    return level >= 0 && level <= 7 ? texts[level] : texts[0];
}

Status restore_transformed(ResultTable& results, const DrawRecord& mapping) {
    const int k = results.main_count();
    // Works on a copy, so an unmappable number returns before results change; set_numbers leaves
    // hit counts and marks in place.
    ResultTable restored = results;
    std::array<uint8_t, 64> row{};
    for (int64_t i = 0; i < results.count(); ++i) {
        for (int j = 0; j < k; ++j) {
            const size_t n = results.numbers(i)[j];
            // 0 and numbers at or past the mapping's end have no field, and the mapped value must
            // fit in a byte.
            if (n < 1 || n >= mapping.size() || mapping[n] < 0 || mapping[n] > 255)
                return Status::error("第" + std::to_string(i + 1) + "条组号无法恢复：号码" + std::to_string(n) +
                                     "没有对应的原始号码");
            row[static_cast<size_t>(j)] = static_cast<uint8_t>(mapping[n]);
        }
        // Mapping can break ascending order: with field 3 = 17 and field 5 = 2, the ticket {3, 5}
        // becomes {17, 2} and is sorted to {2, 17}.
        std::sort(row.begin(), row.begin() + k);
        restored.set_numbers(i, row.data());
    }
    results = std::move(restored);
    return Status::ok();
}

} // namespace rz
