/*
 * Shows a series derived from the analysed indicator as a line chart of 45 draws starting at the
 * history cursor, with a table of O/X signals below it. The series and its chosen values can also
 * be handed to the ticket page as a custom condition. The index of the checked radio button is
 * cast straight to SeriesKind or SignalKind, so the button order sets the meaning. rebuild
 * recomputes series_ and range_, stores the series in working field 11, syncs the scroll bar with
 * the cursor, repaints and refills the table. show_table refills only the table. With the y-limit
 * box checked, rebuild may first push the limit into the page range and return, leaving the next
 * pass to range_changed.
 */
#include "views/zbpxz/ftc_tab.h"

#include "indicators/dissection.h"
#include "indicators/formula_engine.h"
#include "indicators/indicator_engine.h"
#include "services/message_box.h"
#include "shell/condition_receiver.h"
#include "views/zbpxz/Tf_filter_zbpxz.h"
#include "widgets/ball_pictures.h"
#include "widgets/chart_canvas.h"
#include "widgets/drawing_painter.h"
#include "workspace.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace rz {
namespace {

// Number of draws shown per chart and the point radius, both passed into the LineChartSpec in
// render.
constexpr int32_t k_window = 45;
constexpr int32_t k_radius = 5;
const QColor k_header_colour(148, 226, 197);

// Returns the same pointer, so widgets can be named inside the member initializer list.
template <typename W> W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Fills from..to inclusive by step: 10, 1000, 10 gives 10, 20, …, 1000, which is 100 items.
QComboBox* number_combo(QWidget* parent, const char* name, int from, int to, int step) {
    auto* c = named(new QComboBox(parent), name);
    for (int v = from; v <= to; v += step)
        c->addItem(QString::number(v));
    return c;
}

const char* const k_help = "升降图：如果本期数据的值小于或等于上期数据的值则标示为Ｏ，代表降，否则为Ｘ，代表升。\n"
                           "奇偶图：奇数为Ｏ，偶数为Ｘ。\n"
                           "质合图：质数为Ｏ，偶数为Ｘ。\n"
                           "大小图：大数为Ｏ，小数为Ｘ。";

} // namespace

