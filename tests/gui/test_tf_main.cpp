/*
 * Drives the main window Tf_main through QtTest, checking startup from an empty folder and from
 * bundled data, menu and tab handling, modal tools, help, notices, downloads and status bar
 * warnings. Before each test, init builds a fresh GuiFixture and Workspace. The fixture supplies
 * the app folder, the settings file and the list of shell opens in fx->opened, while MessageBox
 * and BusyNotice keep what they displayed. make_main constructs the window over that shared
 * workspace, so tests read loaded history, last draw and cold/hot lists from ws after construction
 * or after show. Pages are plain widgets registered with set_page, and menu actions, looked up by
 * object name, then open them as tabs.
 */
#include "../support/local_http_server.h"
#include "gui_test_support.h"
#include "history/Tf_bh.h"
#include "history/Tf_gxsjq.h"
#include "history/Tf_informdownload.h"
#include "history/t_s_dm.h"
#include "shell/Tf_main.h"
#include "shell/help_window.h"
#include "workspace.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

using namespace rz;
using Page = Tf_main::Page;

// Each private slot is one test case. QtTest calls init before each case and cleanup after it, so
// no window, workspace or settings carry over from one case to the next.
class TestTfMain : public QObject {
    Q_OBJECT

private:
    // Recreated for every test; the fixture owns the temporary app folder and settings file that
    // make_main points the window at.
    std::unique_ptr<test::GuiFixture> fx;
    // Workspace the window loads into. Tests keep reading it after the window is built, and some
    // build a second window over the same instance.
    std::unique_ptr<Workspace> ws;

    // Each call reads the settings file afresh, so a value written with QSettings before this call
    // is what the new window sees.
    std::unique_ptr<Tf_main> make_main() {
        return std::make_unique<Tf_main>(*ws, fx->app_dir(), SettingsStore(fx->settings_file()));
    }

    // Registers a plain page for each of pages so the menu can open them.
    static void add_pages(Tf_main& w, std::initializer_list<Page> pages) {
        for (Page p : pages) {
            // The object name embeds the enum's integer value, so each registered page is distinct
            // in findChild lookups.
            auto* page = new QWidget;
            page->setObjectName(QStringLiteral("page%1").arg(static_cast<int>(p)));
            w.set_page(p, page);
        }
    }

    // Tabs whose visibility is off are skipped. The list therefore holds only the captions a user
    // would see, in tab bar order.
    static QStringList visible_tabs(const Tf_main& w) {
        QStringList out;
        QTabWidget* tabs = w.pagecontrol1();
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->isTabVisible(i))
                out << tabs->tabText(i);
        return out;
    }

    // The action must exist and be enabled. A failing QVERIFY2 returns from this helper only, so
    // the calling test records the failure and carries on.
    static void trigger(Tf_main& w, const char* action) {
        auto* a = w.findChild<QAction*>(QString::fromLatin1(action));
        QVERIFY2(a, action);
        QVERIFY2(a->isEnabled(), action);
        a->trigger();
    }

