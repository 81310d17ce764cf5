/*
 * Builds and runs the main window. The constructor loads the ball pictures, the workspace and the
 * cold/hot settings, then creates the tab widget, the status bar, the menu and the shared small
 * dialogs. Page windows and the two modal tools arrive later through set_page and set_tool, and
 * each of these calls refreshes which menu entries are enabled. Each page keeps a fixed tab widget
 * indexed by Page: open_page inserts it into the bar in opening order and remove_tab takes it out,
 * with open_tab_count_ counting the tabs in the bar. The status panel is written directly and also
 * through StatusLine, whose sink lives from the constructor to the destructor.
 */
#include "shell/Tf_main.h"

#include "app_dir.h"
#include "dialogs/Tf_coldhotset.h"
#include "history/Tf_informdownload.h"
#include "history/web_update_step.h"
#include "services/busy_notice.h"
#include "services/message_box.h"
#include "services/status_line.h"
#include "shell/Tf_hint.h"
#include "shell/Tf_largerset.h"
#include "shell/Tf_showpic.h"
#include "shell/Tf_zj1.h"
#include "shell/condition_receiver.h"
#include "shell/filter_assistant.h"
#include "shell/help_window.h"
#include "shell/indicator_receiver.h"
#include "shell_open.h"
#include "workspace.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace rz {
namespace {

// One row per Page, indexed by the enum value: the tab's object name, the caption used when
// set_page_caption gave none, the status text that open_page shows and the menu entry uses as its
// text, and the tab icon.
struct PageInfo {
    const char* tab_name;
    const char* caption;
    const char* status;
    const char* action_name; // nullptr: opened by another page, not by the menu
    QStyle::StandardPixmap icon;
};

// Design order of the tabs.
const PageInfo k_pages[Tf_main::k_page_count] = {
    {"ts_tjq", "统计区", "统计区", "n_tjq", QStyle::SP_FileDialogDetailedView},
    {"ts_zh", "超强组号", "超强组号", "n_zh", QStyle::SP_DialogApplyButton},
    {"ts_fxd", " 综合分析", "综合分析", "n_fxd", QStyle::SP_FileDialogContentsView},
    {"ts_moredb", "更多图表", "更多图表", "n_moredb", QStyle::SP_FileDialogListView},
    {"ts_zbpx", "指标管理", "指标管理", "n_zbpx", QStyle::SP_FileDialogInfoView},
    {"ts_zbpxz", "指标剖析", "指标剖析", nullptr, QStyle::SP_FileDialogToParent},
    {"ts_tdsh", "定胆杀号", "定胆杀号", "n_tdsh", QStyle::SP_DialogYesButton},
    {"ts_set", "设置", "设置", "n_set", QStyle::SP_FileDialogNewFolder},
};

// The order in which the modal tools put the pages away.
constexpr Tf_main::Page k_put_away_order[] = {Tf_main::Page::fxd,  Tf_main::Page::moredb, Tf_main::Page::zh,
                                              Tf_main::Page::zbpx, Tf_main::Page::zbpxz,  Tf_main::Page::tdsh,
                                              Tf_main::Page::tjq};

// Title of the boxes raised by the calculator, notepad and help entries and by the resolution
// check.
constexpr const char* k_title = "rorirez";

} // namespace

