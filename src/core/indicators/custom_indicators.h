#pragma once

#include "util/status.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rz {

// A custom indicator: a formula and the name the user gave it.
struct tselfzb {
    std::string formula;
    std::string name;
    bool operator==(const tselfzb&) const = default;
};

// The saved-formula file below the data folder.
inline constexpr const char* k_selfzb_file = "save/selfzb.txt";

// The pre-check messages.
inline constexpr const char* k_msg_selfzb_empty = "自定义公式不能为空";
inline constexpr const char* k_msg_selfzb_space = "不能有空格";
inline constexpr const char* k_msg_selfzb_parens = "\"(\"与\")\"不匹配";
inline constexpr const char* k_msg_selfzb_brackets = "\"[\"与\"]\"不匹配";

// Removes blanks (spaces, tabs, line breaks and other control characters) from both ends.
std::string trim_selfzb_blanks(std::string_view text);

// The line a custom indicator is saved as: formula, eight spaces, name, with the blanks around the
// whole line removed (so an empty name leaves just the formula).
std::string selfzb_line(const tselfzb& item);

// Splits a saved line (blanks around it removed first): the formula runs up to the first space or
// tab, the name is the rest without its leading blanks. A line without a blank is a formula with
// an empty name.
tselfzb parse_selfzb_line(std::string_view line);

// The light check a formula passes before the user may confirm it; it does not evaluate the
// formula, and takes formulas of any length (only a condition-set record limits that). Fails with
// "自定义公式不能为空" for an empty text; otherwise the checks run in the order space, parentheses,
// brackets and the last failing one is reported.
Status check_custom_formula(std::string_view text);

// app_dir + "save/selfzb.txt"; app_dir ends in '/'.
std::string selfzb_path(const std::string& app_dir);

// Reads the saved lines of the data folder into lines, in file order, as UTF-8 text. A missing
// file is no error and leaves lines unchanged. The file is GBK with CR LF, LF or CR line ends;
// empty lines are kept. A file that is not (UTF-16, binary, a line that is no GBK text) fails with
// a message naming it and the first such line, and lines stay unchanged. found, when given, tells
// whether the file exists.
Status load_saved_formulas(const std::string& app_dir, std::vector<std::string>& lines, bool* found = nullptr);

// Rewrites the saved-formula file with one line per element, in GBK with CR LF, through a
// temporary file so the old file survives any failure; creates the "save" folder when missing.
// Refuses, leaving the file as it was, when a line holds a line break or a character GBK cannot
// store, and when the file on disk cannot be read back (it would be overwritten unseen).
Status save_saved_formulas(const std::string& app_dir, const std::vector<std::string>& lines);

} // namespace rz
