#include "combination/zh_special_tabs.h"

#include "combination/Tf_getchoiceextend.h"
#include "combination/Tf_getchoiceextend_plus.h"
#include "combination/Tf_xgzh.h"
#include "combination/condition_file.h"
#include "combination/condition_tests.h"
#include "combination/custom_condition_box.h"
#include "combination/group_condition_lines.h"
#include "combination/result_files.h"
#include "combination/special_condition_files.h"
#include "combination/zh_result_model.h"
#include "indicator_pages/Tf_fzsr.h"
#include "indicators/formula_engine.h"
#include "indicators/indicator_code.h"
#include "indicators/indicator_engine.h"
#include "services/busy_notice.h"
#include "services/file_dialog.h"
#include "services/message_box.h"
#include "services/status_line.h"
#include "shell/filter_assistant.h"
#include "util/num_text.h"
#include "workspace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <numeric>

namespace rz {
namespace {

const QString k_title = QStringLiteral("超强组号");
const QString k_busy = QStringLiteral("正在过滤中，请稍候...");
constexpr int k_max_tolerance_item = 100;

QString u8(const std::string& s) {
    return QString::fromStdString(s);
}

QString latin(const char* s) {
    return QString::fromLatin1(s);
}

QPushButton* button(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

QCheckBox* check_box(const QString& name, const QString& caption, QWidget* parent) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    return c;
}

QComboBox* tolerance_combo(const QString& name, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    for (int n = 0; n <= k_max_tolerance_item; ++n)
        c->addItem(QString::number(n));
    return c;
}

// The "总容错" row: check box, from and to combos, the combos usable only while it is checked.
QHBoxLayout* total_tolerance_row(QCheckBox* box, QComboBox* from, QComboBox* to, QWidget* parent) {
    QObject::connect(box, &QCheckBox::toggled, from, [from, to](bool on) {
        from->setEnabled(on);
        to->setEnabled(on);
    });
    auto* row = new QHBoxLayout;
    row->addWidget(box);
    row->addWidget(from);
    row->addWidget(new QLabel(QStringLiteral("至"), parent));
    row->addWidget(to);
    row->addStretch();
    return row;
}

void reset_total_tolerance(QCheckBox* box, QComboBox* from, QComboBox* to) {
    box->setChecked(false);
    from->setCurrentIndex(0);
    to->setCurrentIndex(3);
    from->setEnabled(false);
    to->setEnabled(false);
}

void apply_total_tolerance(bool enabled, int32_t from_value, int32_t to_value, QCheckBox* box, QComboBox* from,
                           QComboBox* to) {
    box->setChecked(enabled);
    if (!enabled)
        return;
    from->setCurrentIndex(std::clamp(from_value, 0, k_max_tolerance_item));
    to->setCurrentIndex(std::clamp(to_value, 0, k_max_tolerance_item));
}

int32_t combo_value(const QComboBox* combo) {
    return combo->currentText().trimmed().toInt();
}

// Builds the controls of a value row into line `at` of a condition grid (columns: check box,
// values, "...", tolerance).
void build_value_row(SpecialValueRow& row, const char* stem, const QString& caption, QGridLayout* grid, int at,
                     QWidget* page) {
    row.enable = check_box(latin("cb_") + latin(stem), caption + QStringLiteral("："), page);
    row.values_edit = new QLineEdit(page);
    row.values_edit->setObjectName(latin("e_") + latin(stem));
    row.values_edit->setReadOnly(true);
    row.values_edit->setMinimumWidth(200);
    row.choose = new QToolButton(page);
    row.choose->setObjectName(latin("b_") + latin(stem));
    row.choose->setText(QStringLiteral("..."));
    row.tolerant = check_box(latin("cb_") + latin(stem) + latin("rc"), QString(), page);
    grid->addWidget(row.enable, at, 0);
    grid->addWidget(row.values_edit, at, 1);
    grid->addWidget(row.choose, at, 2);
    grid->addWidget(row.tolerant, at, 3, Qt::AlignCenter);
}

void value_row_checked(SpecialValueRow& row, bool checked) {
    row.choose->setEnabled(checked);
    row.tolerant->setEnabled(checked);
    if (checked)
        return;
    row.values.clear();
    row.values_edit->clear();
    row.tolerant->setChecked(false);
}

void reset_value_row(SpecialValueRow& row) {
    row.enable->setChecked(false);
    value_row_checked(row, false);
}

IndicatorCondition value_row_condition(const SpecialValueRow& row) {
    IndicatorCondition c;
    c.enabled = row.enable->isChecked();
    if (c.enabled) {
        c.values = row.values;
        c.tolerant = row.tolerant->isChecked();
    }
    return c;
}

void apply_value_row(SpecialValueRow& row, const IndicatorCondition& c) {
    if (!c.enabled)
        return;
    row.enable->setChecked(true);
    row.values = make_value_set(c.values);
    row.values_edit->setText(values_text(row.values));
    row.tolerant->setChecked(c.tolerant);
}

// The latest draw's value of a code, for the "振幅" and "二期均值" helpers.
std::optional<int32_t> last_value(const Workspace& ws, const char* code) {
    if (!code || ws.hist_dm.is_empty())
        return std::nullopt;
    const auto ref = resolve_code(code);
    if (!ref)
        return std::nullopt;
    return ws.indicators().value_at(*ref, ws.hist_dm.record_count());
}

void choose_row_values(Workspace& ws, Tf_getchoiceextend& choice, Tf_getchoiceextend_plus& choice_plus,
                       SpecialValueRow& row) {
    ws.cur_indicator.code = row.code ? row.code : "";
    ChoiceRequest request;
    request.start = row.start;
    request.end = std::max(row.start, row.end);
    request.helpers = row.helpers;
    request.last_value = row.helpers ? last_value(ws, row.code) : std::nullopt;
    request.selected = row.values;
    if (row.code && FilterAssistant::available())
        request.assist = [&ws, code = std::string(row.code)] { FilterAssistant::show_indicator(ws, code); };
    ValueSet chosen;
    const bool ok = row.check_list ? choice_plus.choose(request, chosen) : choice.choose(request, chosen);
    if (!ok)
        return;
    row.values = chosen;
    row.values_edit->setText(values_text(chosen));
}

FilterContext filter_context(Workspace& ws) {
    return FilterContext{ws.hist_dm, ws.dm2, ws.shape, ws.zones, ws.cold_hot, ws.number_matrix};
}

// The forecast row of special numbers: dummy main numbers 1..main_count, then the special numbers.
// The main numbers of a forecast row made by a special tab: placeholders 1..main_count, since only
// the special numbers matter to these filters.
std::vector<int32_t> placeholder_main(const Workspace& ws) {
    std::vector<int32_t> main(static_cast<size_t>(ws.shape.main_count));
    std::iota(main.begin(), main.end(), 1);
    return main;
}

QString conditions_filter(const Workspace& ws, const QString& extension) {
    return u8(ws.spec_label) + QStringLiteral("过滤条件格式文件(*%1)|*%1").arg(extension);
}

QString save_folder(const Workspace& ws) {
    const QString dir = u8(ws.app_dir) + QStringLiteral("save");
    QDir().mkpath(dir);
    return dir + '/';
}

// The file dialogs of a tab's condition files: save ("保存…过滤条件") or open.
QString ask_conditions_file(QWidget* parent, const Workspace& ws, const QString& extension, bool save) {
    const QString spec = u8(ws.spec_label);
    if (save)
        return FileDialog::get_save_file_name(parent, QStringLiteral("保存") + spec + QStringLiteral("过滤条件"),
                                              save_folder(ws), conditions_filter(ws, extension), extension);
    return FileDialog::get_open_file_name(parent, QStringLiteral("打开") + spec + QStringLiteral("过滤条件存储文件"),
                                          save_folder(ws), conditions_filter(ws, extension));
}

// The grid of surviving pairs: the model of the main results under the headers of the special
// numbers.
class PairResultModel : public ZhResultModel {
public:
    using ZhResultModel::ZhResultModel;

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        static const QStringList names = {QStringLiteral("副号一"), QStringLiteral("副号二")};
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 1 && section <= names.size())
            return names[section - 1];
        return ZhResultModel::headerData(section, orientation, role);
    }
};

} // namespace

