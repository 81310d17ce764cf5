#pragma once

#include "indicators/number_class.h"

#include <string>
#include <vector>

namespace rz {

// The texts of the settings page, one entry per memo line (UTF-8, no line ends).

// One line naming every zone of table k (2..15) with its first and last number:
// "小区<1..15>          大区<16..30>" for two zones, "一区<1..10>          二区<11..20>..." from three
// zones on. Empty for k outside 2..15.
std::string zone_line(const ZoneTables& zones, int k);

// For each zone count 2..15: the heading "(二区的分区设定)" .. "(十五区的分区设定)", the zone line
// and an empty line.
std::vector<std::string> zone_explanation_lines(const ZoneTables& zones);

// The value captions of the two- and three-formula pattern codes: each group of
// pattern_label_groups() as its heading followed by one line per table ("      0=  偶偶      1=  偶奇..."),
// an empty line between groups.
std::vector<std::string> pattern_explanation_lines();

} // namespace rz
