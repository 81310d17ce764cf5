#include "views/moredb/position_chart_tab.h"

#include "indicators/formula_engine.h"
#include "indicators/indicator_engine.h"
#include "widgets/drawing_painter.h"
#include "widgets/grid_view.h"
#include "workspace.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace rz {
PositionChartTab::PositionChartTab(MoredbShared& shared, int columns, const QString& image_name, QWidget* parent)
    : MoredbTab(shared, parent), view_(new GridView(columns, k_position_rows, shared.balls, this)),
      options_(new QGroupBox(this)), options_layout_(new QHBoxLayout(options_)) {
    view_->setObjectName(image_name);
    view_->set_crosshair(true);
    auto* centred = new QHBoxLayout;
    centred->addStretch();
    centred->addWidget(options_);
    centred->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(view_, 1);
    layout->addLayout(centred);
    connect(view_, &GridView::cell_clicked, this, &PositionChartTab::imageMouseDown);
}

void PositionChartTab::rebuild() {
    const Workspace& ws = shared().ws;
    const IndicatorEngine engine = ws.indicators();
    const FormulaEngine formulas(engine, ws.number_matrix);
    PositionChartOptions options = chart_options();
    options.main_label = ws.main_label;
    options.spec_label = ws.spec_label;
    chart_ = build_position_chart(ws.hist_dm, ws.shape, engine, formulas, ws.number_matrix, options);
    ++builds_;
    // The filler reads only the model: scrolling and clicks draw from memory.
    view_->set_filler([this](t_s_grid& grid, const Rect& bounds) {
        const QtTextMeasure measure;
        pick_row_ = fill_position_grid(grid, bounds, chart_, measure);
    });
}

void PositionChartTab::show_tab() {
    rebuild();
}

void PositionChartTab::options_changed() {
    view_->grid().reset();
    rebuild();
}

bool PositionChartTab::scroll_by(int step) {
    QScrollBar* bar = view_->vertical_bar();
    const int before = bar->value();
    bar->setValue(before + step);
    return bar->value() != before;
}

void PositionChartTab::clear_picks() {
    view_->grid().clear_spare();
    view_->refresh();
}

void PositionChartTab::imageMouseDown(int column, int row, Qt::MouseButton button, const QPoint& global_pos) {
    t_s_grid& grid = view_->grid();
    if (button == Qt::RightButton) {
        // A right click selects the draw as a left click does, then offers the image menu.
        const int32_t record = grid.record_at_row(row);
        if (record >= 1 && record <= grid.record_count) {
            grid.selected_record = record;
            view_->refresh();
        }
        emit image_menu_requested(global_pos);
        return;
    }
    if (button == Qt::LeftButton && pick_row_ >= 0 && row == pick_row_ && pick_position_cell(grid, chart_, column, row))
        view_->refresh();
}

void PositionChartTab::add_choices(const char* name_prefix, std::initializer_list<const char*> texts, int& choice) {
    auto* group = new QButtonGroup(this);
    int i = 0;
    for (const char* text : texts) {
        auto* b = new QRadioButton(QString::fromUtf8(text), this);
        b->setObjectName(QStringLiteral("%1%2").arg(QString::fromLatin1(name_prefix)).arg(i));
        b->setChecked(i == choice);
        group->addButton(b, i);
        options_layout_->addWidget(b);
        ++i;
    }
    connect(group, &QButtonGroup::idClicked, this, [this, &choice](int id) {
        if (id == choice)
            return;
        choice = id;
        options_changed();
    });
}

} // namespace rz
