#include "views/property_table.h"

#include "indicators/number_class.h"
#include "indicators/number_text.h"
#include "views/value_omission_stats.h"

namespace rz {
namespace {

enum class Kind { none, tails, parity, prime, size, zones, remainder };

Kind kind_of(const std::string& name, int32_t& width) {
    width = ComponentTable::width_of(name);
    if (width <= 0)
        return Kind::none;
    if (name == "尾号")
        return Kind::tails;
    if (name == "奇偶")
        return Kind::parity;
    if (name == "质合")
        return Kind::prime;
    if (name == "小大")
        return Kind::size;
    if (name.rfind("除", 0) == 0)
        return Kind::remainder;
    return Kind::zones;
}

} // namespace

bool PropertyTable::class_at(int32_t column, size_t& component, int32_t& cls) const {
    for (size_t i = 0; i < components.size(); ++i) {
        const PropertyComponent& c = components[i];
        const int32_t k = column - c.first_column;
        if (k >= 0 && k < static_cast<int32_t>(c.labels.size())) {
            component = i;
            cls = k;
            return true;
        }
    }
    return false;
}

std::vector<std::string> component_labels(const std::string& name) {
    int32_t width = 0;
    const Kind kind = kind_of(name, width);
    switch (kind) {
    case Kind::none:
        return {};
    case Kind::parity:
        return {"奇", "偶"};
    case Kind::prime:
        return {"质", "合"};
    case Kind::size:
        return {"小", "大"};
    case Kind::zones: {
        std::vector<std::string> labels;
        for (int32_t j = 1; j <= width; ++j) {
            std::string numeral = std::to_string(j);
            cn_numeral(j, numeral);
            labels.push_back(numeral);
        }
        return labels;
    }
    default: {
        std::vector<std::string> labels;
        for (int32_t j = 0; j < width; ++j)
            labels.push_back(std::to_string(j));
        return labels;
    }
    }
}

int32_t property_class(const std::string& name, int32_t v, int32_t low, int32_t high) {
    int32_t width = 0;
    const Kind kind = kind_of(name, width);
    switch (kind) {
    case Kind::none:
        return -1;
    case Kind::tails:
        return v >= 0 ? v % 10 : -1;
    case Kind::parity:
        return v % 2 != 0 ? 0 : 1;
    case Kind::prime:
        return is_prime(v) ? 0 : 1;
    case Kind::size: {
        int32_t bounds[3] = {};
        make_zones(2, low, high, bounds);
        return v > bounds[1] ? 1 : 0;
    }
    case Kind::zones: {
        if (width > 15)
            return -1;
        int32_t bounds[16] = {};
        make_zones(width, low, high, bounds);
        for (int32_t j = 1; j <= width; ++j)
            if (bounds[j] >= v)
                return j - 1;
        return -1;
    }
    case Kind::remainder:
        return v >= 0 ? v % width : -1;
    }
    return -1;
}

Status build_property_table(const t_s_dm& store, const ComponentTable& components, int32_t low, int32_t high,
                            int32_t from_issue, int32_t to_issue, PropertyTable& out) {
    int32_t first = 0;
    int32_t last = 0;
    if (Status st = resolve_issue_range(store, from_issue, to_issue, first, last); !st)
        return st;
    PropertyTable t;
    t.low = low;
    t.high = high;
    for (const tzj_list_items& item : components.items) {
        // Component columns start at 1; the grid's first two columns hold the issue and the value.
        t.components.push_back({item.name, item.first_column + 1, component_labels(item.name)});
        t.column_count = item.first_column + item.width + 1;
    }
    for (int32_t r = first; r <= last; ++r) {
        const DrawRecord& rec = store.record(r);
        PropertyRow row{rec[0], rec[10], {}};
        for (const PropertyComponent& c : t.components)
            row.classes.push_back(property_class(c.name, rec[10], low, high));
        t.rows.push_back(std::move(row));
    }
    out = std::move(t);
    return Status::ok();
}

FeatureLevels feature_levels(int32_t v, int32_t low, int32_t high) {
    FeatureLevels f;
    f.odd = v % 2 != 0 ? 2 : 1;
    f.prime = is_prime(v) ? 2 : 1;
    // v >= (low + high) / 2 exactly, without a fraction.
    f.big = 2 * int64_t{v} >= int64_t{low} + high ? 2 : 1;
    return f;
}

} // namespace rz
