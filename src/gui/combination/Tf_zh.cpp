/*
 * The main combination page: it collects a condition set from its controls, runs filters, wheels
 * or random picks over the session, and shows the resulting tickets page by page. Candidate and
 * banker numbers live in set_, which condition_set copies before adding what rows_, the check
 * boxes, the custom box and the two group lists hold; apply_set writes a set back through the same
 * parts. run checks the set, lets session_.execute build a new result table on another thread
 * while the grid shows a copy held in shown_, then puts the session's table back into the model
 * and reports counts and rejection stats. Menus save and load condition files, restore earlier
 * sets and work on the result list, and games with one or two special numbers get tabs of their
 * own.
 */
#include "combination/Tf_zh.h"

#include "combination/condition_file.h"
#include "combination/condition_tests.h"
#include "combination/custom_condition_box.h"
#include "combination/group_condition_lines.h"
#include "combination/restore_ring.h"
#include "combination/shown_conditions.h"
#include "combination/wheel_search_run.h"
#include "combination/zh_condition_rows.h"
#include "combination/zh_group_list.h"
#include "combination/zh_result_model.h"
#include "combination/zh_result_pane.h"
#include "combination/zh_special_pair_tab.h"
#include "combination/zh_special_single_tab.h"
#include "combination/zh_ticket_tab.h"
#include "dialogs/Tf_backtest.h"
#include "dialogs/Tf_condchoice.h"
#include "dialogs/Tf_getchoiceextend.h"
#include "dialogs/Tf_getchoiceextend_plus.h"
#include "dialogs/Tf_groupfilter.h"
#include "dialogs/Tf_qh.h"
#include "dialogs/Tf_selfcond.h"
#include "dialogs/Tf_wsset.h"
#include "dialogs/Tf_xgzh.h"
#include "dialogs/Tf_zq_lczh.h"
#include "indicator_pages/Tf_fzsr.h"
#include "indicators/cold_hot.h"
#include "indicators/formula_engine.h"
#include "indicators/indicator_code.h"
#include "indicators/indicator_engine.h"
#include "services/background_run.h"
#include "services/file_dialog.h"
#include "services/message_box.h"
#include "services/status_line.h"
#include "shell/filter_assistant.h"
#include "shell/text_window.h"
#include "util/num_text.h"
#include "widgets/controls.h"
#include "workspace.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <functional>

