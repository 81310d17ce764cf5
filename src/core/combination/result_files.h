#pragma once

#include "combination/result_table.h"
#include "history/t_s_dm.h"
#include "util/status.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace rz {

// Text of one result line: each number with a leading "0" below 10 and one blank after it.
std::string result_line(const uint8_t* numbers, int main_count);

// Writes every result, one per line (GBK, CR LF), atomically.
Status save_results_text(const ResultTable& results, const std::string& path);

// Reads a result text file line by line (CR LF, LF or CR line ends; blank lines skipped): each line
// holds exactly main_count integers separated by blanks or tabs, taken as they stand. A line with
// another count, or a token that is not a number 0..255, fails with its line number; the table is
// replaced only on success.
Status load_results_text(const std::string& path, int main_count, ResultTable& results);

// The print file: a header line, then "第N条" cut to 12 bytes, and each number after six blanks.
std::string print_text(const ResultTable& results);

// Writes a print text (UTF-8) as GBK to app_dir + "temppadnote.txt", replacing it atomically; path
// receives the file name. Fails with the writer's message, the old file kept.
Status write_print_file(const std::string& app_dir, const std::string& text, std::string& path);

// Removes every result equal, position by position, to one of the lines ("01 02 05 07 09 13 14":
// number k at characters 3k-2 and 3k-1 of the trimmed line). A line with a blank or non-numeric
// field fails with "第N行号码组有误，请正确填入" and nothing is removed. The order of the rest is
// kept.
Status filter_out(ResultTable& results, std::string_view lines);

// Fills each result's hit count against the draw's main numbers and sorts the results by hits,
// most first, keeping the order of equal ones.
void check_hits(ResultTable& results, const DrawRecord& draw, int main_count);

// How many results have each hit count 0..main_count.
std::array<int64_t, 8> hit_distribution(const ResultTable& results);

// "恢复到原始投注结果": each number n of each result becomes field n of the mapping draw (the last
// record of the data transform's table), and each result is sorted ascending. Fails, changing
// nothing, when a number has no mapping (outside 1..50) or maps outside 0..255.
Status restore_transformed(ResultTable& results, const DrawRecord& mapping);

// Prize level of a ticket: m main numbers among the draw's, s of its numbers equal to a special
// number: 1 一等奖 .. 7 七等奖, 0 未中奖.
int prize_level(int m, int s);
const char* prize_text(int level);

} // namespace rz
