#include "views/Tf_moredb.h"

#include "history/history_reread.h"
#include "services/message_box.h"
#include "views/moredb/extend_chart_tab.h"
#include "views/moredb/field_chart_tab.h"
#include "views/moredb/moredb_pair_tab.h"
#include "views/moredb/moredb_relation_tab.h"
#include "views/moredb/moredb_shape_tab.h"
#include "views/moredb/trait_chart_tab.h"
#include "widgets/scroll_menu.h"

#include <QMenu>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace rz {
namespace {

// The tabs in their order. A tab whose content comes later has no factory: it exists, hidden, and
// giving it its widget is a matter of naming the factory here.
struct TabSpec {
    const char* name;
    const char* caption;
    MoredbTab* (*create)(MoredbShared& shared);
};

// clang-format off
constexpr TabSpec k_tabs[Tf_moredb::k_tab_count] = {
    {"ts_zhxt", "综合形态", [](MoredbShared& s) -> MoredbTab* { return new MoredbShapeTab(s); }},
    {"ts_glfx", "关联分析", [](MoredbShared& s) -> MoredbTab* { return new MoredbRelationTab(s); }},
    {"ts_xsxk", "相生相克", [](MoredbShared& s) -> MoredbTab* { return new MoredbPairTab(s); }},
    {"ts_whfb", "特性分布", [](MoredbShared& s) -> MoredbTab* { return new TraitChartTab(s); }},
    {"ts_extend", "扩展图表", [](MoredbShared& s) -> MoredbTab* { return new ExtendChartTab(s); }},
    {"ts_tyzsd", "田野走势图", [](MoredbShared& s) -> MoredbTab* { return new FieldChartTab(s); }},
};
// clang-format on

constexpr const char* k_title = "更多图表";

} // namespace

