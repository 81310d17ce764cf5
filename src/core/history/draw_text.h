#pragma once

#include "history/t_s_dm.h"
#include "history/tcpstyle.h"
#include "util/status.h"

#include <string>
#include <string_view>
#include <vector>

namespace rz {

// One draw read from a draw text file: the issue and its numbers in file order.
struct DrawLine {
    int32_t issue = 0;
    std::vector<int32_t> numbers;
    int line = 0; // line of the text where the issue stood; 0 when the draw did not come from a text
};

// The words a type uses for its two kinds of numbers, for messages.
struct DrawLabels {
    std::string main = "主号";
    std::string spec = "特别号";
};

// Checks an issue before a draw with it enters the history: seven digits (2009001) and not one of
// the reserved issues.
Status check_issue(int32_t issue);

// Checks one draw before it enters the history, whichever way it came (typed, picked, imported or
// downloaded): a seven-digit issue that is not one of the reserved issues, then the numbers. The
// numbers are the main numbers followed, when with_special, by the special numbers: exactly that
// many, main numbers within 1..main_max and none twice, special numbers within 1..spec_max (a type
// without special numbers takes whatever stands there). Returns the message of the first fault.
Status check_draw(const DrawLine& draw, const LotteryShape& shape, bool with_special, const DrawLabels& labels = {});

// Reads draw text: for each draw the issue, then numbers_per_draw numbers, blanks, tabs and line
// ends between them, then the rest of the line is skipped. An issue of 0, or the end of the text,
// ends the list. A token that is not a decimal integer fails with a message naming its line.
Status parse_draw_text(std::string_view text, int numbers_per_draw, std::vector<DrawLine>& draws);

// Appends draws to a store in memory, without saving: the issue in field 0, the numbers from field 1.
void append_draws(t_s_dm& store, const std::vector<DrawLine>& draws);

// Reads a draw text file into a store in memory (for tools and tests that need a history without a
// record file). Fails like parse_draw_text, or when the file cannot be read.
Status read_draw_file(const std::string& path, int numbers_per_draw, t_s_dm& store);

struct ImportOptions {
    bool overlay = false;     // replace the history instead of appending to it
    bool with_special = true; // lines carry the special numbers too
};

struct ImportResult {
    int read = 0;  // draws in the file
    int added = 0; // draws appended to the store
};

// Imports a draw text file into a store and saves it. Append mode skips issues already present;
// overlay mode empties the store first. Lines without special numbers get 1 as the first special
// number. The file is read and every draw to be added is checked (check_draw) before the store
// changes: on any failure, including a failed save, the store is left as it was and nothing is
// written; a bad draw is named by its line.
Status import_draws(t_s_dm& store, const LotteryShape& shape, const std::string& path, const ImportOptions& options,
                    ImportResult* result = nullptr, const DrawLabels& labels = {});

// Text of one draw line: every value of fields 0..last_field followed by a blank, values of 9 or
// less with a leading "0".
std::string draw_line_text(const DrawRecord& record, int last_field);

// Writes every record of the store as a draw text file (GBK, CR LF), the forecast row included.
// Without the special numbers only fields 0..main_count are written.
Status export_draws(const t_s_dm& store, const LotteryShape& shape, const std::string& path, bool with_special);

} // namespace rz