// ---- The single special number ----

namespace {

struct ChoiceDef {
    const char* stem;
    const char* caption;
    const char* first;
    const char* second;
};

constexpr ChoiceDef k_choice_defs[] = {
    {"bluejo", "奇偶", "奇数", "偶数"},
    {"bluezh", "质数合数", "质数", "合数"},
    {"bluedxq", "大小区", "小数区", "大数区"},
};

struct SingleRowDef {
    const char* stem;
    const char* caption;
    const char* code;
};

// 除三..除五余数 look at the number itself; 绝对振幅 and 遗漏值 at the special number's history.
constexpr SingleRowDef k_single_row_defs[] = {
    {"bluec3ys", "除三余数", nullptr},  {"bluec4ys", "除四余数", nullptr}, {"bluec5ys", "除五余数", nullptr},
    {"bluezf", "绝对振幅", "f_num1zf"}, {"blueyl", "遗漏值", "f_num1yl"},
};

constexpr SingleRowDef k_average_defs[] = {
    {"blueeqjz", "二期均值", nullptr}, {"bluesqjz", "三期均值", nullptr},  {"bluesiqjz", "四期均值", nullptr},
    {"bluewqjz", "五期均值", nullptr}, {"blueshqjz", "十期均值", nullptr},
};

double read_bound(const QLineEdit* edit) {
    bool ok = false;
    const double v = edit->text().trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : std::numeric_limits<double>::quiet_NaN();
}

QString bound_text(double v) {
    return QString::number(v, 'g', 15);
}

} // namespace

Zh_special_single_tab::Zh_special_single_tab(Workspace& ws, Tf_getchoiceextend& choice,
                                             Tf_getchoiceextend_plus& choice_plus, Tf_fzsr& fzsr, QWidget* parent)
    : QWidget(parent), ws_(ws), choice_(choice), choice_plus_(choice_plus) {
    setObjectName(QStringLiteral("ts_lhgl"));
    setWindowTitle(u8(ws_.spec_label) + QStringLiteral("过滤"));

    auto* b_bluefilter = button(QStringLiteral("b_bluefilter"), QStringLiteral("开始过滤 "), this);
    auto* b_reset = button(QStringLiteral("b_lhgl_reset"), QStringLiteral("重置"), this);
    auto* b_loadfq = button(QStringLiteral("b_loadfq"), QStringLiteral("载入条件"), this);
    connect(b_bluefilter, &QPushButton::clicked, this, [this] { b_bluefilterClick(); });
    connect(b_reset, &QPushButton::clicked, this, [this] { reset(); });
    connect(b_loadfq, &QPushButton::clicked, this, [this] { load_dialog(); });
    auto* top = new QHBoxLayout;
    top->addWidget(b_bluefilter);
    top->addWidget(b_reset);
    top->addWidget(b_loadfq);
    top->addStretch();

    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pc_lhgl"));
    pages->addTab(build_conditions_page(), QStringLiteral("常规条件"));
    custom_ = new CustomConditionBox(QStringLiteral("lhgl"), k_max_special_custom, ws_, choice_plus_, fzsr);
    pages->addTab(custom_, QStringLiteral("自定义指标"));

    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(pages);
    split->addWidget(build_result_box());
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(top);
    layout->addWidget(split, 1);

    pm_bluefilter_ = new QMenu(this);
    pm_bluefilter_->setObjectName(QStringLiteral("pm_bluefilter"));
    QAction* add = pm_bluefilter_->addAction(QStringLiteral("加到预测区"));
    add->setObjectName(QStringLiteral("mi_lhgl_addyc"));
    connect(add, &QAction::triggered, this, [this] { add_to_forecast(); });
    QAction* clear = pm_bluefilter_->addAction(QStringLiteral("清除预测区"));
    clear->setObjectName(QStringLiteral("mi_lhgl_clearyc"));
    connect(clear, &QAction::triggered, this, [this] { clear_forecast(); });
    lb_bluefilter_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lb_bluefilter_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pm_bluefilter_->popup(lb_bluefilter_->viewport()->mapToGlobal(at)); });

    reset();
}

