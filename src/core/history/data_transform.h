#pragma once

#include "history/t_s_dm.h"
#include "history/tcpstyle.h"
#include "util/status.h"

#include <cstdint>
#include <vector>

namespace rz {

// The data transform relabels, in memory only, the main numbers of every draw by their rank in an
// ordering of all main numbers derived from the draws before it. State 0 is the stored history,
// 1..4 the transforms "变换1".."变换4".
constexpr int k_transform_count = 4;
// Orderings live in fields 1..main_max of a record.
constexpr int k_transform_max_number = 49;

// The message of a save refused while a transform is active.
extern const char* const k_transform_save_refusal;

// The shuffle S(b) of a sequence a[1..d] (held in a[0..d-1]): exchange a[1] and a[b], then for
// j = 1..d-2 exchange a[j+1] and a[2 + ((a[j] - 1) mod (d - 1))]. A b outside 1..d leaves the first
// exchange out; values below 1 wrap around like the numbers they stand for.
void transform_shuffle(std::vector<int32_t>& a, int b);

// Rebuilds dm3 from the history: one row per draw whose fields 1..main_max hold the ordering that
// relabels the following draw (the main numbers of the earlier draws, latest first and within a draw
// in shuffled order, then the numbers never seen, ascending). Row 1 holds 1..main_max.
void rebuild_dm3(const t_s_dm& hist, const LotteryShape& shape, t_s_dm& dm3);

// The number that label k stands for in an ordering row (field k), and the label of number v (its
// position in the row). Both give the value unchanged when it has no place in the row.
int32_t original_number(const DrawRecord& ordering, int32_t k, int32_t main_max);
int32_t transformed_number(const DrawRecord& ordering, int32_t v, int32_t main_max);

// The stores and state of the transform, owned by the workspace.
struct TransformStores {
    t_s_dm& hist;
    t_s_dm& dm3;
    t_s_dm& dm4;
    int& state;
};

// Applies transform n (0 = the stored history): reloads the history from its file, keeps the
// forecast row and the selection (selected[v] for the numbers 1..main_max) under their untransformed
// numbers, rebuilds dm3, and for n >= 1 relabels the main numbers of every draw in memory. While a
// transform is active the history refuses to save. Refused, with everything unchanged, for an n
// outside 0..4, a main-number range above 49, or a history file that cannot be read again. A history
// that was read-only for another reason stays read-only with that reason.
Status apply_transform(const TransformStores& stores, const LotteryShape& shape, int n, std::vector<bool>& selected);

} // namespace rz
