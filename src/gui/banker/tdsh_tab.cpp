/*
 * One tab of the banker-and-kill page, for a single member. It builds its own table and controls
 * and keeps the member's plans of formulas. It reruns the back-test whenever the formula count,
 * plan, list order or start issue changes. Edits, imports and optimizer results go into plans_,
 * are saved through write_plans and are then back-tested again by b_saveClick. Formula assist,
 * collection, intersection display and the optimizer are reached through the TdshServices
 * reference given at construction. The custom kill member (selfsh) adds an indicator-and-range row
 * and reads and writes a custom kill file instead of a plan file.
 */
#include "banker/tdsh_tab.h"

#include "banker/Tf_scfa.h"
#include "banker/formula_set_file.h"
#include "banker/intersection_stats.h"
#include "banker/tdsh_grid_model.h"
#include "services/file_dialog.h"
#include "services/message_box.h"
#include "util/atomic_file.h"
#include "util/gbk.h"
#include "workspace.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

namespace rz {
namespace {

constexpr const char* k_title = "rorirez";
constexpr const char* k_formula_set_filter = "公式集文件(*.txt)|*.txt";
constexpr const char* k_plan_names[k_plan_count] = {"方案一", "方案二", "方案三", "方案四", "方案五",
                                                    "方案六", "方案七", "方案八", "方案九", "方案十"};
constexpr const char* k_hint = "点击上面表格中某一期所在的行，这里列出该行各公式算出的号码。";

QString title() {
    return QString::fromLatin1(k_title);
}

// Returns the decimal strings from..to inclusive, or an empty list when from > to; numbers(1, 3)
// gives "1", "2", "3".
QStringList numbers(int from, int to) {
    QStringList out;
    for (int v = from; v <= to; ++v)
        out << QString::number(v);
    return out;
}

} // namespace

TdshTab::TdshTab(Workspace& ws, BankerMember member, TdshServices& services, QWidget* parent)
    : QWidget(parent), ws_(ws), member_(member), services_(services), plans_(member_info(member).per_plan) {
    setObjectName(QStringLiteral("ts_") + QString::fromLatin1(info().name));
    build();
}

QString TdshTab::name(const char* suffix) const {
    return QString::fromLatin1(info().name) + QString::fromLatin1(suffix);
}

// Names the button "b_" plus the member name and suffix, parents it to gb_ and wires its click to
// the given member handler.
QPushButton* TdshTab::button(const char* suffix, const QString& text, void (TdshTab::*handler)()) {
    auto* b = new QPushButton(text, gb_);
    b->setObjectName(QStringLiteral("b_") + name(suffix));
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, handler);
    return b;
}

