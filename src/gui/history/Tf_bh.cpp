#include "history/Tf_bh.h"

#include "combination/condition_tests.h"
#include "history/data_transform.h"
#include "history/history_grid_model.h"
#include "services/message_box.h"
#include "util/num_text.h"
#include "widgets/controls.h"
#include "workspace.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace rz {

// Rows: the header, one per draw, and the selection row "选号区". Columns: the issue, one per main
// number, and the draw's numbers as text.
class BhModel : public HistoryGridModel {
public:
    enum Role { kind_role = Qt::UserRole + 1, zone_role };
    enum Kind { none = 0, main_ball, spec_ball, selected_ball };

    BhModel(const Workspace& ws, const std::vector<bool>& selected, QObject* parent)
        : HistoryGridModel(ws, parent), selected_(selected) {}

    void refill(bool with_special, int zones) {
        beginResetModel();
        with_special_ = with_special;
        zones_ = zones;
        endResetModel();
    }
    void repaint_selection() {
        const int row = rowCount() - 1;
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : ws_.hist_dm.record_count() + 2;
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : ws_.shape.main_max + 2;
    }
    bool is_selection_row(int row) const { return row == rowCount() - 1; }
    bool is_number_column(int column) const { return column >= 1 && column <= ws_.shape.main_max; }

    QString text(int row, int column) const override {
        const int last = columnCount() - 1;
        if (row == 0)
            return column >= 1 && column < last ? QString::number(column)
                                                : (column == 0 ? QStringLiteral("期号") : QString());
        if (is_selection_row(row) && !is_number_column(column))
            return column == 0 ? QStringLiteral("选号区") : QString();
        if (is_number_column(column))
            return kind(row, column) == none ? QString() : QString::number(column);
        if (column == 0)
            return issue_text(row);
        return column == last ? numbers_text(ws_.hist_dm.record(row)) : QString();
    }

    Kind kind(int row, int column) const {
        if (row == 0 || !is_number_column(column))
            return none;
        if (is_selection_row(row))
            return static_cast<size_t>(column) < selected_.size() && selected_[static_cast<size_t>(column)]
                       ? selected_ball
                       : none;
        const DrawRecord& rec = ws_.hist_dm.record(row);
        const LotteryShape& shape = ws_.shape;
        for (int f = 1; f <= shape.main_count && f < k_field_count; ++f)
            if (rec[static_cast<size_t>(f)] == column)
                return main_ball;
        if (with_special_)
            for (int f = shape.main_count + 1; f <= shape.number_count() && f < k_field_count; ++f)
                if (rec[static_cast<size_t>(f)] == column)
                    return spec_ball;
        return none;
    }

protected:
    QVariant cell_role(int row, int column, int role) const override {
        switch (role) {
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignCenter);
        case Qt::ForegroundRole:
            if (row == 0)
                return QColor(Qt::black);
            if (column == 0)
                return QColor(Qt::blue);
            return column == columnCount() - 1 ? QColor(0, 128, 0) : QColor(Qt::black);
        case Qt::BackgroundRole:
            if (row > 0 && is_number_column(column))
                return zone_of_column(column) % 2 == 1 ? QColor(255, 219, 247) : QColor(231, 239, 255);
            return row == 0 ? QColor(240, 240, 240) : QColor(Qt::white);
        case kind_role:
            return kind(row, column);
        default:
            return {};
        }
    }

private:
    QString numbers_text(const DrawRecord& rec) const {
        const LotteryShape& shape = ws_.shape;
        QString text;
        for (int f = 1; f <= shape.main_count && f < k_field_count; ++f)
            text += QString::fromStdString(two_digit(rec[static_cast<size_t>(f)])) + ' ';
        if (with_special_) {
            text += QStringLiteral("| ");
            for (int f = shape.main_count + 1; f <= shape.number_count() && f < k_field_count; ++f)
                text += QString::fromStdString(two_digit(rec[static_cast<size_t>(f)])) + ',';
        }
        return text;
    }

    // Zones as the zone tables cut the main-number range: the last zones are one wider when the
    // count does not divide it.
    int zone_of_column(int column) const {
        if (zones_ >= ZoneTables::k_min_zones && zones_ <= ZoneTables::k_max_zones)
            if (const int32_t z = zone_of(ws_.zones, column, zones_); z > 0)
                return z;
        return 1;
    }

    const std::vector<bool>& selected_;
    bool with_special_ = false;
    int zones_ = 3;
};