FtcTab::FtcTab(IndicatorPage& page, QWidget* parent)
    : IndicatorTab(page, parent), i_ftc_(named(new ChartCanvas(this), "i_ftc")),
      sb_ftc_kxd_(named(new QScrollBar(Qt::Horizontal, this), "sb_ftc_kxd")),
      cb_ftc_ysd_(number_combo(this, "cb_ftc_ysd", 2, 100, 1)),
      cb_ftc_dxd_(number_combo(this, "cb_ftc_dxd", 1, 1000, 1)),
      cb_ftc_showstyle_(named(new QComboBox(this), "cb_ftc_showstyle")),
      cb_ftc_limit_(named(new QCheckBox(QStringLiteral("限制y轴最大值"), this), "cb_ftc_limit")),
      cb_ftc_y_max_(number_combo(this, "cb_ftc_y_max", 10, 1000, 10)),
      m_ftc_help_(named(new QPlainTextEdit(QString::fromUtf8(k_help), this), "m_ftc_help")),
      sg_ftc_signal_(named(new QTableWidget(6, 1, this), "sg_ftc_signal")), filter_(new Tf_filter_zbpxz(this)) {
    setObjectName(QStringLiteral("FtcTab"));
    i_ftc_->set_crosshair(true);
    // The renderer reads the radio buttons and combos at paint time, so a repaint reflects the
    // current choices.
    i_ftc_->set_renderer([this](QPainter& painter, const QSize& size) { render(painter, size); });
    cb_ftc_dxd_->setEditable(true);
    // The box is editable, but typed values are not added to the list. threshold reads
    // currentText, so a typed value still counts.
    cb_ftc_dxd_->setInsertPolicy(QComboBox::NoInsert);
    cb_ftc_showstyle_->addItems({QStringLiteral("符号表示"), QStringLiteral("文字表示")});
    // Enabled only while the limit box is checked; see cb_ftc_limitClick.
    cb_ftc_y_max_->setEnabled(false);
    // The divisor matters only for the remainder kind, and series_kindClick enables it only then.
    cb_ftc_ysd_->setEnabled(false);
    m_ftc_help_->setReadOnly(true);
    m_ftc_help_->setMaximumHeight(90);
    sg_ftc_signal_->horizontalHeader()->hide();
    sg_ftc_signal_->verticalHeader()->hide();
    sg_ftc_signal_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sg_ftc_signal_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Six rows of 24 pixels plus one more row's height.
    sg_ftc_signal_->setFixedHeight(6 * 24 + 24);
    sg_ftc_signal_->verticalHeader()->setDefaultSectionSize(24);

    auto* kinds = named(new QGroupBox(QStringLiteral("K线图类型"), this), "gb_ftc_kxt");
    auto* kinds_layout = new QHBoxLayout(kinds);
    auto* kind_group = new QButtonGroup(this);
    // This order is the order series_kind maps onto SeriesKind. 除 is followed by the divisor combo
    // and 余数, so the three read as one phrase.
    const std::pair<const char*, const char*> series[] = {{"rb_ftc_cgt", "常规图"}, {"rb_ftc_wst", "尾数图"},
                                                          {"rb_ftc_ys", "除"},      {"rb_ftc_zft", "振幅图"},
                                                          {"rb_ftc_ylt", "遗漏图"}, {"rb_ftc_ylzft", "遗漏振幅图"}};
    for (const auto& [name, text] : series) {
        auto* rb = named(new QRadioButton(QString::fromUtf8(text), kinds), name);
        kind_group->addButton(rb);
        series_radios_.push_back(rb);
        kinds_layout->addWidget(rb);
        // The divisor combo sits directly after the 除 button.
        if (rb->objectName() == QLatin1String("rb_ftc_ys")) {
            kinds_layout->addWidget(cb_ftc_ysd_);
            kinds_layout->addWidget(new QLabel(QStringLiteral("余数"), kinds));
        }
        connect(rb, &QRadioButton::clicked, this, &FtcTab::series_kindClick);
    }
    auto* signals_box = named(new QGroupBox(QStringLiteral("信号图类型"), this), "gb_ftc_xht");
    auto* signals_layout = new QHBoxLayout(signals_box);
    auto* signal_group = new QButtonGroup(this);
    // The order here is the order signal_kind maps onto SignalKind.
    const std::pair<const char*, const char*> signal_names[] = {
        {"rb_ftc_sjt", "升降图"}, {"rb_ftc_jot", "奇偶图"}, {"rb_ftc_zht", "质合图"}, {"rb_ftc_dxt", "大小图"}};
    for (const auto& [name, text] : signal_names) {
        auto* rb = named(new QRadioButton(QString::fromUtf8(text), signals_box), name);
        signal_group->addButton(rb);
        signal_radios_.push_back(rb);
        signals_layout->addWidget(rb);
        connect(rb, &QRadioButton::clicked, this, &FtcTab::signal_kindClick);
    }
    signals_layout->addWidget(new QLabel(QStringLiteral("（大数>＝"), signals_box));
    signals_layout->addWidget(cb_ftc_dxd_);
    signals_layout->addWidget(new QLabel(QStringLiteral("）"), signals_box));
    series_radios_.front()->setChecked(true);
    signal_radios_.front()->setChecked(true);
    // The threshold applies only to the big/small signal; signal_kindClick toggles it.
    cb_ftc_dxd_->setEnabled(false);

    auto* b_ftc_filter = named(new QPushButton(QStringLiteral("过滤设置"), this), "b_ftc_filter");
    auto* options = new QHBoxLayout;
    options->addWidget(kinds);
    options->addWidget(signals_box);
    auto* more = new QHBoxLayout;
    more->addWidget(cb_ftc_showstyle_);
    more->addWidget(cb_ftc_limit_);
    more->addWidget(cb_ftc_y_max_);
    more->addWidget(b_ftc_filter);
    more->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(i_ftc_, 1);
    layout->addWidget(sb_ftc_kxd_);
    layout->addLayout(options);
    layout->addLayout(more);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(sg_ftc_signal_, 3);
    bottom->addWidget(m_ftc_help_, 1);
    layout->addLayout(bottom);

    // A new divisor is handled like a new kind: the threshold default is recomputed and everything
    // is rebuilt.
    connect(cb_ftc_ysd_, &QComboBox::currentIndexChanged, this, &FtcTab::series_kindClick);
    // Each edit of the threshold text refills only the table; the chart does not depend on it.
    connect(cb_ftc_dxd_, &QComboBox::currentTextChanged, this, [this] { show_table(); });
    connect(cb_ftc_showstyle_, &QComboBox::currentIndexChanged, this, [this] { show_table(); });
    connect(cb_ftc_limit_, &QCheckBox::clicked, this, &FtcTab::cb_ftc_limitClick);
    // Goes through rebuild, which pushes the new limit into the page range when the limit box is
    // checked.
    connect(cb_ftc_y_max_, &QComboBox::currentIndexChanged, this, [this] { rebuild(); });
    connect(sb_ftc_kxd_, &QScrollBar::valueChanged, this, &FtcTab::sb_ftc_kxdChange);
    connect(b_ftc_filter, &QPushButton::clicked, this, &FtcTab::b_ftc_filterClick);
    connect(i_ftc_, &ChartCanvas::clicked, this, [this](const QPoint& pos, Qt::MouseButton b) {
        if (b == Qt::RightButton)
            this->page().popup_image_menu(i_ftc_->mapToGlobal(pos));
    });
}

