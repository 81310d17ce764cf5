/*
 * Drives the moredb page of the main window through Qt Test, with a fresh fixture, workspace and
 * main window for each test function. init copies the data bundle into the fixture's folder, shows
 * the main window over a new workspace and takes the page from it. Each test opens the page
 * through its menu action, switches tabs through the page's tab widget, then reads the chart grids
 * after forcing a repaint. The checks rely on the bundled history, whose last draw shown is issue
 * 2026115, and on files the page writes to the data folder at start.
 */
#include "gui_test_support.h"
#include "shell/Tf_main.h"
#include "shell/application.h"
#include "util/gbk.h"
#include "views/Tf_moredb.h"
#include "views/moredb/field_chart_tab.h"
#include "views/moredb/position_chart_tab.h"
#include "widgets/grid_view.h"
#include "workspace.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

using namespace rz;
using Page = Tf_main::Page;

class TestMoredbPage : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::GuiFixture> fx;
    std::unique_ptr<Workspace> ws;
    std::unique_ptr<Tf_main> main;
    // Taken from the main window in init and never deleted here; each test uses it only after init
    // has checked it.
    Tf_moredb* page = nullptr;

    template <typename T> T* child(const char* name) const { return test::find_child<T>(page, name); }
    QAction* action(const char* name) const { return child<QAction>(name); }
    // Precondition: the named tab must be a PositionChartTab, because static_cast does no run-time
    // check; the ts_tyzsd tab goes through field() instead.
    PositionChartTab* chart_tab(const char* name) const { return static_cast<PositionChartTab*>(page->tab(name)); }
    FieldChartTab* field() const { return static_cast<FieldChartTab*>(page->tab("ts_tyzsd")); }

    // Opens the page the way the user does, through the main window's n_moredb action;
    // processEvents runs whatever the switch queued before the test looks.
    void open_page() {
        main->findChild<QAction*>(QStringLiteral("n_moredb"))->trigger();
        QApplication::processEvents();
    }
    // Makes a tab current in pc_moredb and runs pending events, so whatever showing the tab
    // triggers has finished before the checks.
    void show_tab(const char* name) {
        page->pc_moredb()->setCurrentWidget(page->tab(name));
        QApplication::processEvents();
    }
    // The grid as the user sees it now (the view fills it before it paints).
    const t_s_grid& shown_grid(PositionChartTab* tab) {
        QApplication::processEvents();
        // Returns a reference, not a copy, so a test can keep g and call this again later to see
        // the same grid refreshed.
        tab->view()->image()->repaint();
        return tab->view()->grid();
    }

    // With RORIREZ_SCREENSHOTS set to a folder, the page as the user sees it goes there as
    // moredb_<name>.png (the pictures of the user guide and the README).
    void shoot(const char* name) const { test::save_screenshot(main.get(), QStringLiteral("moredb_") + name); }

    // A text file of the data folder, written in GBK.
    void write_file(const QString& relative, const std::string& utf8) const {
        // relative is appended to app_dir as it stands, so it takes no leading slash; utf8_to_gbk
        // turns the test's UTF-8 literal into the bytes written.
        test::write_file_bytes(fx->app_dir() + relative, QByteArray::fromStdString(utf8_to_gbk(utf8)));
    }

