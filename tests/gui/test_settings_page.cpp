/*
 * Drives the settings page through the main window. Before each test, init builds a fresh fixture,
 * workspace and main window, installs a Tf_set page under Page::set and shows the window. The
 * tests check the page's two tabs, its two read-only memos and the 刷新 button. The zone memo is
 * compared both with fixed lines for the bundled game and with zone_explanation_lines of
 * ws->zones. Some tests change ws->zones, which shows whether the page rebuilds the memo when it
 * is shown, when 刷新 is clicked, or neither. Pages are reached only through menu actions looked up
 * by object name.
 */
#include "gui_test_support.h"
#include "shell/Tf_main.h"
#include "shell/Tf_set.h"
#include "views/settings_text.h"
#include "workspace.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace rz;
using Page = Tf_main::Page;

class TestSettingsPage : public QObject {
    Q_OBJECT

private:
    // Recreated by init before each test function and released by cleanup. main is built on *ws,
    // so cleanup resets main before ws, and ws before fx.
    std::unique_ptr<test::GuiFixture> fx;
    std::unique_ptr<Workspace> ws;
    std::unique_ptr<Tf_main> main;
    // Created with new and handed to main through set_page. cleanup resets only main, ws and fx
    // and never deletes page itself.
    Tf_set* page = nullptr;

    QTabWidget* page_control() const { return page->findChild<QTabWidget*>("PageControl1"); }
    QPlainTextEdit* memo(const char* name) const { return page->findChild<QPlainTextEdit*>(name); }
    // Splitting on '\n' keeps empty entries, so the blank lines between groups are counted, and
    // "a\nb\n" gives three entries.
    static QStringList lines(const QPlainTextEdit* m) { return m->toPlainText().split('\n'); }
    // Turns the library's std::string lines into the same QStringList form that lines() returns,
    // so the two can be compared with QCOMPARE.
    static QStringList expected(const std::vector<std::string>& v) {
        QStringList out;
        for (const std::string& s : v)
            out << QString::fromStdString(s);
        return out;
    }

    // A missing or disabled action fails the test, with the action name as the message. Because
    // QVERIFY2 sits inside a helper, it returns only from trigger and not from the calling test.
    void trigger(const char* action) {
        auto* a = main->findChild<QAction*>(QString::fromLatin1(action));
        QVERIFY2(a && a->isEnabled(), action);
        a->trigger();
    }

private slots:
    // Runs before every test function. The bundle must be copied into the fixture's folder before
    // the workspace and the main window exist, and the main window is built with the fixture's
    // settings file.
    void init() {
        fx = std::make_unique<test::GuiFixture>();
        QVERIFY(fx->copy_bundle());
        ws = std::make_unique<Workspace>();
        main = std::make_unique<Tf_main>(*ws, fx->app_dir(), SettingsStore(fx->settings_file()));
        page = new Tf_set(*ws);
        main->set_page(Page::set, page);
        main->show();
    }
    void cleanup() {
        main.reset();
        ws.reset();
        fx.reset();
    }

    // Checks the page's structure straight after init, without opening it from the menu.
    void controlsCarryTheirNamesAndTexts() {
        QCOMPARE(page->windowTitle(), QStringLiteral("设置"));
        QTabWidget* tabs = page_control();
        QVERIFY(tabs);
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->widget(0)->objectName(), QStringLiteral("ts_fqsm"));
        QCOMPARE(tabs->tabText(0), QStringLiteral("分区说明"));
        QCOMPARE(tabs->widget(1)->objectName(), QStringLiteral("TabSheet1"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("形态取值说明"));
        QVERIFY(tabs->widget(0)->isAncestorOf(memo("Memo1")));
        QVERIFY(tabs->widget(1)->isAncestorOf(memo("m_xtsm")));
        auto* refresh = tabs->widget(0)->findChild<QPushButton*>("Button1");
        QVERIFY(refresh);
        QCOMPARE(refresh->text(), QStringLiteral("刷新"));
        QVERIFY(memo("Memo1")->isReadOnly());
        QVERIFY(memo("m_xtsm")->isReadOnly());
    }

