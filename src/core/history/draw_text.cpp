#include "history/draw_text.h"

#include "util/atomic_file.h"
#include "util/gbk.h"
#include "util/num_text.h"

#include <algorithm>
#include <charconv>
#include <unordered_set>

namespace rz {
namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// Reads whitespace-separated integers the way formatted text input does: line ends between
// values are skipped, and a read at the end of the text yields 0.
class TokenReader {
public:
    explicit TokenReader(std::string_view text) : text_(text) {}

    Status read_int(int32_t& value) {
        while (pos_ < text_.size() && is_blank(text_[pos_])) {
            if (text_[pos_] == '\n')
                ++line_;
            ++pos_;
        }
        value = 0;
        if (pos_ >= text_.size())
            return Status::ok();
        size_t start = pos_;
        while (pos_ < text_.size() && !is_blank(text_[pos_]))
            ++pos_;
        std::string_view token = text_.substr(start, pos_ - start);
        std::string_view digits = token;
        if (!digits.empty() && digits.front() == '+')
            digits.remove_prefix(1);
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
            value = 0;
            return Status::error("第 " + std::to_string(line_) + " 行的“" + gbk_to_utf8(token) +
                                 "”不是整数，没有导入任何数据");
        }
        return Status::ok();
    }

    int line() const { return line_; }

    void skip_line() {
        while (pos_ < text_.size() && text_[pos_] != '\n')
            ++pos_;
        if (pos_ < text_.size()) {
            ++pos_;
            ++line_;
        }
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
    int line_ = 1;
};

} // namespace

Status parse_draw_text(std::string_view text, int numbers_per_draw, std::vector<DrawLine>& draws) {
    draws.clear();
    TokenReader reader(text);
    for (;;) {
        DrawLine line;
        if (Status s = reader.read_int(line.issue); !s)
            return s;
        line.line = reader.line();
        if (line.issue == 0)
            break;
        line.numbers.resize(static_cast<size_t>(numbers_per_draw));
        for (int32_t& n : line.numbers)
            if (Status s = reader.read_int(n); !s)
                return s;
        reader.skip_line();
        draws.push_back(std::move(line));
    }
    return Status::ok();
}

Status check_issue(int32_t issue) {
    if (issue < 1000000 || issue > 9999999)
        return Status::error("期数必须是七位比如2009001");
    if (issue == k_forecast_issue || issue == k_candidate_issue)
        return Status::error("期数" + std::to_string(issue) + "是程序保留的期号，不能用作开奖期数");
    return Status::ok();
}

Status check_draw(const DrawLine& draw, const LotteryShape& shape, bool with_special, const DrawLabels& labels) {
    if (Status s = check_issue(draw.issue); !s)
        return s;
    const size_t expected = static_cast<size_t>(with_special ? shape.number_count() : shape.main_count);
    if (draw.numbers.size() != expected)
        return Status::error("每期应有" + std::to_string(expected) + "个号码，这一期有" +
                             std::to_string(draw.numbers.size()) + "个");
    for (size_t i = 0; i < draw.numbers.size(); ++i) {
        const int32_t n = draw.numbers[i];
        const bool main = i < static_cast<size_t>(shape.main_count);
        if (!main && !shape.has_spec)
            continue;
        const int32_t max = main ? shape.main_max : shape.spec_max;
        const std::string& label = main ? labels.main : labels.spec;
        if (n < 1 || n > max)
            return Status::error(label + two_digit(n) + "不在01到" + two_digit(max) + "之间");
        if (main && std::find(draw.numbers.begin(), draw.numbers.begin() + static_cast<std::ptrdiff_t>(i), n) !=
                        draw.numbers.begin() + static_cast<std::ptrdiff_t>(i))
            return Status::error(label + two_digit(n) + "重复");
    }
    return Status::ok();
}

void append_draws(t_s_dm& store, const std::vector<DrawLine>& draws) {
    for (const DrawLine& d : draws) {
        store.append();
        (void)store.set_field(0, d.issue);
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

Status import_draws(t_s_dm& store, const LotteryShape& shape, const std::string& path, const ImportOptions& options,
                    ImportResult* result, const DrawLabels& labels) {
    std::string text;
    if (Status s = read_file(path, text); !s)
        return s;
    const int per_draw = options.with_special ? shape.number_count() : shape.main_count;
    std::vector<DrawLine> draws;
    if (Status s = parse_draw_text(text, per_draw, draws); !s)
        return s;

    // Work on a copy so that a failed save leaves the history exactly as it was.
    t_s_dm updated = store;
    if (options.overlay)
        (void)updated.empty(false);
    std::unordered_set<int32_t> present;
    if (!options.overlay)
        for (int32_t r = 1; r <= updated.record_count(); ++r)
            present.insert(updated.record(r)[0]);
    int added = 0;
    for (const DrawLine& d : draws) {
        if (!options.overlay && !present.insert(d.issue).second)
            continue;
        if (Status s = check_draw(d, shape, options.with_special, labels); !s)
            return Status::error("第 " + std::to_string(d.line) + " 行：" + s.message() + "，没有导入任何数据");
        append_draws(updated, {d});
        if (!options.with_special && shape.spec_count > 0 && shape.main_count + 1 < k_field_count)
            (void)updated.set_field(shape.main_count + 1, 1);
        ++added;
    }
    if (Status s = updated.save(); !s)
        return s;
    store = std::move(updated);
    if (result) {
        result->read = static_cast<int>(draws.size());
        result->added = added;
    }
    return Status::ok();
}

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
    text.reserve(static_cast<size_t>(store.record_count()) * 40);
    for (int32_t r = 1; r <= store.record_count(); ++r) {
        text += draw_line_text(store.record(r), last_field);
        text += "\r\n";
    }
    return write_file_atomic(path, text);
}

} // namespace rz