namespace rz {
namespace {

// Title of the page and of every message box it raises.
const QString k_title = QStringLiteral("超强组号");

// The lines a file read gives (they differ from the lines of the add dialogs).
QString self_read_line(const GroupCondition& c) {
    // A set read from a file is listed in this form; the tolerance mark is added only for tolerant
    // entries.
    return QStringLiteral("号码组合:") + values_text(c.group) + QStringLiteral("  出现个数") + values_text(c.counts) +
           (c.tolerant ? QStringLiteral("容错") : QString());
}

QString tail_read_line(const GroupCondition& c) {
    return QStringLiteral("尾号组:") + values_text(c.group) + QStringLiteral("  出现个数") + values_text(c.counts) +
           (c.tolerant ? QStringLiteral("容错") : QString()) +
           (c.count_once ? QStringLiteral("(相同尾数仅计算一次)") : QString());
}

} // namespace

// The order below matters: the dialogs exist before the tabs that take references to them, tabs_
// before the self, tail and custom boxes that fill its pages, and rows_ before reset, which resets
// it.
Tf_zh::Tf_zh(Workspace& ws, Tf_fzsr& fzsr, QWidget* parent)
    : QWidget(parent), ws_(ws), fzsr_(fzsr), app_dir_(QString::fromStdString(ws.app_dir)),
      set_(ConditionSet::reset(ws.shape)), session_(ws.app_dir, ws.shape.main_count), shown_(ws.shape.main_count) {
    setObjectName(QStringLiteral("Tf_zh"));
    setWindowTitle(k_title);
    // The ring file of a run is written while the grid shows; a failed write is still said.
    session_.write_in_background([this](const Status& s) {
        // The failure callback may run off the GUI thread, so the message is copied into a lambda
        // queued to this widget, and fail shows it from there.
        if (!s)
            QMetaObject::invokeMethod(
                this, [this, message = u8(s.message())] { fail(message); }, Qt::QueuedConnection);
    });

    // Each dialog is parented to this page, so Qt deletes them with it; they are reused for every
    // call rather than built anew.
    choice_ = new Tf_getchoiceextend(this);
    choice_plus_ = new Tf_getchoiceextend_plus(this);
    selfcond_ = new Tf_selfcond(*choice_, this);
    wsset_ = new Tf_wsset(*choice_, this);
    qh_ = new Tf_qh(this);
    xgzh_ = new Tf_xgzh(this);
    lczh_ = new Tf_zq_lczh(this);
    groupfilter_ = new Tf_groupfilter(app_dir_, this);
    condchoice_ = new Tf_condchoice(this);

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    ts_zqgl_ = new QWidget;
    ts_zqgl_->setObjectName(QStringLiteral("ts_zqgl"));
    pages_->addTab(ts_zqgl_, u8(ws_.main_label) + QStringLiteral("过滤"));

    // The condition tabs are placed in the first page; build_selfzb_tab and build_group_lists fill
    // their selfzb, selfcond and wsset pages.
    tabs_ = build_condition_tabs(ts_zqgl_);
    build_selfzb_tab();
    build_group_lists();

    auto* left = new QWidget;
    auto* left_layout = new QVBoxLayout(left);
    left_layout->setContentsMargins(0, 0, 0, 0);
    left_layout->addWidget(build_numbers_box());
    left_layout->addWidget(tabs_.page_control, 1);

    auto* right = new QWidget;
    auto* right_layout = new QVBoxLayout(right);
    right_layout->setContentsMargins(0, 0, 0, 0);
    right_layout->addWidget(build_run_box());
    right_layout->addWidget(build_result_box(), 1);

    auto* split = new QSplitter(Qt::Horizontal, ts_zqgl_);
    // Kept so showEvent can size the two halves once the page has a width.
    split_ = split;
    split->addWidget(left);
    split->addWidget(right);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    auto* zqgl_layout = new QVBoxLayout(ts_zqgl_);
    zqgl_layout->setContentsMargins(4, 4, 4, 4);
    zqgl_layout->addWidget(split);

    // The special numbers have a tab of their own, and the ticket tab joins them with the main
    // results; a game without special numbers has neither.
    const int spec_count = ws_.shape.has_spec ? ws_.shape.spec_count : 0;
    if (spec_count == 1) {
        single_tab_ = new Zh_special_single_tab(ws_, *choice_, *choice_plus_, fzsr_);
        pages_->addTab(single_tab_, u8(ws_.spec_label) + QStringLiteral("过滤"));
    } else if (spec_count == 2) {
        pair_tab_ = new Zh_special_pair_tab(ws_, *choice_, *choice_plus_, fzsr_);
        pages_->addTab(pair_tab_, QStringLiteral("副区过滤"));
    }
    if (spec_count == 1 || spec_count == 2) {
        // The ticket tab reads the main results and the special results through callbacks; the
        // second picks whichever special tab was made, and one of them always exists under this
        // condition.
        ticket_tab_ = new Zh_ticket_tab(
            ws_, [this]() -> const ResultTable& { return results(); },
            [this] {
                if (single_tab_)
                    return single_tab_->special_results();
                return pair_tab_->special_results();
            });
        pages_->addTab(ticket_tab_, QStringLiteral("对奖"));
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages_);

    build_menus();
    // rows_ binds the condition tabs to the set fields and must exist before reset runs.
    rows_ = new ZhConditionRows(tabs_, ws_, *choice_, *choice_plus_, this);
    reset();
    // The status panel belongs to whatever page is showing; the page only labels its list here.
    result_pane_->refresh();
}

Tf_zh::~Tf_zh() = default;

// Two memos show the candidate and banker numbers; clicking them opens the same choosers as their
// buttons, through eventFilter.
QWidget* Tf_zh::build_numbers_box() {
    auto* box = new QGroupBox(ts_zqgl_);
    auto* grid = new QGridLayout(box);
    const auto memo = [box](const char* name) {
        QPlainTextEdit* m = numbers_memo(QString::fromLatin1(name), box);
        m->viewport()->setCursor(Qt::PointingHandCursor);
        return m;
    };
    m_zqkxhm_ = memo("m_zqkxhm");
    m_zqdm_ = memo("m_zqdm");
    // Mouse events on a text edit reach its viewport, so the filter is installed there rather than
    // on the memo.
    m_zqkxhm_->viewport()->installEventFilter(this);
    m_zqdm_->viewport()->installEventFilter(this);
    auto* b_zqkxhm = button("b_zqkxhm", QStringLiteral("可选号码"), box);
    auto* b_zqdm = button("b_zqdm", u8(ws_.main_label) + QStringLiteral("胆码"), box);
    connect(b_zqkxhm, &QPushButton::clicked, this, &Tf_zh::b_zqkxhmClick);
    connect(b_zqdm, &QPushButton::clicked, this, &Tf_zh::b_zqdmClick);
    grid->addWidget(b_zqkxhm, 0, 0);
    grid->addWidget(m_zqkxhm_, 0, 1, 1, 5);
    grid->addWidget(b_zqdm, 1, 0);
    grid->addWidget(m_zqdm_, 1, 1, 1, 5);

    cb_nothistory_ = check_box("cb_nothistory", QStringLiteral("不允许所有主号与历史完全相同"), box);
    cb_notequaldist_ = check_box("cb_notequaldist", QStringLiteral("去除等间距组合"), box);
    cb_specnext_ = check_box("cb_specnext", QStringLiteral("去除特殊连号(两组三连号;四组二连号;四连号以上)"), box);
    cb_rcnumlimit_ = check_box("cb_rcnumlimit", QStringLiteral("总容错"), box);
    combo_rcnum_from_ = new QComboBox(box);
    combo_rcnum_from_->setObjectName(QStringLiteral("combo_rcnum_from"));
    combo_rcnum_to_ = new QComboBox(box);
    combo_rcnum_to_->setObjectName(QStringLiteral("combo_rcnum_to"));
    // Index n holds the text n, so apply_set can select a value by index and reset's index 3 means
    // 3.
    for (int n = 0; n <= 100; ++n) {
        combo_rcnum_from_->addItem(QString::number(n));
        combo_rcnum_to_->addItem(QString::number(n));
    }
    // The range combos are usable only while the total-tolerance box is checked.
    connect(cb_rcnumlimit_, &QCheckBox::toggled, this, [this](bool on) {
        combo_rcnum_from_->setEnabled(on);
        combo_rcnum_to_->setEnabled(on);
    });
    grid->addWidget(cb_nothistory_, 2, 0, 1, 2);
    grid->addWidget(cb_notequaldist_, 2, 2);
    grid->addWidget(cb_specnext_, 3, 0, 1, 3);
    auto* tolerance = new QHBoxLayout;
    tolerance->addWidget(cb_rcnumlimit_);
    tolerance->addWidget(combo_rcnum_from_);
    tolerance->addWidget(new QLabel(QStringLiteral("至"), box));
    tolerance->addWidget(combo_rcnum_to_);
    tolerance->addStretch();
    grid->addLayout(tolerance, 2, 3, 1, 3);
    grid->setColumnStretch(5, 1);
    return box;
}

QWidget* Tf_zh::build_run_box() {
    auto* box = new QWidget(ts_zqgl_);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* kind = new QGroupBox(QStringLiteral("组号类型"), box);
    auto* kind_layout = new QHBoxLayout(kind);
    rb_cgzh_ = new QRadioButton(QStringLiteral("常规组号"), kind);
    rb_cgzh_->setObjectName(QStringLiteral("rb_cgzh"));
    rb_xzjz_ = new QRadioButton(QStringLiteral("旋转矩阵"), kind);
    rb_xzjz_->setObjectName(QStringLiteral("rb_xzjz"));
    rb_jxzh_ = new QRadioButton(QStringLiteral("机选组号"), kind);
    rb_jxzh_->setObjectName(QStringLiteral("rb_jxzh"));
    rb_cgzh_->setChecked(true);
    cb_xzjz_ = new QComboBox(kind);
    cb_xzjz_->setObjectName(QStringLiteral("cb_xzjz"));
    cb_xzjz_->addItems({QStringLiteral("中六保五"), QStringLiteral("中五保五"), QStringLiteral("中五保四"),
                        QStringLiteral("中六保四"), QStringLiteral("中四保四")});
    me_jxzh_ = new QLineEdit(kind);
    me_jxzh_->setObjectName(QStringLiteral("me_jxzh"));
    // The random pick count is limited to 0..9999, and the field is made just wide enough for
    // that.
    me_jxzh_->setValidator(new QIntValidator(0, 9999, me_jxzh_));
    me_jxzh_->setMaxLength(4);
    me_jxzh_->setFixedWidth(me_jxzh_->fontMetrics().horizontalAdvance(QStringLiteral("99999")) + 12);
    me_jxzh_->setToolTip(QStringLiteral("机选注数"));
    kind_layout->addWidget(rb_cgzh_);
    kind_layout->addWidget(rb_xzjz_);
    kind_layout->addWidget(cb_xzjz_);
    // A smaller wheel with the same promise, searched for e_yhsj seconds.
    cb_yhzh_ = new QCheckBox(QStringLiteral("优化组合"), kind);
    cb_yhzh_->setObjectName(QStringLiteral("cb_yhzh"));
    e_yhsj_ = new QSpinBox(kind);
    e_yhsj_->setObjectName(QStringLiteral("e_yhsj"));
    e_yhsj_->setRange(1, 3600);
    e_yhsj_->setValue(10);
    e_yhsj_->setSuffix(QStringLiteral("秒"));
    e_yhsj_->setToolTip(QStringLiteral("优化组合的搜索时间"));
    kind_layout->addWidget(cb_yhzh_);
    kind_layout->addWidget(e_yhsj_);
    kind_layout->addWidget(rb_jxzh_);
    kind_layout->addWidget(me_jxzh_);
    kind_layout->addStretch();
    // Only the button switched on reports, so each mode change runs mode_changed once rather than
    // once more for the button switched off.
    for (QRadioButton* rb : {rb_cgzh_, rb_xzjz_, rb_jxzh_})
        connect(rb, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                mode_changed();
        });
    layout->addWidget(kind);