void TdshTab::build() {
    const bool banker = info().banker;
    model_ = new TdshGridModel(this);
    sg_ = new QTableView(this);
    sg_->setObjectName(QStringLiteral("sg_") + name(""));
    sg_->setModel(model_);
    // The delegate is parented to the view, so it lives as long as the table does.
    sg_->setItemDelegate(new TdshListDelegate(sg_));
    sg_->horizontalHeader()->hide();
    sg_->verticalHeader()->hide();
    sg_->verticalHeader()->setDefaultSectionSize(sg_->fontMetrics().height() + 6);
    sg_->setSelectionBehavior(QAbstractItemView::SelectItems);
    sg_->setSelectionMode(QAbstractItemView::SingleSelection);
    sg_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Only the row reaches sgClick; the clicked column is ignored.
    connect(sg_, &QTableView::clicked, this, [this](const QModelIndex& index) { sgClick(index.row()); });

    // gb_ must exist before add_label, add_combo and button run, since all three parent their
    // widgets to it.
    gb_ = new QGroupBox(this);
    gb_->setObjectName(QStringLiteral("gb_") + name(""));
    auto* grid = new QGridLayout(gb_);

    auto add_label = [this](const QString& text) {
        auto* l = new QLabel(text, gb_);
        return l;
    };
    auto add_combo = [this](const QString& object_name) {
        auto* c = new QComboBox(gb_);
        c->setObjectName(object_name);
        return c;
    };

    cb_gsgs_ = add_combo(QStringLiteral("cb_") + name("_gsgs"));
    // The count list runs from 1 to per_plan and starts at the member's default count. No signals
    // are connected yet, so setting it starts no back-test.
    cb_gsgs_->addItems(numbers(1, info().per_plan));
    cb_gsgs_->setCurrentText(QString::number(info().default_count));
    cb_shgs_ = add_combo(QStringLiteral("cb_") + name(banker ? "_tdgs" : "_shgs"));
    // The starting number list, 1..default_count, matches the starting count; cb_gsgsChange
    // rebuilds it whenever the count changes.
    cb_shgs_->addItems(numbers(1, info().default_count));
    cb_qsq_ = add_combo(QStringLiteral("cb_") + name("_qsq"));
    cb_qsq_->setMinimumContentsLength(8);
    cb_fa_ = add_combo(QStringLiteral("cb_") + name("_fa"));
    for (const char* plan : k_plan_names)
        cb_fa_->addItem(QString::fromUtf8(plan));
    cb_lbxs_ = add_combo(QStringLiteral("cb_") + name("_lbxs"));
    cb_lbxs_->addItems(
        {QStringLiteral("常规显示"), QStringLiteral("按频率从低到高"), QStringLiteral("按频率从高到低")});

    QLabel* start_label = add_label(QStringLiteral("起始期"));
    // Only the hmsh tab's start label is a reveal label; the page watches such labels for the
    // double-click that shows the single-formula search.
    if (member_ == BankerMember::hmsh)
        reveal_labels_ << start_label;
    int col = 0;
    grid->addWidget(add_label(banker ? QStringLiteral("可用定胆公式个数") : QStringLiteral("可用杀号公式个数")), 0,
                    col++);
    grid->addWidget(cb_gsgs_, 0, col++);
    grid->addWidget(add_label(banker ? QStringLiteral("定胆公式序号") : QStringLiteral("杀号公式序号")), 0, col++);
    grid->addWidget(cb_shgs_, 0, col++);
    grid->addWidget(start_label, 0, col++);
    grid->addWidget(cb_qsq_, 0, col++);
    grid->addWidget(add_label(QStringLiteral("当前方案")), 0, col++);
    grid->addWidget(cb_fa_, 0, col++);
    grid->addWidget(add_label(QStringLiteral("列表显示")), 0, col++);
    grid->addWidget(cb_lbxs_, 0, col++);

    e_formula_ = new QLineEdit(gb_);
    e_formula_->setObjectName(QStringLiteral("e_") + name(""));
    grid->addWidget(add_label(QStringLiteral("公式")), 1, 0);
    grid->addWidget(e_formula_, 1, 1, 1, 7);
    grid->addWidget(button("_fzsr", QStringLiteral("辅助输入"), &TdshTab::b_fzsrClick), 1, 8);
    grid->addWidget(button("_save", QStringLiteral("确认修改"), &TdshTab::b_saveClick), 1, 9);

    auto* row = new QHBoxLayout;
    row->addWidget(button("_start", QStringLiteral("开始分析"), &TdshTab::b_startClick));
    row->addWidget(button("_rebuildfa", QStringLiteral("优化当前方案"), &TdshTab::b_rebuildfaClick));
    b_gsss_ = button("_gsss", QStringLiteral("单个公式搜索"), &TdshTab::b_gsssClick);
    // The button stays hidden until show_single_search is called.
    b_gsss_->hide();
    row->addWidget(b_gsss_);
    row->addWidget(button("_dcshsj", banker ? QStringLiteral("导出定胆数据") : QStringLiteral("导出杀号数据"),
                          &TdshTab::b_dcshsjClick));
    row->addWidget(button("_collect", QStringLiteral("收集当前公式"), &TdshTab::b_collectClick));
    row->addWidget(button("_dr", QStringLiteral("导入公式文件"), &TdshTab::b_drClick));
    row->addWidget(button("_jq", QStringLiteral("交集统计"), &TdshTab::b_jqClick));
    row->addWidget(button("_savegsz", QStringLiteral("保存公式组"), &TdshTab::b_savegszClick));
    row->addStretch();
    grid->addLayout(row, 2, 0, 1, 10);

    // These fields are created only on the custom kill tab; run_backtest tests e_selfsh_zb_ before
    // reading it.
    if (member_ == BankerMember::selfsh) {
        auto* custom = new QHBoxLayout;
        QLabel* indicator_label = add_label(QStringLiteral("要杀号的指标:"));
        e_selfsh_zb_ = new QLineEdit(gb_);
        e_selfsh_zb_->setObjectName(QStringLiteral("e_selfsh_zb"));
        e_qzfrom_ = new QLineEdit(gb_);
        e_qzfrom_->setObjectName(QStringLiteral("e_qzfrom"));
        e_qzfrom_->setMaximumWidth(60);
        QLabel* range_label = add_label(QStringLiteral("<=指标取值范围<="));
        e_qzto_ = new QLineEdit(gb_);
        e_qzto_->setObjectName(QStringLiteral("e_qzto"));
        e_qzto_->setMaximumWidth(60);
        reveal_labels_ << indicator_label << range_label;
        custom->addWidget(indicator_label);
        custom->addWidget(e_selfsh_zb_, 1);
        custom->addWidget(e_qzfrom_);
        custom->addWidget(range_label);
        custom->addWidget(e_qzto_);
        auto* load = new QPushButton(QStringLiteral("载入自定义杀号"), gb_);
        load->setObjectName(QStringLiteral("b_selfsh_load"));
        load->setAutoDefault(false);
        connect(load, &QPushButton::clicked, this, &TdshTab::b_selfsh_loadClick);
        custom->addWidget(load);
        grid->addLayout(custom, 3, 0, 1, 10);
    }

    m_hm_ = new QPlainTextEdit(gb_);
    m_hm_->setObjectName(QStringLiteral("m_") + name("_hm"));
    m_hm_->setReadOnly(true);
    m_hm_->setPlainText(QString::fromUtf8(k_hint));
    m_hm_->setMaximumHeight(sg_->fontMetrics().height() * 5);
    pb_ = new QProgressBar(gb_);
    pb_->setObjectName(QStringLiteral("pb_") + name(""));
    pb_->setValue(0);
    // The hint box spans rows 0 to 1, or rows 0 to 2 when the custom row exists, and the progress
    // bar sits in column 10 of the row below it.
    grid->addWidget(m_hm_, 0, 10, member_ == BankerMember::selfsh ? 3 : 2, 1);
    grid->addWidget(pb_, member_ == BankerMember::selfsh ? 3 : 2, 10);
    grid->setColumnStretch(10, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sg_, 1);
    layout->addSpacing(5);
    layout->addWidget(gb_, 0, Qt::AlignHCenter);

    // These are connected last, after every list is filled, so building the tab fires none of
    // them. The order list shares cb_faChange because either change needs the formula shown again
    // and a new back-test.
    connect(cb_gsgs_, &QComboBox::currentIndexChanged, this, &TdshTab::cb_gsgsChange);
    connect(cb_shgs_, &QComboBox::currentIndexChanged, this, &TdshTab::cb_shgsChange);
    connect(cb_qsq_, &QComboBox::currentIndexChanged, this, &TdshTab::run_backtest);
    connect(cb_fa_, &QComboBox::currentIndexChanged, this, &TdshTab::cb_faChange);
    connect(cb_lbxs_, &QComboBox::currentIndexChanged, this, &TdshTab::cb_faChange);
}