// Falls back to regular when no button is checked.
SeriesKind FtcTab::series_kind() const {
    for (size_t i = 0; i < series_radios_.size(); ++i)
        if (series_radios_[i]->isChecked())
            return static_cast<SeriesKind>(i);
    return SeriesKind::regular;
}

SignalKind FtcTab::signal_kind() const {
    for (size_t i = 0; i < signal_radios_.size(); ++i)
        if (signal_radios_[i]->isChecked())
            return static_cast<SignalKind>(i);
    return SignalKind::up_down;
}

// Non-numeric text gives 0.
int32_t FtcTab::threshold() const {
    return cb_ftc_dxd_->currentText().trimmed().toInt();
}

// setChecked does not emit clicked, so neither click handler runs; nothing is rebuilt until
// tab_shown or range_changed.
void FtcTab::analyse() {
    const QSignalBlocker b(cb_ftc_ysd_);
    series_radios_.front()->setChecked(true);
    signal_radios_.front()->setChecked(true);
    cb_ftc_ysd_->setEnabled(false);
    cb_ftc_dxd_->setEnabled(false);
}

void FtcTab::tab_shown() {
    const IndicatorAnalysis& a = page().analysis();
    {
        // Blocked because rebuild below refills the table anyway.
        const QSignalBlocker b(cb_ftc_dxd_);
        cb_ftc_dxd_->setCurrentText(QString::number(default_threshold(SeriesKind::regular, 0, a.low, a.high)));
    }
    rebuild();
}

void FtcTab::range_changed() {
    rebuild();
}

void FtcTab::series_kindClick() {
    const SeriesKind kind = series_kind();
    const IndicatorAnalysis& a = page().analysis();
    // The divisor is read even for kinds other than remainder. The threshold is reset to the new
    // kind's default.
    const int32_t divisor = cb_ftc_ysd_->currentText().toInt();
    cb_ftc_ysd_->setEnabled(kind == SeriesKind::remainder);
    {
        // Blocked so the table is not refilled from the old series before rebuild.
        const QSignalBlocker b(cb_ftc_dxd_);
        cb_ftc_dxd_->setCurrentText(QString::number(default_threshold(kind, divisor, a.low, a.high)));
    }
    rebuild();
}

void FtcTab::signal_kindClick() {
    cb_ftc_dxd_->setEnabled(signal_kind() == SignalKind::big_small);
    show_table();
}