Tf_main::Tf_main(Workspace& ws, const QString& app_dir, SettingsStore settings, QWidget* parent)
    : QMainWindow(parent), ws_(ws), settings_(std::move(settings)), app_dir_(app_dir),
      help_file_(bundled_data_dir(QCoreApplication::applicationDirPath()) + QStringLiteral("help/index.html")) {
    setObjectName(QStringLiteral("Tf_main"));
    setWindowTitle(QStringLiteral("七乐彩"));

    open_tab_count_ = 0;
    ws_.component_table = ComponentTable::initial();
    QStringList notices;
    // Each picture file that balls_.load reports missing becomes one notice for the status panel.
    for (const QString& missing : balls_.load(app_dir_))
        notices << QStringLiteral("缺少图片文件 %1").arg(missing);

    // Opening the workspace may add its own notices, which are appended after the picture ones.
    ws_.open(app_dir_.toStdString());
    for (const std::string& n : ws_.notices())
        notices << QString::fromStdString(n);
    // Replaces the fixed title set above with the name of the active type.
    setWindowTitle(QString::fromStdString(ws_.active_type().name));

    settings_.load_cold_hot(ws_.cold_hot);

    // build_pages creates status_panel_ and status_warning_, which the sink and the notice code
    // below write to; build_menu ends with update_actions, which needs the actions it creates.
    build_pages();
    build_menu();

    move(0, 0);
    // The width recorded here is what form_show checks against 1024; without a primary screen the
    // workspace keeps whatever values it already holds.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        ws_.screen_width = screen->geometry().width();
        ws_.screen_height = screen->geometry().height();
    }

    // Hands showpic_ to BusyNotice as its window; the destructor hands it nullptr again.
    showpic_ = new Tf_showpic(this);
    BusyNotice::set_window(showpic_);
    // From here on, each StatusLine::set writes to the panel and clears any tooltip that a notice
    // list left on it.
    StatusLine::set_sink([this](const QString& text) {
        status_panel_->setText(text);
        status_panel_->setToolTip(QString());
    });
    zj1_ = new Tf_zj1(ws_, this);
    largerset_ = new Tf_largerset(this);
    hint_ = new Tf_hint(this);
    informdownload_ = new Tf_informdownload(ws_, settings_, this);
    coldhotset_ = new Tf_coldhotset(ws_, settings_, this);

    QStringList warnings;
    for (const std::string& w : ws_.warnings())
        warnings << QString::fromStdString(w);
    // Workspace warnings go to the red permanent label, which stays hidden when there are none.
    if (!warnings.isEmpty()) {
        status_warning_->setText(warnings.join(QStringLiteral("；")));
        status_warning_->setToolTip(notices.join('\n'));
        status_warning_->show();
    }

    // Notices take the panel first, joined with a full-width semicolon and listed one per line in
    // the tooltip; when there are no notices, the history summary is shown instead.
    if (!notices.isEmpty()) {
        status_panel_->setText(notices.join(QStringLiteral("；")));
        status_panel_->setToolTip(notices.join('\n'));
    } else {
        status_panel_->setText(history_summary());
    }
}

// Records are numbered from 1, and the first field of the first and last records bounds the range:
// with 120 records the text reads "name：共 120 期开奖数据（first – last）".
QString Tf_main::history_summary() const {
    // Shown until the first page opens.
    const t_s_dm& dm = ws_.hist_dm;
    const QString name = QString::fromStdString(ws_.active_type().name);
    if (dm.is_empty())
        return QStringLiteral("%1：没有开奖数据").arg(name);
    return QStringLiteral("%1：共 %2 期开奖数据（%3 – %4）")
        .arg(name)
        .arg(dm.record_count())
        .arg(dm.record(1)[0])
        .arg(dm.record(dm.record_count())[0]);
}

// Resets the static hooks set up for this window (the StatusLine sink captures this), so later
// calls no longer reach its widgets.
Tf_main::~Tf_main() {
    FilterAssistant::set_receiver({});
    BusyNotice::set_window(nullptr);
    StatusLine::set_sink({});
}

