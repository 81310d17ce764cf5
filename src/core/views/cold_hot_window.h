#pragma once

#include "util/status.h"
#include "workspace.h"

#include <cstdint>
#include <string>

namespace rz {

// The three values of one cold/hot window as the cold/hot dialog edits them: the number of recent
// draws looked at, and the counts at or below which a number is cold and at or above which it is hot.
struct ColdHotWindow {
    int32_t qs = 0;
    int32_t cold = 0;
    int32_t hot = 0;
    bool operator==(const ColdHotWindow&) const = default;
};

// The main-number window (qs, coldcs, hotcs) or the special-number one (f_qs, f_coldcs, f_hotcs).
ColdHotWindow window_of(const ColdHotSettings& settings, bool special);
void set_window(ColdHotSettings& settings, bool special, const ColdHotWindow& window);

// Reads the dialog's three texts, trimmed, as decimal integers. A text that is not one fails with
// "“<text>”不是有效的整数"; a number of draws outside 1..255 fails with
// "期数范围应在1到255之间" (the window is counted in one byte, so 300 would count 44 draws). out is
// only written on success.
Status read_cold_hot_window(const std::string& qs, const std::string& cold, const std::string& hot, ColdHotWindow& out);

} // namespace rz