Zh_special_single_tab::~Zh_special_single_tab() = default;

QWidget* Zh_special_single_tab::build_conditions_page() {
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    grid->addWidget(new QLabel(QStringLiteral("容错"), page), 0, 3, Qt::AlignCenter);
    int at = 1;

    for (size_t i = 0; i < choices_.size(); ++i) {
        const ChoiceDef& d = k_choice_defs[i];
        ChoiceRow& row = choices_[i];
        row.enable = check_box(latin("cb_") + latin(d.stem), QString::fromUtf8(d.caption) + QStringLiteral("："), page);
        row.combo = new QComboBox(page);
        row.combo->setObjectName(latin("combo_") + latin(d.stem));
        row.combo->addItems({QString::fromUtf8(d.first), QString::fromUtf8(d.second)});
        row.tolerant = check_box(latin("cb_") + latin(d.stem) + latin("rc"), QString(), page);
        grid->addWidget(row.enable, at, 0);
        grid->addWidget(row.combo, at, 1, 1, 2, Qt::AlignLeft);
        grid->addWidget(row.tolerant, at, 3, Qt::AlignCenter);
        connect(row.enable, &QCheckBox::toggled, this, [&row](bool on) {
            row.combo->setEnabled(on);
            row.tolerant->setEnabled(on);
            if (!on) {
                row.combo->setCurrentIndex(0);
                row.tolerant->setChecked(false);
            }
        });
        ++at;
    }

    const int spec_max = ws_.shape.spec_max;
    const std::array<std::pair<int, int>, 5> ranges = {{{0, 2}, {0, 3}, {0, 4}, {0, spec_max}, {0, 150}}};
    for (size_t i = 0; i < rows_.size(); ++i) {
        const SingleRowDef& d = k_single_row_defs[i];
        SpecialValueRow& row = rows_[i];
        row.code = d.code;
        row.start = ranges[i].first;
        row.end = ranges[i].second;
        row.check_list = i == 4;
        row.helpers = i >= 3;
        build_value_row(row, d.stem, QString::fromUtf8(d.caption), grid, at++, page);
        connect(row.enable, &QCheckBox::toggled, this, [&row](bool on) { value_row_checked(row, on); });
        connect(row.choose, &QToolButton::clicked, this, [this, &row] { choose_values(row); });
    }

    for (size_t i = 0; i < averages_.size(); ++i) {
        const SingleRowDef& d = k_average_defs[i];
        AverageRow& row = averages_[i];
        row.caption = QString::fromUtf8(d.caption);
        row.enable = check_box(latin("cb_") + latin(d.stem), row.caption + QStringLiteral("："), page);
        const auto bound = [&](const char* suffix) {
            auto* e = new QLineEdit(page);
            e->setObjectName(latin("e_") + latin(d.stem) + latin(suffix));
            auto* validator = new QDoubleValidator(e);
            validator->setNotation(QDoubleValidator::StandardNotation);
            validator->setLocale(QLocale::c());
            e->setValidator(validator);
            e->setFixedWidth(64);
            return e;
        };
        row.from = bound("from");
        row.to = bound("to");
        row.tolerant = check_box(latin("cb_") + latin(d.stem) + latin("rc"), QString(), page);
        auto* bounds = new QHBoxLayout;
        bounds->addWidget(row.from);
        bounds->addWidget(new QLabel(QStringLiteral("至"), page));
        bounds->addWidget(row.to);
        bounds->addStretch();
        grid->addWidget(row.enable, at, 0);
        grid->addLayout(bounds, at, 1, 1, 2);
        grid->addWidget(row.tolerant, at, 3, Qt::AlignCenter);
        connect(row.enable, &QCheckBox::toggled, this, [this, &row](bool on) {
            row.from->setEnabled(on);
            row.to->setEnabled(on);
            row.tolerant->setEnabled(on);
            if (on) {
                row.from->setText(QStringLiteral("1"));
                row.to->setText(QString::number(ws_.shape.spec_max));
            } else {
                row.from->clear();
                row.to->clear();
                row.tolerant->setChecked(false);
            }
        });
        ++at;
    }

    cb_bluercnum_ = check_box(QStringLiteral("cb_bluercnum"), QStringLiteral("总容错"), page);
    combo_bluercnum_from_ = tolerance_combo(QStringLiteral("combo_bluercnum_from"), page);
    combo_bluercnum_to_ = tolerance_combo(QStringLiteral("combo_bluercnum_to"), page);
    grid->addLayout(total_tolerance_row(cb_bluercnum_, combo_bluercnum_from_, combo_bluercnum_to_, page), at++, 0, 1,
                    4);

    auto* files = new QHBoxLayout;
    auto* b_save = button(QStringLiteral("b_lhgl_savecond"), QStringLiteral("保存条件"), page);
    auto* b_load = button(QStringLiteral("b_lhgl_loadcond"), QStringLiteral("载入条件"), page);
    connect(b_save, &QPushButton::clicked, this, [this] { save_dialog(); });
    connect(b_load, &QPushButton::clicked, this, [this] { load_dialog(); });
    files->addWidget(b_save);
    files->addWidget(b_load);
    files->addStretch();
    grid->addLayout(files, at++, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(at, 1);
    scroll->setWidget(page);
    return scroll;
}

QWidget* Zh_special_single_tab::build_result_box() {
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    l_lhgl_tzresult_ = new QLabel(box);
    l_lhgl_tzresult_->setObjectName(QStringLiteral("l_lhgl_tzresult"));
    lb_bluefilter_ = new QListWidget(box);
    lb_bluefilter_->setObjectName(QStringLiteral("lb_bluefilter"));
    lb_bluefilter_->setSelectionMode(QAbstractItemView::SingleSelection);
    cb_spec_add_ = new QComboBox(box);
    cb_spec_add_->setObjectName(QStringLiteral("cb_spec_add"));
    fill_spec_add();
    auto* b_add = button(QStringLiteral("b_spec_add"), QStringLiteral("添加"), box);
    auto* b_delete = button(QStringLiteral("b_spec_delete"), QStringLiteral("删除"), box);
    connect(b_add, &QPushButton::clicked, this, [this] { add_number(); });
    connect(b_delete, &QPushButton::clicked, this, [this] { delete_number(); });
    auto* edits = new QHBoxLayout;
    edits->addWidget(cb_spec_add_);
    edits->addWidget(b_add);
    edits->addWidget(b_delete);
    edits->addStretch();
    layout->addWidget(l_lhgl_tzresult_);
    layout->addWidget(lb_bluefilter_, 1);
    layout->addLayout(edits);
    return box;
}

void Zh_special_single_tab::fill_spec_add() {
    const int spec_max = std::max(ws_.shape.spec_max, 0);
    if (cb_spec_add_->count() == spec_max)
        return;
    cb_spec_add_->clear();
    for (int n = 1; n <= spec_max; ++n)
        cb_spec_add_->addItem(QString::number(n));
}

void Zh_special_single_tab::showEvent(QShowEvent* event) {
    fill_spec_add();
    QWidget::showEvent(event);
}

void Zh_special_single_tab::refuse(const QString& text) const {
    MessageBox::warning(const_cast<Zh_special_single_tab*>(this), k_title, text);
}

void Zh_special_single_tab::fail(const QString& text) const {
    MessageBox::error(const_cast<Zh_special_single_tab*>(this), k_title, text);
}

SpecialNumberSettings Zh_special_single_tab::settings() const {
    SpecialNumberSettings s;
    SpecialNumberSettings::Choice* choices[] = {&s.odd_even, &s.prime, &s.size};
    for (size_t i = 0; i < choices_.size(); ++i)
        if (choices_[i].enable->isChecked())
            *choices[i] = {true, choices_[i].combo->currentIndex(), choices_[i].tolerant->isChecked()};
    IndicatorCondition* conditions[] = {&s.mod3, &s.mod4, &s.mod5, &s.amplitude, &s.omission};
    for (size_t i = 0; i < rows_.size(); ++i)
        *conditions[i] = value_row_condition(rows_[i]);
    for (size_t i = 0; i < averages_.size(); ++i) {
        const AverageRow& row = averages_[i];
        if (row.enable->isChecked())
            s.averages[i] = {true, read_bound(row.from), read_bound(row.to), row.tolerant->isChecked()};
    }
    s.total_tolerance = cb_bluercnum_->isChecked();
    s.tolerance_from = combo_value(combo_bluercnum_from_);
    s.tolerance_to = combo_value(combo_bluercnum_to_);
    s.custom_enabled = custom_->checked();
    if (s.custom_enabled)
        s.custom = custom_->entries();
    return s;
}

void Zh_special_single_tab::reset_conditions() {
    for (ChoiceRow& row : choices_)
        row.enable->setChecked(false);
    for (ChoiceRow& row : choices_) {
        row.combo->setCurrentIndex(0);
        row.combo->setEnabled(false);
        row.tolerant->setChecked(false);
        row.tolerant->setEnabled(false);
    }
    for (SpecialValueRow& row : rows_)
        reset_value_row(row);
    for (AverageRow& row : averages_) {
        row.enable->setChecked(false);
        row.from->clear();
        row.to->clear();
        row.tolerant->setChecked(false);
        for (QWidget* w :
             {static_cast<QWidget*>(row.from), static_cast<QWidget*>(row.to), static_cast<QWidget*>(row.tolerant)})
            w->setEnabled(false);
    }
    reset_total_tolerance(cb_bluercnum_, combo_bluercnum_from_, combo_bluercnum_to_);
    custom_->reset();
}

void Zh_special_single_tab::reset() {
    reset_conditions();
    results_.clear();
    show_results();
}

void Zh_special_single_tab::apply(const SpecialNumberSettings& s) {
    reset_conditions();
    const SpecialNumberSettings::Choice* choices[] = {&s.odd_even, &s.prime, &s.size};
    for (size_t i = 0; i < choices_.size(); ++i) {
        if (!choices[i]->enabled)
            continue;
        choices_[i].enable->setChecked(true);
        choices_[i].combo->setCurrentIndex(std::clamp(choices[i]->index, 0, 1));
        choices_[i].tolerant->setChecked(choices[i]->tolerant);
    }
    const IndicatorCondition* conditions[] = {&s.mod3, &s.mod4, &s.mod5, &s.amplitude, &s.omission};
    for (size_t i = 0; i < rows_.size(); ++i)
        apply_value_row(rows_[i], *conditions[i]);
    for (size_t i = 0; i < averages_.size(); ++i) {
        const SpecialNumberSettings::Average& a = s.averages[i];
        if (!a.enabled)
            continue;
        AverageRow& row = averages_[i];
        row.enable->setChecked(true);
        row.from->setText(bound_text(a.from));
        row.to->setText(bound_text(a.to));
        row.tolerant->setChecked(a.tolerant);
    }
    apply_total_tolerance(s.total_tolerance, s.tolerance_from, s.tolerance_to, cb_bluercnum_, combo_bluercnum_from_,
                          combo_bluercnum_to_);
    custom_->show_read(s.custom_enabled, s.custom);
}

void Zh_special_single_tab::choose_values(SpecialValueRow& row) {
    choose_row_values(ws_, choice_, choice_plus_, row);
}

bool Zh_special_single_tab::refuse_blank_bounds() const {
    for (const AverageRow& row : averages_)
        if (row.enable->isChecked() && (std::isnan(read_bound(row.from)) || std::isnan(read_bound(row.to)))) {
            refuse(row.caption + QStringLiteral("还未确定范围"));
            return true;
        }
    return false;
}

bool Zh_special_single_tab::b_bluefilterClick() {
    if (remove_forecast_row(ws_.hist_dm)) {
        refuse(QString::fromUtf8(k_msg_special_forecast_row));
        return false;
    }
    if (refuse_blank_bounds())
        return false;
    const SpecialNumberSettings s = settings();
    std::vector<int32_t> survivors;
    FilterContext ctx = filter_context(ws_);
    BusyNotice::show(k_busy);
    Status status = Status::ok();
    try {
        status = run_special_number_filter(ctx, s, survivors);
    } catch (const std::exception& e) {
        status = Status::error(std::string("过滤失败：") + e.what());
    }
    BusyNotice::hide();
    if (!status) {
        fail(u8(status.message()));
        return false;
    }
    results_.clear();
    for (int32_t n : survivors) {
        const auto number = static_cast<uint8_t>(n);
        results_.add(&number);
    }
    show_results();
    // The page's last run was this one; the main-number run's count no longer applies.
    StatusLine::set(QStringLiteral("超强组号  已得到符合条件的%1有%2个").arg(u8(ws_.spec_label)).arg(results_.count()));
    return true;
}

void Zh_special_single_tab::show_results() {
    lb_bluefilter_->clear();
    for (int64_t i = 0; i < results_.count(); ++i)
        lb_bluefilter_->addItem(u8(two_digit(results_.numbers(i)[0])));
    l_lhgl_tzresult_->setText(QStringLiteral("过滤结果：共%1个").arg(results_.count()));
}

void Zh_special_single_tab::add_number() {
    bool ok = false;
    const int n = cb_spec_add_->currentText().trimmed().toInt(&ok);
    if (!ok || n < 1 || n > ws_.shape.spec_max || n > 255)
        return;
    const auto number = static_cast<uint8_t>(n);
    results_.add(&number);
    show_results();
}

void Zh_special_single_tab::delete_number() {
    const QList<QListWidgetItem*> selected = lb_bluefilter_->selectedItems();
    const int at = selected.isEmpty() ? -1 : lb_bluefilter_->row(selected.front());
    if (at < 0 || at >= results_.count()) {
        refuse(QStringLiteral("请先在上边的列表中选择一组需要删除的号码"));
        return;
    }
    results_.erase(at);
    show_results();
}

void Zh_special_single_tab::add_to_forecast() {
    const QList<QListWidgetItem*> selected = lb_bluefilter_->selectedItems();
    const int at = selected.isEmpty() ? -1 : lb_bluefilter_->row(selected.front());
    if (at < 0 || at >= results_.count()) {
        refuse(QStringLiteral("请先在上边的列表中选择一组号码"));
        return;
    }
    put_forecast_row(ws_.hist_dm, placeholder_main(ws_), {results_.numbers(at)[0]});
}

void Zh_special_single_tab::clear_forecast() {
    (void)remove_forecast_row(ws_.hist_dm);
}

bool Zh_special_single_tab::save_conditions(const QString& path) {
    if (refuse_blank_bounds())
        return false;
    if (const Status s = write_lzh_file(path.toStdString(), settings()); !s) {
        fail(u8(s.message()));
        return false;
    }
    return true;
}

bool Zh_special_single_tab::load_conditions(const QString& path) {
    SpecialNumberSettings s;
    if (const Status st = read_lzh_file(path.toStdString(), s); !st) {
        fail(u8(st.message()));
        return false;
    }
    apply(s);
    return true;
}

void Zh_special_single_tab::save_dialog() {
    if (const QString path = ask_conditions_file(this, ws_, QStringLiteral(".lzh"), true); !path.isEmpty())
        save_conditions(path);
}

void Zh_special_single_tab::load_dialog() {
    if (const QString path = ask_conditions_file(this, ws_, QStringLiteral(".lzh"), false); !path.isEmpty())
        load_conditions(path);
}

// ---- Pairs of special numbers ----

namespace {

struct PairRowDef {
    const char* code;
    const char* caption;
};

// In the order of the tab; 副区偏度 (index 3) is shown but neither tested nor stored.
constexpr PairRowDef k_pair_row_defs[] = {
    {"f_num1", "副号一"}, {"f_num2", "副号二"}, {"f_aver", "副区平均值"},   {"f_pd", "副区偏度"},
    {"f_hz", "副区和值"}, {"f_cz", "副区差值"}, {"f_num1yl", "副号一遗漏"}, {"f_num2yl", "副号二遗漏"},
};
constexpr size_t k_pd_row = 3;

std::array<IndicatorCondition*, 8> pair_rows(SpecialPairSettings& s) {
    return {&s.f_num1, &s.f_num2, &s.f_aver, nullptr, &s.f_hz, &s.f_cz, &s.f_num1yl, &s.f_num2yl};
}

std::array<const IndicatorCondition*, 8> pair_rows(const SpecialPairSettings& s) {
    return {&s.f_num1, &s.f_num2, &s.f_aver, nullptr, &s.f_hz, &s.f_cz, &s.f_num1yl, &s.f_num2yl};
}

// The numbers the flags can hold for this shape.
int flag_first(const LotteryShape& shape) {
    return std::max(shape.spec_min, 1);
}
int flag_last(const LotteryShape& shape) {
    return std::min(shape.spec_max, 49);
}

} // namespace

Zh_special_pair_tab::Zh_special_pair_tab(Workspace& ws, Tf_getchoiceextend& choice,
                                         Tf_getchoiceextend_plus& choice_plus, Tf_fzsr& fzsr, QWidget* parent)
    : QWidget(parent), ws_(ws), choice_(choice), choice_plus_(choice_plus) {
    setObjectName(QStringLiteral("ts_fqgl"));
    setWindowTitle(QStringLiteral("副区过滤"));
    xgzh_ = new Tf_xgzh(this);

    auto* runs = new QHBoxLayout;
    auto* b_start = button(QStringLiteral("b_fqgl_start"), QStringLiteral("开始过滤 "), this);
    auto* b_reset = button(QStringLiteral("b_fqgl_reset"), QStringLiteral("重置"), this);
    auto* b_save = button(QStringLiteral("b_fqgl_savecond"), QStringLiteral("保存条件  "), this);
    auto* b_load = button(QStringLiteral("b_fqgl_loadcond"), QStringLiteral("  载入条件  "), this);
    connect(b_start, &QPushButton::clicked, this, [this] { b_fqgl_startClick(); });
    connect(b_reset, &QPushButton::clicked, this, [this] { reset(); });
    connect(b_save, &QPushButton::clicked, this, [this] { save_dialog(); });
    connect(b_load, &QPushButton::clicked, this, [this] { load_dialog(); });
    for (QPushButton* b : {b_start, b_reset, b_save, b_load})
        runs->addWidget(b);
    runs->addStretch();

    auto* pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pc_fqgl"));
    pages->addTab(build_conditions_page(), QStringLiteral("常规条件"));
    custom_ = new CustomConditionBox(QStringLiteral("fqgl"), k_max_special_custom, ws_, choice_plus_, fzsr);
    pages->addTab(custom_, QStringLiteral("自定义指标"));

    auto* left = new QWidget(this);
    auto* left_layout = new QVBoxLayout(left);
    left_layout->setContentsMargins(0, 0, 0, 0);
    left_layout->addWidget(build_numbers_box());
    left_layout->addWidget(pages, 1);

    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(left);
    split->addWidget(build_result_box());
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(runs);
    layout->addWidget(split, 1);

    build_menu();
    reset();
    display();
}

Zh_special_pair_tab::~Zh_special_pair_tab() = default;

QWidget* Zh_special_pair_tab::build_numbers_box() {
    auto* box = new QGroupBox(this);
    auto* grid = new QGridLayout(box);
    const auto memo = [box](const char* name) {
        auto* m = new QPlainTextEdit(box);
        m->setObjectName(QString::fromLatin1(name));
        m->setReadOnly(true);
        m->setFixedHeight(m->fontMetrics().height() * 2 + 14);
        return m;
    };
    m_fqkxhm_ = memo("m_fqkxhm");
    m_fqdm_ = memo("m_fqdm");
    auto* b_fqkxhm = button(QStringLiteral("b_fqkxhm"), QStringLiteral("副区可选号码  "), box);
    auto* b_fqdm = button(QStringLiteral("b_fqdm"), QStringLiteral("副区胆码"), box);
    connect(b_fqkxhm, &QPushButton::clicked, this, [this] { b_fqkxhmClick(); });
    connect(b_fqdm, &QPushButton::clicked, this, [this] { b_fqdmClick(); });
    grid->addWidget(b_fqkxhm, 0, 0);
    grid->addWidget(m_fqkxhm_, 0, 1);
    grid->addWidget(b_fqdm, 1, 0);
    grid->addWidget(m_fqdm_, 1, 1);
    grid->setColumnStretch(1, 1);
    return box;
}

QWidget* Zh_special_pair_tab::build_conditions_page() {
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    grid->addWidget(new QLabel(QStringLiteral("容错"), page), 0, 3, Qt::AlignCenter);

    const int lo = ws_.shape.spec_min;
    const int hi = ws_.shape.spec_max;
    const std::array<std::pair<int, int>, 8> ranges = {
        {{lo, hi - 1}, {lo + 1, hi}, {lo, hi}, {0, 15}, {3, 2 * hi - 1}, {1, hi - 1}, {0, 145}, {0, 145}}};
    int at = 1;
    for (size_t i = 0; i < rows_.size(); ++i) {
        const PairRowDef& d = k_pair_row_defs[i];
        SpecialValueRow& row = rows_[i];
        row.code = d.code;
        row.start = ranges[i].first;
        row.end = ranges[i].second;
        row.check_list = i >= 6;
        row.helpers = row.check_list;
        build_value_row(row, d.code, QString::fromUtf8(d.caption), grid, at++, page);
        connect(row.enable, &QCheckBox::toggled, this, [&row](bool on) { value_row_checked(row, on); });
        connect(row.choose, &QToolButton::clicked, this, [this, &row] { choose_values(row); });
    }
    const QString pd_hint = QStringLiteral("副区偏度不参与副区过滤，也不保存到过滤条件文件中");
    for (QWidget* w :
         {static_cast<QWidget*>(rows_[k_pd_row].enable), static_cast<QWidget*>(rows_[k_pd_row].values_edit),
          static_cast<QWidget*>(rows_[k_pd_row].choose), static_cast<QWidget*>(rows_[k_pd_row].tolerant)})
        w->setToolTip(pd_hint);

    cb_fqgl_rcnum_ = check_box(QStringLiteral("cb_fqgl_rcnum"), QStringLiteral("总容错"), page);
    combo_fqgl_rcnum_from_ = tolerance_combo(QStringLiteral("combo_fqgl_rcnum_from"), page);
    combo_fqgl_rcnum_to_ = tolerance_combo(QStringLiteral("combo_fqgl_rcnum_to"), page);
    grid->addLayout(total_tolerance_row(cb_fqgl_rcnum_, combo_fqgl_rcnum_from_, combo_fqgl_rcnum_to_, page), at++, 0, 1,
                    4);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(at, 1);
    scroll->setWidget(page);
    return scroll;
}

QWidget* Zh_special_pair_tab::build_result_box() {
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    l_fqgl_tzresult_ = new QLabel(box);
    l_fqgl_tzresult_->setObjectName(QStringLiteral("l_fqgl_tzresult"));
    model_ = new PairResultModel(results_, this);
    model_->set_main_label(u8(ws_.spec_label));
    sg_fqresult_ = new QTableView(box);
    sg_fqresult_->setObjectName(QStringLiteral("sg_fqresult"));
    sg_fqresult_->setModel(model_);
    sg_fqresult_->setToolTip(QStringLiteral("按右键弹出组号操作菜单"));
    sg_fqresult_->setSelectionBehavior(QAbstractItemView::SelectRows);
    sg_fqresult_->setSelectionMode(QAbstractItemView::SingleSelection);
    sg_fqresult_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sg_fqresult_->verticalHeader()->hide();
    sg_fqresult_->verticalHeader()->setDefaultSectionSize(sg_fqresult_->fontMetrics().height() + 6);
    sg_fqresult_->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: rgb(255,203,179); color: black; "
                       "border: 1px solid rgb(200,160,140); }"));
    sg_fqresult_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(sg_fqresult_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pm_fqresult_->popup(sg_fqresult_->viewport()->mapToGlobal(at)); });
    layout->addWidget(l_fqgl_tzresult_);
    layout->addWidget(sg_fqresult_, 1);
    return box;
}

