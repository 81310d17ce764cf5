/*
 * Drives the indicator-management page (Tf_zbpx) through its named widgets with QTest. Before each
 * test, init builds a copied data bundle, a workspace, the assist dialog, the add-formula dialog
 * and a shown page. After each test, cleanup drops them in reverse order. The tests cover the
 * default state, the range edits' input rule, the system lists built from the assist tabs,
 * choosing lines by click and double-click, the own-formula switch, the saved-formula list and its
 * file, and the start button. The start button's request and column-10 values are checked against
 * the formula evaluated here one draw at a time.
 */
#include "gui_test_support.h"
#include "indicator_pages/Tf_addselfzb.h"
#include "indicator_pages/Tf_fzsr.h"
#include "indicator_pages/Tf_zbpx.h"
#include "indicator_pages/saved_formula_lists.h"
#include "indicators/assist_lists.h"
#include "indicators/formula_engine.h"
#include "indicators/indicator_engine.h"
#include "widgets/controls.h"
#include "workspace.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

using namespace rz;

namespace {

// Builds an expected message entry as MessageBox::shown() lists it: the custom-indicator box
// title, a '|' and the text.
QString box(const QString& text) {
    return QString::fromLatin1(k_custom_indicator_box_title) + '|' + text;
}

// Scrolls the row into view first, because visualItemRect gives viewport coordinates and only a
// visible row can be hit by a click at its centre.
QPoint row_centre(QListWidget* list, int row) {
    list->scrollToItem(list->item(row));
    return list->visualItemRect(list->item(row)).center();
}

// The page's system lists: objectName, tab caption, the assist tab they come from, line count.
struct ListRow {
    // objectName used to find the list both on the page and in the assist dialog.
    const char* name;
    const char* caption;
    // Caption of the assist tab the list is built from. It can differ from the page caption, as 常规
    // does from 常规系列.
    const char* assist_caption;
    // Expected number of non-blank lines, so a change in the assist data shows up as a count
    // mismatch.
    int count;
};
// Rows are in tab order: row t must be tab t of pagecontrol1 and lists()[t]. The tenth tab, the
// saved list, has no row here.
const ListRow k_lists[] = {
    {"lb_cgxl", "常规系列", "常规", 66},         {"lb_hzxl", "和值系列", "和值系列", 27},
    {"lb_zfxl", "振幅系列", "振幅系列", 123},    {"lb_ylxl", "遗漏系列", "遗漏系列", 131},
    {"lb_ylzf", "遗漏振幅", "遗漏振幅", 220},    {"lb_zfyl", "振幅遗漏", "振幅遗漏", 123},
    {"lb_xhxc", "线和线差", "线和线差", 42},     {"lb_wsxl", "尾数系列", "尾数系列", 104},
    {"lb_lhxl", "特别号系列", "特别号系列", 21},
};

} // namespace

// Each private slot runs between init and cleanup, so every test starts from freshly copied files
// and a new page with nothing chosen.
class TestZbpxPage : public QObject {
    Q_OBJECT

private:
    // Owns the temporary application folder; cleanup resets it last, after everything built on the
    // workspace opened there.
    std::unique_ptr<test::GuiFixture> fx;
    std::unique_ptr<Workspace> ws;
    // The page and addselfzb both take this dialog by reference, so it must outlive them;
    // cleanup's order keeps that.
    std::unique_ptr<Tf_fzsr> fzsr;
    std::unique_ptr<Tf_addselfzb> addselfzb;
    // Some tests replace the page through make_page after writing the saved file, since the saved
    // list is read only when a page is built.
    std::unique_ptr<Tf_zbpx> page;

    // The saved-formula file that a new page reads and that add, modify and delete rewrite.
    QString saved_file() const { return fx->app_dir() + "save/selfzb.txt"; }

