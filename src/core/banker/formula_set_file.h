#pragma once

#include "util/status.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rz {

// Formula set files (公式集): GBK text, one formula per line, no header. The banker page and the
// formula collection window read and write them.

// Splits text into lines at CR LF, LF or a lone CR. A line end at the very end starts no further
// line, so "a\r\n" is one line and "" none; empty lines in between are kept.
std::vector<std::string> split_text_lines(std::string_view text);

// Reads the formulas of a file, one per line, converted to UTF-8. On failure (also a line that is
// no GBK text, named by its number) formulas is left as it was and the message names the file.
Status read_formula_set(const std::string& path, std::vector<std::string>& formulas);

// Rewrites the file with one formula per line, in GBK, each line ended by CR LF (an empty list
// gives an empty file). The file is replaced as a whole; on failure it is left as it was.
Status write_formula_set(const std::string& path, std::span<const std::string> formulas);

} // namespace rz