void Zh_special_pair_tab::build_menu() {
    pm_fqresult_ = new QMenu(this);
    pm_fqresult_->setObjectName(QStringLiteral("pm_fqresult"));
    const auto add = [this](const char* name, const QString& caption, auto handler) {
        QAction* a = pm_fqresult_->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, handler);
    };
    add("mi_fq_addyc", QStringLiteral("加到预测区"), [this] { add_to_forecast(); });
    add("mi_fq_clearyc", QStringLiteral("清除预测区"), [this] { clear_forecast(); });
    pm_fqresult_->addSeparator();
    add("mi_fq_savezh", QStringLiteral("保存组号"), [this] { save_results(); });
    add("mi_fq_loadzh", QStringLiteral("载入组号"), [this] { load_results(); });
    pm_fqresult_->addSeparator();
    add("mi_fq_addzh", QStringLiteral("添加组号"), [this] { add_result(); });
    add("mi_fq_deletezh", QStringLiteral("删除组号"), [this] { delete_result(); });
    add("mi_fq_modifyzh", QStringLiteral("修改组号"), [this] { modify_result(); });
}

void Zh_special_pair_tab::refuse(const QString& text) const {
    MessageBox::warning(const_cast<Zh_special_pair_tab*>(this), k_title, text);
}

void Zh_special_pair_tab::fail(const QString& text) const {
    MessageBox::error(const_cast<Zh_special_pair_tab*>(this), k_title, text);
}

