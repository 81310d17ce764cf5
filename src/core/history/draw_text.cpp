/*
 * Parses draw text into DrawLine values, checks issues and numbers against a lottery shape, and
 * moves draws between text files and a t_s_dm store. Parsing runs parse_lines, then parse_line for
 * each line, then check_draw or check_issue, and every error names the line and quotes part of it.
 * import_draws parses the whole file before touching the store, merges into a locked copy and
 * replaces the store only after that copy saves; export_draws formats each record with
 * draw_line_text.
 */
#include "history/draw_text.h"

#include "util/atomic_file.h"
#include "util/file_lock.h"
#include "util/gbk.h"
#include "util/text_lines.h"

#include <algorithm>
#include <charconv>
#include <unordered_set>

namespace rz {
namespace {

// Quoted pieces of a bad line stay short, whatever the file holds.
constexpr size_t k_quote_bytes = 40;

// The cut comes from gbk_prefix_length with a 40-byte limit, and the ellipsis marks only a quote
// that was actually shortened; the text is converted from GBK to UTF-8 for the message.
std::string quoted(std::string_view gbk) {
    const size_t cut = gbk_prefix_length(gbk, k_quote_bytes);
    return "“" + gbk_to_utf8(gbk.substr(0, cut)) + (cut < gbk.size() ? "…”" : "”");
}

Status line_error(int line, const std::string& what) {
    return Status::error("第 " + std::to_string(line) + " 行" + what + "，没有导入任何数据");
}

// What a line must hold: the count of numbers, and with a shape their ranges and distinct main
// numbers.
struct LineRules {
    int numbers = 0;
    const LotteryShape* shape = nullptr;
};

// A blank line adds no draw and is not an error. A leading '+' is stripped because from_chars does
// not accept it, and a value beyond int32_t fails from_chars, so it is reported as not an integer.
Status parse_line(std::string_view line, int line_no, const LineRules& rules, std::vector<DrawLine>& draws) {
    const std::vector<std::string_view> tokens = blank_separated(line);
    if (tokens.empty())
        return Status::ok();
    std::vector<int32_t> values;
    values.reserve(tokens.size());
    for (std::string_view token : tokens) {
        std::string_view digits = token;
        if (!digits.empty() && digits.front() == '+')
            digits.remove_prefix(1);
        int32_t value = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
            return line_error(line_no, "的" + quoted(token) + "不是整数");
        values.push_back(value);
    }
    // The first value is the issue: with 2 numbers per draw, "2026001 05 12" gives 3 values, 1 +
    // 2, and is accepted.
    if (static_cast<int>(values.size()) != 1 + rules.numbers)
        return line_error(line_no, "应有 " + std::to_string(1 + rules.numbers) + " 个数（期数和 " +
                                       std::to_string(rules.numbers) + " 个号码），实有 " +
                                       std::to_string(values.size()) + " 个：" + quoted(line));
    DrawLine draw{values[0], std::vector<int32_t>(values.begin() + 1, values.end())};
    // Without a shape only the issue is checked, so counts alone are enforced for tools reading
    // raw files.
    if (Status s = rules.shape ? check_draw(draw, *rules.shape) : check_issue(draw.issue); !s)
        return line_error(line_no, "的" + s.message());
    draws.push_back(std::move(draw));
    return Status::ok();
}

Status parse_lines(std::string_view text, const LineRules& rules, std::vector<DrawLine>& draws) {
    draws.clear();
    return for_each_line(text,
                         [&](std::string_view line, int line_no) { return parse_line(line, line_no, rules, draws); });
}

} // namespace

Status check_issue(int32_t issue) {
    if (issue < 1000000 || issue > 9999999)
        return Status::error("期数 " + std::to_string(issue) + " 不是七位数");
    if (issue == k_forecast_issue || issue == k_candidate_issue)
        return Status::error("期数 " + std::to_string(issue) + " 是程序保留的期数");
    return Status::ok();
}

Status check_draw(const DrawLine& draw, const LotteryShape& shape) {
    if (Status s = check_issue(draw.issue); !s)
        return s;
    // The count is capped at the shape's numbers, so extra numbers go unchecked and a draw holding
    // only its main numbers has only those checked.
    const int count =
        static_cast<int>(std::min<size_t>(draw.numbers.size(), static_cast<size_t>(shape.number_count())));
    const int bad = out_of_range_number(draw.numbers.data(), count, shape);
    if (bad >= 0) {
        // A bad index below main_count selects the main range for the message: with 5 main
        // numbers, index 5 reports the special range.
        const bool main = bad < shape.main_count;
        return Status::error("第 " + std::to_string(bad + 1) + " 个号码 " +
                             std::to_string(draw.numbers[static_cast<size_t>(bad)]) + " 不在 " +
                             std::to_string(main ? shape.main_min : shape.spec_min) + " 到 " +
                             std::to_string(main ? shape.main_max : shape.spec_max) + " 之间");
    }
    const auto first = draw.numbers.begin();
    // Only main numbers must differ; each is searched for among those before it, so a special
    // number may equal a main one.
    for (int i = 1; i < std::min(count, shape.main_count); ++i)
        if (std::find(first, first + i, draw.numbers[static_cast<size_t>(i)]) != first + i)
            return Status::error("号码 " + std::to_string(draw.numbers[static_cast<size_t>(i)]) + " 重复");
    return Status::ok();
}

Status parse_draw_text(std::string_view text, int numbers_per_draw, std::vector<DrawLine>& draws) {
    return parse_lines(text, LineRules{numbers_per_draw, nullptr}, draws);
}

Status parse_draw_text(std::string_view text, const LotteryShape& shape, bool with_special,
                       std::vector<DrawLine>& draws) {
    return parse_lines(text, LineRules{with_special ? shape.number_count() : shape.main_count, &shape}, draws);
}

int out_of_range_number(const int32_t* numbers, int count, const LotteryShape& shape) {
    for (int i = 0; i < count; ++i) {
        const bool main = i < shape.main_count;
        const int32_t low = main ? shape.main_min : shape.spec_min;
        const int32_t high = main ? shape.main_max : shape.spec_max;
        if (numbers[i] < low || numbers[i] > high)
            return i;
    }
    return -1;
}

int32_t first_record_out_of_range(const t_s_dm& store, const LotteryShape& shape) {
    // Field 0 holds the issue, so at most k_field_count - 1 numbers fit; the special numbers count
    // only when the shape has them.
    const int count = std::min(shape.main_count + (shape.has_spec ? shape.spec_count : 0), k_field_count - 1);
    for (int32_t r = 1; r <= store.record_count(); ++r) {
        const DrawRecord& rec = store.record(r);
        // The forecast and candidate rows hold program-made values, not draws, so they are
        // skipped.
        if (rec[0] == k_forecast_issue || rec[0] == k_candidate_issue)
            continue;
        if (out_of_range_number(rec.data() + 1, count, shape) >= 0)
            return r;
    }
    return 0;
}

void append_draws(t_s_dm& store, const std::vector<DrawLine>& draws) {
    for (const DrawLine& d : draws) {
        store.append();
        (void)store.set_field(0, d.issue);
        // Numbers that would fall past the last field of a record are dropped.
        for (size_t i = 0; i < d.numbers.size() && i + 1 < k_field_count; ++i)
            (void)store.set_field(static_cast<int>(i) + 1, d.numbers[i]);
    }
}

Status read_draw_file(const std::string& path, int numbers_per_draw, t_s_dm& store) {
    std::string text;
    if (Status s = read_file(path, text); !s)
        return s;
    std::vector<DrawLine> draws;
    if (Status s = parse_draw_text(text, numbers_per_draw, draws); !s)
        return s;
    append_draws(store, draws);
    return Status::ok();
}

// Checks run before any work: a read-only store, an unreadable file or any bad line return before
// the lock is taken or the store copied.
Status import_draws(t_s_dm& store, const LotteryShape& shape, const std::string& path, const ImportOptions& options,
                    ImportResult* result) {
    if (Status s = store.check_writable(); !s)
        return s;
    std::string text;
    if (Status s = read_file(path, text); !s)
        return s;
    std::vector<DrawLine> draws;
    if (Status s = parse_draw_text(text, shape, options.with_special, draws); !s)
        return s;
    // Overlaying nothing would empty the history.
    if (options.overlay && draws.empty())
        return Status::error("文件 " + path + " 中没有可导入的开奖数据，历史数据没有改变");

    // Held from the merge to the save, so a second writer neither loses these draws nor has its
    // own lost.
    FileLock lock;
    // A store without a file name has nothing on disk to guard, so no lock is taken.
    if (!store.file_name().empty())
        if (Status s = lock.acquire(store.file_name()); !s)
            return s;
    // Work on a copy so that a failed save leaves the history exactly as it was.
    t_s_dm updated = store;
    // Rereading under the lock keeps draws another writer saved since this store last read the
    // file.
    if (updated.changed_on_disk())
        if (OpenResult reread = updated.open(); !reread.ok)
            return Status::error(reread.notice);
    if (options.overlay)
        (void)updated.empty(false);
    // In append mode the set starts with every stored issue and grows with each draw taken, so an
    // issue repeated inside the file is also added only once.
    std::unordered_set<int32_t> present;
    if (!options.overlay)
        for (int32_t r = 1; r <= updated.record_count(); ++r)
            present.insert(updated.record(r)[0]);
    int added = 0;
    for (const DrawLine& d : draws) {
        if (!options.overlay && !present.insert(d.issue).second)
            continue;
        append_draws(updated, {d});
        // Lines read without special numbers leave the special fields unset; the first is set to
        // 1.
        if (!options.with_special && shape.spec_count > 0 && shape.main_count + 1 < k_field_count)
            (void)updated.set_field(shape.main_count + 1, 1);
        ++added;
    }
    if (Status s = updated.save(); !s)
        return s;
    store = std::move(updated);
    // The counts are written only on success: read counts every parsed line, added only those
    // appended.
    if (result) {
        result->read = static_cast<int>(draws.size());
        result->added = added;
    }
    return Status::ok();
}

// For a record with 2026001, 5, 12 and last_field 2 the text is "2026001 05 12 ", trailing blank
// included; negative values get no padding.
std::string draw_line_text(const DrawRecord& record, int last_field) {
    std::string line;
    for (int f = 0; f <= last_field && f < k_field_count; ++f) {
        int32_t v = record[f];
        if (v >= 0 && v <= 9)
            line += '0';
        line += std::to_string(v);
        line += ' ';
    }
    return line;
}

Status export_draws(const t_s_dm& store, const LotteryShape& shape, const std::string& path, bool with_special) {
    const int last_field = with_special ? shape.number_count() : shape.main_count;
    std::string text;
    // About 40 bytes per line is only a reserve; longer lines just grow the string.
    text.reserve(static_cast<size_t>(store.record_count()) * 40);
    for (int32_t r = 1; r <= store.record_count(); ++r) {
        text += draw_line_text(store.record(r), last_field);
        text += "\r\n";
    }
    // write_file_atomic writes the whole text to the path at once, so a failed export does not
    // leave a half-written file there.
    return write_file_atomic(path, text);
}

} // namespace rz