// Creates one empty, hidden tab widget per page that stays out of the bar until opened, and adds
// the status bar and the tab context menu.
void Tf_main::build_pages() {
    pagecontrol1_ = new QTabWidget(this);
    pagecontrol1_->setObjectName(QStringLiteral("pagecontrol1"));
    pagecontrol1_->setDocumentMode(true);
    // Captions are never squeezed: a bar too narrow for every open page scrolls instead.
    pagecontrol1_->setUsesScrollButtons(true);
    pagecontrol1_->setElideMode(Qt::ElideNone);
    for (int i = 0; i < k_page_count; ++i) {
        // A closed page's tab is taken out of the bar rather than hidden in it: the bar lays out
        // hidden tabs wrongly once tabs are moved, and open tabs then cover one another.
        auto* tab = new QWidget(pagecontrol1_);
        tab->setObjectName(QString::fromLatin1(k_pages[i].tab_name));
        tab->hide();
        auto* layout = new QVBoxLayout(tab);
        layout->setContentsMargins(0, 0, 0, 0);
        // tabs_ is filled once here and never changes; open_page, close_page and run_modal_tool
        // find tabs in the bar through it.
        tabs_[static_cast<size_t>(i)] = tab;
    }
    setCentralWidget(pagecontrol1_);
    // Right presses on the tab widget or its bar reach eventFilter, which pops up pm1_.
    connect(pagecontrol1_, &QTabWidget::currentChanged, this, &Tf_main::pagecontrol1Change);
    pagecontrol1_->installEventFilter(this);
    pagecontrol1_->tabBar()->installEventFilter(this);

    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    status_panel_ = new QLabel(bar);
    status_panel_->setObjectName(QStringLiteral("status_panel"));
    status_panel_->setMinimumWidth(200);
    // Stretch 1 gives the panel the free width; the permanent warning label sits at the right end.
    bar->addWidget(status_panel_, 1);
    // What stays true for the whole session (a read-only history, numbers outside the ranges) is
    // not overwritten by the page captions of the panel beside it.
    status_warning_ = new QLabel(bar);
    status_warning_->setObjectName(QStringLiteral("status_warning"));
    status_warning_->setStyleSheet(QStringLiteral("color: #c00000;"));
    status_warning_->hide();
    bar->addPermanentWidget(status_warning_);
    setStatusBar(bar);

    // Context menu of the tab bar, with one entry that closes the current tab.
    pm1_ = new QMenu(this);
    pm1_->setObjectName(QStringLiteral("pm1"));
    QAction* close = pm1_->addAction(QStringLiteral("关闭当前页"));
    close->setObjectName(QStringLiteral("mi_close"));
    connect(close, &QAction::triggered, this, &Tf_main::mi_closeClick);
}

void Tf_main::build_menu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    // add creates a named action in a menu and connects it to a member or a lambda; open_action
    // also stores it in open_actions_ so update_actions can grey it out.
    auto add = [this](QMenu* menu, const char* name, const QString& text, auto handler) {
        QAction* a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    auto open_action = [&](QMenu* menu, Page p) {
        const PageInfo& info = k_pages[index(p)];
        QAction* a = add(menu, info.action_name, QString::fromUtf8(info.status), [this, p] { open_page(p); });
        open_actions_[index(p)] = a;
    };

    QMenu* zj = bar->addMenu(QStringLiteral("组件"));
    // zbpxz gets no entry of its own: it is reached through 特别号分析 via the management page.
    open_action(zj, Page::zh);
    zj->addSeparator();
    open_action(zj, Page::fxd);
    open_action(zj, Page::moredb);
    n_bluefxd_ = add(zj, "n_bluefxd", QStringLiteral("特别号分析"), &Tf_main::n_bluefxdClick);
    zj->addSeparator();
    open_action(zj, Page::tjq);
    zj->addSeparator();
    open_action(zj, Page::zbpx);
    zj->addSeparator();
    open_action(zj, Page::tdsh);
    zj->addSeparator();
    n_sjbh_ = add(zj, "n_sjbh", QStringLiteral("数据变换"), [this] { run_modal_tool(Tool::bh); });
    zj->addSeparator();
    open_action(zj, Page::set);

    QMenu* maintenance = bar->addMenu(QStringLiteral("数据维护"));
    n_gxsjq_ = add(maintenance, "n_gxsjq", QStringLiteral("数据更新"), [this] { run_modal_tool(Tool::gxsjq); });

    QMenu* tools = bar->addMenu(QStringLiteral("工具"));
    add(tools, "n_jsq", QStringLiteral("计算器"), &Tf_main::n_jsqClick);
    add(tools, "n_jsb", QStringLiteral("记事本"), &Tf_main::n_jsbClick);

    QMenu* help = bar->addMenu(QStringLiteral("帮助"));
    add(help, "n_help", QStringLiteral("帮助主题"), &Tf_main::n_helpClick);

    // 退出 sits directly on the menu bar, not inside a menu.
    QAction* exit = bar->addAction(QStringLiteral("退出"));
    exit->setObjectName(QStringLiteral("n_exit"));
    connect(exit, &QAction::triggered, this, &Tf_main::n_exitClick);

    // Every page and tool entry starts greyed out, since no page or tool is registered yet.
    update_actions();
}