SpecialPairSettings Zh_special_pair_tab::settings() const {
    SpecialPairSettings s;
    s.candidate = candidate_;
    s.banker = banker_;
    const auto conditions = pair_rows(s);
    for (size_t i = 0; i < rows_.size(); ++i)
        if (conditions[i])
            *conditions[i] = value_row_condition(rows_[i]);
    s.total_tolerance = cb_fqgl_rcnum_->isChecked();
    s.tolerance_from = combo_value(combo_fqgl_rcnum_from_);
    s.tolerance_to = combo_value(combo_fqgl_rcnum_to_);
    s.custom_enabled = custom_->checked();
    if (s.custom_enabled)
        s.custom = custom_->entries();
    return s;
}

void Zh_special_pair_tab::reset_conditions() {
    candidate_.fill(false);
    banker_.fill(false);
    for (int n = flag_first(ws_.shape); n <= flag_last(ws_.shape); ++n)
        candidate_[static_cast<size_t>(n)] = true;
    show_numbers(m_fqkxhm_, candidate_, true);
    show_numbers(m_fqdm_, banker_, true);
    for (SpecialValueRow& row : rows_)
        reset_value_row(row);
    reset_total_tolerance(cb_fqgl_rcnum_, combo_fqgl_rcnum_from_, combo_fqgl_rcnum_to_);
    custom_->reset();
}