private slots:
    void init() {
        fx = std::make_unique<test::GuiFixture>();
        ws = std::make_unique<Workspace>();
    }
    // The workspace is dropped before the fixture that owns the folder it was loaded from.
    void cleanup() {
        ws.reset();
        fx.reset();
    }

    void firstStartInEmptyFolderCreatesDefaults() {
        auto w = make_main();
        QCOMPARE(w->windowTitle(), QStringLiteral("自定义彩种0"));
        // A first start in an empty folder writes the type file and a data file holding exactly
        // one record (the record count check below). That record is 204 bytes, which is the
        // per-record size later checks multiply by.
        QCOMPARE(QFileInfo(fx->app_dir() + "database/cps.typ").size(), 3402);
        QCOMPARE(QFileInfo(fx->app_dir() + "database/basedata0.rec").size(), 204);
        QCOMPARE(ws->shape.main_count, 6);
        QCOMPARE(ws->hist_dm.record_count(), 1);

        QSettings s(fx->settings_file(), QSettings::IniFormat);
        // The keys are paired by index with the defaults on the next line; for example, "coldcs"
        // must read back 4 and "f_coldcs" 0.
        const QStringList keys = {"qs", "coldcs", "hotcs", "f_qs", "f_coldcs", "f_hotcs"};
        const QList<int> defaults = {30, 4, 10, 30, 0, 2};
        for (int i = 0; i < keys.size(); ++i)
            QCOMPARE(s.value(keys[i]).toInt(), defaults[i]);
    }

    void bundledDataGivesSevenFromThirty() {
        // With the bundled data copied in, the window title comes from the type file rather than
        // the fallback name.
        QVERIFY(fx->copy_bundle());
        auto w = make_main();
        QCOMPARE(w->windowTitle(), QStringLiteral("七乐彩"));
        QCOMPARE(ws->shape.main_count, 7);
        QCOMPARE(ws->shape.main_max, 30);
        QCOMPARE(ws->hist_dm.record_count(), 2995);
        QCOMPARE(ws->main_label, QStringLiteral("主号").toStdString());
        QCOMPARE(w->status_text(), QStringLiteral("七乐彩：共 2995 期开奖数据（2007001 – 2026115）"));
    }

    void showDropsForecastRowAndPlacesCursor() {
        QVERIFY(fx->copy_bundled("database/cps.typ"));
        QVERIFY(fx->copy_bundled("database/basedata0.rec"));
        {
            t_s_dm dm;
            dm.set_file_name((fx->app_dir() + "database/basedata0.rec").toStdString());
            QVERIFY(dm.open().ok);
            // Appends one row whose field 0 is k_forecast_issue and saves it to disk before the
            // window exists, so construction loads 2996 rows.
            dm.append();
            QVERIFY(dm.set_field(0, k_forecast_issue).is_ok());
            QVERIFY(dm.save().is_ok());
        }
        // Measured after the forecast row was saved, so equality after show means the row is
        // dropped in memory only and the file stays as it was.
        const qint64 size_before = QFileInfo(fx->app_dir() + "database/basedata0.rec").size();
        auto w = make_main();
        QCOMPARE(ws->hist_dm.record_count(), 2996);
        w->show();
        QCOMPARE(ws->hist_dm.record_count(), 2995);
        QCOMPARE(QFileInfo(fx->app_dir() + "database/basedata0.rec").size(), size_before);
        // The last real draw is 2026115: 01 04 05 13 24 28 30.
        const std::array<uint8_t, 7> last = {1, 4, 5, 13, 24, 28, 30};
        QVERIFY(ws->last_draw_main == last);
        // The cursor lands 12 records before the end: 2995 - 12 = 2983.
        QCOMPARE(ws->hist_dm.rec_no(), 2995 - 12);
        // num_seq is checked at both ends: index 0 holds 1 and index 99 holds 100.
        QCOMPARE(ws->num_seq[0], 1);
        QCOMPARE(ws->num_seq[99], 100);
        // Every main number is cold, warm or hot as of the last draw.
        const ColdHotLists& l = ws->cold_hot_lists;
        // The 30 matches main_max for this bundle, so every number from the range is counted in
        // exactly one of the three lists.
        QCOMPARE(l.cold_main.count() + l.warm_main.count() + l.hot_main.count(), 30);
        QCOMPARE(l.cold_spec.count() + l.warm_spec.count() + l.hot_spec.count(), 30);
    }

    void narrowScreenIsWarnedOnce() {
        auto w = make_main();
        // 800 is below the 1024 the warning asks for, so showing the window must record that
        // message box.
        w->set_screen_width(800);
        w->show();
        QVERIFY(MessageBox::shown().contains(
            QStringLiteral("rorirez|请将分辨率调至1024*768以上，否则某些页面不能完全显示")));
    }

    void menuEntriesFollowRegisteredPages() {
        auto w = make_main();
        // Before any page is registered, the page entries start disabled, and so does the
        // maintenance tool entry.
        QVERIFY(!w->findChild<QAction*>("n_zh")->isEnabled());
        QVERIFY(!w->findChild<QAction*>("n_gxsjq")->isEnabled());
        add_pages(*w, {Page::zh});
        QVERIFY(w->findChild<QAction*>("n_zh")->isEnabled());
        // Registering a page only enables its menu entry; no tab appears until the entry is
        // triggered.
        QCOMPARE(visible_tabs(*w), QStringList());

        // The 组件 menu, with its separators where the groups end.
        QMenu* zj = w->menuBar()->actions().at(0)->menu();
        QStringList entries;
        for (QAction* a : zj->actions())
            entries << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(entries.join(' '), QStringLiteral("超强组号 - 综合分析 更多图表 特别号分析 - 统计区 - 指标管理 - "
                                                   "定胆杀号 - 数据变换 - 设置"));
    }

    void tabsAppearInOpeningOrder() {
        auto w = make_main();
        add_pages(*w, {Page::set, Page::tjq, Page::zh, Page::zbpx});
        w->show();
        // The pages were registered in a different order, so the tab order below comes from
        // triggering alone.
        trigger(*w, "n_set");
        trigger(*w, "n_tjq");
        trigger(*w, "n_zh");
        QCOMPARE(visible_tabs(*w), (QStringList{"设置", "统计区", "超强组号"}));
        QCOMPARE(w->open_tab_count(), 3);
        // The status bar carries the caption of the page opened last.
        QCOMPARE(w->status_text(), QStringLiteral("超强组号"));
        // The page opened last is the one shown.
        QVERIFY(w->page(Page::zh)->isVisible());
        QVERIFY(!w->page(Page::tjq)->isVisible());
        QVERIFY(!w->page(Page::set)->isVisible());

        // Reopening an open page only activates it.
        trigger(*w, "n_tjq");
        QCOMPARE(w->open_tab_count(), 3);
        QCOMPARE(w->pagecontrol1()->currentWidget(), w->tab(Page::tjq));

        // Closes the current tab, which is 统计区 after the reactivation above.
        trigger(*w, "mi_close");
        QCOMPARE(visible_tabs(*w), (QStringList{"设置", "超强组号"}));
        QCOMPARE(w->open_tab_count(), 2);

        // The next page opened comes last: the tabs keep the order of opening.
        trigger(*w, "n_zbpx");
        QCOMPARE(visible_tabs(*w), (QStringList{"设置", "超强组号", "指标管理"}));
        QCOMPARE(w->open_tab_count(), 3);
        QCOMPARE(w->status_text(), QStringLiteral("指标管理"));
    }

    // Scripts of opening ("+name") and closing ("-name", through 关闭当前页 on that tab) pages, each
    // followed by the captions the tab bar must show, at a wide and at a narrow window.
    void tabsNeverHideEachOther_data() {
        // width is what the window is resized to; script and expected are matched by index, one
        // expected caption line per script step.
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<QStringList>("expected");
        // The window opens 综合分析 when it is first shown.
        const QStringList script = {"-综合分析", "+n_zh", "+n_set", "+n_zbpx", "+n_tjq",    "-超强组号",
                                    "+n_fxd",    "+n_zh", "-设置",  "+n_tdsh", "+n_moredb", "+n_set"};
        // The double space in front of 综合分析 appears because that tab's caption starts with a
        // space, which the ' ' join makes visible. Matching in the test trims captions for that
        // reason.
        const QStringList expected = {
            "",
            "超强组号",
            "超强组号 设置",
            "超强组号 设置 指标管理",
            "超强组号 设置 指标管理 统计区",
            "设置 指标管理 统计区",
            "设置 指标管理 统计区  综合分析",
            "设置 指标管理 统计区  综合分析 超强组号",
            "指标管理 统计区  综合分析 超强组号",
            "指标管理 统计区  综合分析 超强组号 定胆杀号",
            "指标管理 统计区  综合分析 超强组号 定胆杀号 更多图表",
            "指标管理 统计区  综合分析 超强组号 定胆杀号 更多图表 设置",
        };
        // The same script runs at 1400 and at 360 pixels, so the expected captions must not depend
        // on width.
        QTest::newRow("wide") << 1400 << script << expected;
        QTest::newRow("narrow") << 360 << script << expected;
        // This script closes the first and last tabs in turn and empties the bar at step 10, then
        // opens pages again into an empty bar.
        const QStringList reverse = {"-综合分析", "+n_set", "+n_tdsh",   "+n_zbpx",   "+n_tjq",  "-统计区", "-指标管理",
                                     "+n_zh",     "-设置",  "-定胆杀号", "-超强组号", "+n_zbpx", "+n_set"};
        const QStringList reverse_expected = {
            "",
            "设置",
            "设置 定胆杀号",
            "设置 定胆杀号 指标管理",
            "设置 定胆杀号 指标管理 统计区",
            "设置 定胆杀号 指标管理",
            "设置 定胆杀号",
            "设置 定胆杀号 超强组号",
            "定胆杀号 超强组号",
            "超强组号",
            "",
            "指标管理",
            "指标管理 设置",
        };
        QTest::newRow("closing first and last, wide") << 1400 << reverse << reverse_expected;
        // 300 pixels is narrower still than the 360 of the first script.
        QTest::newRow("closing first and last, narrow") << 300 << reverse << reverse_expected;
    }
    void tabsNeverHideEachOther() {
        QFETCH(int, width);
        QFETCH(QStringList, script);
        QFETCH(QStringList, expected);
        auto w = make_main();
        add_pages(*w, {Page::tjq, Page::zh, Page::fxd, Page::moredb, Page::zbpx, Page::tdsh, Page::set});
        w->show();
        // The window starts filling the screen; the user then sizes it.
        w->setWindowState(Qt::WindowNoState);
        w->resize(width, 500);
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QTabBar* bar = w->pagecontrol1()->tabBar();

        for (qsizetype step = 0; step < script.size(); ++step) {
            const QString what = script[step];
            if (what.startsWith('+')) {
                // "+name" triggers the action whose object name follows the sign.
                trigger(*w, what.mid(1).toLatin1().constData());
            } else {
                // "-caption" looks for the visible tab whose trimmed caption matches, keeping the
                // last such index. The test selects it with a real click, checks the click took,
                // and then closes it through mi_close.
                int at = -1;
                for (int i = 0; i < bar->count(); ++i)
                    if (bar->isTabVisible(i) && bar->tabText(i).trimmed() == what.mid(1))
                        at = i;
                QVERIFY2(at >= 0, qPrintable(what));
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(at).center());
                QCOMPARE(bar->currentIndex(), at);
                trigger(*w, "mi_close");
            }
            const QString context = QStringLiteral("step %1 (%2)").arg(step).arg(what);
            QCOMPARE(visible_tabs(*w).join(' '), expected[step]);
            // The open count must equal the number of visible captions, or zero when the step
            // expects an empty bar.
            QCOMPARE(w->open_tab_count(), expected[step].isEmpty() ? 0 : visible_tabs(*w).size());
            // QTRY retries while events are processed, because the bar may become visible only
            // after layout runs.
            QTRY_VERIFY2(bar->isVisible() || expected[step].isEmpty(), qPrintable(context));

            QList<int> shown;
            for (int i = 0; i < bar->count(); ++i)
                if (bar->isTabVisible(i))
                    shown << i;
            // Open tabs sit side by side in opening order and never cover one another.
            for (qsizetype a = 0; a + 1 < shown.size(); ++a) {
                const QRect left = bar->tabRect(shown[a]);
                const QRect right = bar->tabRect(shown[a + 1]);
                // Empty rects would let the ordering check pass vacuously, so they are rejected
                // first.
                QVERIFY2(!left.isEmpty() && !right.isEmpty(), qPrintable(context));
                QVERIFY2(left.right() < right.left(),
                         qPrintable(context + ": " + bar->tabText(shown[a]) + " / " + bar->tabText(shown[a + 1])));
            }
            // Every open tab can be brought into sight and chosen by a click on it.
            for (int i : shown) {
                bar->setCurrentIndex(i);
                QTRY_VERIFY2(bar->rect().contains(bar->tabRect(i).center()), qPrintable(context + bar->tabText(i)));
                // Picks the next visible tab cyclically. With shown = {0, 2, 3} and i = 3, indexOf
                // gives 2, and (2 + 1) % 3 = 0, so other = 0. A single tab uses itself.
                const int other = shown.size() > 1 ? shown[(shown.indexOf(i) + 1) % shown.size()] : i;
                bar->setCurrentIndex(other);
                QTRY_VERIFY(bar->rect().contains(bar->tabRect(other).center()));
                // On a narrow bar, selecting the other tab may scroll i out of view. The click is
                // attempted only when i's centre is still inside the bar.
                if (bar->rect().contains(bar->tabRect(i).center())) {
                    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
                    QCOMPARE(bar->currentIndex(), i);
                }
            }
        }
        // Narrow windows scroll the bar instead of squeezing captions away.
        QVERIFY(bar->usesScrollButtons());
        QCOMPARE(bar->elideMode(), Qt::ElideNone);
    }

    void closingWithoutOpenTabsChangesNothing() {
        auto w = make_main();
        // trigger checks that mi_close is enabled even with no tab open, and closing then leaves
        // the count at 0.
        trigger(*w, "mi_close");
        QCOMPARE(w->open_tab_count(), 0);
    }

    void tabChangeShowsCaption() {
        auto w = make_main();
        add_pages(*w, {Page::fxd, Page::set});
        trigger(*w, "n_fxd");
        QCOMPARE(w->status_text(), QStringLiteral("综合分析"));
        trigger(*w, "n_set");
        w->pagecontrol1()->setCurrentWidget(w->tab(Page::fxd));
        QCOMPARE(w->status_text(), QStringLiteral(" 综合分析"));
    }

    void rightClickPopsUpCloseMenu() {
        auto w = make_main();
        add_pages(*w, {Page::set});
        w->show();
        trigger(*w, "n_set");
        QTabBar* bar = w->pagecontrol1()->tabBar();
        // A right click at the centre of the first tab.
        QTest::mouseClick(bar, Qt::RightButton, {}, bar->tabRect(0).center());
        auto* pm1 = w->findChild<QMenu*>("pm1");
        QTRY_VERIFY(pm1->isVisible());
        // The menu appears 5 pixels to the right of the click point, in global coordinates.
        QCOMPARE(pm1->pos(), bar->mapToGlobal(bar->tabRect(0).center()) + QPoint(5, 0));
        pm1->hide();
    }

    void modalToolPutsEveryPageAway() {
        auto w = make_main();
        add_pages(*w, {Page::set, Page::tjq, Page::zh});
        w->show();
        trigger(*w, "n_set");
        trigger(*w, "n_tjq");
        trigger(*w, "n_zh");

        auto* tool = new QDialog(w.get());
        w->set_tool(Tf_main::Tool::gxsjq, tool);
        QStringList tabs_while_running;
        bool ran = false;
        // The callback fires from inside the tool's own event loop. ran can be true only if
        // trigger blocked until the tool closed, and the callback captures the tab list while the
        // tool is still up.
        QTimer::singleShot(0, tool, [&] {
            ran = tool->isVisible();
            tabs_while_running = visible_tabs(*w);
            tool->accept();
        });
        trigger(*w, "n_gxsjq");
        QVERIFY(ran);
        QCOMPARE(tabs_while_running, QStringList());
        QCOMPARE(visible_tabs(*w), QStringList());
        QCOMPARE(w->open_tab_count(), 0);
        // The pages are hidden, not just detached from the bar.
        QVERIFY(w->page(Page::zh)->isHidden());
        QVERIFY(w->page(Page::tjq)->isHidden());

        // The next page opened is the first tab again.
        trigger(*w, "n_zh");
        // Since every tab was put away, the reopened page is the only one and stands first.
        QCOMPARE(visible_tabs(*w), QStringList{"超强组号"});
    }

    void exitAsksFirst() {
        auto w = make_main();
        w->show();
        // An empty hfset2.zh is created to show what a confirmed exit removes.
        QFile hf(fx->app_dir() + "hfset2.zh");
        QVERIFY(hf.open(QIODevice::WriteOnly));
        hf.close();

        // Answers no to the next prompt: the window stays and the file is kept. After a yes, both
        // the window and the file are gone.
        MessageBox::set_next_answer(false);
        trigger(*w, "n_exit");
        QVERIFY(w->isVisible());
        QCOMPARE(MessageBox::shown().last(), QStringLiteral("退出提示|是否退出本软件"));
        QVERIFY(QFile::exists(fx->app_dir() + "hfset2.zh"));

        MessageBox::set_next_answer(true);
        trigger(*w, "n_exit");
        QVERIFY(!w->isVisible());
        QVERIFY(!QFile::exists(fx->app_dir() + "hfset2.zh"));
    }

    void helpShowsTheGuideOrSaysItIsMissing() {
        auto w = make_main();
        // The fixture folder has no help file, so the first attempt must only report an error.
        w->set_help_file(fx->app_dir() + "help/index.html");
        trigger(*w, "n_help");
        QCOMPARE(MessageBox::shown(), QStringList{"rorirez|帮助文件丢失"});
        QCOMPARE(MessageBox::kinds(), QList<MessageBox::Kind>{MessageBox::Kind::error});
        QVERIFY(!w->help_window());
        // Nothing may be handed to the shell when the file is missing.
        QCOMPARE(fx->opened, QStringList());

        // The macro's string prefix is joined to the path at compile time.
        const QString guide = QStringLiteral(RORIREZ_SOURCE_DATA "/help/index.html");
        w->set_help_file(guide);
        // Clears the error recorded above, so the emptiness check below sees only this second
        // attempt.
        MessageBox::clear();
        trigger(*w, "n_help");
        QVERIFY(MessageBox::shown().isEmpty());
        HelpWindow* help = w->help_window();
        QVERIFY(help);
        QVERIFY(help->isVisible());
        QTextBrowser* browser = help->browser();
        QCOMPARE(browser->source(), QUrl::fromLocalFile(guide));
        QCOMPARE(help->windowTitle(), QString("rorirez 帮助 - rorirez 使用说明"));

        // A link leads to a page's section; 后退 and 目录 come back.
        browser->setSource(QUrl("zh.html"));
        QCOMPARE(browser->documentTitle(), QString("超强组号"));
        auto* back = help->findChild<QPushButton*>("b_back");
        QVERIFY(back->isEnabled());
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(browser->source(), QUrl::fromLocalFile(guide));
        browser->setSource(QUrl("cli.html"));
        QTest::mouseClick(help->findChild<QPushButton*>("b_home"), Qt::LeftButton);
        QCOMPARE(browser->source(), QUrl::fromLocalFile(guide));

        // Asking again brings the same window back to the contents.
        browser->setSource(QUrl("set.html"));
        help->close();
        trigger(*w, "n_help");
        QCOMPARE(w->help_window(), help);
        QVERIFY(help->isVisible());
        QCOMPARE(browser->source(), QUrl::fromLocalFile(guide));
    }

    void toolsOpenCalculatorAndEditor() {
        auto w = make_main();
        trigger(*w, "n_jsq");
        trigger(*w, "n_jsb");
        // Each tool is recorded as "program|arguments" with empty arguments.
        QCOMPARE(fx->opened, (QStringList{"calc.exe|", "notepad|"}));
        // From here on every shell open fails, so triggering the calculator must produce the
        // not-found message instead.
        ShellOpen::set_handler([](const QString&, const QString&) { return false; });
        trigger(*w, "n_jsq");
        QCOMPARE(MessageBox::shown().last(), QStringLiteral("rorirez|没有找到计算器程序"));
    }

    void damagedTypeFileIsReportedInStatusBar() {
        QDir().mkpath(fx->app_dir() + "database");
        QFile f(fx->app_dir() + "database/cps.typ");
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 100 zero bytes make the type file unreadable. The window falls back to the default name
        // and leaves the file at its 100 bytes.
        f.write(QByteArray(100, '\0'));
        f.close();
        auto w = make_main();
        QCOMPARE(w->windowTitle(), QStringLiteral("自定义彩种0"));
        QVERIFY2(w->status_text().contains(QStringLiteral("cps.typ")), qPrintable(w->status_text()));
        QCOMPARE(QFileInfo(fx->app_dir() + "database/cps.typ").size(), 100);
    }

    // What holds for the whole session stays in the status bar when pages come and go.
    void standingWarningsStayInTheStatusBar() {
        // With intact bundled data there is no standing warning.
        QVERIFY(fx->copy_bundle());
        {
            auto w = make_main();
            QCOMPARE(w->status_warning(), QString());
        }
        // A draw of numbers no 七乐彩 draw holds, after the real ones.
        {
            t_s_dm dm;
            dm.set_file_name((fx->app_dir() + "database/basedata0.rec").toStdString());
            QVERIFY(dm.open().ok);
            dm.append();
            // Field 0 is the issue 2026116. Fields 1 and 2 get 31 and 40, both above the main_max
            // of 30 this bundle has, so the warning must name this issue.
            for (const auto& [field, value] : {std::pair{0, 2026116}, {1, 31}, {2, 40}, {8, 0}})
                QVERIFY(dm.set_field(field, value).is_ok());
            QVERIFY(dm.save().is_ok());
        }
        {
            // A separate workspace, so the shared ws is still unloaded for the window built below.
            Workspace garbage;
            Tf_main w(garbage, fx->app_dir(), SettingsStore(fx->settings_file()));
            QCOMPARE(w.status_warning(),
                     QStringLiteral("历史数据中有超出号码范围的数据（第一处在第 2026116 期），有关的指标和统计不可信"));
        }
        QFile typ(fx->app_dir() + "database/cps.typ");
        // Truncation to zero bytes damages the type file. History then loads read-only, and the
        // warning names the file by its full path.
        QVERIFY(typ.open(QIODevice::WriteOnly | QIODevice::Truncate));
        typ.close();
        auto w = make_main();
        add_pages(*w, {Page::zh});
        w->open_page(Page::zh);
        // Opening a page replaces the status text, while the warning stays in its own label.
        QCOMPARE(w->status_text(), QStringLiteral("超强组号"));
        QVERIFY2(w->status_warning().startsWith(QStringLiteral("历史数据只读：彩种文件 ") + fx->app_dir() +
                                                "database/cps.typ 已损坏"),
                 qPrintable(w->status_warning()));
        QVERIFY(!ws->hist_dm.read_only_reason().empty());
        auto* label = w->findChild<QLabel*>(QStringLiteral("status_warning"));
        QVERIFY(label && label->isVisibleTo(w.get()));
        QVERIFY2(label->toolTip().contains(QStringLiteral("替换该文件")), qPrintable(label->toolTip()));
    }

    void missingPicturesAreReported() {
        auto w = make_main();
        // Without the bitmap the strip is a null image, and the missing path appears in the status
        // text.
        QVERIFY(w->ball_pictures().strip(1).isNull());
        QVERIFY(w->status_text().contains(QStringLiteral("pic/pic1.bmp")));

        for (int n = 1; n <= 4; ++n)
            QVERIFY(fx->copy_bundled(QStringLiteral("pic/pic%1.bmp").arg(n)));
        Workspace ws2;
        // A second window in a fresh workspace loads the four copied bitmaps.
        Tf_main w2(ws2, fx->app_dir(), SettingsStore(fx->settings_file()));
        for (int n = 1; n <= 4; ++n) {
            // k_sprite_size holds one sprite size per strip, indexed from 0 for strip 1.
            const int size = BallPictures::k_sprite_size[static_cast<size_t>(n - 1)];
            QCOMPARE(w2.ball_pictures().strip(n).height(), size);
            QCOMPARE(w2.ball_pictures().strip(n).width() % size, 0);
            // A strip is a row of whole sprites, at least ten of them.
            QVERIFY(w2.ball_pictures().strip(n).width() >= 10 * size);
        }
        // The mask sprite of strip 2: black corner, white centre.
        const QImage& s2 = w2.ball_pictures().strip(2);
        // The test samples x = 9 * 46 = 414 at row 0, and x = 414 + 23 = 437 at row 23.
        QCOMPARE(s2.pixelColor(9 * 46, 0), QColor(Qt::black));
        QCOMPARE(s2.pixelColor(9 * 46 + 23, 23), QColor(Qt::white));
        QVERIFY(!w2.status_text().contains(QStringLiteral("pic")));
    }

    void startupFetchesNewDrawsAndShowsTheNotice() {
        QVERIFY(fx->copy_bundle());
        test::LocalHttpServer server;
        server.serve("/cpdata/dad.txt", "0000001:20261150104051324283002\r\n0000002:20261160102030405060708\r\n"
                                        "0000003:20261171112131415161718\r\n0000004:20261182122232425262728\r\n");
        // Points the startup update at the local server before the window reads the settings.
        SettingsStore(fx->settings_file()).set_update_host(server.host());
        auto w = make_main();

        w->show();

        QCOMPARE(BusyNotice::shown(), QStringList{"请稍候，正在更新数据."});
        // The four served lines take the count from 2995 to 2998. The file grows to match at 204
        // bytes per record: 2998 * 204 = 611592.
        QCOMPARE(ws->hist_dm.record_count(), 2998);
        QCOMPARE(QFileInfo(fx->app_dir() + "database/basedata0.rec").size(), 2998 * 204);
        // The steps after the download see the new last draw.
        const std::array<uint8_t, 7> last = {21, 22, 23, 24, 25, 26, 27};
        QVERIFY(ws->last_draw_main == last);
        // The cursor is again 12 records from the end: 2998 - 12 = 2986.
        QCOMPARE(ws->hist_dm.rec_no(), 2998 - 12);
        QVERIFY(w->informdownload()->isVisible());
        QCOMPARE(w->informdownload()->notice(), QStringLiteral("欢迎使用。"));
    }

    void noticeWindowSitsBottomRightAndClosesAfterEightSeconds() {
        auto w = make_main();
        w->show();
        Tf_informdownload* notice = w->informdownload();
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->notice(), QStringLiteral("欢迎使用。"));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(notice->width(), Tf_informdownload::k_width);
        // The notice is flush with the screen's right edge and sits 30 pixels above its bottom.
        QCOMPARE(notice->geometry().right(), screen.right());
        QCOMPARE(notice->geometry().bottom(), screen.bottom() - 30);
        // Four lines and more for a short notice; the button fills the window.
        QVERIFY(notice->height() >= 4 * notice->fontMetrics().height());
        QTRY_COMPARE(notice->button1()->size(), notice->size());
        // Still open after 7 seconds, then closed within 6 more, which places the automatic close
        // after 7 seconds and by 13.
        QTest::qWait(7000);
        QVERIFY(notice->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!notice->isVisible(), 6000);
    }

    void storedNoticeOfANewerVersionIsShown() {
        QSettings s(fx->settings_file(), QSettings::IniFormat);
        // These values are written before the window exists, so the notice takes its text from the
        // settings.
        s.setValue("newbbh", 18);
        s.setValue("inform", QStringLiteral("请下载新版本"));
        s.setValue("downloadie", "https://example.com/new$calc.exe$");
        s.sync();
        auto w = make_main();
        w->show();
        QCOMPARE(w->informdownload()->notice(), QStringLiteral("请下载新版本"));
        w->informdownload()->button1()->click();
        // Only the part before the first $ is opened.
        QCOMPARE(fx->opened, QStringList{"explorer|https://example.com/new"});
    }

    void exitOpensTheNoticesWebAddressesWhenAsked() {
        auto w = make_main();
        w->show();
        // Four $-separated entries. With open_pages set to "否", closing opens none of them.
        ws->web_notice.address_list = "http://example.com/a$C:\\evil.exe$https://example.com/b$http://example.com/c";
        ws->web_notice.open_pages = "否";
        w->close();
        QCOMPARE(fx->opened, QStringList());

        auto w2 = make_main();
        w2->show();
        // ws is shared, so the list set above still holds for the second window.
        ws->web_notice.open_pages = "是";
        w2->close();
        // Only the a and b entries come out as explorer calls.
        QCOMPARE(fx->opened, (QStringList{"explorer|http://example.com/a", "explorer|https://example.com/b"}));
    }

    void transformShowsInTheCaptionAndLocksMaintenance() {
        QVERIFY(fx->copy_bundle());
        auto w = make_main();
        w->show();
        w->set_tool(Tf_main::Tool::gxsjq, new QDialog(w.get()));
        auto* bh = new Tf_bh(*ws, w.get());
        connect(bh, &Tf_bh::transform_applied, w.get(), &Tf_main::show_transform_state);
        w->set_tool(Tf_main::Tool::bh, bh);
        // Queues a callback that picks a transform style in the combo box and closes the dialog
        // with reject. Triggering n_sjbh then runs that dialog until the callback closes it.
        auto choose = [&](int index) {
            QTimer::singleShot(0, bh, [bh, index] {
                bh->cb_bhstyle()->setCurrentIndex(index);
                bh->reject();
            });
            trigger(*w, "n_sjbh");
        };

        choose(2);
        // Although the dialog was rejected, the caption shows transform 2, and maintenance is
        // disabled while transformed data is active.
        QCOMPARE(w->windowTitle(), QStringLiteral("七乐彩(变换数据2)"));
        QVERIFY(!w->findChild<QAction*>("n_gxsjq")->isEnabled());
        QCOMPARE(ws->transform_state, 2);

        choose(0);
        QCOMPARE(w->windowTitle(), QStringLiteral("七乐彩(原始数据)"));
        QVERIFY(w->findChild<QAction*>("n_gxsjq")->isEnabled());
    }

    void pagesAfterMaintenanceSeeTheNewLastDraw() {
        QVERIFY(fx->copy_bundle());
        auto w = make_main();
        w->show();
        // The tool works on the shared workspace, the window's settings and its notice window.
        auto* gxsjq = new Tf_gxsjq(*ws, w->settings(), *w->informdownload(), w.get());
        w->set_tool(Tf_main::Tool::gxsjq, gxsjq);
        QTimer::singleShot(0, gxsjq, [gxsjq] {
            gxsjq->findChild<QLineEdit*>("e_qs")->setText("2026116");
            gxsjq->findChild<QLineEdit*>("e_zh")->setText("02-06-10-14-18-22-26");
            gxsjq->findChild<QLineEdit*>("e_spec")->setText("30");
            // Button2 is clicked after the issue, main numbers and special number are filled.
            // accept then closes the tool, so trigger returns.
            gxsjq->findChild<QPushButton*>("Button2")->click();
            gxsjq->accept();
        });
        trigger(*w, "n_gxsjq");
        // The added draw lifts the count from 2995 to 2996, and the last draw is taken from it.
        QCOMPARE(ws->hist_dm.record_count(), 2996);
        const std::array<uint8_t, 7> last = {2, 6, 10, 14, 18, 22, 26};
        QVERIFY(ws->last_draw_main == last);
    }
};

// Creates the application object and runs every private slot of the class, calling
// tabsNeverHideEachOther once per row of its _data function.
QTEST_MAIN(TestTfMain)
#include "test_tf_main.moc"