void Tf_main::update_actions() {
    // Entries whose page or tool is not part of this build stay greyed out.
    for (int i = 0; i < k_page_count; ++i)
        if (QAction* a = open_actions_[static_cast<size_t>(i)])
            a->setEnabled(pages_[static_cast<size_t>(i)] != nullptr);
    // 特别号分析 dissects through the management page into the analysis page.
    n_bluefxd_->setEnabled(pages_[index(Page::zbpx)] != nullptr && pages_[index(Page::zbpxz)] != nullptr);
    // 数据更新 needs both the tool and untransformed data, so transform_state 2 greys it out even when
    // the tool is set.
    n_gxsjq_->setEnabled(tools_[0] != nullptr && ws_.transform_state == 0);
    n_sjbh_->setEnabled(tools_[1] != nullptr);
}

// Reparents the window into its tab and hides it; the window appears only when open_page runs.
// Qt::Widget drops any top-level flags so the window embeds.
void Tf_main::set_page(Page p, QWidget* window) {
    QWidget* tab = tabs_[index(p)];
    window->setParent(tab);
    window->setWindowFlags(Qt::Widget);
    tab->layout()->addWidget(window);
    window->hide();
    pages_[index(p)] = window;
    update_actions();
}

// The caption is stored so that a tab opened later takes it; a tab already in the bar is renamed
// at once.
void Tf_main::set_page_caption(Page p, const QString& caption) {
    captions_[index(p)] = caption;
    const int at = pagecontrol1_->indexOf(tabs_[index(p)]);
    if (at >= 0)
        pagecontrol1_->setTabText(at, caption);
}

// dynamic_cast yields nullptr both when no page is registered and when the page lacks the
// interface.
ConditionReceiver* Tf_main::condition_receiver() const {
    return dynamic_cast<ConditionReceiver*>(pages_[index(Page::zh)]);
}

IndicatorReceiver* Tf_main::indicator_receiver() const {
    return dynamic_cast<IndicatorReceiver*>(pages_[index(Page::zbpxz)]);
}

// Tool values double as indexes into tools_ (gxsjq 0, bh 1), which update_actions relies on.
void Tf_main::set_tool(Tool tool, QDialog* window) {
    tools_[static_cast<size_t>(tool)] = window;
    update_actions();
}

QString Tf_main::status_text() const {
    return status_panel_->text();
}

// A hidden label counts as no warning, whatever text it holds.
QString Tf_main::status_warning() const {
    return status_warning_->isHidden() ? QString() : status_warning_->text();
}

// Does nothing for an unregistered page; otherwise it first closes a visible 数据更新 window.
void Tf_main::open_page(Page p) {
    QWidget* window = pages_[index(p)];
    if (!window)
        return;
    if (QDialog* gxsjq = tools_[static_cast<size_t>(Tool::gxsjq)]; gxsjq && gxsjq->isVisible())
        gxsjq->close();
    QWidget* tab = tabs_[index(p)];
    // A page that was detached into a window of its own is hidden, reparented and made a non-modal
    // child again before it is shown.
    if (window->parentWidget() != tab) {
        window->hide();
        window->setParent(tab);
        window->setWindowFlags(Qt::Widget);
        window->setWindowModality(Qt::NonModal);
        tab->layout()->addWidget(window);
    }
    window->show();
    // page_shown_ marks the page for run_modal_tool to hide later.
    page_shown_[index(p)] = true;
    int at = pagecontrol1_->indexOf(tab);
    const PageInfo& info = k_pages[index(p)];
    // A caption from set_page_caption wins over the table's caption.
    const QString caption = captions_[index(p)].isEmpty() ? QString::fromUtf8(info.caption) : captions_[index(p)];
    if (at < 0) {
        // Tabs appear in the order they were opened.
        at = pagecontrol1_->insertTab(open_tab_count_, tab, style()->standardIcon(info.icon), caption);
        ++open_tab_count_;
    }
    pagecontrol1_->setCurrentIndex(at);
    // Written last, so the table's status text replaces the tab caption that pagecontrol1Change
    // may have just shown.
    status_panel_->setText(QString::fromUtf8(k_pages[index(p)].status));
}