    auto* period = new QHBoxLayout;
    auto* l_glqh = new QLabel(QStringLiteral("设置过滤期号："), box);
    cb_glqh_ = new QComboBox(box);
    cb_glqh_->setObjectName(QStringLiteral("cb_glqh"));
    cb_glqh_->setMinimumContentsLength(9);
    l_glqh->setBuddy(cb_glqh_);
    period->addWidget(l_glqh);
    period->addWidget(cb_glqh_);
    period->addStretch();
    layout->addLayout(period);

    auto* runs = new QHBoxLayout;
    b_filter_ = button("b_filter", QStringLiteral("常规过滤 "), box);
    b_xzsgl_ = button("b_xzsgl", QStringLiteral("  过滤后旋转  "), box);
    b_xzsgl_->setEnabled(false);
    b_contfilter_ = button("b_contfilter", QStringLiteral("继续过滤"), box);
    b_contfilter_->setEnabled(false);
    b_gl_ = button("b_gl", QStringLiteral("过滤操作"), box);
    b_result_ = button("b_result", QStringLiteral("结果处理"), box);
    for (QPushButton* b : {b_filter_, b_xzsgl_, b_contfilter_, b_gl_, b_result_})
        runs->addWidget(b);
    runs->addStretch();
    layout->addLayout(runs);
    connect(b_filter_, &QPushButton::clicked, this, [this] { b_filterClick(); });
    connect(b_xzsgl_, &QPushButton::clicked, this, [this] { b_xzsglClick(); });
    // mode_changed needs the mode buttons, the wheel combo, the optimise controls, the pick-count
    // field and both run buttons, all of which exist by this point.
    mode_changed();
    connect(b_contfilter_, &QPushButton::clicked, this, [this] { b_contfilterClick(); });
    // The menu opens just below the button's lower left corner.
    connect(b_gl_, &QPushButton::clicked, this,
            [this] { pm_gl_->popup(b_gl_->mapToGlobal(QPoint(0, b_gl_->height()))); });
    connect(b_result_, &QPushButton::clicked, this,
            [this] { pm_result_->popup(b_result_->mapToGlobal(QPoint(0, b_result_->height()))); });
    return box;
}

QWidget* Tf_zh::build_result_box() {
    auto* box = new QWidget(ts_zqgl_);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);

    // The model and the pane share the session's result table; run later points the model at
    // shown_ while a run replaces that table.
    auto* model = new ZhResultModel(session_.results());
    model->set_main_label(u8(ws_.main_label));
    result_pane_ = new ZhResultPane(
        session_.results(), model,
        {QStringLiteral("l_zhgl_tzresult"), QStringLiteral("sg_zqresult"), QStringLiteral("l_zh_pageinfo")},
        QStringLiteral(" 红号一 "), box);
    model_ = model;
    sg_zqresult_ = result_pane_->grid();
    connect(result_pane_, &ZhResultPane::pageWanted, this, [this](int page) { set_page(page); });
    // The grid's context menu is the same result menu, placed at the click point mapped from
    // viewport to screen coordinates.
    connect(sg_zqresult_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pm_result_->popup(sg_zqresult_->viewport()->mapToGlobal(at)); });
    layout->addWidget(result_pane_, 3);

    auto* l_glstat = new QLabel(QStringLiteral("各条件剔除的组合数："), box);
    m_glstat_ = new QPlainTextEdit(box);
    m_glstat_->setObjectName(QStringLiteral("m_glstat"));
    m_glstat_->setReadOnly(true);
    l_glstat->setBuddy(m_glstat_);
    layout->addWidget(l_glstat);
    layout->addWidget(m_glstat_, 1);
    return box;
}

void Tf_zh::build_selfzb_tab() {
    // The custom box is given the plus chooser, whose 0..2000 range fits indicator values.
    custom_ = new CustomConditionBox(QString(), k_max_custom, ws_, *choice_plus_, fzsr_, tabs_.selfzb);
    auto* layout = new QVBoxLayout(tabs_.selfzb);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(custom_);
}

