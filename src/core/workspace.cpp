#include "workspace.h"

#include "indicators/indicator_engine.h"

namespace rz {

std::string Workspace::history_file_name() const {
    return app_dir + "database/basedata" + std::to_string(cur_type) + ".rec";
}

void Workspace::open(const std::string& dir) {
    app_dir = dir;
    if (!app_dir.empty() && app_dir.back() != '/')
        app_dir += '/';
    notices_.clear();
    type_table = TypeTable::load(app_dir, notices_);
    cur_type = 0;
    // Labels are set from the name; the labels stored in the file are not used.
    set_ball_labels(type_table.types[cur_type]);
    main_label = active_type().main_label;
    spec_label = active_type().spec_label;
    shape = shape_of(active_type());
    zones = build_zone_tables(shape.main_max);

    hist_dm.set_file_name(history_file_name());
    OpenResult opened = hist_dm.open();
    if (!opened.notice.empty())
        notices_.push_back(opened.notice);
}

void Workspace::start_session() {
    for (int i = 0; i < 100; ++i)
        num_seq[static_cast<size_t>(i)] = i + 1;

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

} // namespace rz
