#include "views/cold_hot_window.h"

#include "util/trim.h"

#include <charconv>
#include <string_view>

namespace rz {
namespace {

Status read_integer(const std::string& text, int32_t& out) {
    const std::string_view s = trimmed(text);
    std::string_view digits = s;
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    int32_t v = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
        std::string message = "“";
        message += s;
        message += "”不是有效的整数";
        return Status::error(message);
    }
    out = v;
    return Status::ok();
}

} // namespace

ColdHotWindow window_of(const ColdHotSettings& s, bool special) {
    return special ? ColdHotWindow{s.f_qs, s.f_coldcs, s.f_hotcs} : ColdHotWindow{s.qs, s.coldcs, s.hotcs};
}

void set_window(ColdHotSettings& s, bool special, const ColdHotWindow& w) {
    (special ? s.f_qs : s.qs) = w.qs;
    (special ? s.f_coldcs : s.coldcs) = w.cold;
    (special ? s.f_hotcs : s.hotcs) = w.hot;
}

Status read_cold_hot_window(const std::string& qs, const std::string& cold, const std::string& hot,
                            ColdHotWindow& out) {
    ColdHotWindow w;
    if (Status s = read_integer(qs, w.qs); !s)
        return s;
    if (Status s = read_integer(cold, w.cold); !s)
        return s;
    if (Status s = read_integer(hot, w.hot); !s)
        return s;
    if (w.qs < 1 || w.qs > 255)
        return Status::error("期数范围应在1到255之间");
    out = w;
    return Status::ok();
}

} // namespace rz