void Tf_zh::build_group_lists() {
    GroupListSpec self;
    self.box_name = "cb_selfcond";
    self.box_caption = QStringLiteral("使用自设条件");
    self.list_name = "lb_selfcond";
    self.button_names = {"b_addanyzh", "b_selfcond_modify", "b_selfcondsub"};
    self.idle_buttons = {{"b_addxkzh", QStringLiteral("增加相克组合")}, {"b_addxszh", QStringLiteral("增加相生组合")}};
    self.capacity = k_max_self;
    self.full = QStringLiteral("最多可添加%1注自设条件").arg(k_max_self);
    // The assist callback is set before every edit, so the dialog's button follows the assistant's
    // availability at that moment.
    self.edit = [this](GroupCondition& e) {
        selfcond_->set_assist(group_assist(false));
        return selfcond_->edit(e, ws_.shape.main_max, ws_.shape.main_count);
    };
    self.line = [](const GroupCondition& e) { return self_condition_line(e); };
    self.read_line = self_read_line;
    self_list_ = new ZhGroupList(tabs_.selfcond, std::move(self));

    GroupListSpec tails;
    tails.box_name = "cb_wsset";
    tails.box_caption = QStringLiteral("使用尾数设置");
    tails.list_name = "lb_wsset";
    tails.button_names = {"b_wsset_add", "b_wsset_modify", "b_wsset_delete"};
    tails.capacity = k_max_tails;
    tails.full = QStringLiteral("最多可添加%1注尾数条件").arg(k_max_tails);
    // A blank tail entry starts with count-once set, matching what Tf_wsset::prepare shows for it.
    tails.fresh.count_once = true;
    tails.edit = [this](GroupCondition& e) {
        wsset_->set_assist(group_assist(true));
        return wsset_->edit(e, ws_.shape.main_count);
    };
    tails.line = [](const GroupCondition& e) { return tail_setting_line(e); };
    tails.read_line = tail_read_line;
    tail_list_ = new ZhGroupList(tabs_.wsset, std::move(tails));
}

void Tf_zh::build_menus() {
    pm_gl_ = new QMenu(this);
    pm_gl_->setObjectName(QStringLiteral("pm_gl"));
    add_menu_entries(pm_gl_, this,
                     {{"N1", "重置", [this] { reset(); }},
                      {},
                      {"N2", "保存条件", [this] { save_set_dialog(); }},
                      {"N3", "载入条件", [this] { load_set_dialog(); }}});
    QMenu* restore = pm_gl_->addMenu(QStringLiteral("恢复操作"));
    restore->setObjectName(QStringLiteral("N4"));
    add_menu_entries(restore, this,
                     {{"N5", "载入常规过滤条件", [this] { load_regular_set(); }},
                      {"N6", "覆盖常规过滤条件", [this] { save_regular_set(); }},
                      {},
                      {"N7", "载入上次退出前的过滤条件", [this] { load_exit_set(); }},
                      {"N8", "恢复上一次过滤条件", [this] { step_back(); }}});
    add_menu_entries(pm_gl_, this,
                     {{},
                      {"N11", "显示条件", [this] { show_conditions(false); }},
                      {"N13", "条件对错", [this] { show_conditions(true); }},
                      {"mi_backtest", "回测", [this] { Tf_backtest(ws_, condition_set(), this).exec(); }},
                      {},
                      {"N14", "批量过滤", [this] { group_filter(); }}});

    pm_result_ = new QMenu(this);
    pm_result_->setObjectName(QStringLiteral("pm_result"));
    add_menu_entries(pm_result_, this,
                     {{"mi_savezh", "保存组号", [this] { save_results(); }},
                      {"mi_loadzh", "载入组号", [this] { load_results(); }},
                      {},
                      {"mi_addyc", "加到预测区", [this] { add_to_forecast(); }},
                      {"mi_clearyc", "清除预测区", [this] { clear_forecast(); }},
                      {},
                      {"mi_addzh", "添加组号", [this] { add_result(); }},
                      {"mi_deletezh", "删除组号", [this] { delete_result(); }},
                      {"mi_modifyzh", "修改组号", [this] { modify_result(); }},
                      {"mi_lczh", "滤除组号", [this] { filter_out_results(); }},
                      {},
                      {"mi_print", "打印投注结果", [this] { print_results(); }},
                      {"mi_restore", "恢复到原始投注结果", [this] { restore_original(); }},
                      {"mi_checkprize", "对奖", [this] { check_prizes(); }}});
}

// ---- The condition set ----

ConditionSet Tf_zh::condition_set() const {
    // set_ carries the candidates and bankers; every other field is read from the controls now, so
    // an unsaved edit is included.
    ConditionSet set = set_;
    rows_->read(set);
    set.not_history = cb_nothistory_->isChecked();
    set.not_equal_distance = cb_notequaldist_->isChecked();
    set.no_special_runs = cb_specnext_->isChecked();
    set.total_tolerance = cb_rcnumlimit_->isChecked();
    // A text that is no integer reads as 0 here; bad_bound_message is what catches it before a run
    // or a save.
    set.tolerance_from = combo_rcnum_from_->currentText().trimmed().toInt();
    set.tolerance_to = combo_rcnum_to_->currentText().trimmed().toInt();
    set.custom_enabled = custom_->checked();
    set.custom = custom_->entries();
    set.self_enabled = self_list_->checked();
    set.self = self_list_->entries();
    set.tails_enabled = tail_list_->checked();
    set.tails = tail_list_->entries();
    return set;
}

// Every control returns to its start state: tolerance off with the range 0 to 3, and the numbers
// of a fresh set for the game's shape.
void Tf_zh::reset() {
    rows_->reset();
    for (QCheckBox* c : {cb_nothistory_, cb_notequaldist_, cb_specnext_, cb_rcnumlimit_})
        c->setChecked(false);
    combo_rcnum_from_->setCurrentIndex(0);
    combo_rcnum_to_->setCurrentIndex(3);
    combo_rcnum_from_->setEnabled(false);
    combo_rcnum_to_->setEnabled(false);
    set_ = ConditionSet::reset(ws_.shape);
    show_numbers(m_zqkxhm_, set_.candidate, true);
    show_numbers(m_zqdm_, set_.banker, true);
    custom_->reset();
    self_list_->reset();
    tail_list_->reset();
}

