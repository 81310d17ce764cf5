#include "views/fxd/fxd_omission_tab.h"

#include "services/message_box.h"
#include "util/num_text.h"
#include "views/distribution_chart.h"
#include "widgets/drawing_painter.h"
#include "widgets/grid_view.h"
#include "workspace.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace rz {
namespace {

constexpr Colour k_heading = rgb(255, 203, 179);
constexpr Colour k_summary_odd = rgb(176, 240, 182);
constexpr Colour k_summary_even = rgb(236, 176, 240);
constexpr Colour k_block_even = rgb(255, 219, 247);
constexpr Colour k_block_odd = rgb(231, 239, 255);
constexpr Colour k_ball_text = rgb(252, 254, 216);
constexpr Colour k_omission_text = rgb(53, 96, 142);
constexpr Colour k_issue_text = k_blue;
constexpr Colour k_draw_text = rgb(0, 128, 0);
constexpr int k_issue_width = 64;
constexpr int k_grid_columns = 100;
constexpr int k_grid_rows = 150;

const char* const k_filters[] = {"显示全部",   "显示奇数号", "显示偶数号", "显示质数号",
                                 "显示合数号", "显示0路号",  "显示1路号",  "显示2路号"};

} // namespace

FxdOmissionTab::FxdOmissionTab(FxdShared& shared, bool tails, QWidget* parent)
    : FxdTab(shared, parent), tails_(tails), grid_(new GridView(k_grid_columns, k_grid_rows, shared.balls, this)),
      cb_from_(new QComboBox(this)), cb_to_(new QComboBox(this)),
      b_refresh_(new QPushButton(QStringLiteral("刷新"), this)), cb_filter_(new QComboBox(this)),
      cb_blocks_(new QComboBox(this)), cb_order_(new QComboBox(this)),
      rb_main_(new QRadioButton(QStringLiteral("主号"), this)),
      rb_both_(new QRadioButton(QStringLiteral("主号和特别号"), this)) {
    const QString prefix = tails ? QStringLiteral("ws_") : QStringLiteral("zh_");
    grid_->setObjectName(tails ? QStringLiteral("sg_ws_zqyltb") : QStringLiteral("sg_zhyltb"));
    cb_from_->setObjectName(QStringLiteral("cb_%1from").arg(prefix));
    cb_to_->setObjectName(QStringLiteral("cb_%1to").arg(prefix));
    b_refresh_->setObjectName(QStringLiteral("b_%1refresh").arg(prefix));
    cb_filter_->setObjectName(QStringLiteral("cb_%1filter").arg(prefix));
    cb_blocks_->setObjectName(QStringLiteral("cb_%1blocks").arg(prefix));
    cb_order_->setObjectName(tails ? QStringLiteral("cb_ws_sortaccofq") : QStringLiteral("cb_sortaccofq"));
    rb_main_->setObjectName(QStringLiteral("rb_%1main").arg(prefix));
    rb_both_->setObjectName(QStringLiteral("rb_%1both").arg(prefix));
    for (QComboBox* c : {cb_from_, cb_to_}) {
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setMinimumContentsLength(8);
        c->setMaxVisibleItems(20);
    }
    for (const char* f : k_filters)
        cb_filter_->addItem(QString::fromUtf8(f));
    for (int k = 2; k <= 15; ++k)
        cb_blocks_->addItem(QString::number(k));
    cb_blocks_->setCurrentText(tails ? QStringLiteral("2") : QStringLiteral("3"));
    cb_order_->addItems({QStringLiteral("常规顺序"), QStringLiteral("按质合"), QStringLiteral("按奇偶")});
    for (int m = 3; m <= 14; ++m)
        cb_order_->addItem(QStringLiteral("按除%1余数").arg(m));

    auto* kinds = new QButtonGroup(this);
    kinds->addButton(rb_main_);
    auto* strip = new QHBoxLayout;
    strip->addWidget(new QLabel(QStringLiteral("从"), this));
    strip->addWidget(cb_from_);
    strip->addWidget(new QLabel(QStringLiteral("至"), this));
    strip->addWidget(cb_to_);
    strip->addWidget(b_refresh_);
    strip->addSpacing(12);
    strip->addWidget(cb_filter_);
    strip->addWidget(new QLabel(QStringLiteral("分块"), this));
    strip->addWidget(cb_blocks_);
    strip->addWidget(cb_order_);
    strip->addSpacing(12);
    strip->addWidget(rb_main_);
    if (!tails) {
        rb_special_ = new QRadioButton(QStringLiteral("特别号"), this);
        rb_special_->setObjectName(QStringLiteral("rb_zh_special"));
        kinds->addButton(rb_special_);
        strip->addWidget(rb_special_);
    }
    kinds->addButton(rb_both_);
    strip->addWidget(rb_both_);
    strip->addStretch();
    rb_main_->setChecked(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(grid_, 1);
    layout->addLayout(strip);

    const auto rebuild = [this] { build(); };
    connect(b_refresh_, &QPushButton::clicked, this, rebuild);
    for (QComboBox* c : {cb_from_, cb_to_, cb_filter_, cb_blocks_, cb_order_})
        connect(c, &QComboBox::currentIndexChanged, this, rebuild);
    connect(kinds, &QButtonGroup::buttonClicked, this, rebuild);
    connect(grid_, &GridView::cell_clicked, this, &FxdOmissionTab::gridMouseDown);
    grid_->set_filler([this](t_s_grid& grid, const Rect& bounds) { fill(grid, bounds); });
}

void FxdOmissionTab::page_shown() {
    // The main table's picks last one visit of the page.
    if (!tails_)
        std::fill(picks_.begin(), picks_.end(), 0);
}

void FxdOmissionTab::fill_issue_lists() {
    const t_s_dm& dm = shared_.ws.hist_dm;
    const int count = dm.record_count();
    QStringList issues;
    issues.reserve(count);
    for (int32_t r = 1; r <= count; ++r)
        issues << QString::number(dm.record(r)[0]);
    const QSignalBlocker b1(cb_from_), b2(cb_to_);
    cb_from_->clear();
    cb_to_->clear();
    cb_from_->addItems(issues);
    cb_to_->addItems(issues);
    cb_from_->setCurrentIndex(count > 100 ? count - 100 : 0);
    cb_to_->setCurrentIndex(count - 1);
}

void FxdOmissionTab::show_tab() {
    fill_issue_lists();
    build();
}

bool FxdOmissionTab::build() {
    const t_s_dm& dm = shared_.ws.hist_dm;
    if (dm.is_empty()) {
        table_ = OmissionTable{};
        built_ = false;
        grid_->refresh();
        return false;
    }
    bool from_ok = false, to_ok = false;
    const int32_t from = cb_from_->currentText().trimmed().toInt(&from_ok);
    const int32_t to = cb_to_->currentText().trimmed().toInt(&to_ok);
    const QString title = tails_ ? QStringLiteral("尾数遗漏图表") : QStringLiteral("主号遗漏图表");
    if (!from_ok || !to_ok) {
        MessageBox::warning(
            this, title,
            QStringLiteral("“%1”不是有效的整数").arg(from_ok ? cb_to_->currentText() : cb_from_->currentText()));
        return false;
    }
    OmissionTableOptions options;
    options.tails = tails_;
    options.kind = rb_both_->isChecked()                     ? OmissionKind::both
                   : rb_special_ && rb_special_->isChecked() ? OmissionKind::special
                                                             : OmissionKind::main;
    const int order = std::max(cb_order_->currentIndex(), 0);
    options.order_mode = order;
    options.blocks = cb_blocks_->currentText().toInt();
    OmissionTable table;
    if (const Status s = build_omission_table(dm, shared_.ws.shape, options, from, to, table); !s) {
        MessageBox::warning(this, title, QString::fromStdString(s.message()));
        return false;
    }
    table_ = std::move(table);
    built_ = true;
    const int32_t top = tails_ ? 9 : shared_.ws.shape.main_max;
    picks_.resize(static_cast<size_t>(std::max(top, 0) + 1), 0);
    scroll_to_end_ = true;
    grid_->refresh();
    return true;
}

int FxdOmissionTab::table_row(int grid_row) {
    return grid_->grid().record_at_row(grid_row);
}

void FxdOmissionTab::fill(t_s_grid& grid, const Rect& bounds) {
    grid.clear_cells();
    grid.clear_zones();
    grid.fixed_rows = 1;
    grid.fixed_columns = 1;
    if (!built_) {
        grid.used_columns = 0;
        grid.used_rows = 0;
        grid.set_bounds(bounds);
        return;
    }
    const QtTextMeasure measure;
    const t_s_font font;
    const int32_t n = static_cast<int32_t>(table_.columns.size());
    const int32_t last = n + 1;
    const int32_t d = static_cast<int32_t>(table_.rows.size());
    const int32_t total = d + 6;
    grid.used_columns = std::min(n + 2, grid.column_capacity());
    const int32_t last_width = measure.width(tails_ ? "0 1 2 3 4 5 6 7 8 9" : "01 02 03 04 05 06 07 08", font) + 20;
    const int32_t client = bounds.right - bounds.left;
    const int32_t number_width = tails_ ? 60 : std::max((client - k_issue_width - last_width) / std::max(n, 1) - 1, 22);
    grid.set_col_width(0, k_issue_width);
    for (int32_t c = 1; c <= n; ++c)
        grid.set_col_width(c, number_width);
    grid.set_col_width(last, last_width);
    const t_s_pen border{rgb(192, 192, 192), 1, 0};
    for (int32_t c = 0; c <= last; ++c) {
        grid.set_col_border(c, border);
        grid.set_col_visible(c, true);
        grid.set_col_borders_on(c, true);
    }
    grid.set_bounds(bounds);
    grid.record_count = total;
    if (scroll_to_end_) {
        // A new table shows its end: the last draws and the summary.
        grid.top_record = std::max(1, total - grid.visible_rows + 1);
        scroll_to_end_ = false;
    }
    grid.top_record = std::clamp(grid.top_record, 1, std::max(total, 1));
    const int32_t shown = std::min(grid.visible_rows, total - grid.top_record + 1);
    grid.used_rows = 1 + std::max(shown, 0);

    const auto text_at = [&](int32_t c, int32_t r, std::string text, Colour colour, Colour background) {
        t_s_cell& cell = grid.cell(c, r);
        cell.text = std::move(text);
        cell.font.colour = colour;
        cell.background = background;
    };
    const auto label = [&](int32_t number) { return tails_ ? std::to_string(number) : two_digit(number); };
    const int style = shared_.ball_style;
    const auto ball = [&](t_s_cell& cell, int index, int32_t number, Colour text_colour) {
        cell.figure_kind = 1;
        cell.big_ball = ball_style_is_ball(style);
        cell.ball_index = static_cast<uint8_t>(index);
        cell.text = ball_style_has_number(style) ? label(number) : std::string();
        cell.font.colour = text_colour;
    };

    text_at(0, 0, "期号", k_black, k_heading);
    for (int32_t c = 1; c <= n; ++c)
        text_at(c, 0, label(table_.columns[static_cast<size_t>(c - 1)]), k_black, k_heading);
    text_at(last, 0, "", k_black, k_heading);

    const int filter = std::max(cb_filter_->currentIndex(), 0);
    for (int32_t r = 1; r <= shown; ++r) {
        const int32_t t = grid.top_record + r - 1;
        if (t <= d) {
            const OmissionRow& row = table_.rows[static_cast<size_t>(t - 1)];
            text_at(0, r, row.issue == k_forecast_issue ? "预测区" : std::to_string(row.issue), k_issue_text, k_white);
            text_at(last, r, row.text, k_draw_text, k_white);
            for (int32_t c = 1; c <= n; ++c) {
                const int32_t number = table_.columns[static_cast<size_t>(c - 1)];
                const OmissionCell& cell = row.cells[static_cast<size_t>(c - 1)];
                const Colour block = table_.block[static_cast<size_t>(c - 1)] % 2 == 0 ? k_block_even : k_block_odd;
                text_at(c, r, "", k_black, block);
                if (!passes_display_filter(filter, number))
                    continue;
                if (cell.drawn)
                    ball(grid.cell(c, r), cell.special ? 1 : 0, number, k_ball_text);
                else
                    text_at(c, r, std::to_string(cell.omission), k_omission_text, block);
            }
        } else if (t == d + 1) {
            text_at(0, r, "选号区", k_black, k_white);
            text_at(last, r, "", k_black, k_white);
            const bool special = rb_special_ && rb_special_->isChecked();
            for (int32_t c = 1; c <= n; ++c) {
                const int32_t number = table_.columns[static_cast<size_t>(c - 1)];
                text_at(c, r, label(number), k_black, k_white);
                const int state = number >= 0 && number < static_cast<int32_t>(picks_.size())
                                      ? picks_[static_cast<size_t>(number)]
                                      : 0;
                if (state == 0)
                    continue;
                const int index = tails_ ? state - 1 : (special ? 1 : 0);
                ball(grid.cell(c, r), index, number, k_white);
            }
        } else {
            const int i = t - d - 2;
            const Colour background = (t % 2 == 1) ? k_summary_odd : k_summary_even;
            text_at(0, r, k_omission_summary_captions[i], k_black, background);
            text_at(last, r, "", k_black, background);
            for (int32_t c = 1; c <= n; ++c)
                text_at(c, r, std::to_string(summary_figure(table_.summary[static_cast<size_t>(c - 1)], i)), k_black,
                        background);
        }
    }
}

bool FxdOmissionTab::scroll_by(int step) {
    QScrollBar* bar = grid_->vertical_bar();
    bar->setValue(bar->value() + step);
    return true;
}

void FxdOmissionTab::restyle() {
    grid_->refresh();
}

std::vector<bool> FxdOmissionTab::picks() const {
    if (tails_)
        return {};
    std::vector<bool> out(picks_.size(), false);
    for (size_t n = 0; n < picks_.size(); ++n)
        out[n] = picks_[n] != 0;
    return out;
}

void FxdOmissionTab::clear_picks() {
    std::fill(picks_.begin(), picks_.end(), 0);
    grid_->refresh();
}

void FxdOmissionTab::forecast_changed(bool added) {
    if (cb_to_->count() == 0)
        return; // not shown yet: its lists are filled when it is
    const QString forecast = QString::number(k_forecast_issue);
    const QSignalBlocker block(cb_to_);
    const int at = cb_to_->findText(forecast);
    if (added) {
        if (at < 0)
            cb_to_->addItem(forecast);
        cb_to_->setCurrentIndex(cb_to_->findText(forecast));
    } else if (at >= 0) {
        cb_to_->removeItem(at);
        cb_to_->setCurrentIndex(cb_to_->count() - 1);
    }
    build();
}

void FxdOmissionTab::gridMouseDown(int column, int row, Qt::MouseButton button, const QPoint& global_pos) {
    if (!built_ || row < 1)
        return;
    const int32_t t = table_row(row);
    const int32_t d = static_cast<int32_t>(table_.rows.size());
    const bool pick_row = t == d + 1;
    const bool number_column = column >= 1 && column <= static_cast<int32_t>(table_.columns.size());
    if (button == Qt::RightButton) {
        if (pick_row && tails_)
            clear_picks();
        else if (pick_row)
            emit pick_menu_requested(global_pos);
        else if (t >= 1 && t <= d)
            emit image_menu_requested(global_pos);
        return;
    }
    if (button != Qt::LeftButton || !pick_row || !number_column)
        return;
    const int32_t number = table_.columns[static_cast<size_t>(column - 1)];
    if (number < 0 || number >= static_cast<int32_t>(picks_.size()))
        return;
    int& state = picks_[static_cast<size_t>(number)];
    // The main table toggles without a limit; the tail table cycles 0 -> 1 -> 2 -> 3 -> 0.
    state = tails_ ? (state + 1) % 4 : (state == 0 ? 1 : 0);
    grid_->refresh();
}

} // namespace rz