    // child searches under the page; child_of searches under any widget, for controls inside the
    // two dialogs.
    template <typename T> T* child(const char* name) const { return child_of<T>(page.get(), name); }
    template <typename T> static T* child_of(QWidget* w, const char* name) { return test::find_child<T>(w, name); }
    QLineEdit* edit(const char* name) const { return child<QLineEdit>(name); }
    QListWidget* list(const char* name) const { return child<QListWidget>(name); }
    void click(const char* name) const { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }
    static void click_in(QWidget* w, const char* name) {
        QTest::mouseClick(child_of<QPushButton>(w, name), Qt::LeftButton);
    }

    // A new page on the same workspace and dialogs; tests use it whenever the saved file must be
    // read again.
    std::unique_ptr<Tf_zbpx> make_page() const { return std::make_unique<Tf_zbpx>(*ws, *fzsr, *addselfzb); }

    // The items of an assist tab that are not blank, as the assist dialog writes them.
    QStringList assist_lines(const char* caption) const {
        // For each tab with the caption, one assist_column value is worked out from all its items,
        // and each item with a non-empty code is formatted with it. The result is what the page's
        // list should hold, line for line.
        QStringList out;
        for (const AssistTab& tab : assist_tabs(ws->spec_label)) {
            if (tab.caption != caption)
                continue;
            const size_t column = assist_column(tab.items);
            for (const AssistItem& item : tab.items)
                if (!item.code.empty())
                    out << QString::fromStdString(assist_item_text(item, column));
        }
        return out;
    }

    // Fills the range and chooses the own formula, so that a list choice has something to undo.
    void prepare_other_choice() {
        // Choosing the own formula replaces the name and clears the range. The range 5..20 is then
        // typed so that a later list choice has visible state to clear, and the checks prove the
        // keys reached the edits.
        child<QRadioButton>("rb_selfzb")->click();
        QTest::keyClicks(edit("me_zbqzfrom"), "5");
        QTest::keyClicks(edit("me_zbqzto"), "20");
        QCOMPARE(edit("me_zbqzfrom")->text(), QStringLiteral("5"));
        QCOMPARE(edit("me_zbqzto")->text(), QStringLiteral("20"));
    }

    // Column 10 of every record, from record 1 to record_count. The start button writes the
    // working value there, so tests compare it before and after a click.
    std::vector<int32_t> field10() const {
        std::vector<int32_t> out;
        for (int32_t r = 1; r <= ws->hist_dm.record_count(); ++r)
            out.push_back(ws->hist_dm.record(r)[10]);
        return out;
    }

private slots:
    // The record-count check needs more than 100 history records. The dialogs are built before the
    // page because it takes both by reference. The wait for exposure makes visualItemRect and
    // mouse clicks land on real rows.
    void init() {
        fx = std::make_unique<test::GuiFixture>();
        QVERIFY(fx->copy_bundle());
        ws = std::make_unique<Workspace>();
        ws->open(fx->app_dir().toStdString());
        QVERIFY(ws->hist_dm.record_count() > 100);
        fzsr = std::make_unique<Tf_fzsr>(*ws);
        addselfzb = std::make_unique<Tf_addselfzb>(*ws, *fzsr);
        page = make_page();
        page->resize(1000, 1300);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    }
    // Reverse order of creation: the page goes first because it refers to the dialogs and the
    // workspace, and the fixture goes last.
    void cleanup() {
        page.reset();
        addselfzb.reset();
        fzsr.reset();
        ws.reset();
        fx.reset();
    }