void FtcTab::cb_ftc_limitClick() {
    cb_ftc_y_max_->setEnabled(cb_ftc_limit_->isChecked());
    // Unchecking sets the page range back to the smallest and largest of the regular series. An
    // empty history gives an empty series and falls through to a plain rebuild.
    if (!cb_ftc_limit_->isChecked()) {
        // Back to the range of the values themselves.
        const std::vector<int32_t> values = signal_series(page().hist(), SeriesKind::regular, 0);
        const SeriesRange r = series_range(values, page().workspace().shape.main_count);
        if (!values.empty()) {
            page().set_range(r.smallest, r.largest);
            return; // the page calls range_changed, which rebuilds
        }
    }
    rebuild();
}

void FtcTab::build_series() {
    series_ = signal_series(page().hist(), series_kind(), cb_ftc_ysd_->currentText().toInt());
    range_ = series_range(series_, page().workspace().shape.main_count);
    // Field 11 holds the series of the chart being drawn, as the other charts expect.
    store_working_field(page().hist(), 11, series_);
}

void FtcTab::rebuild() {
    const IndicatorAnalysis& a = page().analysis();
    if (cb_ftc_limit_->isChecked()) {
        const int32_t limit = cb_ftc_y_max_->currentText().toInt();
        // Once the analysed high equals the limit, the pass goes on to build. With limit 50 and
        // high 40, the first pass sets the range and returns, and the next pass builds.
        if (limit != a.high) {
            page().set_range(a.low, limit);
            return; // the page calls range_changed, which rebuilds with the new bound
        }
    }
    build_series();
    t_s_dm& hist = page().hist();
    {
        // Blocked so setting the bar does not call go_to and repaint a second time.
        const QSignalBlocker b(sb_ftc_kxd_);
        sb_ftc_kxd_->setRange(0, hist.record_count());
        sb_ftc_kxd_->setValue(hist.rec_no());
    }
    i_ftc_->refresh();
    show_table();
}

void FtcTab::show_table() {
    // The table is recomputed from series_ on every call with the current signal kind and
    // threshold, so rebuild must have set series_ first.
    table_ = signal_table(page().hist(), series_, signal_kind(), threshold());
    const bool words = cb_ftc_showstyle_->currentIndex() == 1;
    const SignalKind kind = signal_kind();
    QTableWidget* g = sg_ftc_signal_;
    // Drops the items but keeps the six rows.
    g->clearContents();
    // One leading blank column plus one per signal column.
    const int columns = static_cast<int>(table_.columns.size()) + 1;
    g->setColumnCount(columns);
    // Every column takes the width of a padded sample issue text.
    const int width = g->fontMetrics().horizontalAdvance(QStringLiteral(" 2008001 "));
    QFont bold = g->font();
    bold.setBold(true);
    auto cell = [g](int row, int column, const QString& text) {
        auto* item = new QTableWidgetItem(text);
        item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
        g->setItem(row, column, item);
        return item;
    };
    for (int row = 0; row < 6; ++row)
        cell(row, 0, QString())->setBackground(k_header_colour);
    g->setColumnWidth(0, width);
    for (int c = 1; c < columns; ++c) {
        g->setColumnWidth(c, width);
        const SignalColumn& col = table_.columns[static_cast<size_t>(c - 1)];
        // Issue 0 is shown blank.
        QTableWidgetItem* head = cell(0, c, col.issue != 0 ? QString::number(col.issue) : QString());
        head->setBackground(k_header_colour);
        head->setForeground(Qt::black);
        for (int row = 1; row <= 5; ++row) {
            // Rows 1 to 5 hold signals, and row 0 is the issue header. A value of 0 leaves the
            // cell empty, 1 is O, and any other value is X.
            const int8_t s = col.rows[static_cast<size_t>(row)];
            if (s == 0)
                continue;
            QTableWidgetItem* item = cell(row, c, QString::fromStdString(signal_text(kind, s == 1, words)));
            item->setFont(bold);
            // O and the words of O in red, X and its words in blue.
            item->setForeground(s == 1 ? QColor(255, 0, 0) : QColor(0, 0, 255));
            item->setBackground(Qt::white);
        }
    }
    // The newest signals in view.
    if (columns > 1) {
        // Selects the first signal row of the last column and scrolls to its header.
        g->setCurrentCell(1, columns - 1);
        g->scrollToItem(g->item(0, columns - 1));
    }
}

