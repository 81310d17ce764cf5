#include "views/fxd/fxd_data_tables_tab.h"

#include "indicators/indicator_engine.h"
#include "views/fxd/sheet_model.h"
#include "workspace.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace rz {
namespace {

const QColor k_issue_back(172, 253, 186);
const QColor k_special_text(223, 95, 245);

// The sample texts the columns of a heading are as wide as.
QString width_sample(const std::string& heading) {
    static const std::pair<const char*, const char*> samples[] = {
        {"主区奇偶比", "01 02 03 04 05 06 07"},
        {"主区奇数号", "01 02 03 04 05 06 07"},
        {"主区偶数号", "01 02 03 04 05 06 07"},
        {"主区质合比", "01 02 03 04 05 06 07"},
        {"主区质数号", "01 02 03 04 05 06 07"},
        {"主区合数号", "01 02 03 04 05 06 07"},
        {"主区同尾号", "01,11 | 02,22 | 03,33 | 04 44"},
        {"主区邻位间距", "01,02,03,04,05,06,07"},
        {"邻位号", "01,02,03,04,05,06,07"},
        {"最大邻位间距", "最大邻位间距"},
        {"最小邻位间距", "最大邻位间距"},
        {"邻位间距个数", "最大邻位间距"},
        {"和值012路", "最大邻位间距"},
        {"尾和012路", "最大邻位间距"},
        {"七区比", " 0 0 0 0 0 0 0 0 0 0 0 "},
    };
    for (const auto& [h, sample] : samples)
        if (heading == h)
            return QString::fromUtf8(sample);
    if (heading.ends_with("冷温热比"))
        return QStringLiteral("红码冷温热比");
    if (heading.find("本期开奖") != std::string::npos)
        return QStringLiteral("红码本期开奖冷号");
    if (heading.ends_with("下期冷温热号"))
        return QStringLiteral("01,").repeated(30) + QStringLiteral("冷号： 温号： 热号：   ");
    return QString::fromStdString(heading) + QStringLiteral("  ");
}

} // namespace

FxdDataTablesTab::FxdDataTablesTab(FxdShared& shared, QWidget* parent) : FxdTab(shared, parent) {
    pc_cgd_ = new QTabWidget(this);
    pc_cgd_->setObjectName(QStringLiteral("pc_cgd"));
    const char* const names[] = {"sg_cgsjb", "sg_cgsjb2", "sg_cgsjb3"};
    for (int i = 0; i < 3; ++i) {
        models_[static_cast<size_t>(i)] = new SheetModel(this);
        grids_[static_cast<size_t>(i)] = sheet_view(names[i], models_[static_cast<size_t>(i)], pc_cgd_);
        pc_cgd_->addTab(grids_[static_cast<size_t>(i)], QStringLiteral("数据表%1").arg(i + 1));
    }
    auto* refresh = new QPushButton(QStringLiteral("刷新"), this);
    refresh->setObjectName(QStringLiteral("b_cgd_refresh"));
    auto* strip = new QHBoxLayout;
    strip->addStretch(1);
    strip->addWidget(refresh);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(strip);
    layout->addWidget(pc_cgd_, 1);
    connect(refresh, &QPushButton::clicked, this, [this] { build(pc_cgd_->currentIndex()); });
    connect(pc_cgd_, &QTabWidget::currentChanged, this, [this](int index) { build(index); });
}

void FxdDataTablesTab::show_tab() {
    build(pc_cgd_->currentIndex());
}

void FxdDataTablesTab::build(int index) {
    if (index < 0 || index > 2)
        return;
    const Workspace& ws = shared_.ws;
    TextTable& t = tables_[static_cast<size_t>(index)];
    if (index == 0)
        t = data_table_1(ws.hist_dm, ws.shape, ws.indicators(), ws.main_label, ws.spec_label);
    else if (index == 1)
        t = data_table_2(ws.hist_dm, ws.shape, ws.zones, ws.main_label, ws.spec_label);
    else
        t = data_table_3(ws.hist_dm, ws.shape, ws.cold_hot, ws.main_label, ws.spec_label);

    const int main_end = 1 + ws.shape.main_count; // the main-number columns are 1 .. main_count
    const bool third = index == 2;
    const int fixed = t.fixed_columns;
    models_[static_cast<size_t>(index)]->reset(
        static_cast<int>(t.rows.size()), static_cast<int>(t.headings.size()),
        [&t](int row, int column) -> std::string {
            if (row == 0)
                return t.headings[static_cast<size_t>(column)];
            const std::vector<std::string>& r = t.rows[static_cast<size_t>(row - 1)];
            return static_cast<size_t>(column) < r.size() ? r[static_cast<size_t>(column)] : std::string();
        },
        [third, main_end, fixed](int, int column) -> std::pair<QColor, QColor> {
            if (column == 0)
                return {k_issue_back, Qt::blue};
            if (third)
                return {Qt::white, Qt::black};
            if (column < main_end)
                return {Qt::white, Qt::red};
            if (column < fixed)
                return {Qt::white, k_special_text};
            return {Qt::white, Qt::black};
        });
    QTableView* grid = grids_[static_cast<size_t>(index)];
    const QFontMetrics fm = grid->fontMetrics();
    for (size_t c = 0; c < t.headings.size(); ++c) {
        const QString sample = c == 0                        ? QStringLiteral(" 2007001 ")
                               : static_cast<int>(c) < fixed ? QStringLiteral(" 00 ")
                                                             : width_sample(t.headings[c]);
        grid->setColumnWidth(static_cast<int>(c), fm.horizontalAdvance(sample) + 8);
    }
    select_last_row(grid, fixed < static_cast<int>(t.headings.size()) ? fixed : 0);
}

} // namespace rz
