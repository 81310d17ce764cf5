/*
 * Drives four formula tabs of the analysis page through their widgets, on a copied history of 2995
 * draws, and checks the series, titles, legends and exports each produces. Each test gets a fresh
 * fixture, workspace and main window from init, which also parks the history cursor forty draws
 * before the end; cleanup tears them down again. The helpers find children by object name, bring a
 * tab to front only when it is visible, force a synchronous repaint before reading a canvas
 * picture, and emit editingFinished by hand, because the tabs recompute on that signal. Message
 * boxes and dialogs are intercepted through MessageBox and test::on_next_dialog, whose answers
 * must be queued before the click that opens them.
 */
#include "gui_test_support.h"
#include "services/message_box.h"
#include "shell/Tf_main.h"
#include "shell/application.h"
#include "util/gbk.h"
#include "views/Tf_fxd.h"
#include "views/fxd/fxd_extend_tab.h"
#include "views/fxd/fxd_zbzhfx_tab.h"
#include "views/fxd/fxd_zbzhxt_tab.h"
#include "widgets/chart_canvas.h"
#include "workspace.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

using namespace rz;
using Page = Tf_main::Page;

// The tabs "扩展系列一", "扩展系列二", "指标组合" and "形态走势" of the 综合分析 page on the real history
// (the last draws: 2026114 09 14 19 21 22 25 29, 2026115 01 04 05 13 24 28 30): what their controls
// compute, their favourite lists and what they hand to the ticket page.
class TestFxdFormulaTabs : public QObject {
    Q_OBJECT

private:
    // Created fresh in init and released in cleanup; app_dir() under it holds the copied files
    // that the workspace and window read and write.
    std::unique_ptr<test::GuiFixture> fx;
    std::unique_ptr<Workspace> ws;
    std::unique_ptr<Tf_main> main;
    // Non-owning pointer into main's pages; it is no longer valid once main is reset, which is why
    // start() assigns it again.
    Tf_fxd* page = nullptr;

    // Logs the missing name instead of failing, so a null dereference later in a test can be
    // traced back to the widget that was not found.
    template <typename T> static T* child(QWidget* w, const char* name) {
        T* c = w->findChild<T*>(QString::fromLatin1(name));
        if (!c)
            qWarning("missing %s", name);
        return c;
    }

    // Kept apart from init so that a test can drop window and workspace, rewrite a file under the
    // fixture and build both again over it.
    void start() {
        ws = std::make_unique<Workspace>();
        main = test::show_main_window(*ws, *fx, 1500, 950);
        QVERIFY(main);
        page = qobject_cast<Tf_fxd*>(main->page(Page::fxd));
        QVERIFY(page);
    }

    // Returns null when the page has no such tab or the tab is hidden, so the caller's QVERIFY
    // fails before a hidden tab is touched. processEvents lets work queued by the tab switch run
    // before the test reads the tab.
    template <typename T> T* open_tab(const char* name) {
        auto* tab = qobject_cast<T*>(page->tab(name));
        if (!tab)
            return nullptr;
        QTabWidget* tabs = page->pc_redfxd();
        if (!tabs->isTabVisible(tabs->indexOf(tab)))
            return nullptr;
        tabs->setCurrentWidget(tab);
        QApplication::processEvents();
        return tab;
    }

    // repaint paints at once rather than queueing an update, so the picture matches the series
    // just computed. Comparing two such pictures for inequality shows that a change reached the
    // chart.
    static QImage painted(ChartCanvas* canvas) {
        canvas->repaint();
        return canvas->picture();
    }

    // The exports append to this list on the ticket page, not to anything on the tab itself.
    QListWidget* custom_list() const { return main->page(Page::zh)->findChild<QListWidget*>("lb_selfzb"); }

    // setText alone does not emit editingFinished, so the signal is emitted by hand, as if the
    // user had left the edit.
    static void finish_edit(QLineEdit* e, const QString& text) {
        e->setText(text);
        emit e->editingFinished();
    }