void FtcTab::sb_ftc_kxdChange(int position) {
    // Moves the history cursor and repaints the chart; the table is left as it is.
    page().hist().go_to(position);
    i_ftc_->refresh();
}

void FtcTab::image_scroll_step(int direction) {
    t_s_dm& hist = page().hist();
    // The bar follows the cursor under a blocker, so the move is not applied twice through
    // sb_ftc_kxdChange.
    hist.move_by(direction);
    {
        const QSignalBlocker b(sb_ftc_kxd_);
        sb_ftc_kxd_->setValue(hist.rec_no());
    }
    i_ftc_->refresh();
}

void FtcTab::render(QPainter& painter, const QSize& size) const {
    const IndicatorAnalysis& a = page().analysis();
    const SeriesKind kind = series_kind();
    const int32_t divisor = cb_ftc_ysd_->currentText().toInt();
    // The axis depends on the kind and divisor as well as on range_, so the same series can get
    // different bounds.
    const SeriesRange axis = series_axis(kind, divisor, a.low, a.high, range_);
    LineChartSpec spec;
    // The first record is at least 1: rec_no 0 starts the chart at record 1.
    spec.first_record = std::max(page().hist().rec_no(), 1);
    spec.shown = k_window;
    spec.radius = k_radius;
    spec.minimum = axis.smallest;
    spec.maximum = axis.largest;
    spec.title = series_title(a.name.toStdString(), kind, divisor);
    QtTextMeasure measure(painter.device());
    paint_drawing(painter, value_line_chart(page().hist(), series_, spec, size.width(), size.height(), measure),
                  BallPictures());
}

void FtcTab::b_ftc_filterClick() {
    const IndicatorAnalysis& a = page().analysis();
    // A non-empty expression takes precedence over the formula.
    const std::string f = !a.expression.empty() ? a.expression : a.formula;
    const QString title = QStringLiteral("过滤设置");
    const int32_t divisor = cb_ftc_ysd_->currentText().toInt();
    const std::string wrapped = series_formula(f, series_kind(), divisor);
    t_s_dm& hist = page().hist();
    bool evaluates = !f.empty() && !series_.empty();
    if (evaluates) {
        Workspace& ws = page().workspace();
        const IndicatorEngine engine = ws.indicators();
        const FormulaEngine formulas(engine, ws.number_matrix);
        // The wrapped formula is tried at the last record, and a failed evaluation refuses the
        // export.
        evaluates = formulas.evaluate_at(wrapped, hist.record_count()).ok;
    }
    if (!evaluates) {
        MessageBox::warning(this, title, QStringLiteral("该指标不能转至过滤"));
        return;
    }
    // series_ is not empty here, since evaluates checked that.
    const auto [smallest, largest] = std::minmax_element(series_.begin(), series_.end());
    const Workspace& ws = page().workspace();
    // The ticket page keeps custom conditions for the main numbers only.
    filter_->set_labels(QString::fromStdString(ws.main_label), QString::fromStdString(ws.spec_label), false);
    std::vector<int32_t> values;
    bool tolerant = false;
    // The range is preset from the series minimum and maximum, and the last value is passed in for
    // the trend test.
    const auto target = filter_->choose(*smallest, *largest, series_.back(), values, tolerant);
    // Only the main button exports. A cancelled dialog gives none, and the special button is
    // disabled by the false passed to set_labels above.
    if (target != Tf_filter_zbpxz::Target::main)
        return;
    // The receiver can be absent, which is handled with a warning.
    ConditionReceiver* receiver = page().condition_receiver();
    if (!receiver) {
        MessageBox::warning(this, title, QStringLiteral("超强组号页面不可用"));
        return;
    }
    receiver->addforselfzb(QString::fromStdString(wrapped), values, QStringLiteral("过滤设置成功"));
}

} // namespace rz