void Tf_main::close_page(Page p) {
    // indexOf gives -1 for a tab not in the bar, and remove_tab ignores it.
    remove_tab(pagecontrol1_->indexOf(tabs_[index(p)]));
}

void Tf_main::remove_tab(int at) {
    // Indexes outside the bar, such as -1 from currentIndex with no tabs, do nothing and leave the
    // count untouched.
    if (at < 0 || at >= pagecontrol1_->count())
        return;
    QWidget* tab = pagecontrol1_->widget(at);
    pagecontrol1_->removeTab(at);
    // The page window inside stays as it is; only its tab goes.
    tab->hide();
    // Keeps open_tab_count_ equal to the number of tabs in the bar, which open_page uses as its
    // insert position.
    --open_tab_count_;
}

void Tf_main::run_modal_tool(Tool tool) {
    QDialog* window = tools_[static_cast<size_t>(tool)];
    if (!window)
        return;
    // Hides each shown page in k_put_away_order, making its tab current first when that tab is in
    // the bar.
    for (Page p : k_put_away_order) {
        if (!page_shown_[index(p)])
            continue;
        if (pagecontrol1_->indexOf(tabs_[index(p)]) >= 0)
            pagecontrol1_->setCurrentWidget(tabs_[index(p)]);
        // page_shown_ is set only by open_page after it found a window, so pages_ is non-null
        // here.
        pages_[index(p)]->hide();
        page_shown_[index(p)] = false;
    }
    // Only 数据变换 closes a visible 数据更新 window; when 数据更新 itself is run, it is left alone.
    if (tool == Tool::bh)
        if (QDialog* gxsjq = tools_[static_cast<size_t>(Tool::gxsjq)]; gxsjq && gxsjq->isVisible())
            gxsjq->close();
    // Removing from the end keeps the remaining indexes stable until the bar is empty.
    while (pagecontrol1_->count() > 0)
        remove_tab(pagecontrol1_->count() - 1);
    open_tab_count_ = 0;
    // Taken before exec so that the comparison afterwards can tell whether the tool left its own
    // message on the panel.
    const QString summary = history_summary();
    window->exec();
    // Pages opened from now on take their last draw from the history as the tool left it.
    ws_.refresh_last_draw();
    // The summary follows the history; a message a tool left there stays.
    if (status_panel_->text() == summary)
        status_panel_->setText(history_summary());
}

void Tf_main::show_transform_state(int state) {
    const QString name = QString::fromStdString(ws_.active_type().name);
    // State 0 reads "name(原始数据)"; state 2 reads "name(变换数据2)".
    setWindowTitle(state == 0 ? name + QStringLiteral("(原始数据)") : name + QStringLiteral("(变换数据%1)").arg(state));
    update_actions();
}

void Tf_main::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // form_show runs only at the first show; later shows skip it.
    if (shown_once_)
        return;
    shown_once_ = true;
    form_show();
}

// Maximises, runs the web update under a busy notice, shows the download notice, starts the
// session, warns about narrow screens and finally opens 综合分析.
void Tf_main::form_show() {
    // Without a window manager a maximise request is ignored, so fill the screen first.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    BusyNotice::show(QStringLiteral("请稍候，正在更新数据."), true);
    run_program_web_update(ws_, settings_, *informdownload_);
    informdownload_->show_notice();
    BusyNotice::hide();
    ws_.start_session();
    // A width of 0 means no screen was found; only a known width below 1024, such as 800, triggers
    // the warning.
    if (ws_.screen_width > 0 && ws_.screen_width < 1024)
        MessageBox::warning(this, QString::fromLatin1(k_title),
                            QStringLiteral("请将分辨率调至1024*768以上，否则某些页面不能完全显示"));
    open_page(Page::fxd);
}

