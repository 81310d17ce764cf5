#pragma once

#include "history/tcpstyle.h"
#include "util/status.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace rz {

// The table of the 21 lottery types kept in "database/cps.typ".
class TypeTable {
public:
    static constexpr int k_type_count = 21;
    static constexpr int k_record_size = 162;
    static constexpr int k_file_size = k_type_count * k_record_size;
    static constexpr int k_short_string_max = 50;

    // Default record i: "自定义彩种" + i, 6 main numbers of 1..33, 1 special number of 1..16, empty labels.
    static tcpstyle default_type(int i);
    static TypeTable defaults();

    // Encodes the table as the 21 records of the file.
    std::string to_bytes() const;

    // Decodes file bytes. Missing records (a short file) and records whose shape no page can show
    // are replaced by the default record and marked in fallback; notices says which, in the user's
    // words. Never fails.
    static TypeTable from_bytes(std::string_view bytes, std::vector<std::string>& notices);

    // Whether pages can show the shape: 1..7 main numbers, at most 49, no more than the range
    // holds, at most 2 special numbers.
    static bool shape_is_possible(const tcpstyle& t);

    // Reads app_dir + "database/cps.typ", creating it with the defaults when it is missing. A file
    // that cannot be created leaves the defaults in memory, with a notice; one that cannot be read
    // leaves them too, every type marked in fallback.
    static TypeTable load(const std::string& app_dir, std::vector<std::string>& notices);

    std::array<tcpstyle, k_type_count> types;
    uint8_t startup_type = 0;
    // Types that hold the default record because the file could not give theirs (a short, damaged
    // or unreadable file); a file created with the defaults marks none.
    std::array<bool, k_type_count> fallback{};
};

// Sets the ball labels of a type from its name: "双色球" has 红号/蓝号, "超级大乐透" 主号/副号,
// every other name 主号/特别号.
void set_ball_labels(tcpstyle& t);

} // namespace rz
