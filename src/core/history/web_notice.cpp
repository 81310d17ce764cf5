#include "history/web_notice.h"

#include <cstdio>

namespace rz {
namespace {

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && is_space(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && is_space(s.back()))
        s.remove_suffix(1);
    return s;
}

bool starts_with_nocase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

// Reads count decimal digits at pos; false when the text ends first or a character is not a digit.
bool read_digits(std::string_view text, size_t pos, size_t count, int32_t& value) {
    if (pos > text.size() || text.size() - pos < count)
        return false;
    value = 0;
    for (size_t i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

std::string line_key(int64_t n) {
    char key[16];
    std::snprintf(key, sizeof key, "%07lld:", static_cast<long long>(n));
    return key;
}

Status bad_line(int64_t n, const std::string& why) {
    return Status::error("下载的第" + std::to_string(n) + "行开奖数据有误：" + why + "，更新已停止");
}

// The last record that is a draw, stepping back over the forecast and candidate rows.
int32_t last_draw_record(const t_s_dm& store) {
    int32_t r = store.record_count();
    while (r >= 1 && (store.record(r)[0] == k_forecast_issue || store.record(r)[0] == k_candidate_issue))
        --r;
    return r;
}

// Appends one draw and saves; on a failed save the draw leaves memory again, so the store keeps
// matching its file.
Status append_and_save(t_s_dm& store, const DrawLine& draw) {
    append_draws(store, {draw});
    Status saved = store.save();
    if (!saved) {
        // A failed save may or may not have sorted the records; the new issue was absent before, so
        // the one record holding it is the draw.
        for (int32_t r = store.record_count(); r >= 1; --r)
            if (store.record(r)[0] == draw.issue) {
                store.go_to(r);
                (void)store.remove(false);
                break;
            }
    }
    return saved;
}

} // namespace

std::string web_update_path(int type) {
    switch (type) {
    case 0:
        return "/cpdata/dad.txt";
    case 1:
        return "/cpdata/29x7.txt";
    default:
        return {};
    }
}

std::string notice_section(std::string_view text, std::string_view name) {
    const std::string open = std::string(name) + ":";
    const std::string close = ":" + std::string(name);
    const size_t start = text.find(open);
    const size_t end = text.find(close);
    if (start == std::string_view::npos || end == std::string_view::npos || end < start + open.size())
        return {};
    return std::string(text.substr(start + open.size(), end - start - open.size()));
}

WebNotice read_web_notice(std::string_view text) {
    const std::string version = std::to_string(k_program_version);
    WebNotice n;
    n.notice = notice_section(text, version + "提示") + notice_section(text, "公共提示");
    n.address_list = notice_section(text, version + "下载地址");
    n.open_pages = notice_section(text, "打开网页");
    n.run_update = notice_section(text, "启动时更新");
    return n;
}

std::vector<std::string> web_addresses(std::string_view list) {
    std::vector<std::string> out;
    for (size_t end = list.find('$'); end != std::string_view::npos; end = list.find('$')) {
        const std::string_view piece = trimmed(list.substr(0, end));
        list.remove_prefix(end + 1);
        if (starts_with_nocase(piece, "http://") || starts_with_nocase(piece, "https://"))
            out.emplace_back(piece);
    }
    return out;
}

Status append_downloaded_draws(t_s_dm& store, const LotteryShape& shape, std::string_view text, int& appended) {
    appended = 0;
    const size_t count = static_cast<size_t>(shape.number_count());
    // Line numbers have seven digits; beyond them there is no key.
    for (int64_t n = 1; n <= 9999999; ++n) {
        const std::string key = line_key(n);
        const size_t at = text.find(key);
        if (at == std::string_view::npos)
            break;
        const size_t pos = at + key.size();
        DrawLine draw;
        if (!read_digits(text, pos, 7, draw.issue))
            return bad_line(n, "期号不是七位数字");
        if (Status s = check_issue(draw.issue); !s)
            return bad_line(n, s.message());
        const int32_t stored = store.find_issue(draw.issue);
        if (n == 1 && stored > 0) {
            // Continue with the line that should follow the last stored draw.
            n += last_draw_record(store) - stored;
            continue;
        }
        if (stored > 0)
            continue;
        draw.numbers.resize(count);
        for (size_t i = 0; i < count; ++i)
            if (!read_digits(text, pos + 7 + 2 * i, 2, draw.numbers[i]))
                return bad_line(n, "号码不是两位数字");
        if (Status s = check_draw(draw, shape); !s)
            return bad_line(n, s.message());
        if (Status s = append_and_save(store, draw); !s)
            return s;
        ++appended;
    }
    return Status::ok();
}

} // namespace rz