// reset runs first, so any field the set does not carry ends up at its default rather than its
// previous value.
void Tf_zh::apply_set(const ConditionSet& set) {
    reset();
    rows_->show(set);
    custom_->show_read(set.custom_enabled, set.custom);
    set_.candidate = set.candidate;
    set_.banker = set.banker;
    show_numbers(m_zqkxhm_, set_.candidate, true);
    show_numbers(m_zqdm_, set_.banker, true);
    cb_nothistory_->setChecked(set.not_history);
    cb_notequaldist_->setChecked(set.not_equal_distance);
    cb_specnext_->setChecked(set.no_special_runs);
    cb_rcnumlimit_->setChecked(set.total_tolerance);
    // The tolerance range is applied only when it is switched on; otherwise the combos keep
    // reset's 0 and 3. A stored 150 selects index 100.
    if (set.total_tolerance) {
        combo_rcnum_from_->setCurrentIndex(std::clamp(set.tolerance_from, 0, 100));
        combo_rcnum_to_->setCurrentIndex(std::clamp(set.tolerance_to, 0, 100));
    }
    self_list_->show_read(set.self_enabled, set.self);
    tail_list_->show_read(set.tails_enabled, set.tails);
}

// An empty function is returned when the assistant is not available, which makes the dialogs
// disable their "过滤助手" button.
std::function<void(const GroupCondition&)> Tf_zh::group_assist(bool tail) {
    if (!FilterAssistant::available())
        return {};
    return [this, tail](const GroupCondition& g) { FilterAssistant::show_group(ws_, g, tail); };
}

// Numbers run from 1 to main_max but stop before the array's 50 entries, so at most 1..49 are
// shown, each followed by two spaces.
void Tf_zh::show_numbers(QPlainTextEdit* memo, const std::array<bool, 50>& flags, bool two_digits) {
    QString text;
    for (int n = 1; n <= ws_.shape.main_max && n < static_cast<int>(flags.size()); ++n)
        if (flags[static_cast<size_t>(n)])
            text += (two_digits ? u8(two_digit(n)) : QString::number(n)) + QStringLiteral("  ");
    memo->setPlainText(text);
}

void Tf_zh::b_zqkxhmClick() {
    ValueSet chosen;
    // On cancel the previous candidates stay; chosen values outside 1..main_max are dropped.
    if (!choose_numbers(*choice_, 1, ws_.shape.main_max, set_.candidate, chosen))
        return;
    set_.candidate.fill(false);
    for (int32_t n : chosen)
        if (n >= 1 && n <= ws_.shape.main_max)
            set_.candidate[static_cast<size_t>(n)] = true;
    show_numbers(m_zqkxhm_, set_.candidate, false);
}

void Tf_zh::b_zqdmClick() {
    ValueSet chosen;
    if (!choose_numbers(*choice_, 1, ws_.shape.main_max, set_.banker, chosen))
        return;
    // The bankers are cleared before the count check, so a refused choice leaves no bankers at
    // all: with main_count 6, choosing 7 numbers empties both the set and the memo.
    set_.banker.fill(false);
    if (static_cast<int>(chosen.size()) > ws_.shape.main_count) {
        refuse(QStringLiteral("选择红号胆码不能大于%1个").arg(ws_.shape.main_count));
        m_zqdm_->clear();
        return;
    }
    for (int32_t n : chosen)
        if (n >= 1 && n <= ws_.shape.main_max)
            set_.banker[static_cast<size_t>(n)] = true;
    show_numbers(m_zqdm_, set_.banker, false);
}