// Returns the notice from reading the plan file, empty when there is none. The custom kill tab
// reads no file here and keeps plans_ as constructed until a file is loaded.
QString TdshTab::load_plans() {
    if (member_ == BankerMember::selfsh) {
        show_current_formula();
        return {};
    }
    plan_path_ = plan_file_path(ws_.app_dir, member_, ws_.cur_type);
    const PlanFileRead read = read_plan_file(plan_path_, plans_);
    // keep_copy_ is remembered so that later writes pass the same choice back to the writer.
    keep_copy_ = read.keep_copy;
    show_current_formula();
    return QString::fromStdString(read.notice);
}

void TdshTab::fill_start_issues() {
    QStringList issues;
    const t_s_dm& hist = ws_.hist_dm;
    // Records are numbered from 1; the forecast and candidate marker issues are left out of the
    // list.
    for (int32_t r = 1; r <= hist.record_count(); ++r)
        if (hist.record(r)[0] != k_forecast_issue && hist.record(r)[0] != k_candidate_issue)
            issues << QString::number(hist.record(r)[0]);
    // Without the blocker, refilling the list would start a back-test through the
    // currentIndexChanged connection.
    const QSignalBlocker block(cb_qsq_);
    cb_qsq_->clear();
    cb_qsq_->addItems(issues);
    // Selects the 50th issue from the end, or the first when there are fewer: 120 issues give
    // index 70, so the back-test covers the last 50, while 30 issues give index 0.
    cb_qsq_->setCurrentIndex(std::max<int>(0, static_cast<int>(issues.size()) - 50));
}

