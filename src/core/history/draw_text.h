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
};

// Checks an issue before a draw with it enters the history: a seven-digit number that is not one of
// the reserved issues 9999999 and 9999998. The message says what is wrong ("期数 202601 不是七位数").
Status check_issue(int32_t issue);

// Checks one draw before it enters the history, whichever way it came (a line of a draw text file,
// a typed or picked draw, a downloaded draw line): its issue (check_issue), then its numbers, the
// main numbers followed by as many special numbers as it holds: each within the shape's range and
// the main numbers distinct. The message says what is wrong ("第 7 个号码 31 不在 1 到 30 之间",
// "号码 1 重复").
Status check_draw(const DrawLine& draw, const LotteryShape& shape);

// Reads draw text line by line: CR LF, LF and CR all end a line, and blank lines are skipped. Each
// other line holds exactly the issue and numbers_per_draw numbers, decimal integers separated by
// blanks or tabs; the issue is a seven-digit number and not one of the reserved issues 9999999 and
// 9999998. The first bad line fails the whole text with a message naming the line (quoting at
// most a few dozen bytes of it); draws is then unspecified.
Status parse_draw_text(std::string_view text, int numbers_per_draw, std::vector<DrawLine>& draws);

// The same, for a lottery shape: each line holds the main numbers, then (with_special) the special
// numbers; the numbers lie in the shape's ranges and the main numbers of a line differ.
Status parse_draw_text(std::string_view text, const LotteryShape& shape, bool with_special,
                       std::vector<DrawLine>& draws);

// Index (0-based) of the first of count numbers (main numbers first, then special numbers) outside
// the shape's ranges, or -1.
int out_of_range_number(const int32_t* numbers, int count, const LotteryShape& shape);

// The first record of a store whose numbers lie outside the shape's ranges (the special numbers
// only when the type has them), or 0. The reserved issues are not looked at.
int32_t first_record_out_of_range(const t_s_dm& store, const LotteryShape& shape);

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
// overlay mode empties the store first, and a file without draws is refused ("没有可导入的开奖数据").
// Lines without special numbers get 1 as the first special number. The file is read and checked
// (parse_draw_text for the shape) before the store changes. The store's FileLock is held from
// before the merge to after the save; when another writer changed the file since the store read
// it, the store is read again first, so its draws are kept. On any failure, including a read-only
// store and a failed save, the store is left as it was and nothing is written.
Status import_draws(t_s_dm& store, const LotteryShape& shape, const std::string& path, const ImportOptions& options,
                    ImportResult* result = nullptr);

// Text of one draw line: every value of fields 0..last_field followed by a blank, values of 9 or
// less with a leading "0".
std::string draw_line_text(const DrawRecord& record, int last_field);

// Writes every record of the store as a draw text file (GBK, CR LF), the forecast row included.
// Without the special numbers only fields 0..main_count are written.
Status export_draws(const t_s_dm& store, const LotteryShape& shape, const std::string& path, bool with_special);

} // namespace rz