    void controlsCarryTheirNamesTextsAndDefaults() {
        QCOMPARE(page->objectName(), QStringLiteral("Tf_zbpx"));
        QCOMPARE(page->windowTitle(), QStringLiteral("指标管理"));
        const struct {
            const char* name;
            const char* text;
        } buttons[] = {{"b_fzsr", " 辅助输入"}, {"b_ok", "开始剖析"}, {"b_cancel", "取消"},
                       {"b_add", "添加"},       {"b_delete", "删除"}, {"b_mod", "修改"}};
        for (const auto& b : buttons) {
            QPushButton* button = child<QPushButton>(b.name);
            QVERIFY2(button, b.name);
            QCOMPARE(button->text(), QString::fromUtf8(b.text));
        }
        // The add button lives inside the saved list's parent widget, that is, on the saved tab
        // and not on the page itself.
        QVERIFY(page->lb_save()->parentWidget()->isAncestorOf(child<QPushButton>("b_add")));

        auto* yyzb = child<QRadioButton>("rb_yyzb");
        auto* selfzb = child<QRadioButton>("rb_selfzb");
        QVERIFY(yyzb && selfzb);
        QCOMPARE(yyzb->text(), QStringLiteral("选择系统已有指标"));
        QCOMPARE(selfzb->text(), QStringLiteral("自定义指标(公式)"));
        QVERIFY(yyzb->isChecked());
        QVERIFY(!selfzb->isChecked());
        QCOMPARE(edit("e_yyzb")->text(), QStringLiteral("z_num1"));
        QVERIFY(edit("e_yyzb")->isReadOnly());
        QVERIFY(edit("e_yyzb")->isEnabled());
        QVERIFY(!edit("e_selfzb")->isEnabled());
        QVERIFY(!child<QPushButton>("b_fzsr")->isEnabled());
        // The default code z_num1 comes with the default name 红号一. The code edit is read-only but
        // enabled, since it is filled only by choosing a list line.
        QCOMPARE(edit("e_zbmm")->text(), QStringLiteral("红号一"));
        QCOMPARE(edit("me_zbqzfrom")->text(), QString());
        QCOMPARE(edit("me_zbqzto")->text(), QString());

        // The analysis page is not there yet: the start button says so and does nothing.
        QPushButton* ok = child<QPushButton>("b_ok");
        QVERIFY(!ok->isEnabled());
        QCOMPARE(ok->toolTip(), QStringLiteral("指标剖析页随后提供"));
        // A click on a disabled button is dropped, so neither the dissect signal nor a message
        // follows. set_dissection_available then toggles the enabled state and the tooltip.
        QSignalSpy dissect(page.get(), &Tf_zbpx::dissect);
        click("b_ok");
        QCOMPARE(dissect.count(), 0);
        QVERIFY(MessageBox::shown().isEmpty());
        page->set_dissection_available(true);
        QVERIFY(ok->isEnabled());
        QCOMPARE(ok->toolTip(), QString());
        page->set_dissection_available(false);
        QVERIFY(!ok->isEnabled());
    }

