#pragma once

#include "combination/condition_file.h"
#include "combination/special_filter.h"
#include "history/tcpstyle.h"
#include "util/status.h"

#include <cstdint>
#include <string>

namespace rz {

// The special-number condition files: ".lzh" holds the settings of the single special number
// filter, ".fzh" those of the pair filter. Both are 200 headerless records of 8437 bytes with the
// field offsets of a condition-set file (condition_file.h); record k holds slot k.
inline constexpr int k_special_records = 200;
inline constexpr int64_t k_special_file_size = int64_t{k_special_records} * k_zh_record_size; // 1,687,400
inline constexpr int k_max_special_custom = 50;

// Slots of ".lzh".
inline constexpr int k_lzh_odd_even = 1; // 1..3 the choices: enabled, item index at 213, tolerance
inline constexpr int k_lzh_prime = 2;
inline constexpr int k_lzh_size = 3;
inline constexpr int k_lzh_mod3 = 4;          // 4..8 value sets: 除三, 除四, 除五余数, 绝对振幅, 遗漏值
inline constexpr int k_lzh_first_average = 9; // 9..13 averages over 2, 3, 4, 5, 10 draws, bounds at 8417/8425
inline constexpr int k_lzh_total_tolerance = 14; // enabled, from at 213, to at 217

// Slots of ".fzh"; slot 4 (副区偏度) stays empty.
inline constexpr int k_fzh_f_num1 = 1;
inline constexpr int k_fzh_f_num2 = 2;
inline constexpr int k_fzh_f_aver = 3;
inline constexpr int k_fzh_f_hz = 5;
inline constexpr int k_fzh_f_cz = 6;
inline constexpr int k_fzh_f_num1yl = 7;
inline constexpr int k_fzh_f_num2yl = 8;
inline constexpr int k_fzh_total_tolerance = 9;
inline constexpr int k_fzh_candidates = 10; // item d = d when d is a candidate, else 0
inline constexpr int k_fzh_bankers = 11;    // item d = d when d is a banker, else 0

// Both kinds: custom header (enabled, entry count at 201); entry k in slot 150 + k.
inline constexpr int k_special_custom_header = 150;

// The names the writers use: name + ".lzh" (".fzh") unless that occurs anywhere in it
// (case-sensitive), as zh_file_name does for ".zh".
std::string lzh_file_name(const std::string& name);
std::string fzh_file_name(const std::string& name);

// Write the settings to lzh_file_name(name) (fzh_file_name(name)) through a temporary file, so an
// existing file is replaced whole or not at all. Only checked conditions and, while the custom
// box is checked, the custom entries are stored; the total tolerance bounds always are. Settings
// the file cannot hold are refused with a message before anything is written: more than 2001
// values in a checked condition, more than 50 custom entries, a formula check_formula_storable
// refuses (k_msg_formula_too_long when it does not fit 201 bytes), a choice index other than
// 0 or 1, a bound that is not a finite number. written_path, when given, receives the name written.
// The pair file stores candidate and banker flags for 1..shape.spec_max.
Status write_lzh_file(const std::string& name, const SpecialNumberSettings& settings,
                      std::string* written_path = nullptr);
Status write_fzh_file(const std::string& name, const SpecialPairSettings& settings, const LotteryShape& shape,
                      std::string* written_path = nullptr);

// Read a file into settings, starting from the default (reset) settings: an unchecked condition
// reads back unchecked and empty, the custom entries count only while the custom header is
// checked, the total tolerance bounds only while it is checked. Value sets come back ascending
// without duplicates. A missing or unreadable file, fewer than 200 records, a size that is not a
// multiple of 8437, a used count outside its capacity (values 0..2001, custom entries 0..50), a
// choice index other than 0 or 1, a bound that is not a finite number or a formula that is not
// GBK fail with a Chinese message naming the file; settings are then left unchanged. Records past
// 200 are ignored.
Status read_lzh_file(const std::string& path, SpecialNumberSettings& settings);
Status read_fzh_file(const std::string& path, const LotteryShape& shape, SpecialPairSettings& settings);

} // namespace rz
