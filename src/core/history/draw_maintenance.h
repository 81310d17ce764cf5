#pragma once

#include "history/draw_text.h"
#include "history/t_s_dm.h"
#include "history/tcpstyle.h"
#include "util/status.h"

namespace rz {

// Changes of the draw history made by hand. Each checks its input first, then saves the whole
// history; on any refusal or failed save the store (records, cursor, mode) and its file stay as
// they were and the message says why.

// "数据库中已经存在此期的记录": the message for an issue the history already holds.
extern const char* const k_duplicate_issue_message;

// Appends a typed or picked draw (numbers: every main then every special number) and saves. Refuses
// a draw that fails check_draw (only its main numbers for a type without special numbers) and an
// issue already present.
Status add_draw(t_s_dm& store, const LotteryShape& shape, const DrawLine& draw);

// Overwrites the issue and numbers of record rec and saves. Refuses a draw that fails check_draw
// and an issue that another record holds.
Status modify_draw(t_s_dm& store, const LotteryShape& shape, int32_t rec, const DrawLine& draw);

// Removes record rec and saves.
Status delete_draw(t_s_dm& store, int32_t rec);

// Removes every record and saves an empty history.
Status clear_draws(t_s_dm& store);

} // namespace rz
