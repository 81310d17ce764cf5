#pragma once

#include "history/draw_text.h"
#include "history/t_s_dm.h"
#include "history/tcpstyle.h"
#include "util/status.h"

#include <string>
#include <string_view>
#include <vector>

namespace rz {

// The program's own version, which picks its notice and address sections from the web text.
constexpr int k_program_version = 17;

// The path of the draw text on the update server: "/cpdata/dad.txt" for type 0, "/cpdata/29x7.txt"
// for type 1, empty for every other type, which has none.
std::string web_update_path(int type);

// The text between the first "name:" and the first ":name" of the text; empty when either marker
// is missing or the closing one comes first.
std::string notice_section(std::string_view text, std::string_view name);

// What a downloaded text tells the user.
struct WebNotice {
    std::string notice;       // the "17提示" section followed by the "公共提示" section
    std::string address_list; // the "17下载地址" section: web addresses, each followed by "$"
    std::string open_pages;   // the "打开网页" section: "是" opens the address list at exit
    std::string run_update;   // the "启动时更新" section
};

// The sections of a web text (UTF-8).
WebNotice read_web_notice(std::string_view text);

// The addresses of an address list that may be opened in a browser: every piece followed by "$",
// trimmed of blanks and line ends, that begins with "http://" or "https://" (any case). Empty
// pieces, anything else (a file, a program, a command line) and the text after the last "$" are
// left out.
std::vector<std::string> web_addresses(std::string_view list);

// Appends the draws of a web text to the store. Line n is the text after the first "nnnnnnn:" (n
// with seven digits): a seven-digit issue, then the shape's numbers (main, then special) of two
// digits each. Lines are read for n = 1, 2, ... until a key is missing. When the issue of line 1 is
// already stored, the lines up to the last stored draw (forecast and candidate rows stepped over)
// are skipped; every other line whose issue is new is checked (check_draw) and appended, and the
// history is saved after each. A line that cannot be read or fails its check, or a failed save,
// stops the update with its message; the draws appended before it stay saved and the store always
// matches its file. appended counts the draws added.
Status append_downloaded_draws(t_s_dm& store, const LotteryShape& shape, std::string_view text, int& appended);

} // namespace rz
