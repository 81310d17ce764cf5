#pragma once

#include "util/status.h"

#include <functional>
#include <string_view>
#include <vector>

namespace rz {

// Calls line(text, number) for each line of text, numbered from 1; CR LF, LF and CR alone each end
// a line, and a last line without a line end counts too. Stops at the first failure and returns it.
Status for_each_line(std::string_view text, const std::function<Status(std::string_view, int)>& line);

// The pieces of a line between blanks and tabs.
std::vector<std::string_view> blank_separated(std::string_view line);

} // namespace rz
