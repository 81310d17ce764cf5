#include "views/moredb/extend_chart_tab.h"

#include <QBoxLayout>
#include <QComboBox>

namespace rz {

ExtendChartTab::ExtendChartTab(MoredbShared& shared, QWidget* parent)
    : PositionChartTab(shared, k_extend_columns, QStringLiteral("i_extend"), parent),
      cb_extend_fq_(new QComboBox(this)) {
    cb_extend_fq_->setObjectName(QStringLiteral("cb_extend_fq"));
    for (int k = k_extend_zones_min; k <= k_extend_zones_max; ++k)
        cb_extend_fq_->addItem(QString::number(k));
    cb_extend_fq_->setCurrentText(QStringLiteral("3"));
    add_choices("rb_extend_", {k_extend_choices[0], k_extend_choices[1], k_extend_choices[2]}, choice_);
    // The zone count stands beside its choice "分区出号个数".
    options_layout()->insertWidget(2, cb_extend_fq_);
    connect(cb_extend_fq_, &QComboBox::currentIndexChanged, this, [this] { options_changed(); });
}

PositionChartOptions ExtendChartTab::chart_options() const {
    PositionChartOptions o;
    o.kind = choice_ == 0   ? PositionChartKind::counts
             : choice_ == 1 ? PositionChartKind::zone_counts
                            : PositionChartKind::sum;
    o.zone_split = cb_extend_fq_->currentText().toInt();
    return o;
}

} // namespace rz