// A mouse release on either memo's viewport opens its chooser and the event is consumed.
bool Tf_zh::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == m_zqkxhm_->viewport()) {
            b_zqkxhmClick();
            return true;
        }
        if (watched == m_zqdm_->viewport()) {
            b_zqdmClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Custom conditions ----

void Tf_zh::addforselfzb(const QString& formula, const ValueSet& values, const QString& text) {
    // The answer to the tolerance question becomes the condition's tolerant flag; when add refuses
    // the entry, no success message appears.
    const bool tolerant = MessageBox::question(this, QStringLiteral("容错选择"), QStringLiteral("是否进行容错?"));
    if (!custom_->add(CustomCondition{formula.trimmed().toStdString(), tolerant, make_value_set(values)}))
        return;
    MessageBox::information(this, k_title, text + QStringLiteral("。现已成功导出到超强组号的自定义指标条件中"));
}

bool Tf_zh::add_custom_condition(const CustomCondition& entry) {
    return custom_->add(entry);
}

void Tf_zh::edit_custom_formula(const QString& formula) {
    custom_->set_checked(true);
    // The formula is placed only if a line edit named e_selfzb is found; the box is checked and
    // its tab shown either way.
    if (auto* edit = custom_->findChild<QLineEdit*>(QStringLiteral("e_selfzb")))
        edit->setText(formula);
    tabs_.page_control->setCurrentWidget(tabs_.selfzb);
}

// ---- Hand-overs of group entries ----

void Tf_zh::addforselfcond(const GroupCondition& entry, const QString& text) {
    // The success message is shown only when the list takes the entry.
    if (self_list_->hand_over(entry))
        MessageBox::information(this, k_title, text + QStringLiteral("。现已成功导出到超强组号的自设条件中"));
}

void Tf_zh::addforselfcond_ws(const GroupCondition& entry, const QString& text) {
    if (tail_list_->hand_over(entry))
        MessageBox::information(this, k_title, text + QStringLiteral("。现已成功导出到超强组号的尾号设置中"));
}

void Tf_zh::refuse(const QString& text) const {
    // MessageBox takes a non-const parent, while refuse and fail are called from const methods.
    MessageBox::warning(const_cast<Tf_zh*>(this), k_title, text);
}

void Tf_zh::fail(const QString& text) const {
    MessageBox::error(const_cast<Tf_zh*>(this), k_title, text);
}

// ---- Runs ----

void Tf_zh::showEvent(QShowEvent* event) {
    // The issue list is rebuilt on every show, before the base handler, so issues added meanwhile
    // appear.
    fill_filter_issues();
    QWidget::showEvent(event);
    // Sized only once: the right half gets the grid width but never more than half the splitter.
    // With a width of 1000 and a grid of 700, both halves get 500; with 1600 and 500, the left
    // gets 1088 and the right 512.
    if (!split_sized_ && width() > 0) {
        // The result grid needs room for every column; the conditions take the rest.
        split_sized_ = true;
        const int grid = sg_zqresult_->verticalScrollBar()->sizeHint().width() + 4 +
                         sg_zqresult_->fontMetrics().horizontalAdvance(QStringLiteral("第2035800条")) + 12 +
                         (ws_.shape.main_count + 1) *
                             (sg_zqresult_->fontMetrics().horizontalAdvance(QStringLiteral(" 红号一 ")) + 8);
        const int total = split_->width();
        split_->setSizes({std::max(total - grid - 12, total / 2), std::min(grid + 12, total / 2)});
    }
}

void Tf_zh::fill_filter_issues() {
    const QString before = cb_glqh_->currentText();
    cb_glqh_->clear();
    cb_glqh_->addItem(QStringLiteral("未开奖期"));
    const t_s_dm& hist = ws_.hist_dm;
    // Issues are listed newest first, and the forecast row is skipped because it holds no draw.
    for (int32_t r = hist.record_count(); r >= 1; --r)
        if (hist.record(r)[0] != k_forecast_issue)
            cb_glqh_->addItem(QString::number(hist.record(r)[0]));
    // The earlier choice stays selected if its issue is still listed; otherwise the first entry
    // "未开奖期" is selected.
    const int at = cb_glqh_->findText(before);
    cb_glqh_->setCurrentIndex(std::max(at, 0));
}

int32_t Tf_zh::filter_issue() const {
    const QString text = cb_glqh_->currentText().trimmed();
    // 0 stands for the undrawn issue; a text that is no integer also gives 0.
    if (text.isEmpty() || text == QStringLiteral("未开奖期"))
        return 0;
    return text.toInt();
}

bool Tf_zh::refuse_forecast_row() {
    // An issue number of 0 means the forecast row is not in the history; if it is there, the run
    // is refused and the row removed, so the next try can go ahead.
    if (ws_.hist_dm.find_issue(k_forecast_issue) == 0)
        return false;
    refuse(QString::fromUtf8(k_msg_forecast_row_present));
    clear_forecast();
    return true;
}

QString Tf_zh::bad_bound_message() const {
    // Blank bounds in checked rows are reported first, and only then texts that are no integer.
    if (QString blank = rows_->blank_bound_message(); !blank.isEmpty())
        return blank;
    // A text that is no integer would otherwise be read as 0, and a set saved with it.
    std::vector<QString> texts = {combo_rcnum_from_->currentText(), combo_rcnum_to_->currentText()};
    for (const QString& text : rows_->bound_texts())
        texts.push_back(text);
    // Every bound is checked, the two tolerance combos first: a text of "1a" gives the message
    // "'1a'不是有效的整数".
    for (const QString& text : texts) {
        bool ok = false;
        (void)text.trimmed().toInt(&ok);
        if (!ok)
            return QStringLiteral("'%1'不是有效的整数").arg(text.trimmed());
    }
    return {};
}

// The set is not consulted; the message comes from the controls alone.
bool Tf_zh::refuse_bad_bounds(const ConditionSet&) const {
    const QString message = bad_bound_message();
    if (message.isEmpty())
        return false;
    refuse(message);
    return true;
}

void Tf_zh::mode_changed() {
    const bool wheel = rb_xzjz_->isChecked();
    const bool random = rb_jxzh_->isChecked();
    // The run button's caption follows the mode, and the second button is usable only for wheels
    // and random picks.
    b_filter_->setText(wheel    ? QStringLiteral("旋转缩水")
                       : random ? QStringLiteral("机选组号")
                                : QStringLiteral("常规过滤 "));
    b_xzsgl_->setText(random ? QStringLiteral("过滤后机选") : QStringLiteral("  过滤后旋转  "));
    b_xzsgl_->setEnabled(wheel || random);
    cb_xzjz_->setEnabled(wheel);
    cb_yhzh_->setEnabled(wheel);
    e_yhsj_->setEnabled(wheel);
    me_jxzh_->setEnabled(random);
    // Switching into random mode sets the pick count to 10, and leaving it clears the field.
    me_jxzh_->setText(random ? QStringLiteral("10") : QString());
}

// Checks come in this order: forecast row, bounds, then a confirmation for wide wheels; any of
// them stops the run before the results are touched.
bool Tf_zh::run(RunKind kind) {
    if (refuse_forecast_row())
        return false;
    const ConditionSet set = condition_set();
    if (refuse_bad_bounds(set))
        return false;
    if (run_question(kind, set, ws_.shape) == RunQuestion::wide_wheel &&
        !MessageBox::confirm(this, QStringLiteral("提示"), u8(k_msg_wide_wheel)))
        return false;
    const bool continued = kind == RunKind::continued;
    // Continuing is enabled as soon as a run starts, even if it later fails.
    b_contfilter_->setEnabled(true);
    StatusLine::set(continued ? QStringLiteral("超强组号   正在筛选中,请稍候")
                              : QStringLiteral("超强组号   正在过滤中,请稍候"));

    FilterProgress progress;
    RunOrder order;
    order.kind = kind;
    order.filter_issue = filter_issue();
    // The pick count and wheel name are passed as text for the session to interpret.
    order.pick_count = me_jxzh_->text().toStdString();
    order.wheel_name = cb_xzjz_->currentText().toStdString();
    order.cold_hot = &ws_.cold_hot_lists;
    order.progress = &progress;
    // Only the two wheel kinds with "优化组合" checked search for a smaller wheel.
    const bool optimised = (kind == RunKind::wheel || kind == RunKind::filtered_wheel) && cb_yhzh_->isChecked();
    WheelSearch search;
    // The spin box's 1..3600 seconds become 1000..3,600,000 milliseconds.
    search.time_ms = int64_t{1000} * e_yhsj_->value();
    search.seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // order keeps pointers to progress and search, which are locals of this call.
    if (optimised)
        order.wheel_search = &search;
    RunReport report;
    FilterContext ctx = ws_.filter_context();
    Status status = Status::ok();
    // The grid keeps painting while the run replaces the table on another thread, so meanwhile it
    // shows the previous results from here: moved out for the runs that make a fresh table, copied
    // for a continued run, which reads them.
    if (continued)
        shown_ = results();
    else
        shown_ = std::move(session_.results());
    // The model shows shown_ until the run ends, so repaints never read the table being rebuilt.
    model_->set_table(shown_);
    try {
        // work captures by reference, so the status it sets is the one checked after the run.
        const auto work = [&] { status = session_.execute(ctx, set, order, report); };
        if (optimised)
            WheelSearchRun::run(this, [&](const std::atomic<bool>& stop, std::atomic<int64_t>& size) {
                search.stop = &stop;
                search.on_size = [&size](int64_t n) { size = n; };
                work();
            });
        else
            BackgroundRun::run(continued ? QStringLiteral("正在过滤中，请稍候.")
                                         : QStringLiteral("正在过滤中，请稍候..."),
                               work, {&progress.done, &progress.total});
    } catch (const std::exception& e) {
        // An exception from the run becomes an error status with the prefix "组号失败：".
        status = Status::error(std::string("组号失败：") + e.what());
    }
    // A run that failed before making its table keeps the previous results.
    if (!continued && !session_.last_run_filtered())
        session_.results() = std::move(shown_);
    // shown_ is replaced by an empty table for the game's ticket length, and the model goes back
    // to the session's table.
    shown_ = ResultTable(ws_.shape.main_count);
    model_->set_table(session_.results());
    if (!status) {
        fail(u8(status.message()));
        // A failed write of the restore ring still leaves the run's results to show.
        if (!session_.last_run_filtered())
            return false;
    }
    // The stats are kept so show_stats can fill the rejection panel.
    stats_ = report.stats;
    model_->set_hits_shown(false);
    // The new results are shown from page 1 with hit marks off.
    set_page(1);
    QString text = QStringLiteral("超强组号  筛选耗时%1毫秒  已得到符合条件的红号组有%2个")
                       .arg(report.elapsed_ms)
                       .arg(report.count);
    if (continued)
        text += QStringLiteral("  系统保留的记录个数%1").arg(results().count());
    // The plain wheel size is added only for an optimised run that succeeded and reported a size.
    if (optimised && status && report.plain_count >= 0)
        text += QStringLiteral("  原旋转矩阵需%1注").arg(report.plain_count);
    if (const std::string note = formula_error_note(report.stats); !note.empty())
        text += QStringLiteral("  ") + u8(note);
    StatusLine::set(text);
    show_stats();
    // A failed ring write still shows the results but returns false, which stops a batch run.
    return status.is_ok();
}

bool Tf_zh::b_filterClick() {
    if (rb_xzjz_->isChecked())
        return run(RunKind::wheel);
    if (rb_jxzh_->isChecked())
        return run(RunKind::random);
    return run(RunKind::filter);
}

bool Tf_zh::b_xzsglClick() {
    if (rb_xzjz_->isChecked())
        return run(RunKind::filtered_wheel);
    if (rb_jxzh_->isChecked())
        return run(RunKind::filtered_random);
    return false;
}

bool Tf_zh::b_contfilterClick() {
    return run(RunKind::continued);
}

void Tf_zh::show_stats() {
    // Wheels and plain random tickets test nothing; their panel stays empty.
    m_glstat_->setPlainText(u8(rejection_summary(stats_)));
}

// A file that does not exist is skipped; a load or run failure stops the batch without the final
// message.
void Tf_zh::group_filter() {
    if (!groupfilter_->ask())
        return;
    // Each file runs as the mode buttons say: the first position as "开始过滤", the later ones as
    // "继续过滤", so a wheel or random first run is followed by filtering of its tickets.
    const QStringList files = groupfilter_->files();
    for (int i = 0; i < files.size(); ++i) {
        if (!QFile::exists(files[i]))
            continue;
        if (!load_set(files[i]))
            return;
        if (!(i == 0 ? b_filterClick() : b_contfilterClick()))
            return;
    }
    MessageBox::information(this, k_title, QStringLiteral("批量过滤完毕"));
}

// ---- Condition-set files ----

bool Tf_zh::save_set(const QString& path) {
    // The set is checked before writing, so a bound that is no integer is never saved as 0.
    const ConditionSet set = condition_set();
    if (refuse_bad_bounds(set))
        return false;
    if (const Status s = session_.image().write(path.toStdString(), set, ws_.shape); !s) {
        fail(u8(s.message()));
        return false;
    }
    return true;
}

bool Tf_zh::load_set(const QString& path) {
    ConditionSet set;
    if (const Status s = session_.image().read(path.toStdString(), ws_.shape, set); !s) {
        fail(u8(s.message()));
        return false;
    }
    apply_set(set);
    return true;
}

void Tf_zh::write_exit_set() {
    // Nothing to ask at exit: a set that cannot be written (a checked range with a blank bound or a
    // bound that is no integer, which would otherwise be stored as 0, or a set the file cannot
    // hold) leaves the previous exit set as it was.
    if (!bad_bound_message().isEmpty())
        return;
    (void)session_.save_exit_set(condition_set(), ws_.shape);
}

void Tf_zh::save_set_dialog() {
    // The save folder is created if needed, so the dialog can open in it.
    QDir().mkpath(app_dir_ + QStringLiteral("save"));
    const QString path =
        FileDialog::get_save_file_name(this, QStringLiteral("保存主区过滤条件"), app_dir_ + QStringLiteral("save/"),
                                       QStringLiteral("主区过滤条件格式文件(*.zh)|*.zh"), QStringLiteral(".zh"));
    if (!path.isEmpty())
        save_set(path);
}

void Tf_zh::load_set_dialog() {
    QDir().mkpath(app_dir_ + QStringLiteral("save"));
    const QString path = FileDialog::get_open_file_name(this, QStringLiteral(" 打开主区过滤条件存储文件"),
                                                        app_dir_ + QStringLiteral("save/"),
                                                        QStringLiteral("主区过滤条件格式文件(*.zh)|*.zh"));
    if (!path.isEmpty())
        load_set(path);
}

// A stored set that cannot be read is reported as a warning, and the controls stay as they were.
void Tf_zh::apply_stored_set(const std::function<Status(ConditionSet&)>& read) {
    ConditionSet set;
    if (const Status s = read(set); !s) {
        refuse(u8(s.message()));
        return;
    }
    apply_set(set);
}

void Tf_zh::load_regular_set() {
    apply_stored_set(
        [this](ConditionSet& set) { return rz::load_regular_set(session_.image(), ws_.app_dir, ws_.shape, set); });
}

void Tf_zh::save_regular_set() {
    const ConditionSet set = condition_set();
    if (refuse_bad_bounds(set))
        return;
    // The regular set is validated like a file save before it is overwritten.
    if (const Status s = rz::save_regular_set(session_.image(), ws_.app_dir, set, ws_.shape); !s)
        fail(u8(s.message()));
}

void Tf_zh::load_exit_set() {
    apply_stored_set(
        [this](ConditionSet& set) { return rz::load_exit_set(session_.image(), ws_.app_dir, ws_.shape, set); });
}

void Tf_zh::step_back() {
    apply_stored_set(
        [this](ConditionSet& set) { return session_.ring().step_back(session_.image(), ws_.app_dir, ws_.shape, set); });
}

// With check set, the conditions are tested against a chosen drawn record in the mode asked for;
// otherwise they are only listed. The lines go to a file that a text window then opens.
void Tf_zh::show_conditions(bool check) {
    const ConditionSet set = condition_set();
    std::vector<std::string> lines;
    t_s_dm& hist = ws_.hist_dm;
    const int32_t rec_no = hist.rec_no();
    if (check) {
        const std::optional<int32_t> rec = chosen_record();
        if (!rec)
            return;
        const int mode = condchoice_->ask();
        FilterContext ctx = ws_.filter_context();
        lines = checked_conditions(set, ctx, *rec, mode);
        // The history's current record is restored after the check.
        hist.go_to(rec_no);
    } else {
        lines = shown_conditions(set, ws_.shape);
    }
    std::string path;
    if (const Status s = write_shown_conditions(ws_.app_dir, lines, &path); !s) {
        fail(u8(s.message()));
        return;
    }
    TextWindow::open_file(this, QString::fromStdString(path));
}

// ---- The result list ----

void Tf_zh::display() {
    // The count in the status line is the whole result table, not the page shown.
    StatusLine::set(QStringLiteral("超强组号  已得到符合条件的红号组有%1个").arg(results().count()));
    result_pane_->refresh();
}

void Tf_zh::set_page(int page) {
    model_->set_page(page);
    display();
}

void Tf_zh::save_results() {
    result_pane_->save(QStringLiteral("保存组号结果"), app_dir_);
}

void Tf_zh::load_results() {
    if (!result_pane_->load(QStringLiteral(" 打开组号结果存储文件"), app_dir_))
        return;
    display();
    // Loaded results can be filtered further, so continuing becomes available.
    b_contfilter_->setEnabled(true);
}

void Tf_zh::add_to_forecast() {
    // A ticket must be selected in the grid first; its numbers become the forecast row.
    const std::optional<std::vector<int32_t>> numbers = result_pane_->selected_numbers();
    if (!numbers) {
        refuse(QStringLiteral("请先在上边的列表中选择一组号码"));
        return;
    }
    // The special numbers are placeholders until the special filter picks them.
    put_forecast_row(ws_.hist_dm, *numbers, {1, 2});
}

void Tf_zh::clear_forecast() {
    (void)remove_forecast_row(ws_.hist_dm);
}

// Returns the main_count numbers typed with "-" between them; text that does not parse into that
// many numbers, or numbers that do not fit in a byte, is refused and gives nothing.
std::optional<std::vector<uint8_t>> Tf_zh::ask_numbers(const QString& caption, const QString& text) {
    xgzh_->prepare(caption, ws_.active_type(), false, false);
    xgzh_->e_zh()->setText(text);
    if (xgzh_->exec() != QDialog::Accepted)
        return std::nullopt;
    const int k = ws_.shape.main_count;
    const auto numbers = parse_dash_numbers(xgzh_->e_zh()->text(), k);
    if (!numbers || !fit_in_bytes(*numbers)) {
        refuse(QStringLiteral("请输入%1个号码，号码之间用“-”分隔").arg(k));
        return std::nullopt;
    }
    return std::vector<uint8_t>(numbers->begin(), numbers->end());
}

void Tf_zh::add_result() {
    // The pane asks for the numbers through ask_numbers and reports whether the list changed; only
    // then is it shown again.
    if (result_pane_->add([this](const QString& caption, const QString& text) { return ask_numbers(caption, text); }))
        display();
}

void Tf_zh::delete_result() {
    if (result_pane_->remove())
        display();
}

void Tf_zh::modify_result() {
    if (result_pane_->modify(
            [this](const QString& caption, const QString& text) { return ask_numbers(caption, text); }))
        display();
}

void Tf_zh::filter_out_results() {
    // The dialog is prepared with the ticket length and app folder; its lines are handed to the
    // pane only on acceptance.
    lczh_->prepare(ws_.shape.main_count, app_dir_);
    if (lczh_->exec() != QDialog::Accepted)
        return;
    if (result_pane_->filter_out(lczh_->lines().toStdString()))
        display();
}

void Tf_zh::print_results() {
    result_pane_->print(ws_.app_dir);
}

void Tf_zh::restore_original() {
    if (result_pane_->restore_original(ws_.dm3))
        display();
}

// An issue that the history cannot find (an issue number of 0) counts as no choice.
std::optional<int32_t> Tf_zh::chosen_record() {
    t_s_dm& hist = ws_.hist_dm;
    const std::optional<int32_t> issue = qh_->choose(hist);
    if (!issue)
        return std::nullopt;
    const int32_t rec = hist.find_issue(*issue);
    if (rec == 0)
        return std::nullopt;
    return rec;
}

void Tf_zh::check_prizes() {
    const std::optional<int32_t> rec = chosen_record();
    if (!rec)
        return;
    // The chosen draw's record is passed so the pane can mark hits on each ticket.
    result_pane_->check_prizes(ws_.hist_dm.record(*rec), ws_.shape.main_count);
    display();
}

} // namespace rz