void TdshTab::show_single_search() const {
    b_gsss_->show();
}

int32_t TdshTab::plan() const {
    // An empty plan list reports index -1, which is clamped to plan 0.
    return std::max(cb_fa_->currentIndex(), 0);
}

int32_t TdshTab::formula_count() const {
    // toInt gives 0 for empty or non-numeric text.
    return cb_gsgs_->currentText().toInt();
}

int32_t TdshTab::formula_number() const {
    return cb_shgs_->currentText().toInt();
}

const BacktestGrid& TdshTab::grid() const {
    return model_->grid();
}

QString TdshTab::save_dir() const {
    // app_dir is joined without a separator, so it must already end with one for the path to name
    // a "save" subfolder.
    return QString::fromStdString(ws_.app_dir) + QStringLiteral("save");
}

std::pair<int32_t, int32_t> TdshTab::value_range() const {
    // Members for which predicts_special is true use the special-number range; every other member
    // uses the main range.
    if (predicts_special(member_))
        return {ws_.shape.spec_min, ws_.shape.spec_max};
    return {ws_.shape.main_min, ws_.shape.main_max};
}

void TdshTab::show_current_formula() {
    // Shows the formula in slot formula_number of the current plan; slots are numbered from 1.
    e_formula_->setText(QString::fromStdString(plans_.formula(plan(), formula_number())));
}

void TdshTab::run_backtest() {
    // With no issues listed there is no start issue to test from, so nothing runs.
    if (cb_qsq_->count() == 0)
        return;
    BacktestRequest request;
    request.member = member_;
    request.formulas = plans_.plan_formulas(plan(), formula_count());
    request.start_issue = cb_qsq_->currentText().toInt();
    request.order = static_cast<ListOrder>(std::max(cb_lbxs_->currentIndex(), 0));
    if (e_selfsh_zb_)
        request.indicator = e_selfsh_zb_->text().trimmed().toStdString();
    // w counts the issues from the start issue to the end of the list and is the progress bar's
    // maximum; 120 issues at index 70 give 50, and any report above w is capped.
    const int w = cb_qsq_->count() - cb_qsq_->currentIndex();
    pb_->setRange(0, w);
    pb_->setValue(0);
    const BacktestResult result =
        rz::run_backtest(ws_, request, [this, w](int32_t done) { pb_->setValue(std::min<int>(done, w)); });
    // On failure the previous grid stays in the table.
    if (!result.status) {
        MessageBox::warning(this, title(), QString::fromStdString(result.status.message()));
        return;
    }
    model_->set_grid(backtest_grid(result));
    size_columns();
    // Selects column 1 of the last grid row and gives the table focus.
    sg_->setCurrentIndex(model_->index(model_->rowCount() - 1, 1));
    sg_->setFocus();
    // An error report from a successful run appears only after the new grid is in place.
    if (const std::string report = result.error_report(); !report.empty())
        MessageBox::information(this, title(), QString::fromStdString(report));
}

