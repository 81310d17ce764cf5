#include "views/fxd/fxd_distribution_tab.h"

#include "dialogs/Tf_coldhotset.h"
#include "util/num_text.h"
#include "widgets/drawing_painter.h"
#include "widgets/grid_view.h"
#include "workspace.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace rz {

FxdDistributionTab::FxdDistributionTab(FxdShared& shared, QWidget* parent)
    : FxdTab(shared, parent), i_fbd_(new GridView(k_distribution_columns, k_distribution_rows, shared.balls, this)),
      rb_gl_(new QRadioButton(QStringLiteral("关联分布"), this)),
      rb_lwr_(new QRadioButton(QStringLiteral("冷温热分布"), this)), cb_fbd_(new QComboBox(this)),
      b_coldhot_(new QPushButton(QStringLiteral("红号冷热设置   "), this)),
      b_update_(new QPushButton(QStringLiteral("更新"), this)) {
    i_fbd_->setObjectName(QStringLiteral("i_fbd"));
    i_fbd_->set_crosshair(true);
    rb_gl_->setObjectName(QStringLiteral("rb_gl"));
    rb_lwr_->setObjectName(QStringLiteral("rb_lwr"));
    cb_fbd_->setObjectName(QStringLiteral("cb_fbd"));
    b_coldhot_->setObjectName(QStringLiteral("b_coldhot"));
    b_update_->setObjectName(QStringLiteral("b_fbd_update"));
    for (const char* item : k_relation_choices)
        cb_fbd_->addItem(QString::fromUtf8(item));
    auto* modes = new QButtonGroup(this);
    modes->addButton(rb_gl_);
    modes->addButton(rb_lwr_);
    rb_gl_->setChecked(true);
    b_coldhot_->setEnabled(false);

    auto* strip = new QHBoxLayout;
    strip->addWidget(rb_gl_);
    strip->addWidget(cb_fbd_);
    strip->addSpacing(16);
    strip->addWidget(rb_lwr_);
    strip->addWidget(b_coldhot_);
    strip->addStretch();
    strip->addWidget(b_update_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(i_fbd_, 1);
    layout->addLayout(strip);

    connect(rb_gl_, &QRadioButton::clicked, this, &FxdDistributionTab::rb_modeClick);
    connect(rb_lwr_, &QRadioButton::clicked, this, &FxdDistributionTab::rb_modeClick);
    connect(cb_fbd_, &QComboBox::currentIndexChanged, this, &FxdDistributionTab::show_tab);
    connect(b_update_, &QPushButton::clicked, this, &FxdDistributionTab::show_tab);
    connect(b_coldhot_, &QPushButton::clicked, this, &FxdDistributionTab::b_coldhotClick);
    connect(i_fbd_, &GridView::cell_clicked, this, &FxdDistributionTab::i_fbdMouseDown);
    i_fbd_->set_filler([this](t_s_grid& grid, const Rect& bounds) { fill(grid, bounds); });
}

void FxdDistributionTab::fill(t_s_grid& grid, const Rect& bounds) {
    DistributionOptions options;
    options.cold_hot = rb_lwr_->isChecked();
    options.relation = static_cast<RelationChoice>(std::max(cb_fbd_->currentIndex(), 0));
    options.ball_style = shared_.ball_style;
    options.main_label = shared_.ws.main_label;
    const QtTextMeasure measure;
    pick_row_ = fill_distribution_grid(grid, bounds, shared_.ws.hist_dm, shared_.ws.shape, shared_.ws.cold_hot, options,
                                       measure);
}

void FxdDistributionTab::show_tab() {
    i_fbd_->refresh();
}

bool FxdDistributionTab::scroll_by(int step) {
    QScrollBar* bar = i_fbd_->vertical_bar();
    bar->setValue(bar->value() + step);
    return true;
}

std::vector<bool> FxdDistributionTab::picks() const {
    return distribution_picks(i_fbd_->grid(), shared_.ws.shape);
}

void FxdDistributionTab::clear_picks() {
    i_fbd_->grid().clear_spare();
    i_fbd_->refresh();
}

void FxdDistributionTab::i_fbdMouseDown(int column, int row, Qt::MouseButton button, const QPoint& global_pos) {
    const bool on_picks = pick_row_ >= 0 && row == pick_row_;
    if (button == Qt::RightButton) {
        if (on_picks)
            emit pick_menu_requested(global_pos);
        else if (row >= i_fbd_->grid().fixed_rows)
            emit image_menu_requested(global_pos);
        return;
    }
    if (button != Qt::LeftButton || !on_picks)
        return;
    const LotteryShape& shape = shared_.ws.shape;
    const int32_t number = shape.main_min + column - 2;
    if (number < shape.main_min || number > shape.main_max)
        return;
    // A full zone refuses a further pick without a word.
    if (i_fbd_->grid().toggle_pick(column, row, two_digit(number), shape.main_count))
        i_fbd_->refresh();
}

void FxdDistributionTab::rb_modeClick() {
    cb_fbd_->setEnabled(rb_gl_->isChecked());
    b_coldhot_->setEnabled(rb_lwr_->isChecked());
    show_tab();
}

void FxdDistributionTab::b_coldhotClick() {
    const t_s_dm& dm = shared_.ws.hist_dm;
    if (dm.is_empty())
        return;
    if (shared_.coldhotset.edit(false, dm.record(dm.record_count())[0]))
        show_tab();
}

} // namespace rz