Tf_moredb::Tf_moredb(const MoredbShared& shared, QWidget* parent)
    : QWidget(parent), shared_(shared), pc_moredb_(new QTabWidget(this)) {
    setObjectName(QStringLiteral("Tf_moredb"));
    setWindowTitle(QString::fromUtf8(k_title));
    pc_moredb_->setObjectName(QStringLiteral("pc_moredb"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pc_moredb_);
    FormCreate();
}

void Tf_moredb::FormCreate() {
    scrolls_.reserve(k_tab_count);
    for (int i = 0; i < k_tab_count; ++i) {
        const TabSpec& spec = k_tabs[static_cast<size_t>(i)];
        MoredbTab* content = spec.create ? spec.create(shared_) : nullptr;
        QWidget* page = content ? content : new QWidget;
        page->setObjectName(QString::fromLatin1(spec.name));
        pc_moredb_->addTab(page, QString::fromUtf8(spec.caption));
        pc_moredb_->setTabVisible(i, content != nullptr);
        pages_[static_cast<size_t>(i)] = page;
        if (!content)
            continue;
        tabs_.push_back(content);
        connect(content, &MoredbTab::image_menu_requested, this, [this](const QPoint& at) {
            pm_zsdPopup();
            pm_zsd_->popup(at);
        });
    }
    build_menu();
    connect(pc_moredb_, &QTabWidget::currentChanged, this, &Tf_moredb::pc_moredbChange);
}

void Tf_moredb::build_menu() {
    pm_zsd_ = new QMenu(this);
    pm_zsd_->setObjectName(QStringLiteral("pm_zsd"));
    const ScrollMenuItems items =
        add_scroll_items(pm_zsd_, this, k_speeds,
                         {[this] { mi_start_scrollClick(); }, [this] { mi_stop_scrollClick(); },
                          [this](int step) { set_direction(step); }, [this](int ms) { set_speed(ms); }});
    // "停止滚动" is checked while the active chart's timer rests.
    mi_stop_scroll_ = items.stop;
    mi_stop_scroll_->setCheckable(true);
    mi_stop_scroll_->setChecked(true);
    direction_actions_ = items.directions;
    speed_actions_ = items.speeds;
    pm_zsd_->addSeparator();
    QAction* clear = pm_zsd_->addAction(QStringLiteral("清除选号区"));
    clear->setObjectName(QStringLiteral("mi_clear_picks"));
    connect(clear, &QAction::triggered, this, &Tf_moredb::mi_clear_picksClick);
}

MoredbTab* Tf_moredb::tab(const char* name) const {
    for (MoredbTab* t : tabs_)
        if (t->objectName() == QLatin1String(name))
            return t;
    return nullptr;
}

MoredbTab* Tf_moredb::active_tab() const {
    return qobject_cast<MoredbTab*>(pc_moredb_->currentWidget());
}

Tf_moredb::Scroll* Tf_moredb::scroll_of(MoredbTab* t) {
    if (!t)
        return nullptr;
    for (Scroll& s : scrolls_)
        if (s.tab == t)
            return &s;
    auto* timer = new QTimer(this);
    timer->setObjectName(t->objectName() + QStringLiteral("_timer"));
    timer->setInterval(k_speeds[0]);
    connect(timer, &QTimer::timeout, this, [this, t] { timerTick(t); });
    scrolls_.push_back({t, timer, 1});
    return &scrolls_.back();
}

QTimer* Tf_moredb::scroll_timer(MoredbTab* t) {
    Scroll* s = scroll_of(t);
    return s ? s->timer : nullptr;
}

int Tf_moredb::scroll_step(MoredbTab* t) const {
    for (const Scroll& s : scrolls_)
        if (s.tab == t)
            return s.step;
    return 1;
}

void Tf_moredb::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

void Tf_moredb::FormShow() {
    // The history may have changed while the page was away.
    std::string notice;
    reread_changed_history(shared_.ws, notice);
    if (!notice.empty())
        MessageBox::warning(this, QString::fromUtf8(k_title), QString::fromStdString(notice));
    for (MoredbTab* t : tabs_)
        t->page_shown();
    // The page opens on its first tab that this build fills.
    int first = 0;
    while (first < k_tab_count - 1 && !pc_moredb_->isTabVisible(first))
        ++first;
    if (pc_moredb_->currentIndex() != first)
        pc_moredb_->setCurrentIndex(first); // shows it through pc_moredbChange
    else if (MoredbTab* t = active_tab())
        t->show_tab();
}

void Tf_moredb::pc_moredbChange() {
    if (MoredbTab* t = active_tab())
        t->show_tab();
}

void Tf_moredb::wheelEvent(QWheelEvent* event) {
    const int notches = event->angleDelta().y() / 120;
    MoredbTab* t = active_tab();
    // Down is +1: the later draws.
    if (notches != 0 && t)
        t->scroll_by(-notches);
    event->accept();
}

// The menu shows the state of the active tab's timer.
void Tf_moredb::pm_zsdPopup() {
    MoredbTab* t = active_tab();
    Scroll* s = scroll_of(t);
    if (!s)
        return;
    mi_stop_scroll_->setChecked(!s->timer->isActive());
    direction_actions_[s->step == 1 ? 0 : 1]->setChecked(true);
    for (size_t i = 0; i < k_speeds.size(); ++i)
        speed_actions_[i]->setChecked(k_speeds[i] == s->timer->interval());
}

void Tf_moredb::mi_start_scrollClick() {
    if (Scroll* s = scroll_of(active_tab())) {
        s->timer->start();
        mi_stop_scroll_->setChecked(false);
    }
}

void Tf_moredb::mi_stop_scrollClick() {
    if (Scroll* s = scroll_of(active_tab()))
        s->timer->stop();
    mi_stop_scroll_->setChecked(true);
}

void Tf_moredb::set_direction(int step) {
    if (Scroll* s = scroll_of(active_tab()))
        s->step = step;
}

void Tf_moredb::set_speed(int ms) {
    if (Scroll* s = scroll_of(active_tab()))
        s->timer->setInterval(ms);
}

void Tf_moredb::timerTick(MoredbTab* t) {
    Scroll* s = scroll_of(t);
    // A timer stops itself once its tab is no longer the active one.
    if (t != active_tab()) {
        s->timer->stop();
        mi_stop_scroll_->setChecked(true);
        return;
    }
    t->scroll_by(s->step);
}

void Tf_moredb::mi_clear_picksClick() {
    if (MoredbTab* t = active_tab())
        t->clear_picks();
}

} // namespace rz