void TdshTab::size_columns() {
    const BacktestGrid& g = model_->grid();
    const QFontMetrics fm = sg_->fontMetrics();
    sg_->resizeColumnToContents(0);
    sg_->resizeColumnToContents(1);
    // Column 2 is given room for six two-digit numbers plus margin; the custom kill tab then sizes
    // columns 2 and 3 to their contents instead.
    sg_->setColumnWidth(2, fm.horizontalAdvance(QStringLiteral("01 02 03 04 05 06")) + 20);
    if (member_ == BankerMember::selfsh) {
        sg_->resizeColumnToContents(2);
        sg_->resizeColumnToContents(3);
    }
    // Each formula column is wide enough for four digits and the held marker.
    const int formula_width = fm.horizontalAdvance(QStringLiteral("0000正确")) + 20;
    for (int k = 0; k < g.formula_count; ++k)
        sg_->setColumnWidth(g.first_formula_column + k, formula_width);
    // The list column allows three digit widths per formula, at least one formula, plus 20; with 5
    // formulas and a 7-pixel zero this gives 7*3*5+20 = 125 pixels.
    sg_->setColumnWidth(g.list_column, fm.horizontalAdvance(QStringLiteral("000")) * std::max(g.formula_count, 1) + 20);
    const int extra = info().banker ? 40 : 20;
    // Columns after the list are sized to their header text in row 0. The 2nd and 4th summaries
    // get 40 pixels extra on banker tabs, and all others get 20.
    for (int c = g.list_column + 1; c < g.column_count(); ++c) {
        const int summary = c - g.list_column; // 1..4
        const QString header = QString::fromStdString(g.cell(0, c));
        sg_->setColumnWidth(c, fm.horizontalAdvance(header) + (summary % 2 == 0 ? extra : 20));
    }
}

void TdshTab::b_startClick() {
    run_backtest();
}

void TdshTab::cb_gsgsChange() {
    {
        // The number list is rebuilt to 1..count under a blocker, so clearing it does not call
        // cb_shgsChange with a stale number. Formula 1 is then shown and the back-test runs once.
        const QSignalBlocker block(cb_shgs_);
        cb_shgs_->clear();
        cb_shgs_->addItems(numbers(1, formula_count()));
        cb_shgs_->setCurrentIndex(0);
    }
    show_current_formula();
    run_backtest();
}

void TdshTab::cb_shgsChange() {
    show_current_formula();
}

void TdshTab::cb_faChange() {
    show_current_formula();
    run_backtest();
}

// Writes plans_ to plan_path_ and returns false only when the write fails. The custom kill tab
// with no file loaded writes nothing and still returns true.
bool TdshTab::write_plans() {
    std::string notice;
    Status s = Status::ok();
    if (member_ == BankerMember::selfsh) {
        if (!custom_) {
            MessageBox::information(this, title(), QStringLiteral("还没有载入自定义杀号文件，修改只保留到程序退出"));
            return true;
        }
        // Along with the plans, the file takes the indicator and range as they read on the tab at
        // save time.
        custom_->plans = plans_;
        custom_->indicator = e_selfsh_zb_->text().trimmed().toStdString();
        custom_->lower = e_qzfrom_->text().trimmed().toStdString();
        custom_->upper = e_qzto_->text().trimmed().toStdString();
        s = write_custom_kill_file(plan_path_, *custom_, keep_copy_, notice);
    } else {
        s = write_plan_file(plan_path_, plans_, keep_copy_, notice);
    }
    if (!s) {
        MessageBox::error(this, title(), QString::fromStdString(s.message()));
        return false;
    }
    if (!notice.empty())
        MessageBox::information(this, title(), QString::fromStdString(notice));
    return true;
}

// Stores the edit box's text in the current plan and slot, then writes the whole file; running the
// back-test is left to the caller.
bool TdshTab::store_current_formula() {
    plans_.set_formula(plan(), formula_number(), e_formula_->text().toStdString());
    return write_plans();
}

void TdshTab::b_saveClick() {
    store_current_formula();
    run_backtest();
}

void TdshTab::b_fzsrClick() {
    QString formula;
    // If assist returns false, the edit box keeps its text.
    if (services_.assist(formula))
        e_formula_->setText(formula);
}