    // Saves a grab of the whole window only when RORIREZ_SCREENSHOTS names a directory; otherwise
    // it returns at once and the test does not depend on it.
    void shoot(const char* name) const {
        const QString dir = qEnvironmentVariable("RORIREZ_SCREENSHOTS");
        if (dir.isEmpty())
            return;
        QApplication::processEvents();
        QVERIFY(main->grab().save(dir + QStringLiteral("/fxd_%1.png").arg(QString::fromLatin1(name))));
    }

private slots:
    // MessageBox::clear empties the record of shown boxes, so later checks of shown() see only the
    // boxes of this test.
    void init() {
        fx = std::make_unique<test::GuiFixture>();
        QVERIFY(fx->copy_bundle());
        MessageBox::clear();
        start();
        QCOMPARE(ws->hist_dm.record_count(), 2995);
        // Fixes the cursor at 2995 - 40 = 2955; the zbzhfx tab takes this record as the first one
        // it shows.
        ws->hist_dm.go_to(2995 - 40);
    }

    // Released in reverse order of creation: the window was built over the workspace, and both
    // read the fixture's files.
    void cleanup() {
        main.reset();
        ws.reset();
        fx.reset();
    }

    // The statistic over the tails of the first three numbers; another statistic, a broken formula
    // and the export as a custom condition admitting 0..999.
    void statisticOfFormulasAndItsExport() {
        auto* tab = open_tab<FxdZbzhfxTab>("ts_zbzhfx");
        QVERIFY(tab);
        QCOMPARE(tab->formula(), std::string("getzb(c_zhfx:z_num1_w|z_num2_w|z_num3_w:0)"));
        QCOMPARE(tab->title(), std::string("当前指标组合的奇数个数"));
        // Tails 1 4 5: two odd; 9 4 9 before: two odd.
        QCOMPARE(tab->series().values[2994], 2);
        // Series indices count from 0, so 2994 is the last of 2995 records and 2993 the one
        // before. The odd count stays at 2, so the amplitude is 0.
        QCOMPARE(tab->series().amplitudes[2994], 0);
        QCOMPARE(tab->first_record(), 2955);
        // The scroll bar follows the first shown record, the cursor set in init.
        QCOMPARE(child<QScrollBar>(tab, "sb_zbzhfx")->value(), 2955);
        const QImage odd = painted(tab->canvas());
        QVERIFY(!odd.isNull());

        auto* statistics = child<QListWidget>(tab, "lb_zbzhfx");
        QCOMPARE(statistics->count(), 30);
        QCOMPARE(statistics->item(29)->text(), QStringLiteral("尾和"));
        // Row 27 chooses the sum; the chosen row appears as the last field of the formula, as the
        // formula with :27 below shows.
        statistics->setCurrentRow(27);
        QCOMPARE(tab->title(), std::string("当前指标组合的和值"));
        QCOMPARE(tab->series().values[2994], 1 + 4 + 5);
        QCOMPARE(tab->series().values[2993], 9 + 4 + 9);
        // The amplitude is the size of the change from the previous draw: 22 before and 10 now
        // give 22 - 10 = 12.
        QCOMPARE(tab->series().amplitudes[2994], 22 - 10);
        QVERIFY(painted(tab->canvas()) != odd);
        shoot("zbzhfx");

        // A fourth formula joins the group.
        finish_edit(child<QLineEdit>(tab, "e_zbzhfx_4"), QStringLiteral("z_num4_w"));
        // A fourth edit extends the list inside the formula and keeps statistic 27; its tail, 3
        // from 13, raises the sum to 1 + 4 + 5 + 3 = 13.
        QCOMPARE(tab->formula(), std::string("getzb(c_zhfx:z_num1_w|z_num2_w|z_num3_w|z_num4_w:27)"));
        QCOMPARE(tab->series().values[2994], 1 + 4 + 5 + 3);

        // Division by zero ends the evaluation: reported, the chart stays.
        MessageBox::clear();
        // z_num2 - z_num2 is zero in every draw, so the evaluation fails. The series keeps its
        // previous text, which shows the old chart was not replaced.
        finish_edit(child<QLineEdit>(tab, "e_zbzhfx_1"), QStringLiteral("z_num1/(z_num2-z_num2)"));
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY(MessageBox::shown()[0].startsWith(QStringLiteral("综合分析|指标输入有误:")));
        QCOMPARE(tab->series().text, std::string("getzb(c_zhfx:z_num1_w|z_num2_w|z_num3_w|z_num4_w:27)"));
        // Restores a valid first formula, so the export below uses the four-tail group.
        finish_edit(child<QLineEdit>(tab, "e_zbzhfx_1"), QStringLiteral("z_num1_w"));

        MessageBox::clear();
        // The queued answer false is taken by the question the export asks; the exported line then
        // carries no 容错 mark. extendedSeriesOptionsAndExport answers true and gets it.
        MessageBox::set_next_answer(false);
        child<QPushButton>(tab, "b_zbzhfx_gl")->click();
        QListWidget* list = custom_list();
        QVERIFY(list);
        QCOMPARE(list->count(), 1);
        QVERIFY(list->item(0)->text().startsWith(
            QStringLiteral("getzb(c_zhfx:z_num1_w|z_num2_w|z_num3_w|z_num4_w:27)  取值: 0  1  2  3  ")));
        // The admitted range 0..999 is written out value by value, so only the start and the end
        // of the line are checked.
        QVERIFY(list->item(0)->text().endsWith(QStringLiteral("998  999  ")));
        QVERIFY(MessageBox::shown().last().endsWith(QStringLiteral(
            "getzb(c_zhfx:z_num1_w|z_num2_w|z_num3_w|z_num4_w:27)。现已成功导出到超强组号的自定义指标条件中")));

        // "指标剖析" shows the same series on the analysis page.
        child<QPushButton>(tab, "b_zbzhfx_px")->click();
        QCOMPARE(main->pagecontrol1()->currentWidget(), main->tab(Page::zbpxz));
        // Record 2995 is the last draw: records count from 1 here while the series counts from 0.
        // Field 10 holds 13, the same value as values[2994] above.
        QCOMPARE(ws->hist_dm.record(2995)[10], 13);
    }