namespace {

// Balls of the grid: a main number red, a special number blue, a selected number with white digits.
class BallDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const auto kind = static_cast<BhModel::Kind>(index.data(BhModel::kind_role).toInt());
        if (kind == BhModel::none) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        painter->save();
        painter->fillRect(option.rect, index.data(Qt::BackgroundRole).value<QColor>());
        painter->setRenderHint(QPainter::Antialiasing);
        const int d = std::min(option.rect.width(), option.rect.height()) - 2;
        const QRect ball(option.rect.center().x() - d / 2, option.rect.center().y() - d / 2, d, d);
        QRadialGradient shade(ball.center() - QPoint(d / 5, d / 5), d * 0.7);
        const QColor base = kind == BhModel::spec_ball ? QColor(30, 90, 220) : QColor(220, 30, 40);
        shade.setColorAt(0, base.lighter(170));
        shade.setColorAt(1, base);
        painter->setPen(Qt::NoPen);
        painter->setBrush(shade);
        painter->drawEllipse(ball);
        painter->setPen(Qt::white);
        QFont f = option.font;
        f.setBold(true);
        painter->setFont(f);
        painter->drawText(ball, Qt::AlignCenter, QString::fromStdString(two_digit(index.column())));
        painter->restore();
    }
};

} // namespace

Tf_bh::Tf_bh(Workspace& ws, QWidget* parent)
    : QDialog(parent), ws_(ws), selected_(static_cast<size_t>(std::max(ws.shape.main_max, 0)) + 1),
      model_(new BhModel(ws, selected_, this)), sg_bhdb_(new QTableView(this)), cb_bhstyle_(new QComboBox(this)),
      cb_fq_(new QComboBox(this)), rb_show_zh_(new QRadioButton(QStringLiteral("主号"), this)),
      rb_show_zhspec_(new QRadioButton(QStringLiteral("主号和特别号"), this)), pm2_(new QMenu(this)) {
    setObjectName(QStringLiteral("Tf_bh"));
    setWindowTitle(QStringLiteral("数据变换"));

    sg_bhdb_->setObjectName(QStringLiteral("sg_bhdb"));
    sg_bhdb_->setModel(model_);
    sg_bhdb_->setItemDelegate(new BallDelegate(sg_bhdb_));
    sg_bhdb_->horizontalHeader()->hide();
    sg_bhdb_->verticalHeader()->hide();
    sg_bhdb_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sg_bhdb_->setSelectionMode(QAbstractItemView::SingleSelection);
    sg_bhdb_->viewport()->installEventFilter(this);
    const int row_height = sg_bhdb_->fontMetrics().height() + 8;
    sg_bhdb_->verticalHeader()->setDefaultSectionSize(row_height);
    sg_bhdb_->horizontalHeader()->setMinimumSectionSize(row_height);

    cb_bhstyle_->setObjectName(QStringLiteral("cb_bhstyle"));
    cb_bhstyle_->addItems({QStringLiteral("原始数据"), QStringLiteral("变换1"), QStringLiteral("变换2"),
                           QStringLiteral("变换3"), QStringLiteral("变换4")});
    cb_fq_->setObjectName(QStringLiteral("cb_fq"));
    for (int z = 2; z <= 15; ++z)
        cb_fq_->addItem(QString::number(z));
    cb_fq_->setCurrentText(QStringLiteral("3"));
    rb_show_zh_->setObjectName(QStringLiteral("rb_show_zh"));
    rb_show_zhspec_->setObjectName(QStringLiteral("rb_show_zhspec"));
    rb_show_zh_->setChecked(true);
    auto* b_cancel = new QPushButton(QStringLiteral("返回"), this);
    b_cancel->setObjectName(QStringLiteral("b_cancel"));
    b_cancel->setAutoDefault(false);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cb_bhstyle_, &QComboBox::currentIndexChanged, this, &Tf_bh::cb_bhstyleChange);
    connect(cb_fq_, &QComboBox::currentIndexChanged, this, &Tf_bh::fill_grid);
    connect(rb_show_zh_, &QRadioButton::toggled, this, &Tf_bh::fill_grid);

    pm2_->setObjectName(QStringLiteral("pm2"));
    add_menu_entries(pm2_, this,
                     {{"n_clearxh", "清除选号区", [this] { n_clearxhClick(); }},
                      {"n_xhtoyc", "将选号导入到预测区", [this] { n_xhtoycClick(); }},
                      {"n_clearyc", "清除预测区", [this] { n_clearycClick(); }}});

    auto* bottom = new QGroupBox(this);
    auto* controls = new QHBoxLayout(bottom);
    controls->addWidget(new QLabel(QStringLiteral("开奖数据类型"), bottom));
    controls->addWidget(cb_bhstyle_);
    controls->addSpacing(16);
    controls->addWidget(new QLabel(QStringLiteral("分区"), bottom));
    controls->addWidget(cb_fq_);
    controls->addSpacing(16);
    controls->addWidget(rb_show_zh_);
    controls->addWidget(rb_show_zhspec_);
    controls->addStretch();
    controls->addWidget(b_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sg_bhdb_, 1);
    layout->addWidget(bottom);
}