void Zh_special_pair_tab::reset() {
    reset_conditions();
}

void Zh_special_pair_tab::apply(const SpecialPairSettings& s) {
    reset_conditions();
    candidate_.fill(false);
    for (int n = flag_first(ws_.shape); n <= flag_last(ws_.shape); ++n) {
        candidate_[static_cast<size_t>(n)] = s.candidate[static_cast<size_t>(n)];
        banker_[static_cast<size_t>(n)] = s.banker[static_cast<size_t>(n)];
    }
    show_numbers(m_fqkxhm_, candidate_, true);
    show_numbers(m_fqdm_, banker_, true);
    const auto conditions = pair_rows(s);
    for (size_t i = 0; i < rows_.size(); ++i)
        if (conditions[i])
            apply_value_row(rows_[i], *conditions[i]);
    apply_total_tolerance(s.total_tolerance, s.tolerance_from, s.tolerance_to, cb_fqgl_rcnum_, combo_fqgl_rcnum_from_,
                          combo_fqgl_rcnum_to_);
    custom_->show_read(s.custom_enabled, s.custom);
}

void Zh_special_pair_tab::choose_values(SpecialValueRow& row) {
    choose_row_values(ws_, choice_, choice_plus_, row);
}

void Zh_special_pair_tab::show_numbers(QPlainTextEdit* memo, const std::array<bool, 50>& flags, bool two_digits) {
    QString text;
    for (int n = flag_first(ws_.shape); n <= flag_last(ws_.shape); ++n)
        if (flags[static_cast<size_t>(n)])
            text += (two_digits ? u8(two_digit(n)) : QString::number(n)) + QStringLiteral("  ");
    memo->setPlainText(text);
}