    // "设置" adds a favourite group and rewrites the file; choosing it fills the edits.
    void favouriteGroupsAreEditedSavedAndChosen() {
        auto* tab = open_tab<FxdZbzhfxTab>("ts_zbzhfx");
        QVERIFY(tab);
        // Dialogs are answered by callbacks queued before the click that opens them. The entry
        // callback is queued inside the outer one because the entry dialog opens only when b_add
        // is clicked.
        test::on_next_dialog([](QWidget* set) {
            QCOMPARE(set->windowTitle(), QStringLiteral("常用指标组合设置"));
            test::on_next_dialog([](QWidget* entry) {
                QCOMPARE(entry->windowTitle(), QStringLiteral("添加常用指标组合"));
                // Spaces around the name and the formulas are trimmed, and the list pads the name
                // before the formulas, as the expected item text shows.
                child<QLineEdit>(entry, "Edit1")->setText(QStringLiteral(" 前二尾 "));
                child<QLineEdit>(entry, "Edit2")->setText(QStringLiteral(" z_num1_w  z_num2_w "));
                child<QPushButton>(entry, "b_ok")->click();
            });
            child<QPushButton>(set, "b_add")->click();
            auto* list = child<QListWidget>(set, "lb_zbzhfx_style");
            QCOMPARE(list->count(), 1);
            QCOMPARE(list->item(0)->text(), QStringLiteral("前二尾        z_num1_w  z_num2_w"));
            MessageBox::clear();
            // With no row selected, b_delete only reports and removes nothing.
            list->setCurrentRow(-1);
            child<QPushButton>(set, "b_delete")->click();
            QCOMPARE(MessageBox::shown(), QStringList{QStringLiteral("常用指标组合设置|请先选择你要删除的指标组合")});
            child<QPushButton>(set, "b_ok")->click();
        });
        child<QPushButton>(tab, "b_zbzhfx_set")->click();
        QFile file(fx->app_dir() + "save/zbzhfx.txt");
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The favourites file is stored GBK encoded with CRLF line ends, so the expected text goes
        // through utf8_to_gbk.
        QCOMPARE(file.readAll(), QByteArray::fromStdString(utf8_to_gbk("前二尾        z_num1_w  z_num2_w\r\n")));

        auto* favourites = child<QListWidget>(tab, "lb_zbzhfx_style");
        QCOMPARE(favourites->count(), 1);
        // The click handler is called directly for entry 0. The group's formulas fill the edits in
        // order and leave the third empty, so the formula shrinks to two parts with statistic 0.
        tab->lb_zbzhfx_styleClick(0);
        QCOMPARE(child<QLineEdit>(tab, "e_zbzhfx_1")->text(), QStringLiteral("z_num1_w"));
        QCOMPARE(child<QLineEdit>(tab, "e_zbzhfx_2")->text(), QStringLiteral("z_num2_w"));
        QCOMPARE(child<QLineEdit>(tab, "e_zbzhfx_3")->text(), QString());
        QCOMPARE(tab->formula(), std::string("getzb(c_zhfx:z_num1_w|z_num2_w:0)"));
        // Tails 1 and 4: one odd.
        QCOMPARE(tab->series().values[2994], 1);

        // Cancelling leaves list and file alone.
        test::on_next_dialog([](QWidget* set) {
            // The entry deleted inside the dialog must reach neither the tab's list nor the file
            // once the dialog is cancelled.
            delete child<QListWidget>(set, "lb_zbzhfx_style")->takeItem(0);
            child<QPushButton>(set, "b_cancel")->click();
        });
        child<QPushButton>(tab, "b_zbzhfx_set")->click();
        QCOMPARE(favourites->count(), 1);
        // Rereads the same open handle from its start to see the file as it is after the cancelled
        // dialog.
        file.seek(0);
        QCOMPARE(file.readAll(), QByteArray::fromStdString(utf8_to_gbk("前二尾        z_num1_w  z_num2_w\r\n")));
    }

