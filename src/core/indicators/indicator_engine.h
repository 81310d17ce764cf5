#pragma once

#include "history/t_s_dm.h"
#include "history/tcpstyle.h"
#include "indicators/indicator_code.h"
#include "indicators/indicator_values.h"
#include "indicators/number_class.h"
#include "workspace.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace rz {

constexpr int32_t k_not_an_indicator = -999;

// Computes indicator values over one store. Records are addressed explicitly (1..record_count());
// looking back reads earlier records and never moves the store's cursor. The engine keeps
// references: the store, shape, zone tables and settings must outlive it.
class IndicatorEngine {
public:
    IndicatorEngine(const t_s_dm& store, const LotteryShape& shape, const ZoneTables& zones,
                    const ColdHotSettings& cold_hot);

    // The value of a code at record rec, walking back record by record where the code looks at
    // history. 0 when rec is not a record of the store.
    int32_t value_at(const CodeRef& ref, int32_t rec) const;

    // The value of a code text at record rec; -999 for a text that is not an indicator.
    int32_t getzb(std::string_view code, int32_t rec) const;

    // The value at every record in one pass: element i is the value at record i + 1. Equal to
    // value_at at every record, at a fraction of the cost for the omission families.
    std::vector<int32_t> series(const CodeRef& ref) const;

    // Cold, warm and hot counts of the draw at rec, over the qs draws before it.
    std::array<int32_t, 3> cold_warm_hot(int32_t rec) const;

    // Draws since number n last appeared among the main numbers, looking back from rec - 1;
    // rec - 1 when it never did.
    int32_t position_free_omission(int32_t rec, int32_t n) const;

    DrawView view(int32_t rec) const;
    const t_s_dm& store() const { return store_; }

private:
    int32_t base_at(const CodeRef& ref, int32_t rec) const;
    int32_t omission_at(const CodeRef& ref, int32_t rec) const;
    std::vector<int32_t> base_series(const CodeRef& ref) const;

    const t_s_dm& store_;
    const LotteryShape& shape_;
    const ZoneTables& zones_;
    const ColdHotSettings& cold_hot_;
};

// getzb at the store's current record, the way formulas and pages ask for a value.
int32_t getzb(const IndicatorEngine& engine, std::string_view code);

enum class NumberKind { main, special };

// The current omission of every main (or special) number at record rec: entry n is the distance
// back to the latest draw holding n (0 when rec holds it), 0 for numbers never met. The vector has
// main_max + 1 (or spec_max + 1) entries; entry 0 is unused.
std::vector<int32_t> number_omissions(const t_s_dm& store, const LotteryShape& shape, NumberKind kind,
                                      int32_t rec);

// One of the segment statistics "区段总和", "区段平均值", "区段最大值", "区段最小值", "区段平均振幅",
// "相同个数" over the working value (field 10). The walk starts at the draw of to_issue and goes
// back until the draw of from_issue was taken or the first record was passed. Any other kind
// gives 0; a to_issue not in the store gives the value of an empty segment (0, and -1 and 999999
// for the extremes).
int32_t segment_stat(const t_s_dm& store, std::string_view kind, int32_t from_issue, int32_t to_issue);

// Averages of the working value over the last 2, 3, 4, 5 and 10 draws up to rec, as tenths: each
// average rounded to two decimals, times 10, rounded. The divisor does not shrink at the start of
// the history.
std::array<int32_t, 5> moving_averages(const t_s_dm& store, int32_t rec);

} // namespace rz
