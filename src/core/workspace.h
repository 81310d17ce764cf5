#pragma once

#include "history/t_s_dm.h"
#include "history/tcpstyle.h"
#include "history/type_table.h"
#include "history/web_notice.h"
#include "indicators/catalogue.h"
#include "indicators/cold_hot.h"
#include "indicators/formula_types.h"
#include "indicators/number_class.h"
#include "util/status.h"
#include "views/component_table.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace rz {

class IndicatorEngine;
struct FilterContext;

// Everything the program shares for one data folder: the type table, the shape of the active type,
// the four stores and the shell-wide values. Pages receive a reference; tests build their own on a
// temporary folder.
class Workspace {
public:
    // Loads the type table and opens the history of the active type below app_dir (which ends in
    // '/'), creating missing files with their defaults. Temporary and lock files left in the data
    // folder (app_dir, database/, save/) by a save that was killed are removed first. What the
    // user should know about damaged files is collected in notices(). The history is read-only
    // (hist_dm.read_only_reason()) while its file cannot be read or while the active type comes
    // from a fallback of a damaged cps.typ. The warnings that stay true for the whole session (the
    // read-only history, draws with numbers outside the shape's ranges) are in warnings() as well,
    // in short words for a status bar.
    void open(const std::string& app_dir);

    // The data steps of showing the main window: drops the forecast row from memory without saving,
    // copies the last draw's fields 1..7 to last_draw_main, classifies the numbers as cold, warm or
    // hot as of the last draw, and leaves the cursor 12 draws before the last one.
    void start_session();

    // After the history changed in memory (a maintenance tool, the web update, a data transform):
    // copies the last draw's fields 1..7 to last_draw_main again and classifies the numbers as of
    // it, so that pages opened afterwards see the new last draw. Forecast and candidate rows are
    // stepped over; the cursor is not moved.
    void refresh_last_draw();

    // "database/basedata<cur_type>.rec" below app_dir.
    std::string history_file_name() const;
    const tcpstyle& active_type() const { return type_table.types[cur_type]; }
    const std::vector<std::string>& notices() const { return notices_; }
    const std::vector<std::string>& warnings() const { return warnings_; }
    // Whether the active type is a default put in for a damaged cps.typ: draws written out in its
    // shape (an export) would lose or garble numbers.
    bool shape_from_fallback() const { return type_table.fallback[cur_type]; }

    // Refuses a file the user chose to write (an export, a result file) when it is one of the data
    // folder's own files: anything below database/ or pic/, exitset.zh, hfset0..4.zh, save/cgset.zh
    // and save/selfzb.txt, also when reached through a symbolic link.
    Status check_output_path(const std::string& path) const;

    // Indicator values over the history with the current shape, zones and cold/hot windows. The
    // engine refers to this workspace and must not outlive it.
    IndicatorEngine indicators() const;

    // What a filter run reads: the history, the held store, the shape, the zones, the cold/hot
    // windows and the number matrix of this workspace, which it must not outlive.
    FilterContext filter_context();

    std::string app_dir;
    TypeTable type_table = TypeTable::defaults();
    uint8_t cur_type = 0;
    LotteryShape shape;
    std::string main_label = "主号";
    std::string spec_label = "特别号";

    t_s_dm hist_dm;
    t_s_dm dm2;
    t_s_dm dm3;
    t_s_dm dm4;

    ZoneTables zones = build_zone_tables(33);
    ColdHotSettings cold_hot;
    ColdHotLists cold_hot_lists;
    tsetaccostr cur_indicator;
    NumberMatrix number_matrix;
    ComponentTable component_table = ComponentTable::initial();
    std::array<int32_t, 100> num_seq{};
    std::array<uint8_t, 7> last_draw_main{};
    // 0: the stored history; 1..4: the data transform in force, whose relabelled numbers the
    // history holds in memory and must never save.
    int transform_state = 0;
    // What the last successful web update said; the notice window and the exit use it.
    WebNotice web_notice;

private:
    std::vector<std::string> notices_;
    std::vector<std::string> warnings_;
};

} // namespace rz