    void rangeEditsTakeUpToThreeDigits_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // The rows show the rule for both bound edits: digits only and at most three. "1234" keeps
        // "123", and letters and the minus sign are dropped.
        QTest::newRow("three") << "123"
                               << "123";
        QTest::newRow("four") << "1234"
                              << "123";
        QTest::newRow("letters") << "a1b"
                                 << "1";
        QTest::newRow("sign") << "-5"
                              << "5";
    }

    void rangeEditsTakeUpToThreeDigits() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        for (const char* name : {"me_zbqzfrom", "me_zbqzto"}) {
            QLineEdit* e = edit(name);
            // Focus and a cursor at 0 make keyClicks type into the empty edit from its start.
            e->setFocus();
            e->setCursorPosition(0);
            QTest::keyClicks(e, typed);
            QCOMPARE(e->text(), kept);
        }
    }

    void cancelAsksToClose() {
        QSignalSpy closing(page.get(), &Tf_zbpx::close_requested);
        click("b_cancel");
        // Cancel only emits close_requested, once; closing is left to whoever listens.
        QCOMPARE(closing.count(), 1);
    }

    void systemListsAreTheAssistTabsWithoutBlankLines() {
        QTabWidget* tabs = page->pagecontrol1();
        QCOMPARE(tabs, child<QTabWidget>("pagecontrol1"));
        // Ten tabs: the nine system lists in k_lists order, then the saved-formula tab.
        QCOMPARE(tabs->count(), 10);
        QCOMPARE(page->lists().size(), size_t(10));
        for (int t = 0; t < 9; ++t) {
            const ListRow& row = k_lists[t];
            QListWidget* lb = list(row.name);
            QVERIFY2(lb, row.name);
            QCOMPARE(tabs->tabText(t), QString::fromUtf8(row.caption));
            QCOMPARE(tabs->widget(t), lb);
            QCOMPARE(page->lists()[static_cast<size_t>(t)], lb);
            // The expected lines come from the assist data itself, and the count pins its size.
            const QStringList expected = assist_lines(row.assist_caption);
            QCOMPARE(expected.size(), row.count);
            QCOMPARE(list_lines(lb), expected);
            // The assist dialog shows the same lines, plus its blank ones.
            const QStringList shown = list_lines(child_of<QListWidget>(fzsr.get(), row.name));
            QStringList shown_filled = shown;
            // Dropping the empty strings leaves the assist dialog's list equal to the page's list,
            // so blank lines are the only difference.
            shown_filled.removeAll(QString());
            QCOMPARE(list_lines(lb), shown_filled);
        }
        QCOMPARE(tabs->tabText(9), QStringLiteral("已保存的自定义指标"));
        // Unlike the system lists, lb_save is not the tab page itself but sits inside it, next to
        // the add, modify and delete buttons.
        QVERIFY(tabs->widget(9)->isAncestorOf(page->lb_save()));
        QCOMPARE(page->lists().back(), page->lb_save());
        QCOMPARE(page->lb_save()->objectName(), QStringLiteral("lb_save"));
    }

    void choosingALineTakesItsCodeAndName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("twice");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("title");
        QTest::newRow("first line") << "lb_cgxl" << 0 << false << "z_num1"
                                    << "主号一";
        QTest::newRow("omission") << "lb_ylxl" << 14 << false << "getylz(z_dsgs)"
                                  << "主区大数个数遗漏";
        QTest::newRow("double click") << "lb_ylxl" << 14 << true << "getylz(z_dsgs)"
                                      << "主区大数个数遗漏";
        // In the special-number row, %1 is replaced by the workspace's spec_label before
        // comparing.
        QTest::newRow("special") << "lb_lhxl" << 17 << true << "min(f_num1,[-1]f_num1,[-2]f_num1)"
                                 << "%1近三期最小值";
        // The saved rows come from the file written in the test. Row 0 splits into a formula and
        // the name after the spaces. Row 1 has no name part, so the name edit becomes empty.
        QTest::newRow("saved") << "lb_save" << 0 << false << "z_hz%10"
                               << "和尾";
        QTest::newRow("saved without name") << "lb_save" << 1 << true << "z_hw"
                                            << "";
    }

    void choosingALineTakesItsCodeAndName() {
        QFETCH(QString, name);
        QFETCH(int, row);
        QFETCH(bool, twice);
        QFETCH(QString, code);
        QFETCH(QString, title);
        if (title.contains("%1"))
            title = title.arg(QString::fromStdString(ws->spec_label));
        // Two saved lines with CRLF ends. The page is rebuilt because only a new page reads the
        // file.
        test::write_file_bytes(saved_file(), QByteArray("z_hz%10        \xBA\xCD\xCE\xB2\r\nz_hw\r\n"));
        page = make_page();
        page->resize(1000, 1300);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        // Leaves the own formula chosen with a range typed, so the checks below prove that a list
        // choice switches back and clears the range.
        prepare_other_choice();

        QListWidget* lb = list(qPrintable(name));
        QVERIFY(lb);
        // Shows the list's tab by its index in lists(), so the row can be scrolled to and hit.
        page->pagecontrol1()->setCurrentIndex(
            static_cast<int>(std::find(page->lists().begin(), page->lists().end(), lb) - page->lists().begin()));
        const QPoint at = row_centre(lb, row);
        if (twice) {
            // The press of a real double-click has chosen the line already.
            lb->setCurrentRow(row);
            QTest::mouseDClick(lb->viewport(), Qt::LeftButton, {}, at);
        } else
            QTest::mouseClick(lb->viewport(), Qt::LeftButton, {}, at);

        // Both click and double-click check the system radio, fill code and name, clear both
        // bounds and show no message.
        QVERIFY(child<QRadioButton>("rb_yyzb")->isChecked());
        QCOMPARE(edit("e_yyzb")->text(), code);
        QCOMPARE(edit("e_zbmm")->text(), title);
        QCOMPARE(edit("me_zbqzfrom")->text(), QString());
        QCOMPARE(edit("me_zbqzto")->text(), QString());
        QVERIFY(edit("e_yyzb")->isEnabled());
        QVERIFY(!edit("e_selfzb")->isEnabled());
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void doubleClickWithoutAChoiceSaysSo() {
        prepare_other_choice();
        edit("e_zbmm")->setText(QStringLiteral("mine"));
        for (const char* name : {"lb_save", "lb_lhxl"}) {
            // Cleared on each pass so that exactly one message is expected per list.
            MessageBox::clear();
            QListWidget* lb = list(name);
            page->pagecontrol1()->setCurrentIndex(
                static_cast<int>(std::find(page->lists().begin(), page->lists().end(), lb) - page->lists().begin()));
            lb->setCurrentRow(-1);
            lb->clearSelection();
            // A point 5 pixels above the viewport's bottom. The indexAt check proves the
            // double-click lands on empty space, which needs the list to end above it.
            const QPoint below(20, lb->viewport()->height() - 5);
            QVERIFY2(!lb->indexAt(below).isValid(), name);
            QTest::mouseDClick(lb->viewport(), Qt::LeftButton, {}, below);
            QCOMPARE(MessageBox::shown(), QStringList{box(QStringLiteral("请在列表框中单击你要输入的内容"))});
            // The system radio is checked again, but the code and the hand-typed name keep their
            // values.
            QVERIFY(child<QRadioButton>("rb_yyzb")->isChecked());
            QCOMPARE(edit("e_yyzb")->text(), QStringLiteral("z_num1"));
            QCOMPARE(edit("e_zbmm")->text(), QStringLiteral("mine"));
        }
    }

    void ownFormulaChoiceSwitchesTheEdits() {
        QTest::keyClicks(edit("me_zbqzfrom"), "3");
        QTest::keyClicks(edit("me_zbqzto"), "9");
        child<QRadioButton>("rb_selfzb")->click();
        QVERIFY(!child<QRadioButton>("rb_yyzb")->isChecked());
        QCOMPARE(edit("e_zbmm")->text(), QStringLiteral("自定义指标"));
        QCOMPARE(edit("me_zbqzfrom")->text(), QString());
        QCOMPARE(edit("me_zbqzto")->text(), QString());
        QVERIFY(!edit("e_yyzb")->isEnabled());
        QVERIFY(edit("e_selfzb")->isEnabled());
        QVERIFY(child<QPushButton>("b_fzsr")->isEnabled());

        // Back to a system indicator: the edits switch, the name and range stay.
        QTest::keyClicks(edit("me_zbqzfrom"), "4");
        edit("e_zbmm")->setText(QStringLiteral("mine"));
        child<QRadioButton>("rb_yyzb")->click();
        QVERIFY(edit("e_yyzb")->isEnabled());
        QVERIFY(!edit("e_selfzb")->isEnabled());
        QVERIFY(!child<QPushButton>("b_fzsr")->isEnabled());
        QCOMPARE(edit("e_zbmm")->text(), QStringLiteral("mine"));
        QCOMPARE(edit("me_zbqzfrom")->text(), QStringLiteral("4"));
    }

    void assistButtonFillsTheFormula() {
        child<QRadioButton>("rb_selfzb")->click();
        edit("e_selfzb")->setText(QStringLiteral("old"));
        QString at_start;
        // The lambda is set up before the click because the click blocks in the dialog's modal
        // loop until b_ok or b_cancel ends it.
        test::when_modal([&] {
            at_start = fzsr->e_fzsr()->text();
            QListWidget* lb = child_of<QListWidget>(fzsr.get(), "lb_ylxl");
            fzsr->PageControl1()->setCurrentWidget(lb);
            lb->setCurrentRow(14);
            // Double-clicking row 14 puts its code in the assist edit. Appending "%10 " checks
            // that the page receives the text without the trailing space.
            QTest::mouseDClick(lb->viewport(), Qt::LeftButton, {}, row_centre(lb, 14));
            fzsr->e_fzsr()->setText(fzsr->e_fzsr()->text() + QStringLiteral("%10 "));
            click_in(fzsr.get(), "b_ok");
        });
        click("b_fzsr");
        // The dialog opened empty even though the formula edit held "old", and OK replaced that
        // text with the dialog's.
        QCOMPARE(at_start, QString());
        QCOMPARE(edit("e_selfzb")->text(), QStringLiteral("getylz(z_dsgs)%10"));

        // Cancel keeps what the edit had.
        test::when_modal([&] {
            fzsr->e_fzsr()->setText(QStringLiteral("z_hz"));
            click_in(fzsr.get(), "b_cancel");
        });
        click("b_fzsr");
        QCOMPARE(edit("e_selfzb")->text(), QStringLiteral("getylz(z_dsgs)%10"));
    }

    void savedListIsLoadedOnCreation() {
        QCOMPARE(page->lb_save()->count(), 0); // no file yet
        test::write_file_bytes(saved_file(), QByteArray("z_hz%10        \xBA\xCD\xCE\xB2\r\nz_hw\r\n"));
        // Writing the file does not refresh an open page.
        QCOMPARE(page->lb_save()->count(), 0);
        const std::unique_ptr<Tf_zbpx> second = make_page();
        // One item per file line with the line ends dropped. The spacing between formula and name
        // is kept as written.
        QCOMPARE(list_lines(second->lb_save()), (QStringList{"z_hz%10        和尾", "z_hw"}));
    }

    void savedListChangesSurviveARestart() {
        QListWidget* lb = page->lb_save();
        page->pagecontrol1()->setCurrentIndex(9);

        // Each add opens the dialog titled 添加自定义指标. The lambda fills the formula and name and
        // presses OK.
        for (const auto& [formula, name] : {std::pair{"z_hz%10", "和尾"}, std::pair{"z_hw", "和值"}}) {
            QStringList seen;
            test::when_modal([&, formula = formula, name = name] {
                seen << addselfzb->windowTitle();
                addselfzb->Edit1()->setText(QString::fromUtf8(formula));
                addselfzb->Edit2()->setText(QString::fromUtf8(name));
                click_in(addselfzb.get(), "b_ok");
            });
            click("b_add");
            QCOMPARE(seen, QStringList{"添加自定义指标"});
        }
        // Items join formula and name with the same run of spaces that the file holds. The file is
        // rewritten in full, with CRLF ends, after each add.
        QCOMPARE(list_lines(lb), (QStringList{"z_hz%10        和尾", "z_hw        和值"}));
        QCOMPARE(test::file_bytes(saved_file()),
                 QByteArray("z_hz%10        \xBA\xCD\xCE\xB2\r\nz_hw        \xBA\xCD\xD6\xB5\r\n"));

        // Modify and delete need a chosen line.
        lb->setCurrentRow(-1);
        lb->clearSelection();
        click("b_mod");
        click("b_delete");
        // Modify is checked first, then delete. Each shows its own message, and both lines stay.
        QCOMPARE(MessageBox::shown(), (QStringList{box(QStringLiteral("请先选择你要修改的指标")),
                                                   box(QStringLiteral("请先选择你要删除的指标"))}));
        QCOMPARE(lb->count(), 2);

        // Clicking row 1 makes it current and also fills the code edit, as any list choice does.
        QTest::mouseClick(lb->viewport(), Qt::LeftButton, {}, row_centre(lb, 1));
        QCOMPARE(edit("e_yyzb")->text(), QStringLiteral("z_hw"));
        QStringList seen;
        test::when_modal([&] {
            seen << addselfzb->windowTitle() << addselfzb->Edit1()->text() << addselfzb->Edit2()->text();
            addselfzb->Edit1()->setText(QStringLiteral("z_hz"));
            click_in(addselfzb.get(), "b_ok");
        });
        click("b_mod");
        // The modify dialog opens titled 修改自定义指标 with the chosen line's formula and name. Only the
        // formula is changed, so the name 和值 stays.
        QCOMPARE(seen, (QStringList{"修改自定义指标", "z_hw", "和值"}));
        QCOMPARE(list_lines(lb), (QStringList{"z_hz%10        和尾", "z_hz        和值"}));

        lb->setCurrentRow(0);
        click("b_delete");
        QCOMPARE(list_lines(lb), QStringList{"z_hz        和值"});
        // Deleting row 0 rewrites the file with the one remaining line.
        QCOMPARE(test::file_bytes(saved_file()), QByteArray("z_hz        \xBA\xCD\xD6\xB5\r\n"));

        // What a new page finds in the data folder.
        page.reset();
        page = make_page();
        QCOMPARE(list_lines(page->lb_save()), QStringList{"z_hz        和值"});
    }

    void badFormulaIsReportedAndNothingChanges_data() {
        QTest::addColumn<bool>("own");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("operator at the end") << true << "1+"
                                             << "公式有误:运算符号后只能接指标或数据或括号";
        QTest::newRow("unknown function") << true << "foo(z_hz)"
                                          << "公式有误:foo函数不存在";
        QTest::newRow("empty") << true << "  "
                               << "公式有误:你还未输入公式";
        // Puts a bad formula in the saved file so that it reaches the start button as a system
        // code. This shows that codes chosen from the saved list are checked too.
        QTest::newRow("saved line as indicator") << false << "z_hz+"
                                                 << "公式有误:运算符号后只能接指标或数据或括号";
    }

    void badFormulaIsReportedAndNothingChanges() {
        QFETCH(bool, own);
        QFETCH(QString, text);
        QFETCH(QString, message);
        if (own) {
            child<QRadioButton>("rb_selfzb")->click();
            edit("e_selfzb")->setText(text);
        } else {
            // The bad text gets a name after the spaces. The page is rebuilt and shown so that row
            // 0 of the saved tab can be clicked.
            test::write_file_bytes(saved_file(), (text + "        bad\r\n").toUtf8());
            page = make_page();
            page->show();
            QVERIFY(QTest::qWaitForWindowExposed(page.get()));
            page->pagecontrol1()->setCurrentIndex(9);
            QTest::mouseClick(page->lb_save()->viewport(), Qt::LeftButton, {}, row_centre(page->lb_save(), 0));
            QCOMPARE(edit("e_yyzb")->text(), text);
        }
        // Enabled here so that the click reaches the formula check instead of being dropped.
        page->set_dissection_available(true);
        // Column 10 and the record position are captured first. go_to(5) sets a position that a
        // successful start would move.
        const std::vector<int32_t> before = field10();
        ws->hist_dm.go_to(5);
        QSignalSpy dissect(page.get(), &Tf_zbpx::dissect);
        click("b_ok");
        QCOMPARE(MessageBox::shown(), QStringList{box(message)});
        QCOMPARE(dissect.count(), 0);
        // The failed check writes nothing and moves nothing: column 10 and position 5 are
        // unchanged.
        QVERIFY(field10() == before);
        QCOMPARE(ws->hist_dm.rec_no(), 5);
    }

    void startWritesTheWorkingValueAndHandsOverTheRequest_data() {
        QTest::addColumn<bool>("own");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("given"); // whether the typed range is used
        QTest::newRow("system, no range") << false << "z_hz"
                                          << ""
                                          << "" << false;
        QTest::newRow("system, range") << false << "z_hz"
                                       << "50"
                                       << "150" << true;
        // A range is used only when both bounds are typed; a single bound falls back to the value
        // range.
        QTest::newRow("system, one bound") << false << "z_hz"
                                           << ""
                                           << "150" << false;
        QTest::newRow("own formula") << true << "getylz(z_num1%3)"
                                     << ""
                                     << "" << false;
        QTest::newRow("own formula, range") << true << "z_num1%3"
                                            << "0"
                                            << "2" << true;
        // z_num1-z_num1 is 0 at every draw, so this row reaches the branch where the lowest and
        // highest values are equal.
        QTest::newRow("own constant") << true << "z_num1-z_num1"
                                      << ""
                                      << "" << false;
    }

    void startWritesTheWorkingValueAndHandsOverTheRequest() {
        QFETCH(bool, own);
        QFETCH(QString, text);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, given);
        // The history file's bytes are taken first to prove at the end that starting writes
        // nothing to disk.
        const QByteArray history_before = test::file_bytes(QString::fromStdString(ws->history_file_name()));
        QVERIFY(!history_before.isEmpty());

        if (own) {
            child<QRadioButton>("rb_selfzb")->click();
            // Spaces around the formula check that it is trimmed, both for evaluation and in the
            // request.
            edit("e_selfzb")->setText(QStringLiteral(" ") + text + QStringLiteral(" "));
        } else {
            page->pagecontrol1()->setCurrentIndex(1);
            QListWidget* lb = list("lb_hzxl");
            // Row 0 of the sum list must start with the code and a space, so clicking it makes
            // z_hz the code.
            QVERIFY(lb->item(0)->text().startsWith(text + ' '));
            QTest::mouseClick(lb->viewport(), Qt::LeftButton, {}, row_centre(lb, 0));
        }
        QTest::keyClicks(edit("me_zbqzfrom"), from);
        QTest::keyClicks(edit("me_zbqzto"), to);
        edit("e_zbmm")->setText(QStringLiteral("测试名"));
        page->set_dissection_available(true);

        QSignalSpy dissect(page.get(), &Tf_zbpx::dissect);
        click("b_ok");
        QVERIFY2(MessageBox::shown().isEmpty(), qPrintable(MessageBox::shown().join('\n')));
        QCOMPARE(dissect.count(), 1);
        // The signal's first argument is a DissectionRequest carried in a QVariant.
        const auto request = qvariant_cast<DissectionRequest>(dissect.first().first());

        // The text at every draw, worked out here one draw at a time.
        const IndicatorEngine engine = ws->indicators();
        // evaluate_at(text, r) gives the value at record r. These are the values the page must
        // have written into column 10.
        const FormulaEngine formulas(engine, ws->number_matrix);
        const int32_t n = ws->hist_dm.record_count();
        std::vector<int32_t> expected;
        for (int32_t r = 1; r <= n; ++r)
            expected.push_back(formulas.evaluate_at(text.toStdString(), r).value);
        QVERIFY(field10() == expected);
        // Lowest and highest working values, the bounds used when no full range was typed.
        const auto [lo, hi] = std::minmax_element(expected.begin(), expected.end());

        // A system code goes into expression and an own formula into formula; the other field
        // stays empty.
        QCOMPARE(QString::fromStdString(request.expression), own ? QString() : text);
        QCOMPARE(QString::fromStdString(request.formula), own ? text : QString());
        QCOMPARE(QString::fromStdString(request.name), QStringLiteral("测试名"));
        // Typed bounds come first. Otherwise the value range is used, widened to main_count values
        // when all values are equal. For example, a constant 0 with a main_count of 5 gives low 0
        // and high 4.
        if (given) {
            QCOMPARE(request.low, from.toInt());
            QCOMPARE(request.high, to.toInt());
        } else if (*lo == *hi) {
            QCOMPARE(request.low, *lo);
            QCOMPARE(request.high, *lo + ws->shape.main_count - 1);
        } else {
            QCOMPARE(request.low, *lo);
            QCOMPARE(request.high, *hi);
        }
        // After a start, the history position is 36 records before the last.
        QCOMPARE(ws->hist_dm.rec_no(), n - 36);
        // The working value lives in memory only.
        QCOMPARE(test::file_bytes(QString::fromStdString(ws->history_file_name())), history_before);
    }
};

// QTEST_MAIN creates the application and runs each private slot, with init and cleanup around it.
// The moc include is needed because the Q_OBJECT class is in this .cpp.
QTEST_MAIN(TestZbpxPage)
#include "test_zbpx_page.moc"
