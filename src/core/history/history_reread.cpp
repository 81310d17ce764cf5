/*
 * Swaps the workspace history for a fresh read of its changed file, carrying over a forecast
 * record the file lacks and returning the cursor to its previous issue, or else to the last
 * record.
 */
#include "history/history_reread.h"

#include "workspace.h"

namespace rz {

bool reread_changed_history(Workspace& ws, std::string& notice) {
    t_s_dm& dm = ws.hist_dm;
    // A transform holds relabelled numbers that a fresh read would replace, and a store without a
    // file has nothing to read.
    if (ws.transform_state != 0 || dm.file_name().empty() || !dm.changed_on_disk())
        return false;
    t_s_dm fresh = dm;
    if (OpenResult r = fresh.open(); !r.ok) {
        notice = r.notice;
        return false;
    }
    // An unreadable file gives an empty store: the draws in memory are worth more.
    if (!fresh.read_only_reason().empty() && dm.read_only_reason().empty()) {
        notice = fresh.read_only_reason();
        return false;
    }
    const int32_t forecast = dm.find_issue(k_forecast_issue);
    if (forecast != 0 && fresh.find_issue(k_forecast_issue) == 0)
        fresh.append_record(dm.record(forecast));
    const int32_t issue = dm.is_empty() ? 0 : dm.field(0);
    if (!fresh.locate_issue(issue))
        fresh.last();
    dm = std::move(fresh);
    ws.refresh_last_draw();
    return true;
}

} // namespace rz
