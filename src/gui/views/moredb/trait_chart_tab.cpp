#include "views/moredb/trait_chart_tab.h"

namespace rz {

TraitChartTab::TraitChartTab(MoredbShared& shared, QWidget* parent)
    : PositionChartTab(shared, k_position_columns, QStringLiteral("i_whfb"), parent) {
    add_choices("rb_whfb_",
                {k_trait_choices[0], k_trait_choices[1], k_trait_choices[2], k_trait_choices[3], k_trait_choices[4],
                 k_trait_choices[5], k_trait_choices[6], k_trait_choices[7], k_trait_choices[8], k_trait_choices[9]},
                choice_);
}

PositionChartOptions TraitChartTab::chart_options() const {
    PositionChartOptions o;
    o.kind = choice_ == 0   ? PositionChartKind::tail
             : choice_ == 1 ? PositionChartKind::odd_even
             : choice_ == 2 ? PositionChartKind::prime
                            : PositionChartKind::remainder;
    return o;
}

} // namespace rz
