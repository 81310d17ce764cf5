/*
 * Loads one data folder: the type table, then the active type's history, and from the type it
 * derives the labels, the shape and the zone tables. While loading it collects notices and
 * status-bar warnings about damaged files or draws that fall outside the shape. open must run
 * before start_session, which drops the forecast row, records the last draw's main numbers and
 * classifies cold and hot numbers. refresh_last_draw repeats that last part after the history
 * changes in memory. indicators and filter_context build objects on this workspace's stores and
 * tables.
 */
#include "workspace.h"

#include "combination/filter_engine.h"
#include "history/draw_text.h"
#include "indicators/indicator_engine.h"
#include "util/atomic_file.h"

#include <filesystem>

namespace rz {

// Depends on cur_type, so it must be called after cur_type is set; with app_dir "dir/" and
// cur_type 0 it gives "dir/database/basedata0.rec".
std::string Workspace::history_file_name() const {
    return app_dir + "database/basedata" + std::to_string(cur_type) + ".rec";
}

void Workspace::open(const std::string& dir) {
    app_dir = dir;
    // The trailing slash lets every later path be built by plain concatenation; an empty dir stays
    // empty, so those paths become relative ones.
    if (!app_dir.empty() && app_dir.back() != '/')
        app_dir += '/';
    // Cleared so that a second open reports only this folder's problems.
    notices_.clear();
    warnings_.clear();
    // Leftovers of a killed save are removed before any file is loaded; the empty entry stands for
    // app_dir itself.
    for (const char* sub : {"", "database", "save"})
        remove_abandoned_temp_files(app_dir + sub);
    type_table = TypeTable::load(app_dir, notices_);
    cur_type = 0;
    // Labels are set from the name; the labels stored in the file are not used.
    set_ball_labels(type_table.types[cur_type]);
    main_label = active_type().main_label;
    spec_label = active_type().spec_label;
    // Shape and zones come from the active type before the history opens, because the range check
    // below reads shape.
    shape = shape_of(active_type());
    zones = build_zone_tables(shape.main_max);

    // Read-only state from an earlier open is cleared; opening an unreadable file sets it again.
    hist_dm.set_read_only({});
    hist_dm.set_file_name(history_file_name());
    OpenResult opened = hist_dm.open();
    if (!opened.notice.empty())
        notices_.push_back(opened.notice);
    // A default shape read into the draws of another game would drop or garble numbers on the
    // next save.
    const std::string typ_path = app_dir + "database/cps.typ";
    // An unreadable file has already made the history read-only, so only a warning is added.
    // Otherwise a fallback type makes it read-only here, and its reason also goes to the notices.
    if (!hist_dm.read_only_reason().empty()) {
        warnings_.push_back("历史数据只读：无法读取 " + hist_dm.file_name());
    } else if (type_table.fallback[cur_type]) {
        hist_dm.set_read_only("彩种文件 " + typ_path +
                              " 已损坏，当前彩种改用了默认设置，与历史数据的号码格式可能不符；为免改坏开奖数据，"
                              "历史数据现在只读，不能保存、导入或修改。请用备份或程序自带的 database/cps.typ "
                              "替换该文件，然后重新启动程序");
        notices_.push_back(hist_dm.read_only_reason());
        warnings_.push_back("历史数据只读：彩种文件 " + typ_path + " 已损坏");
    }
    // A result of 0 means every draw fits the shape; any other value is a record number, and field
    // 0 of that record names the issue in the message.
    if (const int32_t bad = first_record_out_of_range(hist_dm, shape); bad != 0) {
        const std::string warning = "历史数据中有超出号码范围的数据（第一处在第 " +
                                    std::to_string(hist_dm.record(bad)[0]) + " 期），有关的指标和统计不可信";
        warnings_.push_back(warning);
        notices_.push_back(warning);
    }
}

// The chosen path, after resolve_link_target follows links, and app_dir are both made absolute and
// normalised. This way "dir/./database/x", or a link leading into database/, compares equal to the
// data file it reaches. A path at any depth under database/ or pic/, or one of the named files, is
// refused; every other path passes.
Status Workspace::check_output_path(const std::string& path) const {
    namespace fs = std::filesystem;
    std::string target;
    if (Status s = resolve_link_target(path, target); !s)
        return s;
    std::error_code ec;
    // Error codes are not examined; weakly_canonical accepts trailing parts that do not exist yet,
    // as with a new export file.
    const fs::path file = fs::weakly_canonical(fs::absolute(target, ec), ec);
    const fs::path home = fs::weakly_canonical(fs::absolute(app_dir, ec), ec);
    // True only strictly inside folder: the folder itself gives ".", and a path outside it gives a
    // relative path starting with "..". For example, home/database/a.rec gives "a.rec" and
    // matches.
    const auto below = [&file](const fs::path& folder) {
        const fs::path rel = file.lexically_relative(folder);
        return !rel.empty() && rel != "." && *rel.begin() != "..";
    };
    bool data_file = below(home / "database") || below(home / "pic") || file == home / "exitset.zh" ||
                     file == home / "save" / "cgset.zh" || file == home / "save" / "selfzb.txt";
    // Covers hfset0.zh through hfset4.zh directly in app_dir.
    for (int d = 0; d <= 4; ++d)
        data_file = data_file || file == home / ("hfset" + std::to_string(d) + ".zh");
    if (data_file)
        return Status::error("不能写入 " + path + "：它是数据文件夹中的数据文件，请另选一个文件");
    return Status::ok();
}

void Workspace::start_session() {
    // num_seq holds 1..100 at positions 0..99.
    for (int i = 0; i < 100; ++i)
        num_seq[static_cast<size_t>(i)] = i + 1;

    // A key with field 0 set to k_forecast_issue finds the forecast row; it is removed without
    // saving, and the file is left alone.
    hist_dm.set_key();
    (void)hist_dm.set_field(0, k_forecast_issue);
    if (hist_dm.goto_key())
        (void)hist_dm.remove(false);

    hist_dm.last();
    for (int i = 0; i < 7; ++i)
        last_draw_main[static_cast<size_t>(i)] = static_cast<uint8_t>(hist_dm.field(i + 1));
    classify_cold_hot(hist_dm, hist_dm.field(0), shape, cold_hot, cold_hot_lists);

    hist_dm.last();
    hist_dm.move_by(-12);
}

// Unlike start_session, it reads records by number and leaves the cursor alone. Scanning from the
// end skips both kinds of special row: with records 1..100 where 100 is the forecast row, record
// 99 is used. When no real draw remains, it returns and leaves last_draw_main and the
// classification as they were.
void Workspace::refresh_last_draw() {
    int32_t r = hist_dm.record_count();
    while (r >= 1 && (hist_dm.record(r)[0] == k_forecast_issue || hist_dm.record(r)[0] == k_candidate_issue))
        --r;
    if (r < 1)
        return;
    const DrawRecord& last = hist_dm.record(r);
    for (int i = 0; i < 7; ++i)
        last_draw_main[static_cast<size_t>(i)] = static_cast<uint8_t>(last[static_cast<size_t>(i) + 1]);
    classify_cold_hot(hist_dm, last[0], shape, cold_hot, cold_hot_lists);
}

} // namespace rz

namespace rz {

IndicatorEngine Workspace::indicators() const {
    return IndicatorEngine(hist_dm, shape, zones, cold_hot);
}

FilterContext Workspace::filter_context() {
    return FilterContext{hist_dm, dm2, shape, zones, cold_hot, number_matrix};
}

} // namespace rz