private slots:
    // Runs before each test function, so every test starts from a fresh copy of the bundle; a
    // failed QVERIFY here fails that test before its body runs.
    void init() {
        fx = std::make_unique<test::GuiFixture>();
        QVERIFY(fx->copy_bundle());
        ws = std::make_unique<Workspace>();
        main = test::show_main_window(*ws, *fx);
        QVERIFY(main);
        page = qobject_cast<Tf_moredb*>(main->page(Page::moredb));
        QVERIFY(page);
    }
    // Resets in reverse order of creation: the window first, then the workspace it was shown over,
    // then the fixture whose folder both use.
    void cleanup() {
        main.reset();
        ws.reset();
        fx.reset();
    }

    // Expects pc_moredb to hold six tabs whose object names and captions match the two lists index
    // by index.
    void opensFromTheMenuWithSixTabsInOrder() {
        open_page();
        QCOMPARE(main->pagecontrol1()->currentWidget(), main->tab(Page::moredb));
        QVERIFY(page->isVisible());
        QTabWidget* tabs = page->pc_moredb();
        QCOMPARE(tabs->objectName(), QStringLiteral("pc_moredb"));
        const QStringList names = {"ts_zhxt", "ts_glfx", "ts_xsxk", "ts_whfb", "ts_extend", "ts_tyzsd"};
        const QStringList captions = {"综合形态", "关联分析", "相生相克", "特性分布", "扩展图表", "田野走势图"};
        QCOMPARE(tabs->count(), 6);
        for (int i = 0; i < tabs->count(); ++i) {
            QCOMPARE(tabs->widget(i)->objectName(), names[i]);
            QCOMPARE(tabs->tabText(i), captions[i]);
        }
        // The page opens on its first tab this build fills.
        QCOMPARE(tabs->currentWidget()->objectName(), tabs->isTabVisible(0) ? names[0] : names[3]);
        // The field chart's files were made at start.
        QFile styles(fx->app_dir() + "save/tyzsdstyle.txt");
        QVERIFY(styles.open(QIODevice::ReadOnly));
        // Ten CRLF line endings, the same count as the ten items cb_tyzsd_style offers in the
        // field chart test.
        QCOMPARE(styles.readAll().count("\r\n"), 10);
        // Style 0's layout file; the field chart test writes the files for styles 1 and 2 itself.
        QVERIFY(QFile::exists(fx->app_dir() + "save/mb_tyd0.jz"));
    }

    // Needs no open_page: the menu is reachable as soon as the page exists.
    void imageMenuHoldsTheScrollItemsAndTheClearItem() {
        QMenu* menu = page->pm_zsd();
        QCOMPARE(menu->objectName(), QStringLiteral("pm_zsd"));
        QStringList top;
        // Separators are skipped, so top holds only item captions in order; the speed and
        // direction items are found below by object name.
        for (QAction* a : menu->actions())
            if (!a->isSeparator())
                top << a->text();
        QCOMPARE(top, (QStringList{"开始滚动", "停止滚动", "滚动方向", "滚动速度", "清除选号区"}));
        const QStringList speeds = {"慢速", "中速", "快速", "特快"};
        const char* const names[] = {"mi_slow", "mi_medium", "mi_fast", "mi_fastest"};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(action(names[i])->text(), speeds[i]);
        QCOMPARE(action("mi_scroll_down")->text(), QStringLiteral("向下滚动"));
        QCOMPARE(action("mi_scroll_up")->text(), QStringLiteral("向上滚动"));
    }

    // Covers the ts_whfb chart: the history rows, the pick row, and a rebuild when a radio button
    // picks another class.
    void traitChartShowsTheHistoryAndRecomputesOnAnotherClass() {
        open_page();
        show_tab("ts_whfb");
        PositionChartTab* tab = chart_tab("ts_whfb");
        QVERIFY(tab);
        const t_s_grid& g = shown_grid(tab);
        QCOMPARE(g.record_count, 2995);
        const int pick = tab->pick_row();
        // pick_row is the row under the last draw; pick > 2 leaves room for the rows read at pick
        // - 1 here and pick - 2 in the next test.
        QVERIFY(pick > 2);
        // 2026115: 01 04 05 13 24 28 30 - 02; the tail of 01 is digit 1 of the first zone.
        QCOMPARE(QString::fromStdString(g.get_text(0, pick - 1)), QStringLiteral("2026115"));
        QCOMPARE(QString::fromStdString(g.get_text(0, pick)), QStringLiteral("选号区"));
        QCOMPARE(QString::fromStdString(g.get_text(1, 0)), QStringLiteral("主号1"));
        // figure_kind 1 is what a marked cell carries; its text gives the digit.
        QCOMPARE(g.cell(2, pick - 1).figure_kind, 1);
        QCOMPARE(QString::fromStdString(g.cell(2, pick - 1).text), QStringLiteral("1"));
        shoot("whfb");

        // Scrolled up and a pick made: another class starts the chart afresh at the end.
        tab->view()->vertical_bar()->setValue(100);
        // No processEvents is needed: g refers to the live grid, and moving the bar moves
        // top_record at once.
        QCOMPARE(g.top_record, 100);
        const int builds = tab->builds();
        child<QRadioButton>("rb_whfb_1")->click();
        // Exactly one rebuild per click on another class.
        QCOMPARE(tab->builds(), builds + 1);
        QCOMPARE(tab->chart().kind, PositionChartKind::odd_even);
        shown_grid(tab);
        // After the rebuild the view sits near the end again, its top above record 2900 of 2995.
        QVERIFY(g.top_record > 2900);
        QCOMPARE(QString::fromStdString(g.get_text(1, 1)), QStringLiteral("奇"));
        QCOMPARE(QString::fromStdString(g.get_text(2, 1)), QStringLiteral("偶"));
        // 04 of 2026115 in the second zone (columns 4, 5) is even.
        QCOMPARE(g.cell(5, tab->pick_row() - 1).figure_kind, 1);
        QCOMPARE(QString::fromStdString(g.cell(5, tab->pick_row() - 1).text), QStringLiteral("偶"));
        // The remainder classes draw no zones.
        child<QRadioButton>("rb_whfb_3")->click();
        QCOMPARE(shown_grid(tab).used_columns, 1);
    }

    // Two clicks in the pick row within one zone: column 5 shows 4, column 8 shows 7, and the
    // second click moves the zone's single pick from 5 to 8.
    void pickRowTakesOnePickPerZoneUntilCleared() {
        open_page();
        show_tab("ts_whfb");
        PositionChartTab* tab = chart_tab("ts_whfb");
        shown_grid(tab);
        const int pick = tab->pick_row();
        QVERIFY(pick > 0);
        GridView* view = tab->view();
        test::click_grid_cell(view, 5, pick, Qt::LeftButton);
        QCOMPARE(QString::fromStdString(shown_grid(tab).cell(5, pick).text), QStringLiteral("4"));
        test::click_grid_cell(view, 8, pick, Qt::LeftButton);
        const t_s_grid& g = shown_grid(tab);
        QCOMPARE(g.cell(5, pick).figure_kind, 0);
        QCOMPARE(g.cell(8, pick).figure_kind, 1);
        QCOMPARE(QString::fromStdString(g.cell(8, pick).text), QStringLiteral("7"));
        // The last draw's mark (01, digit 1) leads to the pick.
        QCOMPARE(g.cell(2, pick - 1).link_target, (std::optional<CellRef>(CellRef{8, pick})));
        shoot("whfb_pick");
        // The pick stays when the tab is left and shown again.
        show_tab("ts_extend");
        show_tab("ts_whfb");
        QCOMPARE(shown_grid(tab).cell(8, pick).figure_kind, 1);

        // A right click on a draw selects it and offers the image menu, whose last item clears.
        test::click_grid_cell(view, 3, pick - 2, Qt::RightButton);
        // QTRY_VERIFY polls, letting the event loop run until the menu shows.
        QTRY_VERIFY(page->pm_zsd()->isVisible());
        page->pm_zsd()->hide();
        // pick - 2 is the draw before the last, record 2994 of 2995, so rows map one to one to
        // records with the last draw as 2995.
        QCOMPARE(view->grid().selected_record, 2994);
        action("mi_clear_picks")->trigger();
        // Clearing removes both the pick and the link the last draw's mark had to it.
        QCOMPARE(shown_grid(tab).cell(8, pick).figure_kind, 0);
        QVERIFY(!shown_grid(tab).cell(2, pick - 1).has_link);
    }

    // Covers the ts_extend chart, whose columns follow cb_extend_fq under each radio class.
    void extendChartFollowsItsZoneCount() {
        open_page();
        show_tab("ts_extend");
        PositionChartTab* tab = chart_tab("ts_extend");
        const t_s_grid& g = shown_grid(tab);
        QCOMPARE(tab->chart().kind, PositionChartKind::counts);
        QCOMPARE(QString::fromStdString(g.get_text(2, 0)), QStringLiteral("大数个数"));
        QCOMPARE(QString::fromStdString(g.get_text(1, tab->pick_row() - 1)),
                 QStringLiteral("01 04 05 13 24 28 30 - 02 "));
        shoot("extend");
        auto* zones = child<QComboBox>("cb_extend_fq");
        // Ten choices are offered and 3 is the default.
        QCOMPARE(zones->count(), 10);
        QCOMPARE(zones->currentText(), QStringLiteral("3"));
        child<QRadioButton>("rb_extend_1")->click();
        QCOMPARE(QString::fromStdString(shown_grid(tab).get_text(2, 0)), QStringLiteral("3-1分区个数"));
        const int builds = tab->builds();
        zones->setCurrentText(QStringLiteral("5"));
        // Changing the combo rebuilds exactly once.
        QCOMPARE(tab->builds(), builds + 1);
        QCOMPARE(tab->chart().zones.size(), size_t{5});
        // With 5 zones, column 2 + 9 * 4 = 38 heads zone 5, so each zone header sits nine columns
        // after the one before.
        QCOMPARE(QString::fromStdString(shown_grid(tab).get_text(2 + 9 * 4, 0)), QStringLiteral("5-5分区个数"));
        // Zones 1..6, 7..12, ..: 2026115 has 01 04 05 in the first zone.
        QCOMPARE(shown_grid(tab).cell(2 + 3, tab->pick_row() - 1).figure_kind, 1);
        child<QRadioButton>("rb_extend_2")->click();
        QCOMPARE(QString::fromStdString(shown_grid(tab).get_text(3, 0)), QStringLiteral("红球和值分布"));
        // Sum 105: "101-120".
        QCOMPARE(QString::fromStdString(shown_grid(tab).get_text(2, tab->pick_row() - 1)), QStringLiteral("105"));
        // Column 3 heads the sum bands; the 101-120 band is four columns to its right.
        QCOMPARE(shown_grid(tab).cell(3 + 4, tab->pick_row() - 1).figure_kind, 1);
    }

    // Both layout files are written before the page is opened, so they are in place before any
    // style is picked.
    void fieldChartReadsTheChosenLayoutAndKeepsItOnADamagedOne() {
        // Style 2 (the third) is a layout of three columns; style 1 is damaged.
        write_file("save/mb_tyd2.jz", "三列田野\r\n3\r\n2\r\n01 02 03\r\n04 05 06\r\n");
        // A name and a column count but no row count, which the page reports as damaged.
        write_file("save/mb_tyd1.jz", "坏的\r\n3\r\n");
        open_page();
        show_tab("ts_tyzsd");
        FieldChartTab* tab = field();
        auto* style = child<QComboBox>("cb_tyzsd_style");
        QCOMPARE(style->count(), 10);
        QCOMPARE(style->currentIndex(), 0);
        QCOMPARE(child<QLineEdit>("e_tyzsd_qm")->text(), QStringLiteral("田野走势图1"));
        QCOMPARE(child<QComboBox>("cb_tyzsd_jz_c")->currentText(), QStringLiteral("6"));
        // Style 0 shows six columns, and its layout controls stay disabled.
        QVERIFY(!child<QComboBox>("cb_tyzsd_jz_c")->isEnabled());
        QVERIFY(!child<QPushButton>("b_tyzsd_saveas")->isEnabled());
        QVERIFY(!child<QPushButton>("b_tyzsd_load")->isEnabled());
        const t_s_grid& g = shown_grid(tab);
        // fixed_rows looks like the layout's row count plus one header row: 7 here, 3 for the
        // two-row layout below.
        QCOMPARE(g.fixed_rows, 7);
        QCOMPARE(QString::fromStdString(g.get_text(1, 1)), QStringLiteral("01"));
        // 2026115's 01 in the first column of the first zone.
        QCOMPARE(g.cell(1, tab->pick_row() - 1).figure_kind, 1);
        shoot("tyzsd");

        style->setCurrentIndex(2);
        // setCurrentIndex alone does not emit activated, which is the signal the page answers, so
        // the test emits it as a user's pick would.
        emit style->activated(2);
        QCOMPARE(child<QLineEdit>("e_tyzsd_qm")->text(), QStringLiteral("三列田野"));
        QCOMPARE(child<QComboBox>("cb_tyzsd_jz_c")->currentText(), QStringLiteral("3"));
        QCOMPARE(child<QComboBox>("cb_tyzsd_jz_r")->currentText(), QStringLiteral("2"));
        QCOMPARE(shown_grid(tab).fixed_rows, 3);
        QCOMPARE(tab->chart().zones[1].first_column, 5);
        // 24 (the fifth position) is in no column: the last one.
        QCOMPARE(shown_grid(tab).cell(4 * 4 + 1 + 2, tab->pick_row() - 1).figure_kind, 1);

        // Empties the record of shown messages so that only this pick's message is counted.
        MessageBox::clear();
        style->setCurrentIndex(1);
        emit style->activated(1);
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY(MessageBox::shown().first().startsWith(QStringLiteral("更多图表|田野走势图布局文件")));
        QVERIFY(MessageBox::shown().first().endsWith(QStringLiteral("已损坏（缺少列数或行数），布局未改变。")));
        // The damaged file leaves the last good layout, the three-column one, in place.
        QCOMPARE(tab->matrix().name, std::string("三列田野"));
        QCOMPARE(shown_grid(tab).fixed_rows, 3);

        // Tails: 2026115's 30 (tail 0) is held by no column of 01..36 either.
        style->setCurrentIndex(0);
        emit style->activated(0);
        // Back on style 0, the check box adds tail columns, whose headers start at column 43.
        child<QCheckBox>("cb_tyzsd_whfx")->setChecked(true);
        QCOMPARE(QString::fromStdString(shown_grid(tab).get_text(43, 0)), QStringLiteral("主号7尾"));
        QCOMPARE(shown_grid(tab).cell(43 + 5, tab->pick_row() - 1).figure_kind, 1);
    }

    void wheelAndAutoScrollMoveTheActiveChart() {
        open_page();
        show_tab("ts_whfb");
        PositionChartTab* tab = chart_tab("ts_whfb");
        shown_grid(tab);
        QScrollBar* bar = tab->view()->vertical_bar();
        const int top = bar->value();
        // One notch upward (an angle delta of 120) sent to the page rather than the view moves the
        // current chart's bar by one record.
        QWheelEvent up(QPointF(50, 50), page->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 120), Qt::NoButton,
                       Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(page, &up);
        QCOMPARE(bar->value(), top - 1);

        // Direction and speed are set before starting, so the timer starts with them: 300 ms per
        // step and a step of -1.
        action("mi_scroll_up")->trigger();
        action("mi_fastest")->trigger();
        action("mi_start_scroll")->trigger();
        QTimer* timer = page->scroll_timer(tab);
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 300);
        QCOMPARE(page->scroll_step(tab), -1);
        // Polls until at least two timer steps have run beyond the wheel's single step.
        QTRY_VERIFY(bar->value() <= top - 3);
        // Another chart has its own timer, still at rest; leaving the tab stops this one.
        show_tab("ts_extend");
        // The extend chart's timer keeps its untouched 1000 ms interval, because speed is kept per
        // chart.
        QCOMPARE(page->scroll_timer(chart_tab("ts_extend"))->interval(), 1000);
        QTRY_VERIFY(!timer->isActive());
        // Stopping because the tab changed also checks the stop item.
        QVERIFY(action("mi_stop_scroll")->isChecked());
    }
};

QTEST_MAIN(TestMoredbPage)
#include "test_moredb_page.moc"