void TdshTab::sgClick(int row) {
    const BacktestGrid& g = model_->grid();
    // Row 0 and rows after real_rows + 1 are skipped, as are rows whose column 1 is empty.
    if (row < 1 || row > g.real_rows + 1 || g.cell(row, 1).empty())
        return;
    QString text;
    for (int32_t v : row_values(g, row, 1, value_range().second))
        text += QString::number(v) + QStringLiteral("  ");
    m_hm_->setPlainText(text);
}

void TdshTab::b_jqClick() {
    const BacktestGrid& g = model_->grid();
    // The row is the table's current index, or -1 when there is none; the grid must be non-empty
    // and the same row limits as sgClick apply.
    const int row = sg_->currentIndex().isValid() ? sg_->currentIndex().row() : -1;
    if (g.row_count() == 0 || row < 1 || row > g.real_rows + 1) {
        MessageBox::information(this, title(), QStringLiteral("请先在上面图表中选中要统计的那一期所在行。"));
        return;
    }
    const auto [lo, hi] = value_range();
    // Counts are taken over the member's whole value range, then turned into one text by number
    // and one by count.
    const std::vector<int32_t> counts = row_value_counts(g, row, lo, hi);
    const IntersectionTexts texts = intersection_texts(lo, counts);
    services_.show_intersection(QString::fromStdString(intersection_caption(g.cell(row, 1))),
                                QString::fromStdString(texts.by_number), QString::fromStdString(texts.by_count));
}

void TdshTab::b_dcshsjClick() {
    const bool banker = info().banker;
    const QString file = FileDialog::get_save_file_name(
        this, banker ? QStringLiteral("保存定胆数据") : QStringLiteral("保存杀号数据"), save_dir(),
        banker ? QStringLiteral("定胆数据文件(*.txt)|*.txt") : QStringLiteral("杀号数据文件(*.txt)|*.txt"),
        QStringLiteral(".txt"));
    if (file.isEmpty())
        return;
    // The export is the grid as last back-tested and ordered; it is encoded with to_gbk_text_file
    // and written with write_file_atomic.
    const std::string text = backtest_export_text(model_->grid());
    if (Status s = write_file_atomic(file.toStdString(), to_gbk_text_file(text)); !s)
        MessageBox::error(this, title(), QString::fromStdString(s.message()));
}

void TdshTab::b_savegszClick() {
    const bool whole =
        MessageBox::question(this, QStringLiteral("选择"),
                             QStringLiteral("如果想保存当前整个方案，请选“是”;如果只保存当前所用公式组，请选“否”？"));
    const QString file =
        FileDialog::get_save_file_name(this, QStringLiteral("保存公式集"), save_dir(),
                                       QString::fromUtf8(k_formula_set_filter), QStringLiteral(".txt"));
    if (file.isEmpty())
        return;
    // "Yes" saves every slot of the current plan (per_plan formulas); "No" saves only the first
    // formula_count, the ones in use.
    const std::vector<std::string> formulas = plans_.plan_formulas(plan(), whole ? info().per_plan : formula_count());
    if (Status s = write_formula_set(file.toStdString(), formulas); !s)
        MessageBox::error(this, title(), QString::fromStdString(s.message()));
}

void TdshTab::b_drClick() {
    const QString file = FileDialog::get_open_file_name(this, QStringLiteral(" 打开公式集文件"), save_dir(),
                                                        QString::fromUtf8(k_formula_set_filter));
    if (file.isEmpty())
        return;
    std::vector<std::string> formulas;
    if (Status s = read_formula_set(file.toStdString(), formulas); !s) {
        MessageBox::error(this, title(), QString::fromStdString(s.message()));
        return;
    }
    // A formula count of 0 is no choice of the list, so an empty file changes nothing.
    if (formulas.empty()) {
        MessageBox::warning(this, title(), QStringLiteral("公式集文件%1中没有公式").arg(file));
        return;
    }
    // At most per_plan formulas are taken and the rest of the file is ignored; slots past the
    // number read keep their old formulas. A file of 15 formulas with a per_plan of 10 stores 10
    // and sets the count to 10.
    const int read = std::min<int>(static_cast<int>(formulas.size()), info().per_plan);
    for (int k = 1; k <= read; ++k)
        plans_.set_formula(plan(), k, formulas[static_cast<size_t>(k - 1)]);
    {
        const QSignalBlocker block(cb_gsgs_);
        // The count is set under a blocker and cb_gsgsChange is then called once by hand.
        // b_saveClick then writes the file and runs the back-test again.
        cb_gsgs_->setCurrentIndex(read - 1);
    }
    cb_gsgsChange();
    show_current_formula();
    b_saveClick();
}

