/*
 * Rewrites the draw history so that each draw's numbers become their ranks in an ordering of how
 * recently numbers were drawn, and can undo that rewrite. rebuild_dm3 derives one ordering per
 * draw from the draws before it, and transform_shuffle can permute those orderings further.
 * original_number and transformed_number map between ranks and numbers through one ordering.
 * apply_transform re-reads the history file, rebuilds the orderings and, for n of 1 or more, the
 * relabelled rows, then moves them into the shared stores together with a state of n. The forecast
 * row and the number selection are carried across under their untransformed numbers, so they
 * survive a change of transform.
 */
#include "history/data_transform.h"

#include "util/atomic_file.h"

#include <algorithm>
#include <optional>

namespace rz {

// apply_transform also compares the history's read-only reason with this text to tell its own
// refusal apart from any other.
const char* const k_transform_save_refusal = "数据变换中，开奖数据不能保存：请先在“数据变换”中选择“原始数据”";

namespace {

// In C++ the % operator keeps the sign of a, so -1 % 4 is -1; adding m gives 3, so the result lies
// in 0..m-1 for a positive m.
int32_t wrapped_mod(int32_t a, int32_t m) {
    const int32_t r = a % m;
    return r < 0 ? r + m : r;
}

// Field 0 holds the issue, so the main numbers are fields 1..main_count.
std::vector<int32_t> main_numbers(const DrawRecord& record, int main_count) {
    return std::vector<int32_t>(record.begin() + 1, record.begin() + 1 + main_count);
}

bool is_reserved(int32_t issue) {
    return issue == k_forecast_issue || issue == k_candidate_issue;
}

// The ordering that relabels the draw after the last one of dm3, or nothing when dm3 is empty.
const DrawRecord* last_ordering(const t_s_dm& dm3) {
    return dm3.is_empty() ? nullptr : &dm3.record(dm3.record_count());
}

} // namespace

// Permutes a in place, fixed by b and the values alone. It first swaps the first element with the
// b-th, then swaps each position from the second to the next-to-last with a position picked by the
// value just before it. For example, with a = {3,1,2} and b = 3, the first swap gives {2,1,3}; at
// j = 1 the target is 2 + ((2-1) mod 2) = 3, giving {2,3,1}. Arrays of one or two elements skip
// the loop.
void transform_shuffle(std::vector<int32_t>& a, int b) {
    const int d = static_cast<int>(a.size());
    if (d < 1)
        return;
    if (b >= 1 && b <= d)
        std::swap(a[0], a[static_cast<size_t>(b - 1)]);
    for (int j = 1; j <= d - 2; ++j) {
        // 1-based: a[j + 1] and a[2 + ((a[j] - 1) mod (d - 1))]
        const int32_t target = 2 + wrapped_mod(a[static_cast<size_t>(j - 1)] - 1, d - 1);
        std::swap(a[static_cast<size_t>(j)], a[static_cast<size_t>(target - 1)]);
    }
}

void rebuild_dm3(const t_s_dm& hist, const LotteryShape& shape, t_s_dm& dm3) {
    const int main_count = std::clamp(shape.main_count, 0, k_field_count - 1);
    const int32_t main_max = std::clamp(shape.main_max, 0, k_transform_max_number);
    (void)dm3.empty(false);
    // The ordering of row r lists the numbers of rows r-1, r-2, .. 1 as they were first met, then
    // the numbers never met; kept up to date row by row instead of walking back each time.
    std::vector<int32_t> recent;
    std::vector<bool> seen(static_cast<size_t>(main_max) + 1);
    // Row r is appended before draw r is folded in, so it depends only on draws 1..r-1; row 1 is
    // 1..main_max in order.
    for (int32_t r = 1; r <= hist.record_count(); ++r) {
        DrawRecord row{};
        int k = 1;
        for (int32_t v : recent)
            row[k++] = v;
        for (int32_t v = 1; v <= main_max; ++v)
            if (!seen[static_cast<size_t>(v)])
                row[k++] = v;
        dm3.append_record(row);

        // Draw r's numbers, shuffled with a fixed b of 3, go to the front with out-of-range and
        // repeated values dropped, followed by the earlier recent numbers not among them.
        std::vector<int32_t> shuffled = main_numbers(hist.record(r), main_count);
        transform_shuffle(shuffled, 3);
        std::vector<int32_t> front;
        for (int32_t v : shuffled)
            if (v >= 1 && v <= main_max && std::find(front.begin(), front.end(), v) == front.end())
                front.push_back(v);
        for (int32_t v : recent)
            if (std::find(front.begin(), front.end(), v) == front.end())
                front.push_back(v);
        recent = std::move(front);
        for (int32_t v : recent)
            seen[static_cast<size_t>(v)] = true;
    }
}

// k is a 1-based rank in the ordering; a rank outside 1..main_max or past a record's fields comes
// back unchanged.
int32_t original_number(const DrawRecord& ordering, int32_t k, int32_t main_max) {
    if (k < 1 || k > main_max || k >= k_field_count)
        return k;
    return ordering[static_cast<size_t>(k)];
}

// A linear search for v's position; a number absent from the ordering comes back as itself.
int32_t transformed_number(const DrawRecord& ordering, int32_t v, int32_t main_max) {
    for (int32_t k = 1; k <= main_max && k < k_field_count; ++k)
        if (ordering[static_cast<size_t>(k)] == v)
            return k;
    return v;
}

// n of 0 restores the original numbers, n of 1 relabels by the recency ordering, and n of 2 or
// more also shuffles each ordering with b = n-1. Every check and the reread come before st is
// written, so on an error st keeps its earlier contents.
Status apply_transform(const TransformStores& st, const LotteryShape& shape, int n, std::vector<bool>& selected) {
    if (n < 0 || n > k_transform_count)
        return Status::error("没有这种数据变换");
    const int32_t main_max = shape.main_max;
    const int main_count = shape.main_count;
    if (main_max < 1 || main_max > k_transform_max_number || main_count < 1 || main_count >= k_field_count)
        return Status::error("号码范围超过" + std::to_string(k_transform_max_number) + "的彩种不能做数据变换");
    t_s_dm& hist = st.hist;
    // A non-zero state means hist and the selection currently hold ranks that must be mapped back
    // first.
    const bool active = st.state != 0;
    selected.resize(static_cast<size_t>(main_max) + 1);

    // The forecast row and the selection are kept under their untransformed numbers.
    std::optional<DrawRecord> forecast;
    if (const int32_t count = hist.record_count(); count >= 1 && hist.record(count)[0] == k_forecast_issue) {
        DrawRecord f = hist.record(count);
        // The forecast row is relabelled by the ordering of the row before it, whether or not dm3
        // was rebuilt after the row was put there.
        if (active && count - 1 >= 1 && count - 1 <= st.dm3.record_count())
            for (int i = 1; i <= main_count; ++i)
                f[static_cast<size_t>(i)] =
                    original_number(st.dm3.record(count - 1), f[static_cast<size_t>(i)], main_max);
        std::sort(f.begin() + 1, f.begin() + 1 + main_count);
        forecast = f;
    }
    std::vector<int32_t> chosen;
    // Selected labels are ranks under the last ordering, so they are mapped back to numbers here
    // and relabelled under the new transform at the end.
    const DrawRecord* old_ordering = active ? last_ordering(st.dm3) : nullptr;
    for (int32_t v = 1; v <= main_max; ++v)
        if (selected[static_cast<size_t>(v)])
            chosen.push_back(old_ordering ? original_number(*old_ordering, v, main_max) : v);

    if (!file_exists(hist.file_name()))
        return Status::error("找不到开奖数据文件 " + hist.file_name() + "，不能重新读入");
    t_s_dm fresh;
    fresh.set_file_name(hist.file_name());
    if (OpenResult opened = fresh.open(); !opened.ok)
        return Status::error(opened.notice.empty() ? "无法重新读入开奖数据文件 " + hist.file_name() : opened.notice);
    // A forecast or candidate row left in the file is not a draw; start-up drops it the same way.
    for (int32_t r = fresh.record_count(); r >= 1; --r)
        if (is_reserved(fresh.record(r)[0])) {
            // Walking from the end means a removal shifts only rows that have already been
            // visited.
            fresh.go_to(r);
            (void)fresh.remove(false);
        }
    if (forecast)
        fresh.append_record(*forecast);

    t_s_dm dm3;
    rebuild_dm3(fresh, shape, dm3);
    if (n >= 2) {
        dm3.edit();
        for (int32_t r = 1; r <= dm3.record_count(); ++r) {
            dm3.go_to(r);
            std::vector<int32_t> ordering(dm3.record(r).begin() + 1, dm3.record(r).begin() + 1 + main_max);
            transform_shuffle(ordering, n - 1);
            for (int32_t k = 1; k <= main_max; ++k)
                (void)dm3.set_field(k, ordering[static_cast<size_t>(k - 1)]);
        }
    }

    const int32_t cursor_issue = hist.field(0);
    std::optional<t_s_dm> dm4;
    if (n >= 1) {
        dm4.emplace();
        for (int32_t r = 1; r <= fresh.record_count(); ++r) {
            std::vector<int32_t> numbers = main_numbers(fresh.record(r), main_count);
            // Draw 1 has no earlier ordering and keeps its numbers; draw r is relabelled by
            // ordering r-1 and then sorted so the row stays ascending.
            if (r >= 2) {
                for (int32_t& v : numbers)
                    v = transformed_number(dm3.record(r - 1), v, main_max);
                std::sort(numbers.begin(), numbers.end());
            }
            DrawRecord row{};
            std::copy(numbers.begin(), numbers.end(), row.begin() + 1);
            dm4->append_record(row);
        }
        // From here on hist itself holds ranks, which is why saving is refused while a transform
        // is on.
        fresh.edit();
        for (int32_t r = 1; r <= fresh.record_count(); ++r) {
            fresh.go_to(r);
            for (int i = 1; i <= main_count; ++i)
                (void)fresh.set_field(i, dm4->record(r)[static_cast<size_t>(i)]);
        }
    }
    // Keeps the cursor on the issue it was on before the reread, or on the last row if that issue
    // is gone.
    if (!fresh.locate_issue(cursor_issue))
        fresh.last();
    // A history read-only for another reason stays so; the transform only adds and lifts its own.
    const std::string& before = hist.read_only_reason();
    if (before.empty() || before == k_transform_save_refusal)
        fresh.set_read_only(n >= 1 ? k_transform_save_refusal : "");
    else
        fresh.set_read_only(before);

    std::fill(selected.begin(), selected.end(), false);
    const DrawRecord* new_ordering = n >= 1 ? last_ordering(dm3) : nullptr;
    for (int32_t v : chosen) {
        const int32_t label = new_ordering ? transformed_number(*new_ordering, v, main_max) : v;
        if (label >= 1 && label <= main_max)
            selected[static_cast<size_t>(label)] = true;
    }

    // With n of 0 there is no new dm4, so the dm4 from an earlier transform stays in st.
    hist = std::move(fresh);
    st.dm3 = std::move(dm3);
    if (dm4)
        st.dm4 = std::move(dm4.value());
    st.state = n;
    return Status::ok();
}

} // namespace rz