void Zh_special_pair_tab::b_fqkxhmClick() {
    ValueSet chosen;
    if (!choose_numbers(choice_, flag_first(ws_.shape), flag_last(ws_.shape), candidate_, chosen))
        return;
    candidate_.fill(false);
    for (int32_t n : chosen)
        if (n >= flag_first(ws_.shape) && n <= flag_last(ws_.shape))
            candidate_[static_cast<size_t>(n)] = true;
    show_numbers(m_fqkxhm_, candidate_, false);
}

void Zh_special_pair_tab::b_fqdmClick() {
    ValueSet chosen;
    if (!choose_numbers(choice_, flag_first(ws_.shape), flag_last(ws_.shape), banker_, chosen))
        return;
    banker_.fill(false);
    if (static_cast<int>(chosen.size()) > ws_.shape.spec_count) {
        refuse(QStringLiteral("选择副区胆码不能大于%1个").arg(ws_.shape.spec_count));
        m_fqdm_->clear();
        return;
    }
    for (int32_t n : chosen)
        if (n >= flag_first(ws_.shape) && n <= flag_last(ws_.shape))
            banker_[static_cast<size_t>(n)] = true;
    show_numbers(m_fqdm_, banker_, false);
}

bool Zh_special_pair_tab::b_fqgl_startClick() {
    const SpecialPairSettings s = settings();
    ResultTable kept(2);
    FilterContext ctx = filter_context(ws_);
    BusyNotice::show(k_busy);
    Status status = Status::ok();
    try {
        status = run_special_pair_filter(ctx, s, kept);
    } catch (const std::exception& e) {
        status = Status::error(std::string("过滤失败：") + e.what());
    }
    BusyNotice::hide();
    if (!status) {
        fail(u8(status.message()));
        return false;
    }
    results_ = std::move(kept);
    const QString text = QStringLiteral("超强组号  已得到符合条件的副号组有%1个").arg(results_.count());
    set_page_caption(text);
    // The caption of an embedded page is not seen; the status bar is.
    StatusLine::set(text);
    model_->set_page(1);
    display();
    return true;
}

