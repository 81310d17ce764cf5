#include "views/omission_table.h"

#include "combination/condition_tests.h"
#include "indicators/number_class.h"
#include "indicators/number_order.h"
#include "util/num_text.h"
#include "util/rounding.h"
#include "views/value_omission_stats.h"

#include <algorithm>

namespace rz {
namespace {

constexpr int32_t k_never_closed = 9999;

std::string column_text(int32_t n, bool tails) {
    return tails ? std::to_string(n) : two_digit(n);
}

// The numbers of one kind in a record, reduced to last digits for the tail table.
std::vector<int32_t> numbers_of(const DrawRecord& rec, int first, int count, bool tails) {
    std::vector<int32_t> out;
    for (int f = first; f < first + count && f < k_field_count; ++f)
        out.push_back(tails ? rec[static_cast<size_t>(f)] % 10 : rec[static_cast<size_t>(f)]);
    return out;
}

bool holds(const std::vector<int32_t>& v, int32_t n) {
    return std::find(v.begin(), v.end(), n) != v.end();
}

// The columns in display order and their blocks: the regular order cut into zones, any other order
// blocked by its own groups.
void lay_out_columns(const OmissionTableOptions& options, int32_t lo, int32_t hi, OmissionTable& t) {
    NumberOrder order;
    if (options.order_mode == 0 || !order.number_order(options.order_mode, lo, hi) || order.size() == 0) {
        const int32_t k = std::clamp(options.blocks, 1, 15);
        int32_t bounds[16] = {};
        make_zones(k, lo, hi, bounds);
        for (int32_t n = lo; n <= hi; ++n) {
            t.columns.push_back(n);
            int32_t e = 1;
            while (e < k && n > bounds[e])
                ++e;
            t.block.push_back(e - 1);
        }
        return;
    }
    for (int32_t j = 0; j < order.group_count(); ++j)
        for (int32_t n : order.group(j)) {
            t.columns.push_back(n);
            t.block.push_back(j);
        }
}

// Fills the cells of a row from the numbers it holds and appends it: a held number is marked, every
// other cell counts on from the row above. The summary's appearances and closed omissions follow.
template <typename IsSpecial>
void append_omission_row(OmissionTable& t, OmissionRow row, const std::vector<int32_t>& drawn,
                         const IsSpecial& is_special, std::vector<int64_t>& sums) {
    const size_t cols = t.columns.size();
    const bool first_row = t.rows.empty();
    row.cells.resize(cols);
    for (size_t c = 0; c < cols; ++c) {
        const int32_t n = t.columns[c];
        OmissionCell& cell = row.cells[c];
        const OmissionCell* above = first_row ? nullptr : &t.rows.back().cells[c];
        OmissionSummary& s = t.summary[c];
        if (holds(drawn, n)) {
            cell.drawn = true;
            cell.special = is_special(n);
            ++s.appearances;
            if (above) {
                const int32_t ended = above->drawn ? 0 : above->omission;
                sums[c] += ended;
                s.longest = std::max(s.longest, ended);
                s.shortest = std::min(s.shortest, ended);
                s.previous = ended;
            }
        } else {
            cell.omission = (!above || above->drawn) ? 1 : above->omission + 1;
        }
    }
    t.rows.push_back(std::move(row));
}

} // namespace

int32_t OmissionTable::column_of(int32_t number) const {
    const auto it = std::find(columns.begin(), columns.end(), number);
    return it == columns.end() ? -1 : static_cast<int32_t>(it - columns.begin());
}

int32_t summary_figure(const OmissionSummary& s, int i) {
    switch (i) {
    case 0:
        return s.appearances;
    case 1:
        return s.longest;
    case 2:
        return s.average;
    case 3:
        return s.previous;
    default:
        return s.current;
    }
}

bool passes_display_filter(int32_t filter, int32_t number) {
    switch (filter) {
    case 1:
        return number % 2 == 1;
    case 2:
        return number % 2 == 0;
    case 3:
        return is_prime(number);
    case 4:
        return !is_prime(number);
    case 5:
    case 6:
    case 7:
        return number % 3 == filter - 5;
    default:
        return true;
    }
}

Status build_omission_table(const t_s_dm& store, const LotteryShape& shape, const OmissionTableOptions& options,
                            int32_t from_issue, int32_t to_issue, OmissionTable& out) {
    int32_t first = 0;
    int32_t last = 0;
    if (Status st = resolve_issue_range(store, from_issue, to_issue, first, last); !st)
        return st;

    OmissionTable t;
    t.options = options;
    if (options.tails)
        lay_out_columns(options, 0, 9, t);
    else
        lay_out_columns(options, shape.main_min, shape.main_max, t);
    const size_t cols = t.columns.size();
    t.summary.assign(cols, OmissionSummary{});
    std::vector<int64_t> sums(cols, 0);

    const bool tails = options.tails;
    const int spec_first = 1 + shape.main_count;
    for (int32_t r = first; r <= last; ++r) {
        const DrawRecord& rec = store.record(r);
        const std::vector<int32_t> mains = numbers_of(rec, 1, shape.main_count, tails);
        const std::vector<int32_t> specs = numbers_of(rec, spec_first, shape.spec_count, tails);
        OmissionRow row;
        row.issue = rec[0];
        std::vector<int32_t> drawn;
        if (options.kind == OmissionKind::special) {
            drawn = specs;
            for (int32_t n : specs)
                row.text += column_text(n, tails) + ' ';
        } else {
            drawn = mains;
            for (int32_t n : mains)
                row.text += column_text(n, tails) + ' ';
            if (options.kind == OmissionKind::both) {
                row.text += "| ";
                for (int32_t n : specs) {
                    row.text += column_text(n, tails) + ',';
                    drawn.push_back(n);
                }
            }
        }

        const bool special_kind = !tails && options.kind == OmissionKind::special;
        const bool both_kind = !tails && options.kind == OmissionKind::both;
        append_omission_row(
            t, std::move(row), drawn, [&](int32_t n) { return special_kind || (both_kind && holds(specs, n)); }, sums);
    }

    const OmissionRow& bottom = t.rows.back();
    for (size_t c = 0; c < cols; ++c) {
        OmissionSummary& s = t.summary[c];
        int64_t sum = sums[c];
        if (s.longest == -1) {
            s.longest = s.shortest = s.previous = k_never_closed;
            sum = k_never_closed;
        }
        s.average =
            s.appearances > 0 ? round_half_even(static_cast<double>(sum) / s.appearances) : static_cast<int32_t>(sum);
        s.current = bottom.cells[c].drawn ? 0 : bottom.cells[c].omission;
    }
    out = std::move(t);
    return Status::ok();
}

Status build_value_omission_table(const t_s_dm& store, const LotteryShape& shape, const OmissionTableOptions& options,
                                  int32_t low, int32_t high, int32_t from_issue, int32_t to_issue, OmissionTable& out) {
    if (int64_t{high} - low + 1 > k_value_table_max_values)
        return Status::error(k_msg_value_range_too_wide);
    ValueOmissionStats stats;
    if (Status st = compute_value_omissions(store, low, high, from_issue, to_issue, stats); !st)
        return st;

    OmissionTable t;
    t.options = options;
    t.options.tails = false;
    lay_out_columns(t.options, low, high, t);
    const size_t cols = t.columns.size();
    t.summary.assign(cols, OmissionSummary{});
    std::vector<int64_t> sums(cols, 0);
    const int spec_first = 1 + shape.main_count;
    for (int32_t r = stats.from_record; r <= stats.to_record; ++r) {
        const DrawRecord& rec = store.record(r);
        OmissionRow row;
        row.issue = rec[0];
        row.value = rec[10];
        for (int32_t n : numbers_of(rec, 1, shape.main_count, false))
            row.text += two_digit(n) + ' ';
        row.text += "| ";
        for (int32_t n : numbers_of(rec, spec_first, shape.spec_count, false))
            row.text += two_digit(n);
        append_omission_row(
            t, std::move(row), {rec[10]}, [](int32_t) { return false; }, sums);
    }
    // The summary rows show the value statistics, whose gaps stop at the range start.
    for (size_t c = 0; c < cols; ++c) {
        const ValueOmission* v = stats.of_value(t.columns[c]);
        if (!v)
            continue;
        t.summary[c] = OmissionSummary{v->occurrences, v->longest, v->shortest, v->average, v->previous, v->current};
    }
    out = std::move(t);
    return Status::ok();
}

Status picks_to_forecast_row(t_s_dm& store, const LotteryShape& shape, const std::vector<bool>& picked) {
    std::vector<int32_t> numbers;
    for (int32_t n = shape.main_min; n <= shape.main_max && n < static_cast<int32_t>(picked.size()); ++n)
        if (picked[static_cast<size_t>(n)])
            numbers.push_back(n);
    if (static_cast<int32_t>(numbers.size()) != shape.main_count)
        return Status::error("选号区红号个数应为" + std::to_string(shape.main_count) + "个");
    const int32_t issue = store.field(0);
    put_forecast_row(store, numbers, {});
    if (!store.locate_issue(issue))
        store.last();
    return Status::ok();
}

} // namespace rz