    // A favourites file with bytes that are not GBK is reported when its tab is first shown and left
    // as it is.
    void damagedFavouritesAreReportedNotOverwritten() {
        // Window and workspace are dropped before the file is rewritten, so the next start() reads
        // the damaged file afresh.
        main.reset();
        ws.reset();
        const QByteArray bytes = QByteArray::fromStdString(utf8_to_gbk("三尾        z_num1_w z_num2_w z_num3_w\r\n")) +
                                 QByteArray("\x81\x20z_hz\r\n");
        {
            QFile f(fx->app_dir() + "save/zbzhxt.txt");
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        }
        MessageBox::clear();
        start();
        auto* tab = open_tab<FxdZbzhxtTab>("ts_zbzhxt");
        QVERIFY(tab);
        // The messages are joined, so the check holds wherever the report falls among the boxes
        // shown at start.
        QVERIFY(MessageBox::shown().join('\n').contains(QStringLiteral("文件已损坏")));
        auto* favourites = child<QComboBox>(tab, "cb_zbzhxt_style");
        // The combo still lists two entries; only the first, readable one is used below.
        QCOMPARE(favourites->count(), 2);
        QFile f(fx->app_dir() + "save/zbzhxt.txt");
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Loading the damaged file leaves its exact bytes on disk.
        QCOMPARE(f.readAll(), bytes);
        // The readable entry still works.
        favourites->setCurrentIndex(0);
        // The change handler is also called directly with index 0; it fills the three formula
        // edits from that entry.
        tab->cb_zbzhxt_styleChange(0);
        QCOMPARE(child<QLineEdit>(tab, "e_zbzhxt_zb3")->text(), QStringLiteral("z_num3_w"));
    }

