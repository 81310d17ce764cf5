/*
 * Tests the indicator-analysis page (Tf_zbpxz) as it lives inside the main window. init builds a
 * workspace and a Tf_main over a copied bundle, and install_pages registers the pages. Each test
 * then starts an analysis through the management page's controls with dissect. Checks read the
 * analysis, the working columns in the history records, the main window's tab and status texts,
 * and individual tabs driven through their named controls: the signal table, itemised statistics,
 * appearance chart, filter export and replay timer. Expected values are main-number sums worked
 * out here, and dialogs are handled by callbacks registered before the click that opens them.
 */
#include "gui_test_support.h"
#include "shell/Tf_main.h"
#include "shell/page_table.h"
#include "views/Tf_zbpxz.h"
#include "views/zbpxz/ftc_tab.h"
#include "views/zbpxz/fxtj_tab.h"
#include "views/zbpxz/tjt_tab.h"
#include "widgets/chart_canvas.h"
#include "workspace.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <numeric>

using namespace rz;
using Page = Tf_main::Page;

class TestZbpxzPage : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::GuiFixture> fx;
    std::unique_ptr<Workspace> ws;
    std::unique_ptr<Tf_main> main;

    // Searches any widget by objectName and logs the name when nothing matches, so a failing test
    // names the control it could not find.
    template <typename T = QWidget> static T* child(QWidget* w, const char* name) {
        auto* c = w->findChild<T*>(QString::fromLatin1(name));
        if (!c)
            qWarning("missing control %s", name);
        return c;
    }
    // Null when the registered page is not a Tf_zbpxz; init checks for that.
    Tf_zbpxz* page() const { return qobject_cast<Tf_zbpxz*>(main->page(Page::zbpxz)); }
    QWidget* zbpx() const { return main->page(Page::zbpx); }

    // "开始剖析" on the management page with a system code or an own formula.
    void dissect(const QString& code, const QString& name, bool own = false) {
        // Opens the management page, checks the radio for the kind chosen, writes the code or
        // formula straight into its edit, sets the name and clicks start.
        main->open_page(Page::zbpx);
        if (own) {
            child<QRadioButton>(zbpx(), "rb_selfzb")->click();
            child<QLineEdit>(zbpx(), "e_selfzb")->setText(code);
        } else {
            child<QRadioButton>(zbpx(), "rb_yyzb")->click();
            child<QLineEdit>(zbpx(), "e_yyzb")->setText(code);
        }
        child<QLineEdit>(zbpx(), "e_zbmm")->setText(name);
        child<QPushButton>(zbpx(), "b_ok")->click();
    }

    // The sum of the main numbers of every draw, worked out here from the records.
    std::vector<int32_t> sums() const {
        // Adds fields 1..main_count of each record, skipping field 0. This is the value z_hz must
        // produce in column 10.
        std::vector<int32_t> out;
        for (int32_t r = 1; r <= ws->hist_dm.record_count(); ++r) {
            const DrawRecord& rec = ws->hist_dm.record(r);
            out.push_back(std::accumulate(rec.begin() + 1, rec.begin() + 1 + ws->shape.main_count, 0));
        }
        return out;
    }

    QStringList visible_tabs(QTabWidget* tabs) const {
        // Captions of tabs not hidden with setTabVisible. Hidden tabs keep their index, so count()
        // still includes them.
        QStringList out;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->isTabVisible(i))
                out << tabs->tabText(i);
        return out;
    }

