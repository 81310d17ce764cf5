#include "history/draw_maintenance.h"

#include <utility>

namespace rz {

const char* const k_duplicate_issue_message = "数据库中已经存在此期的记录";

namespace {

void write_draw(t_s_dm& store, const DrawLine& draw) {
    (void)store.set_field(0, draw.issue);
    for (size_t i = 0; i < draw.numbers.size() && i + 1 < k_field_count; ++i)
        (void)store.set_field(static_cast<int>(i) + 1, draw.numbers[i]);
}

// Saves the changed copy and only then makes it the history, so a failed save changes nothing.
Status commit(t_s_dm& store, t_s_dm& changed) {
    if (Status s = changed.save(); !s)
        return s;
    store = std::move(changed);
    return Status::ok();
}

bool valid_record(const t_s_dm& store, int32_t rec) {
    return rec >= 1 && rec <= store.record_count();
}

// A typed or picked draw holds every number of the shape; a type without special numbers leaves
// them 0, and only its main numbers are checked.
Status check_typed(const DrawLine& draw, const LotteryShape& shape) {
    if (draw.numbers.size() != static_cast<size_t>(shape.number_count()))
        return Status::error("每期应有" + std::to_string(shape.number_count()) + "个号码");
    if (shape.has_spec)
        return check_draw(draw, shape);
    DrawLine main{draw.issue, std::vector<int32_t>(draw.numbers.begin(), draw.numbers.begin() + shape.main_count)};
    return check_draw(main, shape);
}

// A file written elsewhere need not be sorted, so the lookup does not rely on the order.
bool holds_issue(const t_s_dm& store, int32_t issue, int32_t except_rec) {
    for (int32_t r = 1; r <= store.record_count(); ++r)
        if (r != except_rec && store.record(r)[0] == issue)
            return true;
    return false;
}

} // namespace

Status add_draw(t_s_dm& store, const LotteryShape& shape, const DrawLine& draw) {
    if (Status s = check_typed(draw, shape); !s)
        return s;
    if (holds_issue(store, draw.issue, 0))
        return Status::error(k_duplicate_issue_message);
    t_s_dm changed = store;
    changed.append();
    write_draw(changed, draw);
    return commit(store, changed);
}

Status modify_draw(t_s_dm& store, const LotteryShape& shape, int32_t rec, const DrawLine& draw) {
    if (!valid_record(store, rec))
        return Status::error("没有要修改的记录");
    if (Status s = check_typed(draw, shape); !s)
        return s;
    // Two draws with one issue would break every lookup by issue.
    if (holds_issue(store, draw.issue, rec))
        return Status::error(k_duplicate_issue_message);
    t_s_dm changed = store;
    changed.go_to(rec);
    changed.edit();
    write_draw(changed, draw);
    return commit(store, changed);
}

Status delete_draw(t_s_dm& store, int32_t rec) {
    if (!valid_record(store, rec))
        return Status::error("没有要删除的记录");
    t_s_dm changed = store;
    changed.go_to(rec);
    if (Status s = changed.remove(false); !s)
        return s;
    return commit(store, changed);
}

Status clear_draws(t_s_dm& store) {
    t_s_dm changed = store;
    (void)changed.empty(false);
    return commit(store, changed);
}

} // namespace rz