    // Two or three formulas, the pattern types with their legend, and the more types of three.
    void patternTypesRecomputeTheChartAndLegend() {
        auto* tab = open_tab<FxdZbzhxtTab>("ts_zbzhxt");
        QVERIFY(tab);
        // The code joins the formulas with '|' and ends with the chosen pattern type, 0 by
        // default.
        QCOMPARE(tab->code(), std::string("c_3zbzh:z_num1_w|z_num2_w|z_num3_w:0"));
        auto* legend = child<QPlainTextEdit>(tab, "m_zbzhxt");
        QStringList lines = legend->toPlainText().split('\n');
        // Three formulas, each odd or even, give 2^3 = 8 patterns, one legend line each.
        QCOMPARE(lines.size(), 8);
        QCOMPARE(lines[0], QStringLiteral("      0=  偶偶偶"));
        QCOMPARE(lines[5], QStringLiteral("      5=  奇偶奇"));
        // Tails 1 4 5: 奇偶奇; 9 4 9 before: 奇偶奇 too.
        QCOMPARE(tab->series().values[2994], 5);
        QCOMPARE(tab->series().values[2993], 5);
        QCOMPARE(tab->title(), std::string("getzb(c_3zbzh:z_num1_w|z_num2_w|z_num3_w:0)"));
        const QImage three = painted(tab->canvas());
        QVERIFY(!three.isNull());
        shoot("zbzhxt");

        // rb_zbzhxt_9 switches to the type whose patterns are built from roads; the legend and the
        // series are rebuilt at once.
        child<QRadioButton>(tab, "rb_zbzhxt_9")->click();
        lines = legend->toPlainText().split('\n');
        QCOMPARE(lines.size(), 10);
        QCOMPARE(lines[4], QStringLiteral("      4=  一0路一1路一2路"));
        // Roads of 1 4 5: 1 1 2 -> 112, the eighth triple.
        QCOMPARE(tab->series().values[2994], 7);

        child<QRadioButton>(tab, "rb_morezhzb")->click();
        auto* more = child<QComboBox>(tab, "cb_morezhzb");
        // The more types are offered in a combo of 17. Choosing 和值 sets type 24 and empties the
        // legend; the value is 1 + 4 + 5 = 10.
        QCOMPARE(more->count(), 17);
        more->setCurrentIndex(more->findText(QStringLiteral("和值")));
        QCOMPARE(tab->type(), 24);
        QCOMPARE(tab->series().values[2994], 10);
        QVERIFY(legend->toPlainText().isEmpty());

        // Two formulas: the third edit and the more types are off, the choice falls back.
        child<QRadioButton>(tab, "rb_2zbzh")->click();
        // Two formulas disable the third edit and the more types, and the type falls back to 0, so
        // the code becomes c_2zbzh with two formulas.
        QVERIFY(!child<QLineEdit>(tab, "e_zbzhxt_zb3")->isEnabled());
        QVERIFY(!child<QRadioButton>(tab, "rb_morezhzb")->isEnabled());
        QVERIFY(!more->isEnabled());
        QVERIFY(child<QRadioButton>(tab, "rb_zbzhxt_0")->isChecked());
        QCOMPARE(tab->code(), std::string("c_2zbzh:z_num1_w|z_num2_w:0"));
        // Tails 1 4: 奇偶.
        QCOMPARE(tab->series().values[2994], 2);
        child<QRadioButton>(tab, "rb_zbzhxt_1")->click();
        // Type 1 ignores the order: tails 1 and 4 are one odd and one even, which gives value 1.
        QCOMPARE(legend->toPlainText(), QStringLiteral("      0=  两偶\n      1=  一偶一奇\n      2=  两奇"));
        QCOMPARE(tab->series().values[2994], 1);
        // Choosing three formulas again enables the third edit and the more-types combo.
        child<QRadioButton>(tab, "rb_3zbzh")->click();
        QVERIFY(child<QLineEdit>(tab, "e_zbzhxt_zb3")->isEnabled());
        QVERIFY(more->isEnabled());
    }