private slots:
    void init() {
        fx = std::make_unique<test::GuiFixture>();
        // The workspace is not opened here. The record-count check confirms that it holds the
        // history once the pages are installed.
        QVERIFY(fx->copy_bundle());
        ws = std::make_unique<Workspace>();
        main = std::make_unique<Tf_main>(*ws, fx->app_dir(), SettingsStore(fx->settings_file()));
        install_pages(*main, *ws);
        QVERIFY(page());
        QVERIFY(ws->hist_dm.record_count() > 100);
    }
    void cleanup() {
        // main goes first because it holds the pages, which refer to the workspace.
        main.reset();
        ws.reset();
        fx.reset();
    }

    void fifteenTabsInOrderAndOnlyBuiltOnesShown() {
        QTabWidget* tabs = page()->pc_zbpxz();
        QCOMPARE(tabs->objectName(), QStringLiteral("pc_zbpxz"));
        const char* names[] = {"ts_ftc",       "ts_txd",      "ts_jzzs",  "ts_ylfbd",   "ts_mlsjfbd",
                               "ts_mlsjtyzsd", "ts_fxtj",     "ts_tjt",   "ts_ylcstjt", "ts_sjzfdzs",
                               "ts_ylzzs",     "ts_dgqzylzs", "ts_yszsd", "ts_tzd",     "ts_change"};
        // Fifteen tab pages in a fixed objectName order; only three captions are checked to be
        // visible.
        QCOMPARE(tabs->count(), 15);
        for (int i = 0; i < 15; ++i)
            QCOMPARE(tabs->widget(i)->objectName(), QString::fromLatin1(names[i]));
        QCOMPARE(tabs->tabText(7), QStringLiteral("出现次数统计图"));
        QCOMPARE(tabs->tabText(14), QStringLiteral("变化量及尾数图"));
        for (const char* built : {"信号图", "分项统计", "出现次数统计图"})
            QVERIFY2(visible_tabs(tabs).contains(QString::fromUtf8(built)), built);
    }

    void dissectingASystemCodeFillsThePageInItsTab() {
        dissect(QStringLiteral("z_hz"), QStringLiteral("和值"));
        const std::vector<int32_t> expected = sums();
        // z_hz puts each draw's main-number sum into column 10, and its bounds become the analysis
        // range.
        for (int32_t r = 1; r <= ws->hist_dm.record_count(); ++r)
            QCOMPARE(ws->hist_dm.record(r)[10], expected[static_cast<size_t>(r - 1)]);
        const auto [lo, hi] = std::minmax_element(expected.begin(), expected.end());
        QCOMPARE(page()->analysis().low, *lo);
        QCOMPARE(page()->analysis().high, *hi);
        QCOMPARE(page()->analysis().expression, std::string("z_hz"));
        QVERIFY(page()->analysis().formula.empty());
        // As on the management page, the position ends 36 records before the last.
        QCOMPARE(ws->hist_dm.rec_no(), ws->hist_dm.record_count() - 36);

        QTabWidget* tabs = main->pagecontrol1();
        QCOMPARE(tabs->currentWidget(), main->tab(Page::zbpxz));
        QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("指标剖析"));
        QVERIFY(!page()->isHidden());
        // Status texts join the analysis name with a caption: 分析 for the main window, and the
        // current tab's caption for the page.
        QCOMPARE(main->status_text(), QStringLiteral("和值的分析"));
        QCOMPARE(page()->status_text(), QStringLiteral("和值的信号图"));
        QCOMPARE(page()->pc_zbpxz()->currentWidget(), page()->slot(Tf_zbpxz::Tab::ts_ftc));

        page()->pc_zbpxz()->setCurrentWidget(page()->slot(Tf_zbpxz::Tab::ts_fxtj));
        QCOMPARE(page()->status_text(), QStringLiteral("和值的分项统计"));

        // The appearance chart counts the last 100 draws by default.
        auto* tjt = qobject_cast<TjtTab*>(page()->tab_widget(Tf_zbpxz::Tab::ts_tjt));
        QCOMPARE(tjt->tally().counted, 100);
        // The pair counts add up to the 100 counted draws, so each counted draw lands in exactly
        // one pair.
        int32_t counted = 0;
        for (const ValueCount& p : tjt->tally().pairs)
            counted += p.count;
        QCOMPARE(counted, 100);
    }

    void ownFormulaAndAFailingOne() {
        dissect(QStringLiteral("z_hz%10"), QStringLiteral("和尾"), true);
        const std::vector<int32_t> s = sums();
        // Records are 1-based and s is 0-based, so record 5 pairs with s[4].
        QCOMPARE(ws->hist_dm.record(5)[10], s[4] % 10);
        QCOMPARE(page()->analysis().formula, std::string("z_hz%10"));
        QVERIFY(page()->analysis().expression.empty());
        // The observed tails span 0..9, so those become the bounds.
        QCOMPARE(page()->analysis().low, 0);
        QCOMPARE(page()->analysis().high, 9);

        MessageBox::clear();
        // A bad formula shows one message starting 公式有误: and keeps the previous analysis and
        // column 10.
        dissect(QStringLiteral("z_hz+"), QStringLiteral("坏公式"), true);
        const QStringList shown = MessageBox::shown();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.front().contains(QStringLiteral("公式有误:")), qPrintable(shown.front()));
        QCOMPARE(page()->analysis().name, QStringLiteral("和尾"));
        QCOMPARE(ws->hist_dm.record(5)[10], s[4] % 10);
    }

    void blueNameAndSpecialNumberMenu() {
        dissect(QStringLiteral("z_num1"), QStringLiteral("蓝号"));
        QTabWidget* tabs = main->pagecontrol1();
        // Analysing z_num1 under the name 蓝号 renames the main tab to 蓝号分析.
        QCOMPARE(tabs->tabText(tabs->indexOf(main->tab(Page::zbpxz))), QStringLiteral("蓝号分析"));

        QAction* bluefxd = main->findChild<QAction*>(QStringLiteral("n_bluefxd"));
        QVERIFY(bluefxd->isEnabled());
        // The action analyses the special number over 1..spec_max and restores the tab caption. It
        // puts field 1 + main_count into column 10, checked here on the last record.
        bluefxd->trigger();
        QCOMPARE(page()->analysis().name, QStringLiteral("特别号"));
        QCOMPARE(page()->analysis().low, 1);
        QCOMPARE(page()->analysis().high, ws->shape.spec_max);
        QCOMPARE(tabs->tabText(tabs->indexOf(main->tab(Page::zbpxz))), QStringLiteral("指标剖析"));
        const int32_t last = ws->hist_dm.record_count();
        QCOMPARE(ws->hist_dm.record(last)[10], ws->hist_dm.record(last)[1 + ws->shape.main_count]);
    }

    void appearanceChartPagesAndSorts() {
        dissect(QStringLiteral("z_hz"), QStringLiteral("和值"));
        Tf_zbpxz* p = page();
        p->pc_zbpxz()->setCurrentWidget(p->slot(Tf_zbpxz::Tab::ts_tjt));
        auto* tjt = qobject_cast<TjtTab*>(p->tab_widget(Tf_zbpxz::Tab::ts_tjt));
        const int32_t low = p->analysis().low;
        // b_tjt_xyy moves forward 35 values and b_tjt_syt moves back one. b_tjt_syy, a page back,
        // does nothing from low + 34 because it would pass low.
        QCOMPARE(tjt->first_shown(), low);
        child<QPushButton>(tjt, "b_tjt_xyy")->click();
        QCOMPARE(tjt->first_shown(), low + 35);
        child<QPushButton>(tjt, "b_tjt_syt")->click();
        QCOMPARE(tjt->first_shown(), low + 34);
        child<QPushButton>(tjt, "b_tjt_syy")->click();
        QCOMPARE(tjt->first_shown(), low + 34); // a page back would pass low

        auto* near = child<QComboBox>(tjt, "combo_tjt_nearqs");
        near->setCurrentIndex(near->findText(QStringLiteral("所有")));
        QCOMPARE(tjt->tally().counted, ws->hist_dm.record_count());
        // b_tjt_jx sorts by count, descending, over indices low..high. b_tjt_cg restores value
        // order, checked by pairs[low].value being low again; pairs is a reference, so it shows
        // the new order.
        child<QPushButton>(tjt, "b_tjt_jx")->click();
        const auto& pairs = tjt->tally().pairs;
        for (int32_t i = low; i < p->analysis().high; ++i)
            QVERIFY(pairs[static_cast<size_t>(i)].count >= pairs[static_cast<size_t>(i + 1)].count);
        child<QPushButton>(tjt, "b_tjt_cg")->click();
        QCOMPARE(pairs[static_cast<size_t>(low)].value, low);

        child<QRadioButton>(tjt, "rb_tjt_self")->click();
        // An own range of combo indices 0..9 covers ten draws, shown as 共10期 and counted as 10.
        child<QComboBox>(tjt, "me_from")->setCurrentIndex(0);
        child<QComboBox>(tjt, "me_to")->setCurrentIndex(9);
        QCOMPARE(child<QLabel>(tjt, "l_tjt")->text(), QStringLiteral("共10期"));
        QCOMPARE(tjt->tally().counted, 10);
        QVERIFY(!tjt->chart()->render_image(QSize(800, 400), 1.0).isNull());
    }

    void itemisedStatisticsZonesAndRangeDialog() {
        dissect(QStringLiteral("z_hz"), QStringLiteral("和值"));
        Tf_zbpxz* p = page();
        p->pc_zbpxz()->setCurrentWidget(p->slot(Tf_zbpxz::Tab::ts_fxtj));
        auto* fxtj = qobject_cast<FxtjTab*>(p->tab_widget(Tf_zbpxz::Tab::ts_fxtj));
        // Defaults: two zones, with counts over the 100 draws counted by default.
        QCOMPARE(child<QComboBox>(fxtj, "combo_fq")->currentText(), QStringLiteral("2"));
        QCOMPARE(child<QComboBox>(fxtj, "combo_ys")->currentText(), QStringLiteral("3"));
        QCOMPARE(fxtj->items().labels.size(), size_t{2});
        QCOMPARE(fxtj->items().counts[0] + fxtj->items().counts[1], 100);

        // Switching to zones with 3 gives three counts, and the text begins with the first zone
        // starting at the analysis low.
        child<QRadioButton>(fxtj, "rb_fq")->click();
        child<QComboBox>(fxtj, "combo_fq")->setCurrentText(QStringLiteral("3"));
        QCOMPARE(fxtj->items().counts.size(), size_t{3});
        QVERIFY(child<QPlainTextEdit>(fxtj, "m_fxtj")
                    ->toPlainText()
                    .startsWith(QStringLiteral("第1分区<%1..").arg(p->analysis().low)));
        child<QRadioButton>(fxtj, "rb_fxtj_bfb")->click();
        QVERIFY(!fxtj->chart()->render_image(QSize(600, 300), 1.0).isNull());

        test::on_next_dialog([](QWidget* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("取值范围及分区"));
            QVERIFY(
                child<QPlainTextEdit>(dialog, "m_fqfw")->toPlainText().startsWith(QStringLiteral("(2分区的分区设定)")));
            child<QLineEdit>(dialog, "me_zbqzfrom")->setText(QStringLiteral("0"));
            child<QLineEdit>(dialog, "me_zbqzto")->setText(QStringLiteral("10"));
            child<QRadioButton>(dialog, "rb_zd_fq")->click();
            child<QComboBox>(dialog, "cb_zd_fq")->setCurrentText(QStringLiteral("3"));
            // The range 0..10 holds 11 values, split into three zones as 3, 4 and 4: 0..2, 3..6
            // and 7..10.
            QCOMPARE(child<QPlainTextEdit>(dialog, "m_fqfw")->toPlainText(),
                     QStringLiteral("(3分区的分区设定)\n第1分区<0..2>;  第2分区<3..6>;  第3分区<7..10>;  \n"));
            child<QPushButton>(dialog, "b_close")->click();
        });
        child<QPushButton>(fxtj, "b_fqfw")->click();
        // Closing the dialog applies the typed range to the analysis and keeps 3 zones.
        QCOMPARE(p->analysis().low, 0);
        QCOMPARE(p->analysis().high, 10);
        // Sums of seven numbers never fall in 0..10: no draw is in any zone.
        QCOMPARE(fxtj->items().counts, (std::vector<int32_t>{0, 0, 0}));
        QCOMPARE(child<QComboBox>(fxtj, "combo_fq")->currentText(), QStringLiteral("3"));
    }

    void signalTableInBothStyles() {
        dissect(QStringLiteral("z_hz"), QStringLiteral("和值"));
        auto* ftc = qobject_cast<FtcTab*>(page()->tab_widget(Tf_zbpxz::Tab::ts_ftc));
        QTableWidget* g = ftc->sg_ftc_signal();
        // Six rows. Reading skips row 0 and column 0, so the signals sit in rows 1..5 of each
        // column after the first.
        QCOMPARE(g->rowCount(), 6);
        QCOMPARE(g->columnCount(), static_cast<int>(ftc->table().columns.size()) + 1);
        auto signal_texts = [g] {
            QSet<QString> out;
            for (int c = 1; c < g->columnCount(); ++c)
                for (int r = 1; r <= 5; ++r)
                    if (QTableWidgetItem* item = g->item(r, c))
                        out.insert(item->text());
            return out;
        };
        QCOMPARE(signal_texts(), (QSet<QString>{QStringLiteral("O"), QStringLiteral("X")}));
        // Show style 1 turns O/X into 升/降, and rb_ftc_jot turns them into 奇/偶.
        child<QComboBox>(ftc, "cb_ftc_showstyle")->setCurrentIndex(1);
        QCOMPARE(signal_texts(), (QSet<QString>{QStringLiteral("升"), QStringLiteral("降")}));
        child<QRadioButton>(ftc, "rb_ftc_jot")->click();
        QCOMPARE(signal_texts(), (QSet<QString>{QStringLiteral("奇"), QStringLiteral("偶")}));
        // The newest column is current.
        QCOMPARE(g->currentColumn(), g->columnCount() - 1);

        // Series kind sets the threshold; the window follows the scroll bar.
        child<QRadioButton>(ftc, "rb_ftc_wst")->click();
        // The tail series uses threshold 5 and the values sum % 10, which are also written into
        // column 11.
        QCOMPARE(ftc->threshold(), 5);
        QCOMPARE(ftc->series().back(), sums().back() % 10);
        QCOMPARE(ws->hist_dm.record(ws->hist_dm.record_count())[11], sums().back() % 10);
        // The scroll bar value sets the history position directly.
        child<QScrollBar>(ftc, "sb_ftc_kxd")->setValue(10);
        QCOMPARE(ws->hist_dm.rec_no(), 10);
        QVERIFY(!ftc->chart()->render_image(QSize(900, 400), 1.0).isNull());
    }

    void signalExportLandsInTheTicketPagesCustomList() {
        dissect(QStringLiteral("z_hz"), QStringLiteral("和值"));
        auto* ftc = qobject_cast<FtcTab*>(page()->tab_widget(Tf_zbpxz::Tab::ts_ftc));
        child<QRadioButton>(ftc, "rb_ftc_wst")->click();
        // For the tail series the filter dialog starts at 0..9 with b_spec disabled. cb_jo, rb_os
        // and b_main then export z_hz%10 with the values 0 2 4 6 8.
        test::on_next_dialog([](QWidget* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("过滤设置"));
            QCOMPARE(child<QLineEdit>(dialog, "me_qzfwfrom")->text(), QStringLiteral("0"));
            QCOMPARE(child<QLineEdit>(dialog, "me_qzfwto")->text(), QStringLiteral("9"));
            QVERIFY(!child<QPushButton>(dialog, "b_spec")->isEnabled());
            child<QCheckBox>(dialog, "cb_jo")->click();
            child<QRadioButton>(dialog, "rb_os")->click();
            child<QPushButton>(dialog, "b_main")->click();
        });
        // The next yes/no answer is set to false before the export, and the list of shown messages
        // is emptied so the last entry is the export's.
        MessageBox::set_next_answer(false);
        MessageBox::clear();
        ftc->b_ftc_filterClick();
        auto* list = main->page(Page::zh)->findChild<QListWidget*>(QStringLiteral("lb_selfzb"));
        QVERIFY(list);
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text(), QStringLiteral("z_hz%10  取值: 0  2  4  6  8  "));
        QVERIFY(MessageBox::shown().last().contains(QStringLiteral("过滤设置成功")));

        // An analysis without an expression or formula cannot be exported.
        DissectionRequest none;
        none.low = 0;
        none.high = 7;
        none.name = "个数";
        page()->analyse_indicator(none);
        MessageBox::clear();
        ftc->b_ftc_filterClick();
        // The message is titled 过滤设置 instead of the custom-indicator box title.
        QCOMPARE(MessageBox::shown(), QStringList{QStringLiteral("过滤设置|该指标不能转至过滤")});
    }

    void filterAssistantFromAValueDialogAndBack() {
        main->open_page(Page::zh);
        QWidget* zh = main->page(Page::zh);
        // Checking cb_dsgs and clicking b_dsgs on the zh page opens the value dialog handled
        // below.
        auto* box = child<QCheckBox>(zh, "cb_dsgs");
        QVERIFY(box);
        box->click();
        bool assisted = false;
        test::on_next_dialog([this, &assisted](QWidget* dialog) {
            auto* glzs = child<QPushButton>(dialog, "b_glzs");
            QVERIFY(glzs->isEnabled());
            // Queued before the click because the page's modal loop blocks glzs->click(). The
            // single shot runs inside that loop, checks the page is free-standing and
            // application-modal with a 过滤助手 name, and closes it so the click returns.
            QTimer::singleShot(0, [this, &assisted] {
                Tf_zbpxz* p = page();
                QVERIFY(p->isVisible());
                QVERIFY(!p->embedded());
                QCOMPARE(p->windowModality(), Qt::ApplicationModal);
                QVERIFY(p->analysis().name.endsWith(QStringLiteral("（过滤助手）")));
                assisted = true;
                p->close();
            });
            glzs->click();
            QVERIFY(dialog->isVisible());
            // The value dialog is still open after the assistant closes, and it is rejected so the
            // outer click returns.
            qobject_cast<QDialog*>(dialog)->reject();
        });
        child<QAbstractButton>(zh, "b_dsgs")->click();
        QVERIFY(assisted);
        // The page is embedded again when it is next opened in its tab.
        dissect(QStringLiteral("z_hz"), QStringLiteral("和值"));
        QVERIFY(page()->embedded());
        QCOMPARE(page()->parentWidget(), main->tab(Page::zbpxz));
    }

    void scrollMenusDriveTheActiveTabsTimer() {
        dissect(QStringLiteral("z_hz"), QStringLiteral("和值"));
        Tf_zbpxz* p = page();
        const int32_t before = ws->hist_dm.rec_no();
        p->pm_zsd()->findChild<QAction*>(QStringLiteral("zsd_start"))->trigger();
        QVERIFY(p->image_timer()->isActive());
        // zsd_start starts image_timer at 1000 ms, and zsd_speed3 shortens it to 300 ms.
        QCOMPARE(p->image_timer()->interval(), 1000);
        p->pm_zsd()->findChild<QAction*>(QStringLiteral("zsd_speed3"))->trigger();
        QCOMPARE(p->image_timer()->interval(), 300);
        // QTRY keeps processing events for up to 2 s until a tick has moved the history position
        // forward.
        QTRY_VERIFY_WITH_TIMEOUT(ws->hist_dm.rec_no() > before, 2000);
        // Another tab stops the timer at its next tick.
        p->pc_zbpxz()->setCurrentWidget(p->slot(Tf_zbpxz::Tab::ts_tjt));
        QTRY_VERIFY_WITH_TIMEOUT(!p->image_timer()->isActive(), 2000);
        // Stopping also checks the zsd_stop action.
        QVERIFY(p->pm_zsd()->findChild<QAction*>(QStringLiteral("zsd_stop"))->isChecked());
    }
};

// Same runner as the management test: each private slot runs between init and cleanup, with moc
// output included for the Q_OBJECT class.
QTEST_MAIN(TestZbpxzPage)
#include "test_zbpxz_page.moc"