void Tf_main::closeEvent(QCloseEvent* event) {
    // Emitted before anything else, so pages can save their state first.
    emit closing();
    // Working files of the combination page do not outlive the session.
    for (int n = 0; n <= 4; ++n) {
        // app_dir_ is joined with no separator, so it must end with one; hfset0.zh through
        // hfset4.zh are removed.
        const QString path = app_dir_ + QStringLiteral("hfset%1.zh").arg(n);
        if (QFile::exists(path))
            QFile::remove(path);
    }
    // When the web notice's open_pages equals "是", each address in its list is opened through
    // explorer.
    if (ws_.web_notice.open_pages == "是")
        for (const std::string& address : web_addresses(ws_.web_notice.address_list))
            ShellOpen::open(QStringLiteral("explorer"), QString::fromStdString(address));
    // The close is always accepted; only the 退出 entry asks first.
    event->accept();
}

bool Tf_main::eventFilter(QObject* watched, QEvent* event) {
    // A right press on the tab widget or its bar opens pm1_ 5 pixels to the right of the cursor
    // and is consumed, so the widget never receives it.
    if ((watched == pagecontrol1_ || watched == pagecontrol1_->tabBar()) && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            pm1_->popup(mouse->globalPosition().toPoint() + QPoint(5, 0));
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void Tf_main::pagecontrol1Change(int at) {
    // -1 comes after the last tab is removed; the panel then keeps its text.
    if (at >= 0)
        status_panel_->setText(pagecontrol1_->tabText(at));
}

void Tf_main::mi_closeClick() {
    // Nothing to close when no tab is showing.
    remove_tab(pagecontrol1_->currentIndex());
}

// Fills the management page's named fields to dissect f_num1 as 特别号 over 1..spec_max (spec_max 15
// gives 1 to 15), checks rb_yyzb and presses b_ok; any field the page lacks is skipped without
// notice.
void Tf_main::n_bluefxdClick() {
    QWidget* zbpx = pages_[index(Page::zbpx)];
    if (!zbpx)
        return;
    if (QDialog* gxsjq = tools_[static_cast<size_t>(Tool::gxsjq)]; gxsjq && gxsjq->isVisible())
        gxsjq->close();
    auto set_text = [zbpx](const char* name, const QString& text) {
        if (auto* e = zbpx->findChild<QLineEdit*>(QString::fromLatin1(name)))
            e->setText(text);
    };
    set_text("e_yyzb", QStringLiteral("f_num1"));
    set_text("e_zbmm", QStringLiteral("特别号"));
    set_text("me_zbqzfrom", QStringLiteral("1"));
    set_text("me_zbqzto", QString::number(ws_.shape.spec_max));
    if (auto* rb = zbpx->findChild<QAbstractButton*>(QStringLiteral("rb_yyzb")))
        rb->setChecked(true);
    if (auto* ok = zbpx->findChild<QAbstractButton*>(QStringLiteral("b_ok")))
        ok->click();
}

void Tf_main::n_jsqClick() {
    // ShellOpen::open returning false raises the warning box.
    if (!ShellOpen::open(QStringLiteral("calc.exe")))
        MessageBox::warning(this, QString::fromLatin1(k_title), QStringLiteral("没有找到计算器程序"));
}

void Tf_main::n_jsbClick() {
    if (!ShellOpen::open(QStringLiteral("notepad")))
        MessageBox::warning(this, QString::fromLatin1(k_title), QStringLiteral("没有找到记事本程序"));
}

// The file's existence is checked on every click; the help window is created on first use and
// reused after that.
void Tf_main::n_helpClick() {
    if (!QFile::exists(help_file_)) {
        MessageBox::error(this, QString::fromLatin1(k_title), QStringLiteral("帮助文件丢失"));
        return;
    }
    if (!help_)
        help_ = new HelpWindow(this);
    help_->show_guide(help_file_);
}

void Tf_main::n_exitClick() {
    // MessageBox::question is true only on yes; in test mode with no answer queued it answers no
    // and the window stays open.
    if (MessageBox::question(this, QStringLiteral("退出提示"), QStringLiteral("是否退出本软件")))
        close();
}

} // namespace rz