    // Chosen pattern values become a custom condition with its tolerance; the types without labels
    // go to the ticket page's formula edit.
    void patternFilterReachesTheTicketPage() {
        auto* tab = open_tab<FxdZbzhxtTab>("ts_zbzhxt");
        QVERIFY(tab);
        // The 形态取值 dialog lists one checkable line per legend value: eight for type 0 with three
        // formulas.
        test::on_next_dialog([](QWidget* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("形态取值"));
            auto* values = child<QListWidget>(dialog, "cb_xtqz");
            QCOMPARE(values->count(), 8);
            QCOMPARE(values->item(7)->text(), QStringLiteral("7=  奇奇奇"));
            // b_qx checks every line, 5 is then unchecked, and b_fx inverts the checks, which
            // leaves 5 alone; 7 is then checked by hand.
            child<QPushButton>(dialog, "b_qx")->click();
            values->item(5)->setCheckState(Qt::Unchecked);
            child<QPushButton>(dialog, "b_fx")->click(); // only 5 stays checked
            values->item(7)->setCheckState(Qt::Checked);
            // cb_xtqz_rc adds the 容错 mark to the exported line.
            child<QCheckBox>(dialog, "cb_xtqz_rc")->setChecked(true);
            child<QPushButton>(dialog, "b_ok")->click();
        });
        MessageBox::clear();
        // With a pattern type that has labels, the export opens the value dialog and appends one
        // line built from the checked values.
        child<QPushButton>(tab, "b_zbzhxt_gl")->click();
        QListWidget* list = custom_list();
        QVERIFY(list);
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text(),
                 QStringLiteral("getzb(c_3zbzh:z_num1_w|z_num2_w|z_num3_w:0)  容错  取值: 5  7  "));
        QCOMPARE(MessageBox::shown(),
                 QStringList{QStringLiteral("过滤设置|指标组合形态设置现已成功导出到超强组号的自定义指标中")});

        // Cancelled: nothing added.
        test::on_next_dialog([](QWidget* dialog) { child<QPushButton>(dialog, "b_cancel")->click(); });
        // Cancelling the value dialog appends nothing.
        child<QPushButton>(tab, "b_zbzhxt_gl")->click();
        QCOMPARE(list->count(), 1);

        // With a more type chosen, no value dialog opens. The code is put into the ticket page's
        // e_selfzb edit, cb_selfzb is checked, and the list is left as it was.
        child<QRadioButton>(tab, "rb_morezhzb")->click();
        child<QPushButton>(tab, "b_zbzhxt_gl")->click();
        QCOMPARE(main->pagecontrol1()->currentWidget(), main->tab(Page::zh));
        QWidget* zh = main->page(Page::zh);
        QCOMPARE(child<QLineEdit>(zh, "e_selfzb")->text(),
                 QStringLiteral("getzb(c_3zbzh:z_num1_w|z_num2_w|z_num3_w:14)"));
        QVERIFY(child<QCheckBox>(zh, "cb_selfzb")->isChecked());
        QCOMPARE(list->count(), 1);
    }

    // The options and their lists build the code; the lists go back to their defaults when the page
    // is shown again; a typed word that is no number is reported and the chart stays.
    void extendedSeriesOptionsAndExport() {
        auto* tab = open_tab<FxdExtendTab>("ts_extend");
        QVERIFY(tab);
        QVERIFY(child<QRadioButton>(tab, "rb_c_fq")->isChecked());
        // The default option c_fq with the default values of its lists gives c_fq_0_4_1, and the
        // title is the code itself.
        QCOMPARE(tab->code(), std::string("c_fq_0_4_1"));
        QCOMPARE(tab->title(), std::string("c_fq_0_4_1"));
        const QImage zones = painted(tab->canvas());
        QVERIFY(!zones.isNull());

        child<QRadioButton>(tab, "rb_c_ys")->click();
        // Each option has its own lists. c_ys starts as c_ys_0_6_0, and its middle field follows
        // the modulus combo cb_c_ys_1.
        QCOMPARE(tab->code(), std::string("c_ys_0_6_0"));
        auto* modulus = child<QComboBox>(tab, "cb_c_ys_1");
        modulus->setCurrentIndex(modulus->findText(QStringLiteral("3")));
        QCOMPARE(tab->code(), std::string("c_ys_0_3_0"));
        // 24 and 30 leave no remainder by 3; 9 and 21 before.
        QCOMPARE(tab->series().values[2994], 2);
        // Style 1 sums the numbers with no remainder instead of counting them: 24 + 30 = 54 now, 9
        // + 21 = 30 before, and an amplitude of 54 - 30 = 24.
        child<QComboBox>(tab, "cb_c_ys_style")->setCurrentIndex(1);
        QCOMPARE(tab->code(), std::string("c_ys_1_3_0"));
        QCOMPARE(tab->series().values[2994], 54);
        QCOMPARE(tab->series().values[2993], 30);
        QCOMPARE(tab->series().amplitudes[2994], 24);
        QCOMPARE(tab->title(), std::string("c_ys_1_3_0"));
        QVERIFY(painted(tab->canvas()) != zones);
        shoot("extend");

        MessageBox::clear();
        // The modulus combo is editable, and its line edit is read on editingFinished. A word that
        // is not an integer is reported, and the series keeps its text, so the chart stays.
        modulus->lineEdit()->setText(QStringLiteral("x"));
        emit modulus->lineEdit()->editingFinished();
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY(MessageBox::shown()[0].contains(QStringLiteral("的参数不是整数")));
        QCOMPARE(tab->series().text, std::string("getzb(c_ys_1_3_0)"));
        // Restores modulus 3, so the export below uses c_ys_1_3_0.
        modulus->setCurrentIndex(modulus->findText(QStringLiteral("3")));

        MessageBox::clear();
        // Answering true to the export's question adds 容错 to the exported line.
        MessageBox::set_next_answer(true);
        child<QPushButton>(tab, "b_extend_gl")->click();
        QListWidget* list = custom_list();
        QVERIFY(list);
        QCOMPARE(list->count(), 1);
        QVERIFY(list->item(0)->text().startsWith(QStringLiteral("c_ys_1_3_0  容错  取值: 0  1  2  ")));
        QVERIFY(MessageBox::shown().last().endsWith(
            QStringLiteral("c_ys_1_3_0。现已成功导出到超强组号的自定义指标条件中")));

        // page_shown resets the option and its lists: rb_c_fq, modulus 6 and style 0.
        tab->page_shown();
        QVERIFY(child<QRadioButton>(tab, "rb_c_fq")->isChecked());
        QCOMPARE(modulus->currentText(), QStringLiteral("6"));
        QCOMPARE(child<QComboBox>(tab, "cb_c_ys_style")->currentIndex(), 0);
    }

    // Scrolling moves the cursor and repaints from the series already computed.
    void scrollingRepaintsFromTheSeries() {
        auto* tab = open_tab<FxdZbzhfxTab>("ts_zbzhfx");
        QVERIFY(tab);
        const QImage before = painted(tab->canvas());
        // The address of the series storage identifies the computed vector. If it is unchanged
        // after scrolling, the series was not recomputed.
        const int32_t* data = tab->series().values.data();
        // The scroll bar drives the history cursor: 2995 - 10 = 2985.
        child<QScrollBar>(tab, "sb_zbzhfx")->setValue(2995 - 10);
        QCOMPARE(ws->hist_dm.rec_no(), 2985);
        QCOMPARE(tab->series().values.data(), data);
        QVERIFY(painted(tab->canvas()) != before);
    }

    void theSecondSeriesIsOfferedDisabled() {
        // The tab is looked up by object name only, since its controls are checked for being
        // disabled rather than used.
        QWidget* tab = page->pc_redfxd()->findChild<QWidget*>("ts_extend2");
        QVERIFY(tab);
        QVERIFY(page->pc_redfxd()->isTabVisible(page->pc_redfxd()->indexOf(tab)));
        auto* kinds = child<QComboBox>(tab, "cb_c_twyc_1");
        // The lists are filled even though every control named below is disabled: five kinds and
        // 1001 entries.
        QCOMPARE(kinds->count(), 5);
        QCOMPARE(kinds->itemText(4), QStringLiteral("同位尾数大中小遗传"));
        QCOMPARE(child<QComboBox>(tab, "cb_c_twyc_2")->count(), 1001);
        for (const char* name :
             {"rb_c_twyc", "cb_c_twyc_1", "cb_c_twyc_2", "cb_c_twyc_3", "b_extend2_px", "b_extend2_gl"})
            QVERIFY(!child<QWidget>(tab, name)->isEnabled());
    }
};

QTEST_MAIN(TestFxdFormulaTabs)
#include "test_fxd_formula_tabs.moc"
