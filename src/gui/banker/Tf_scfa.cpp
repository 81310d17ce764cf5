/*
 * Gathers the settings of a formula search or a plan search, runs PlanSearch on a BackgroundTask
 * and collects the formulas it keeps. prepare resets the fields from a ScfaRequest and lists the
 * history's issues; ask then runs the dialog modally and hands back the collected formulas only
 * when it is accepted. During a run, the worker thread appends kept formulas to pending_ under
 * pending_mutex_ and stores the tried count in an atomic. A 100 ms timer on the GUI thread moves
 * pending formulas into collected_ and the result memo, and the finished signal drains once more
 * before 应用 is enabled for a search that did not fail.
 */
#include "banker/Tf_scfa.h"

#include "indicators/catalogue.h"
#include "indicators/indicator_code.h"
#include "services/message_box.h"
#include "workspace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace rz {
namespace {

constexpr const char* k_plan_title = "优化方案";
constexpr const char* k_single_title = "单个公式搜索";
constexpr const char* k_default_indicator = "z_hw";

// Fills the values from..to inclusive and selects the preset by its text; a preset outside the
// range matches nothing, and the first entry stays selected.
QComboBox* number_list(const char* name, int from, int to, int selected, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    for (int v = from; v <= to; ++v)
        combo->addItem(QString::number(v));
    combo->setCurrentText(QString::number(selected));
    combo->setMaximumWidth(80);
    return combo;
}

QLineEdit* edit(const char* name, const char* text, QWidget* parent) {
    auto* e = new QLineEdit(QString::fromUtf8(text), parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaximumWidth(80);
    return e;
}

QCheckBox* check(const char* name, const char* text, QWidget* parent) {
    auto* c = new QCheckBox(QString::fromUtf8(text), parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

QLabel* label(const char* name, const char* text, QWidget* parent) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

Tf_scfa::Tf_scfa(Workspace& ws, QWidget* parent) : QDialog(parent), ws_(ws) {
    setObjectName(QStringLiteral("Tf_scfa"));
    setModal(true);
    setWindowTitle(QString::fromUtf8(k_plan_title));

    inputs_ = new QWidget(this);
    auto* grid = new QGridLayout(inputs_);
    int row = 0;

    cb_gszb_ = new QComboBox(inputs_);
    cb_gszb_->setObjectName(QStringLiteral("cb_gszb"));
    // Only catalogue rows whose code resolve_code accepts are offered.
    for (const CatalogueRow& r : catalogue()) {
        if (!resolve_code(r.code))
            continue;
        // The code, padded with blanks, then the name; the code is the text before the first blank.
        const QString code = QString::fromLatin1(r.code);
        // leftJustified pads but never truncates, so a code of 21 characters or more simply pushes
        // its name further right.
        cb_gszb_->addItem(code.leftJustified(21, QLatin1Char(' ')) +
                          QString::fromStdString(catalogue_name(r, ws_.spec_label)));
        // The z_hw row, when it is offered, becomes the preset; otherwise the first offered row
        // stays current.
        if (code == QLatin1String(k_default_indicator))
            cb_gszb_->setCurrentIndex(cb_gszb_->count() - 1);
    }
    grid->addWidget(label("", "公式所用指标：", inputs_), row, 0);
    grid->addWidget(cb_gszb_, row++, 1, 1, 4);

    e_hsqs_ = edit("e_hsqs", "6", inputs_);
    grid->addWidget(label("", "回溯期数：", inputs_), row, 0);
    grid->addWidget(e_hsqs_, row++, 1);

    // A lower end, the caption between, an upper end.
    const auto range_row = [&](QWidget* from, const char* caption, QWidget* to) {
        grid->addWidget(from, row, 1);
        grid->addWidget(label("", caption, inputs_), row, 2);
        grid->addWidget(to, row, 3);
    };
    e_qzfrom_ = edit("e_qzfrom", "1", inputs_);
    e_qzto_ = edit("e_qzto", "10", inputs_);
    range_row(e_qzfrom_, "=<取值范围<=", e_qzto_);
    ++row;

    cb_ssfw_from_ = new QComboBox(inputs_);
    cb_ssfw_from_->setObjectName(QStringLiteral("cb_ssfw_from"));
    cb_ssfw_to_ = new QComboBox(inputs_);
    cb_ssfw_to_->setObjectName(QStringLiteral("cb_ssfw_to"));
    range_row(cb_ssfw_from_, "=<搜索范围<=", cb_ssfw_to_);
    grid->addWidget(label("", "期", inputs_), row++, 4);

    rb_randsc_ = new QRadioButton(QStringLiteral("随机生成"), inputs_);
    rb_randsc_->setObjectName(QStringLiteral("rb_randsc"));
    rb_sssc_ = new QRadioButton(QStringLiteral("搜索生成"), inputs_);
    rb_sssc_->setObjectName(QStringLiteral("rb_sssc"));
    rb_sssc_->setChecked(true);
    grid->addWidget(rb_randsc_, row, 1);
    grid->addWidget(rb_sssc_, row++, 2);

    e_mbzqlfrom_ = edit("e_mbzqlfrom", "80", inputs_);
    e_mbzqlto_ = edit("e_mbzqlto", "100", inputs_);
    range_row(e_mbzqlfrom_, "<=方案中公式的目标准确率<=", e_mbzqlto_);
    ++row;
    // Random generation ignores the target accuracy band, so its edits are enabled only while 搜索生成
    // is checked.
    connect(rb_sssc_, &QRadioButton::toggled, this, [this](bool search) {
        e_mbzqlfrom_->setEnabled(search);
        e_mbzqlto_->setEnabled(search);
    });

    cb_quick_ = check("cb_quick", "加速", inputs_);
    cb_quick_->setChecked(true);
    grid->addWidget(cb_quick_, row++, 1);

    // The four optional limits: a box, its value and, for those that look at the formulas collected
    // so far, how many formulas they apply to.
    struct LimitRow {
        const char* box;
        const char* caption;
        const char* value;
        int from, to, preset;
        const char* count; // nullptr: applies to every candidate
        QCheckBox** box_out;
        QComboBox** value_out;
        QLabel** count_label_out;
        QComboBox** count_out;
    };
    // Each row writes the widgets it creates through the pointer members, so the loop is what sets
    // cb_contwrong_ and the rest. A row with a count name also gets a label and a count list
    // (1..100, preset 5) in columns 3 and 4. The first row has no count, and read_settings passes
    // 0 for it.
    const LimitRow limits[] = {
        {"cb_contwrong", "方案中公式允许最大连错<=", "combo_contwrong", 0, 50, 3, nullptr, &cb_contwrong_,
         &combo_contwrong_, nullptr, nullptr},
        {"cb_fa_contwrong", "方案允许最大连错<=", "combo_fa_contwrong", 0, 50, 3, "cb_gsgs", &cb_fa_contwrong_,
         &combo_fa_contwrong_, &l_gsgs_, &cb_gsgs_},
        {"cb_fags_lastlc", "方案中公式最后连错的期数>=", "combo_fags_lastlc", 1, 50, 1, "combo_fags_lastlc_gsgs",
         &cb_fags_lastlc_, &combo_fags_lastlc_, &l_fags_lastlc_gsgs_, &combo_fags_lastlc_gsgs_},
        {"cb_wronggs_per_qs", "每一期同时发生错误的公式数<=", "combo_wronggs_per_qs", 0, 100, 1, "combo_wronggs_gsgs",
         &cb_wronggs_per_qs_, &combo_wronggs_per_qs_, &l_wronggs_gsgs_, &combo_wronggs_gsgs_},
    };
    for (const LimitRow& l : limits) {
        *l.box_out = check(l.box, l.caption, inputs_);
        *l.value_out = number_list(l.value, l.from, l.to, l.preset, inputs_);
        grid->addWidget(*l.box_out, row, 0, 1, 2);
        grid->addWidget(*l.value_out, row, 2);
        if (l.count) {
            *l.count_label_out = label("", "适用公式个数", inputs_);
            *l.count_out = number_list(l.count, 1, 100, 5, inputs_);
            grid->addWidget(*l.count_label_out, row, 3);
            grid->addWidget(*l.count_out, row, 4);
        }
        ++row;
    }
    grid->setColumnStretch(5, 1);

    m_result_ = new QPlainTextEdit(this);
    m_result_->setObjectName(QStringLiteral("m_result"));
    m_result_->setReadOnly(true);
    l_count_ = label("l_count", "", this);
    pb1_ = new QProgressBar(this);
    pb1_->setObjectName(QStringLiteral("pb1"));

    b_beginsc_ = new QPushButton(QStringLiteral("开始生成"), this);
    b_beginsc_->setObjectName(QStringLiteral("b_beginsc"));
    b_apply_ = new QPushButton(QStringLiteral("应用"), this);
    b_apply_->setObjectName(QStringLiteral("b_apply"));
    b_cancel_ = new QPushButton(QStringLiteral("取消"), this);
    b_cancel_->setObjectName(QStringLiteral("b_cancel"));
    for (QPushButton* b : {b_beginsc_, b_apply_, b_cancel_})
        b->setAutoDefault(false);
    connect(b_beginsc_, &QPushButton::clicked, this, &Tf_scfa::b_beginscClick);
    connect(b_apply_, &QPushButton::clicked, this, &Tf_scfa::b_applyClick);
    connect(b_cancel_, &QPushButton::clicked, this, &Tf_scfa::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(l_count_, 1);
    buttons->addWidget(b_beginsc_);
    buttons->addWidget(b_apply_);
    buttons->addWidget(b_cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(inputs_);
    layout->addWidget(m_result_, 1);
    layout->addWidget(pb1_);
    layout->addLayout(buttons);

    // The interval sets how often kept formulas reach the memo during a run. start_search starts
    // the timer, and set_running(false) stops it.
    poll_timer_ = new QTimer(this);
    poll_timer_->setInterval(100);
    connect(poll_timer_, &QTimer::timeout, this, &Tf_scfa::poll);
    connect(&task_, &BackgroundTask::finished, this, &Tf_scfa::search_finished);
    resize(760, 560);
}

Tf_scfa::~Tf_scfa() {
    // The task is stopped before the members its worker uses are destroyed.
    task_.stop();
}

// In single-formula mode, the plan-only limits and the progress bar are hidden; the per-formula
// run limit, cb_contwrong, stays visible in both modes.
void Tf_scfa::show_mode() {
    const bool plan = request_.plan_mode;
    setWindowTitle(QString::fromUtf8(plan ? k_plan_title : k_single_title));
    for (QWidget* w : std::initializer_list<QWidget*>{
             cb_fa_contwrong_, combo_fa_contwrong_, l_gsgs_, cb_gsgs_, l_fags_lastlc_gsgs_, combo_fags_lastlc_gsgs_,
             cb_wronggs_per_qs_, combo_wronggs_per_qs_, l_wronggs_gsgs_, combo_wronggs_gsgs_, pb1_})
        w->setVisible(plan);
}

void Tf_scfa::prepare(const ScfaRequest& request) {
    request_ = request;
    if (!request_.plan_mode)
        request_.wanted = 1;
    e_mbzqlfrom_->setText(request_.accuracy_from);
    e_qzfrom_->setText(request_.lo);
    e_qzto_->setText(request_.hi);
    show_mode();
    m_result_->clear();
    l_count_->clear();
    collected_.clear();
    // The maximum is at least 1, because a range of 0..0 would turn the bar into a busy indicator.
    pb1_->setRange(0, std::max(request_.wanted, 1));
    pb1_->setValue(0);

    // The program's temporary rows are no draws to search over.
    QStringList issues;
    const t_s_dm& hist = ws_.hist_dm;
    for (int32_t r = 1; r <= hist.record_count(); ++r)
        if (hist.record(r)[0] <= 9999989)
            issues << QString::number(hist.record(r)[0]);
    cb_ssfw_from_->clear();
    cb_ssfw_to_->clear();
    cb_ssfw_from_->addItems(issues);
    cb_ssfw_to_->addItems(issues);
    // The search range defaults to the last 50 issues, or to all of them when there are fewer: 120
    // issues give indexes 70..119. With no issues, the upper list gets index -1, that is, no
    // selection.
    cb_ssfw_from_->setCurrentIndex(std::max<int>(0, static_cast<int>(issues.size()) - 50));
    cb_ssfw_to_->setCurrentIndex(static_cast<int>(issues.size()) - 1);
    // 应用 stays disabled until a search finishes without failing.
    b_apply_->setEnabled(false);
    set_running(false);
}

bool Tf_scfa::ask(const ScfaRequest& request, QStringList& formulas) {
    prepare(request);
    // collected_ is handed back only on Accepted, which only b_applyClick gives, and only while no
    // task runs.
    if (exec() != QDialog::Accepted)
        return false;
    formulas = collected_;
    return true;
}

// Each edit must hold an integer after trimming. If one does not, a warning names its caption, the
// focus moves to it and false is returned; targets read before it are already written. Both ends
// of a range share a caption.
bool Tf_scfa::read_settings(PlanSearchSettings& s) {
    struct Number {
        QLineEdit* edit;
        const char* caption;
        int32_t* target;
    };
    const Number numbers[] = {
        {e_hsqs_, "回溯期数", &s.lookback},
        {e_qzfrom_, "取值范围", &s.lo},
        {e_qzto_, "取值范围", &s.hi},
        {e_mbzqlfrom_, "目标准确率", &s.accuracy_from},
        {e_mbzqlto_, "目标准确率", &s.accuracy_to},
    };
    for (const Number& n : numbers) {
        bool ok = false;
        *n.target = n.edit->text().trimmed().toInt(&ok);
        if (!ok) {
            MessageBox::warning(this, windowTitle(),
                                QStringLiteral("“%1”不是整数：%2").arg(QString::fromUtf8(n.caption), n.edit->text()));
            n.edit->setFocus();
            return false;
        }
    }
    s.kind = request_.kind.toStdString();
    s.plan_mode = request_.plan_mode;
    s.wanted = request_.wanted;
    // The indicator code is the combo text up to its first blank.
    s.indicator = cb_gszb_->currentText().section(QLatin1Char(' '), 0, 0).toStdString();
    // The issue lists come from prepare, so toInt yields the issue itself; an empty list yields 0.
    s.from_issue = cb_ssfw_from_->currentText().toInt();
    s.to_issue = cb_ssfw_to_->currentText().toInt();
    s.random_mode = rb_randsc_->isChecked();
    s.fast = cb_quick_->isChecked();
    const auto value = [](QComboBox* c) { return c->currentText().toInt(); };
    // Each limit is {enabled, value, formula count}. The per-formula run limit has no count, so it
    // gets 0.
    s.formula_run = {cb_contwrong_->isChecked(), value(combo_contwrong_), 0};
    s.plan_run = {cb_fa_contwrong_->isChecked(), value(combo_fa_contwrong_), value(cb_gsgs_)};
    s.last_run = {cb_fags_lastlc_->isChecked(), value(combo_fags_lastlc_), value(combo_fags_lastlc_gsgs_)};
    s.row_misses = {cb_wronggs_per_qs_->isChecked(), value(combo_wronggs_per_qs_), value(combo_wronggs_gsgs_)};
    return true;
}

// One button both starts and stops; set_running keeps its text in step.
void Tf_scfa::b_beginscClick() {
    if (task_.running())
        stop_search();
    else
        start_search();
}

void Tf_scfa::start_search() {
    PlanSearchSettings settings;
    if (!read_settings(settings))
        return;
    std::unique_ptr<PlanSearch> search;
    // prepare checks the settings against the workspace, and only on success does the new search
    // replace search_.
    if (Status s = PlanSearch::prepare(ws_, settings, search); !s) {
        MessageBox::warning(this, windowTitle(), QString::fromStdString(s.message()));
        return;
    }
    search_ = std::move(search);
    // A set seed_ makes the run repeatable; otherwise the generator is seeded from the clock.
    random_.emplace(seed_ ? RandomGenerator(*seed_) : RandomGenerator::from_clock());
    tried_ = 0;
    kept_ = 0;
    // Counters, collected formulas and pending formulas are reset before the worker starts, so
    // nothing from an earlier run gets drained into this one.
    collected_.clear();
    {
        const std::lock_guard lock(pending_mutex_);
        pending_.clear();
    }
    m_result_->clear();
    pb1_->setValue(0);
    b_apply_->setEnabled(false);
    set_running(true);
    // The loop runs until a stop is requested or the search finishes or fails. Only tried_, kept_
    // and pending_ are shared with the GUI thread: the counters are atomics, and pending_ is
    // touched only under the mutex. Each kept formula is copied from the back of collected() while
    // the lock is held.
    task_.start([this](const std::atomic<bool>& stop) {
        PlanSearch& search = *search_;
        RandomGenerator& random = *random_;
        while (!stop.load(std::memory_order_relaxed) && !search.finished() && !search.failed()) {
            const PlanSearch::Step step = search.step(random);
            tried_.store(search.tried(), std::memory_order_relaxed);
            if (step == PlanSearch::Step::kept) {
                const std::lock_guard lock(pending_mutex_);
                pending_ << QString::fromStdString(search.collected().back());
                kept_.fetch_add(1);
            }
        }
    });
    poll_timer_->start();
}

// poll, after the stop, drains formulas kept before it, and the title drops its running text;
// stop_search itself never enables 应用.
void Tf_scfa::stop_search() {
    task_.stop();
    poll();
    set_running(false);
    setWindowTitle(QString::fromUtf8(request_.plan_mode ? k_plan_title : k_single_title));
}

// Swapping under the lock takes all pending formulas in one step and leaves pending_ empty, so the
// worker waits only for the swap and not for the memo updates.
void Tf_scfa::poll() {
    QStringList fresh;
    {
        const std::lock_guard lock(pending_mutex_);
        fresh.swap(pending_);
    }
    for (const QString& f : fresh) {
        collected_ << f;
        m_result_->appendPlainText(f);
    }
    pb1_->setValue(std::min(static_cast<int>(collected_.size()), pb1_->maximum()));
    // The kept figure is collected_.size(), meaning the formulas that have reached the GUI thread,
    // not kept_.
    l_count_->setText(QStringLiteral("已试%1个公式，保留%2个").arg(tried_.load()).arg(collected_.size()));
}

// Runs on the task's finished signal; the last drain picks up formulas kept after the final timer
// tick. A failed search gets its mode title back and shows its error, leaving 应用 disabled.
// Otherwise the title reads 搜索完毕 and the result can be applied.
void Tf_scfa::search_finished() {
    poll();
    set_running(false);
    if (search_ && search_->failed()) {
        setWindowTitle(QString::fromUtf8(request_.plan_mode ? k_plan_title : k_single_title));
        MessageBox::warning(this, windowTitle(), QString::fromStdString(search_->error()));
        return;
    }
    setWindowTitle(QStringLiteral("搜索完毕"));
    b_apply_->setEnabled(true);
}

// Inputs are locked during a run. Stopping halts the timer but leaves the title to the caller.
void Tf_scfa::set_running(bool running) {
    if (!running)
        poll_timer_->stop();
    inputs_->setEnabled(!running);
    b_beginsc_->setText(running ? QStringLiteral("停止生成") : QStringLiteral("开始生成"));
    if (running)
        setWindowTitle(QStringLiteral("正在生成中，请稍候"));
    // The target band only means something to a search.
    e_mbzqlfrom_->setEnabled(rb_sssc_->isChecked());
    e_mbzqlto_->setEnabled(rb_sssc_->isChecked());
}

void Tf_scfa::b_applyClick() {
    // Ignored while a task runs, so accept only follows a search that search_finished has made
    // appliable.
    if (task_.running())
        return;
    accept();
}

// QDialog also calls reject for Escape and for the window's close button, so these exits stop the
// search just as 取消 does.
void Tf_scfa::reject() {
    // Closing stops the search; nothing it found is handed back.
    task_.stop();
    poll_timer_->stop();
    set_running(false);
    QDialog::reject();
}

} // namespace rz