Tf_bh::~Tf_bh() = default;

QString Tf_bh::cell_text(int row, int column) const {
    return model_->text(row, column);
}

void Tf_bh::showEvent(QShowEvent* event) {
    if (place_) {
        const QRect area(place_->mapToGlobal(QPoint(0, 0)), place_->size());
        if (area.width() > 100 && area.height() > 100)
            setGeometry(area);
    }
    QDialog::showEvent(event);
    std::fill(selected_.begin(), selected_.end(), false);
    {
        const QSignalBlocker block(cb_bhstyle_);
        cb_bhstyle_->setCurrentIndex(ws_.transform_state);
    }
    fill_grid();
}

void Tf_bh::fill_grid() {
    model_->refill(rb_show_zhspec_->isChecked(), cb_fq_->currentText().toInt());
    const int square = sg_bhdb_->verticalHeader()->defaultSectionSize();
    const int last = model_->columnCount() - 1;
    for (int c = 1; c < last; ++c)
        sg_bhdb_->setColumnWidth(c, square);
    sg_bhdb_->setColumnWidth(0, sg_bhdb_->fontMetrics().horizontalAdvance(QStringLiteral(" 2026001 ")));
    sg_bhdb_->setColumnWidth(last,
                             sg_bhdb_->fontMetrics().horizontalAdvance(QStringLiteral("01 02 03 04 05 06 07 08")) + 20 +
                                 (rb_show_zhspec_->isChecked() ? square : 0));
    // The last row is selected by its caption cell, so its balls stay visible.
    const QModelIndex bottom = model_->index(model_->rowCount() - 1, 0);
    sg_bhdb_->setCurrentIndex(bottom);
    sg_bhdb_->scrollTo(bottom);
}

void Tf_bh::cb_bhstyleChange(int index) {
    const Status s = apply_transform({ws_.hist_dm, ws_.dm3, ws_.dm4, ws_.transform_state}, ws_.shape, index, selected_);
    if (!s) {
        MessageBox::information(this, QStringLiteral("rorirez"), QString::fromStdString(s.message()));
        const QSignalBlocker block(cb_bhstyle_);
        cb_bhstyle_->setCurrentIndex(ws_.transform_state);
        return;
    }
    emit transform_applied(ws_.transform_state);
    fill_grid();
}

bool Tf_bh::eventFilter(QObject* watched, QEvent* event) {
    if (watched == sg_bhdb_->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex at = sg_bhdb_->indexAt(mouse->position().toPoint());
        if (at.isValid() && model_->is_selection_row(at.row()) && model_->is_number_column(at.column())) {
            if (mouse->button() == Qt::LeftButton) {
                const auto v = static_cast<size_t>(at.column());
                selected_[v] = !selected_[v];
                model_->repaint_selection();
            } else if (mouse->button() == Qt::RightButton) {
                pm2_->popup(mouse->globalPosition().toPoint() + QPoint(5, 0));
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Tf_bh::n_clearxhClick() {
    std::fill(selected_.begin(), selected_.end(), false);
    model_->repaint_selection();
}

void Tf_bh::n_xhtoycClick() {
    std::vector<int32_t> numbers;
    for (size_t v = 1; v < selected_.size(); ++v)
        if (selected_[v])
            numbers.push_back(static_cast<int32_t>(v));
    if (static_cast<int>(numbers.size()) != ws_.shape.main_count) {
        MessageBox::information(this, QStringLiteral("rorirez"),
                                QStringLiteral("选号区红号个数应为%1个").arg(ws_.shape.main_count));
        return;
    }
    std::vector<int32_t> spec(static_cast<size_t>(std::max(ws_.shape.spec_count, 0)), 0);
    if (!spec.empty())
        spec[0] = 1;
    put_forecast_row(ws_.hist_dm, numbers, spec);
    fill_grid();
}

void Tf_bh::n_clearycClick() {
    if (remove_forecast_row(ws_.hist_dm))
        fill_grid();
}

} // namespace rz