void TdshTab::b_collectClick() {
    services_.collect(e_formula_->text());
}

ScfaRequest TdshTab::search_request(bool plan_mode) const {
    ScfaRequest r;
    r.plan_mode = plan_mode;
    // wanted is the current formula count in plan mode and 1 for a single search; banker members
    // start the accuracy at 20 and kills start it at 80.
    r.wanted = plan_mode ? formula_count() : 1;
    r.accuracy_from = info().banker ? QStringLiteral("20") : QStringLiteral("80");
    if (member_ == BankerMember::selfsh) {
        r.kind = e_selfsh_zb_->text().trimmed();
        r.lo = e_qzfrom_->text().trimmed();
        r.hi = e_qzto_->text().trimmed();
    } else if (member_ == BankerMember::hmsw) {
        r.kind = QString::fromLatin1(info().name);
        r.lo = QStringLiteral("0");
        r.hi = QStringLiteral("9");
    } else {
        r.kind = QString::fromLatin1(info().name);
        const auto [lo, hi] = value_range();
        r.lo = QString::number(lo);
        r.hi = QString::number(hi);
    }
    return r;
}

void TdshTab::b_gsssClick() {
    QStringList found;
    if (!services_.optimise(search_request(false), found) || found.isEmpty())
        return;
    // Only the first formula found is used: it replaces the edit box text, is stored in the
    // current slot and is then back-tested.
    e_formula_->setText(found.first());
    b_saveClick();
}

void TdshTab::b_rebuildfaClick() {
    QStringList found;
    if (!services_.optimise(search_request(true), found) || found.isEmpty())
        return;
    // Found formulas fill the slots from 1 upward, capped at per_plan; later slots keep what they
    // had.
    for (int k = 1; k <= std::min<int>(static_cast<int>(found.size()), info().per_plan); ++k)
        plans_.set_formula(plan(), k, found[k - 1].toStdString());
    show_current_formula();
    b_saveClick();
}

void TdshTab::b_selfsh_loadClick() {
    const QString file = FileDialog::get_open_file_name(this, QStringLiteral(" 打开自定义杀号存储文件"), save_dir(),
                                                        QStringLiteral("自定义杀号(*.scs)|*.scs"));
    if (file.isEmpty())
        return;
    CustomKillFile loaded;
    const PlanFileRead read = read_custom_kill_file(file.toStdString(), loaded);
    // If the read fails, nothing on the tab changes.
    if (!read.status) {
        MessageBox::error(this, title(), QString::fromStdString(read.status.message()));
        return;
    }
    // plans_ is copied from the loaded file before loaded is moved into custom_, and plan_path_
    // switches to this file so later saves write back to it.
    plans_ = loaded.plans;
    custom_ = std::move(loaded);
    plan_path_ = file.toStdString();
    keep_copy_ = read.keep_copy;
    e_selfsh_zb_->setText(QString::fromStdString(custom_->indicator));
    e_qzfrom_->setText(QString::fromStdString(custom_->lower));
    e_qzto_->setText(QString::fromStdString(custom_->upper));
    {
        const QSignalBlocker block(cb_shgs_);
        // Formula 1 is selected under a blocker, so only the explicit show and back-test below
        // run.
        cb_shgs_->setCurrentIndex(0);
    }
    show_current_formula();
    run_backtest();
    if (!read.notice.empty())
        MessageBox::information(this, title(), QString::fromStdString(read.notice));
}

} // namespace rz