    void menuOpensPageWithZonesOfTheGame() {
        trigger("n_set");
        QCOMPARE(main->pagecontrol1()->currentWidget(), main->tab(Page::set));
        QCOMPARE(main->status_text(), QStringLiteral("设置"));
        QVERIFY(page->isVisible());
        QCOMPARE(page_control()->currentWidget()->objectName(), QStringLiteral("ts_fqsm"));

        // The bundled game draws 7 of 1..30.
        const QStringList memo1 = lines(memo("Memo1"));
        QCOMPARE(memo1.size(), 42);
        QCOMPARE(memo1[0], QStringLiteral("(二区的分区设定)"));
        QCOMPARE(memo1[1], QStringLiteral("小区<1..15>          大区<16..30>"));
        QCOMPARE(memo1[2], QString());
        QCOMPARE(memo1[27], QStringLiteral("(十一区的分区设定)"));
        // Only the tail of the eleven-zone line is fixed here. If the check fails, the whole line
        // is printed.
        QVERIFY2(memo1[28].endsWith(QStringLiteral("十区<25..27>         十一区<28..30>")), qPrintable(memo1[28]));
        QCOMPARE(memo1[40], QStringLiteral("一区<1..2>          二区<3..4>          三区<5..6>          四区<7..8>"
                                           "          五区<9..10>          六区<11..12>          七区<13..14>"
                                           "          八区<15..16>          九区<17..18>          十区<19..20>"
                                           "         十一区<21..22>         十二区<23..24>         十三区<25..26>"
                                           "         十四区<27..28>         十五区<29..30>"));
        // The fixed lines above pin the format. This compare pins every line to
        // zone_explanation_lines for the zones the workspace holds.
        QCOMPARE(memo1, expected(zone_explanation_lines(ws->zones)));

        // The memo takes the focus with the caret at the start.
        QCOMPARE(main->focusWidget(), memo("Memo1"));
        QCOMPARE(memo("Memo1")->textCursor().position(), 0);
    }

    void patternTabListsTheValueCodes() {
        trigger("n_set");
        page_control()->setCurrentWidget(page->findChild<QWidget*>("TabSheet1"));
        const QStringList text = lines(memo("m_xtsm"));
        QCOMPARE(text.size(), 35);
        QCOMPARE(text[0], QStringLiteral("两个指标组合的单选形态"));
        QCOMPARE(text[1], QStringLiteral("      0=  偶偶      1=  偶奇      2=  奇偶      3=  奇奇"));
        QCOMPARE(text[8], QString());
        QCOMPARE(text[9], QStringLiteral("两个指标组合的组选形态"));
        QCOMPARE(text[27], QStringLiteral("三个指标组合的组选形态"));
        QCOMPARE(text, expected(pattern_explanation_lines()));
    }

    void refreshRebuildsZonesFromTheWorkspace() {
        trigger("n_set");
        QPlainTextEdit* memo1 = memo("Memo1");
        // Changing the zones alone does not touch the memo, so the next check still sees the
        // 30-number split.
        ws->zones = build_zone_tables(35);
        QCOMPARE(lines(memo1)[1], QStringLiteral("小区<1..15>          大区<16..30>"));

        // The caret goes to the end and the focus elsewhere. The checks after the click then show
        // that 刷新 itself gives the memo the focus again and puts the caret back at 0.
        memo1->moveCursor(QTextCursor::End);
        main->pagecontrol1()->setFocus();
        QTest::mouseClick(page->findChild<QPushButton*>("Button1"), Qt::LeftButton);
        // With 35 numbers, the two-zone split becomes 1..17 and 18..35.
        QCOMPARE(lines(memo1)[1], QStringLiteral("小区<1..17>          大区<18..35>"));
        QCOMPARE(lines(memo1), expected(zone_explanation_lines(ws->zones)));
        QCOMPARE(main->focusWidget(), memo1);
        QCOMPARE(memo1->textCursor().position(), 0);
    }

    void showingThePageOpensTheFirstTab() {
        auto* other = new QWidget;
        // A second page under Page::tjq gives the n_tjq action a page to switch to.
        main->set_page(Page::tjq, other);
        trigger("n_set");
        // The second tab is left selected, so the check below shows that the page goes back to tab
        // 0 when it is shown again.
        page_control()->setCurrentIndex(1);
        trigger("n_tjq");
        QVERIFY(!page->isVisible());

        // Coming back shows 分区说明 again, rebuilt from the zones of now.
        ws->zones = build_zone_tables(20);
        trigger("n_set");
        QCOMPARE(page_control()->currentIndex(), 0);
        QCOMPARE(lines(memo("Memo1"))[1], QStringLiteral("小区<1..10>          大区<11..20>"));
    }
};

QTEST_MAIN(TestSettingsPage)
#include "test_settings_page.moc"