void Zh_special_pair_tab::set_page_caption(const QString& text) {
    // The caption belongs to the page that holds the tab; a tab on its own takes it itself.
    QWidget* page = window();
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (w->objectName() == QStringLiteral("Tf_zh")) {
            page = w;
            break;
        }
    page->setWindowTitle(text);
}

void Zh_special_pair_tab::display() {
    model_->refresh();
    l_fqgl_tzresult_->setText(QStringLiteral("投注结果：共%1注").arg(results_.count()));
    const int width = sg_fqresult_->fontMetrics().horizontalAdvance(QStringLiteral(" 副号一 ")) + 8;
    for (int c = 1; c < model_->columnCount(); ++c)
        sg_fqresult_->setColumnWidth(c, width);
    sg_fqresult_->setColumnWidth(0, sg_fqresult_->fontMetrics().horizontalAdvance(QStringLiteral("第2035800条")) + 12);
}

int64_t Zh_special_pair_tab::selected_result() const {
    const QModelIndexList rows = sg_fqresult_->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return -1;
    return model_->result_index(rows.front().row());
}

void Zh_special_pair_tab::add_to_forecast() {
    if (results_.count() == 0) {
        refuse(QStringLiteral("请先在上边的列表中选择一组号码"));
        return;
    }
    int64_t i = selected_result();
    if (i < 0 || i >= results_.count())
        i = 0;
    const uint8_t* pair = results_.numbers(i);
    put_forecast_row(ws_.hist_dm, placeholder_main(ws_), std::vector<int32_t>(pair, pair + results_.main_count()));
}

void Zh_special_pair_tab::clear_forecast() {
    (void)remove_forecast_row(ws_.hist_dm);
}

void Zh_special_pair_tab::save_results() {
    const QString path =
        FileDialog::get_save_file_name(this, QStringLiteral("保存副区组号结果"), u8(ws_.app_dir),
                                       QStringLiteral("组号结果文件(*.txt)|*.txt"), QStringLiteral(".txt"));
    if (path.isEmpty())
        return;
    if (const Status s = save_results_text(results_, path.toStdString()); !s)
        fail(u8(s.message()));
}

void Zh_special_pair_tab::load_results() {
    const QString path = FileDialog::get_open_file_name(this, QStringLiteral(" 打开副区组号结果存储文件"),
                                                        u8(ws_.app_dir), QStringLiteral("组号结果文件(*.txt)|*.txt"));
    if (path.isEmpty())
        return;
    ResultTable loaded(results_.main_count());
    if (const Status s = load_results_text(path.toStdString(), results_.main_count(), loaded); !s) {
        fail(u8(s.message()));
        return;
    }
    results_ = std::move(loaded);
    model_->set_page(1);
    display();
}

std::optional<std::vector<uint8_t>> Zh_special_pair_tab::ask_pair(const QString& caption, const QString& text) {
    const int count = results_.main_count();
    LotteryShape shape = ws_.shape;
    shape.spec_count = count;
    xgzh_->prepare(caption, shape, u8(ws_.main_label), u8(ws_.spec_label), false, true, false);
    xgzh_->e_spec()->setText(text);
    if (xgzh_->exec() != QDialog::Accepted)
        return std::nullopt;
    const auto numbers = parse_dash_numbers(xgzh_->e_spec()->text(), count);
    if (!numbers) {
        refuse(QStringLiteral("请输入%1个号码，号码之间用“-”分隔").arg(count));
        return std::nullopt;
    }
    std::vector<int32_t> sorted = *numbers;
    std::sort(sorted.begin(), sorted.end());
    const bool in_range = std::all_of(sorted.begin(), sorted.end(), [this](int32_t n) {
        return n >= flag_first(ws_.shape) && n <= flag_last(ws_.shape);
    });
    if (!in_range || std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) {
        refuse(QStringLiteral("请输入%1个%2到%3之间互不相同的号码")
                   .arg(count)
                   .arg(flag_first(ws_.shape))
                   .arg(flag_last(ws_.shape)));
        return std::nullopt;
    }
    return std::vector<uint8_t>(sorted.begin(), sorted.end());
}

void Zh_special_pair_tab::add_result() {
    const auto pair = ask_pair(QStringLiteral("添加组号"), QString());
    if (!pair)
        return;
    results_.add(pair->data());
    display();
}

void Zh_special_pair_tab::delete_result() {
    const int64_t i = selected_result();
    if (i < 0 || i >= results_.count()) {
        refuse(QStringLiteral("请先在上边的列表中选择一组需要删除的号码"));
        return;
    }
    results_.erase(i);
    display();
}

void Zh_special_pair_tab::modify_result() {
    const int64_t i = selected_result();
    if (i < 0 || i >= results_.count()) {
        refuse(QStringLiteral("请先在上边的列表中选择一组需要修改的号码"));
        return;
    }
    QStringList parts;
    for (int j = 0; j < results_.main_count(); ++j)
        parts << u8(two_digit(results_.numbers(i)[j]));
    const auto pair = ask_pair(QStringLiteral("修改组号"), parts.join('-'));
    if (!pair)
        return;
    results_.set_numbers(i, pair->data());
    display();
}

bool Zh_special_pair_tab::save_conditions(const QString& path) {
    if (const Status s = write_fzh_file(path.toStdString(), settings(), ws_.shape); !s) {
        fail(u8(s.message()));
        return false;
    }
    return true;
}

bool Zh_special_pair_tab::load_conditions(const QString& path) {
    SpecialPairSettings s;
    if (const Status st = read_fzh_file(path.toStdString(), ws_.shape, s); !st) {
        fail(u8(st.message()));
        return false;
    }
    apply(s);
    return true;
}

void Zh_special_pair_tab::save_dialog() {
    if (const QString path = ask_conditions_file(this, ws_, QStringLiteral(".fzh"), true); !path.isEmpty())
        save_conditions(path);
}

void Zh_special_pair_tab::load_dialog() {
    if (const QString path = ask_conditions_file(this, ws_, QStringLiteral(".fzh"), false); !path.isEmpty())
        load_conditions(path);
}

} // namespace rz
