/*
 * Exercises the assist-input dialog Tf_fzsr and the custom indicator dialog Tf_addselfzb against
 * the saved list file save/selfzb.txt in the fixture's directory. Tf_fzsr builds its tabs from
 * assist_tabs, loads the saved file into lb_save when shown, appends a double-clicked item's code
 * to e_fzsr, and checks the formula on OK; ask runs it modally and hands back the trimmed text.
 * Tf_addselfzb uses a given Tf_fzsr for its assist button, and its add, modify and delete calls
 * change a caller's list and rewrite the file. Modal dialogs are driven from test::when_modal
 * callbacks registered before the call that opens them.
 */
#include "gui_test_support.h"
#include "indicator_pages/Tf_addselfzb.h"
#include "indicator_pages/Tf_fzsr.h"
#include "indicator_pages/saved_formula_lists.h"
#include "indicators/assist_lists.h"
#include "indicators/custom_indicators.h"
#include "widgets/controls.h"
#include "workspace.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace rz;

namespace {

// Builds the form MessageBox::shown records for this dialog's boxes: the title constant, a bar,
// then the text.
QString box(const QString& text) {
    return QString::fromLatin1(k_custom_indicator_box_title) + '|' + text;
}

void double_click_row(QListWidget* list, int row) {
    // Makes the row current and scrolls to it before double-clicking, so the click point lies
    // inside the viewport even for rows far down, such as row 123 of lb_zfxl.
    list->setCurrentRow(row);
    list->scrollToItem(list->item(row));
    const QRect r = list->visualItemRect(list->item(row));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

} // namespace

class TestCustomIndicators : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::GuiFixture> fx;
    std::unique_ptr<Workspace> ws;

    // The one file that every dialog in these tests loads from and saves to.
    QString saved_file() const { return fx->app_dir() + "save/selfzb.txt"; }

private slots:
    // Only the fixture and the workspace live in fields. Each test builds its dialogs on its own
    // stack, so they are destroyed before cleanup resets ws.
    void init() {
        fx = std::make_unique<test::GuiFixture>();
        ws = std::make_unique<Workspace>();
        ws->app_dir = fx->app_dir().toStdString();
    }
    void cleanup() {
        ws.reset();
        fx.reset();
    }

    void assistTabsAreBuiltFromTheCatalogue() {
        Tf_fzsr dlg(*ws);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("辅助输入"));
        QVERIFY(dlg.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(dlg.findChild<QLineEdit*>("e_fzsr"));
        QVERIFY(dlg.findChild<QPushButton*>("b_ok"));
        QVERIFY(dlg.findChild<QPushButton*>("b_cancel"));
        auto* pages = dlg.findChild<QTabWidget*>("PageControl1");
        QVERIFY(pages);

        const std::vector<AssistTab> tabs = assist_tabs("特别号");
        const QStringList names = {"lb_cgxl", "lb_hzxl", "lb_zfxl", "lb_ylxl", "lb_xhxc", "lb_ysf",
                                   "lb_save", "lb_ylzf", "lb_zfyl", "lb_lhxl", "lb_wsxl"};
        // Item counts in tab order. lb_save has 0 because the saved list is filled only when the
        // dialog is shown.
        const QList<int> counts = {66, 27, 124, 132, 43, 19, 0, 221, 124, 22, 105};
        QCOMPARE(pages->count(), 11);
        for (int t = 0; t < pages->count(); ++t) {
            const auto& tab = tabs[static_cast<size_t>(t)];
            QCOMPARE(pages->tabText(t), QString::fromStdString(tab.caption));
            auto* list = dlg.findChild<QListWidget*>(names[t]);
            QVERIFY2(list, qPrintable(names[t]));
            // Each list is the tab page itself, not a widget nested inside the page.
            QCOMPARE(pages->widget(t), list);
            QCOMPARE(list->count(), counts[t]);
            // One column width is computed per tab from all of its items, and every item's text is
            // built with that same width.
            const size_t column = assist_column(tab.items);
            for (int i = 0; i < list->count(); ++i)
                QCOMPARE(list->item(i)->text(),
                         QString::fromStdString(assist_item_text(tab.items[static_cast<size_t>(i)], column)));
        }
        QCOMPARE(dlg.lb_save(), dlg.findChild<QListWidget*>("lb_save"));
        auto* omissions = dlg.findChild<QListWidget*>("lb_ylxl");
        QCOMPARE(omissions->item(14)->text(), QStringLiteral("getylz(z_dsgs)           主区大数个数遗漏"));
        // Row 131, the last of lb_ylxl's 132 rows, has empty text: empty catalogue entries are
        // kept as items.
        QCOMPARE(omissions->item(131)->text(), QString());
    }

    void showingLoadsTheSavedListAndOpensTheOperators() {
        test::write_file_bytes(saved_file(), QByteArray("z_hz%10        \xBA\xCD\xCE\xB2\r\nz_hw\r\n"));
        Tf_fzsr dlg(*ws);
        // Showing the dialog reloads lb_save from the file and replaces this stale item. It also
        // switches away from tab 0 to the operator tab and moves focus to e_fzsr.
        dlg.lb_save()->addItem(QStringLiteral("stale"));
        dlg.PageControl1()->setCurrentIndex(0);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        dlg.activateWindow();
        QCOMPARE(list_lines(dlg.lb_save()), (QStringList{"z_hz%10        和尾", "z_hw"}));
        QCOMPARE(dlg.PageControl1()->tabText(dlg.PageControl1()->currentIndex()), QStringLiteral("运算符及函数"));
        // Focus arrives through the window system after activation, so it is polled rather than
        // checked once.
        QTRY_VERIFY(dlg.e_fzsr()->hasFocus());
        QVERIFY(MessageBox::shown().isEmpty());

        // A missing file keeps what the list had.
        dlg.hide();
        QVERIFY(QFile::remove(saved_file()));
        dlg.show();
        QCOMPARE(list_lines(dlg.lb_save()), (QStringList{"z_hz%10        和尾", "z_hw"}));
    }

    void anUnreadableSavedFileIsReported() {
        test::write_file_bytes(saved_file(), QByteArray("z_hz        \xBA\xCD\xFF\xFF\r\n"));
        Tf_fzsr dlg(*ws);
        dlg.show();
        QCOMPARE(dlg.lb_save()->count(), 0);
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY(MessageBox::shown().first().contains(saved_file()));
        QVERIFY(MessageBox::shown().first().contains(QStringLiteral("第1行不是GBK编码的文本")));
    }

    // Each row gives a list, a row to double-click, the edit text before, and the expected text
    // after. In every row the code goes at the end of the text, and only the code part of a saved
    // line is taken, not its description. The empty item leaves the text unchanged.
    void doubleClickAppendsTheCodeAtTheEnd_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("omission") << "lb_ylxl" << 14 << "z_hz+"
                                  << "z_hz+getylz(z_dsgs)";
        QTest::newRow("operator") << "lb_ysf" << 0 << "z_hz"
                                  << "z_hz+";
        QTest::newRow("function") << "lb_ysf" << 18 << ""
                                  << "getylzzf";
        QTest::newRow("special") << "lb_lhxl" << 17 << "1+"
                                 << "1+min(f_num1,[-1]f_num1,[-2]f_num1)";
        QTest::newRow("saved") << "lb_save" << 0 << "("
                               << "(z_hz%10";
        QTest::newRow("empty item") << "lb_zfxl" << 123 << "z_hz"
                                    << "z_hz";
    }

    void doubleClickAppendsTheCodeAtTheEnd() {
        QFETCH(QString, list);
        QFETCH(int, row);
        QFETCH(QString, before);
        QFETCH(QString, after);
        test::write_file_bytes(saved_file(), QByteArray("z_hz%10        \xBA\xCD\xCE\xB2\r\n"));
        Tf_fzsr dlg(*ws);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        auto* lb = dlg.findChild<QListWidget*>(list);
        QVERIFY(lb);
        dlg.PageControl1()->setCurrentWidget(lb);
        dlg.e_fzsr()->setText(before);
        // Putting the cursor at 0 makes the check meaningful: code inserted at the cursor would
        // show up at the front instead.
        dlg.e_fzsr()->setCursorPosition(0);
        double_click_row(lb, row);
        QCOMPARE(dlg.e_fzsr()->text(), after);
        // After the append, the cursor sits at the end of the new text.
        QCOMPARE(dlg.e_fzsr()->cursorPosition(), after.size());
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void doubleClickWithoutAChoiceSaysSo() {
        Tf_fzsr dlg(*ws);
        // The tall size leaves empty space below the 19 operator items, so there is somewhere to
        // double-click on no item.
        dlg.resize(860, 900);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        dlg.e_fzsr()->setText(QStringLiteral("z_hz"));
        // The empty saved list, and the space below the last operator.
        for (QListWidget* lb : {dlg.lb_save(), dlg.findChild<QListWidget*>("lb_ysf")}) {
            MessageBox::clear();
            dlg.PageControl1()->setCurrentWidget(lb);
            lb->setCurrentRow(-1);
            lb->clearSelection();
            // 5 pixels above the viewport bottom. The indexAt check confirms the point lies past
            // the last row before the click is made.
            const QPoint below(20, lb->viewport()->height() - 5);
            QVERIFY(!lb->indexAt(below).isValid());
            QTest::mouseDClick(lb->viewport(), Qt::LeftButton, {}, below);
            QCOMPARE(MessageBox::shown(), QStringList{box(QStringLiteral("请在列表框中双击你要输入的内容"))});
            QCOMPARE(dlg.e_fzsr()->text(), QStringLiteral("z_hz"));
        }
    }

    // Each row is a text that OK must refuse, with the message expected. A text of only spaces
    // counts as empty, while a space inside the formula is refused.
    void okRunsTheCheck_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << "   "
                               << "自定义公式不能为空";
        QTest::newRow("space") << "z_hz +1"
                               << "不能有空格";
        QTest::newRow("parens") << "(z_hz+1"
                                << "\"(\"与\")\"不匹配";
        QTest::newRow("brackets") << "[-1 z_hz"
                                  << "\"[\"与\"]\"不匹配";
    }

    void okRunsTheCheck() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        Tf_fzsr dlg(*ws);
        bool stayed_open = false;
        // Runs once the dialog is modal. The bad text is refused and the dialog stays open; then a
        // padded valid formula is accepted. reject runs only if OK did not close the dialog.
        test::when_modal([&] {
            dlg.e_fzsr()->setText(text);
            test::click_button(&dlg, "b_ok");
            stayed_open = dlg.isVisible();
            dlg.e_fzsr()->setText(QStringLiteral("  z_hz+1  "));
            test::click_button(&dlg, "b_ok");
            if (dlg.isVisible())
                dlg.reject();
        });
        QString formula = QStringLiteral("old");
        QVERIFY(dlg.ask(formula));
        QVERIFY(stayed_open);
        // Exactly one message was shown, and ask returned true with the trimmed formula in place
        // of old.
        QCOMPARE(MessageBox::shown(), QStringList{box(message)});
        QCOMPARE(formula, QStringLiteral("z_hz+1"));
    }

    // A formula longer than a condition-set record holds is still a formula: the assist dialog
    // and the saved list take it.
    void longFormulasAreAccepted() {
        // 305 characters: the prefix plus 300 ones.
        const QString long_formula = QStringLiteral("z_hz+") + QString(300, '1');
        Tf_fzsr fzsr(*ws);
        test::when_modal([&] {
            fzsr.e_fzsr()->setText(long_formula);
            test::click_button(&fzsr, "b_ok");
            if (fzsr.isVisible())
                fzsr.reject();
        });
        QString formula;
        QVERIFY(fzsr.ask(formula));
        QCOMPARE(formula, long_formula);

        Tf_addselfzb dlg(*ws, fzsr);
        QListWidget list;
        test::when_modal([&] {
            dlg.Edit1()->setText(long_formula);
            dlg.Edit2()->setText(QStringLiteral("长"));
            test::click_button(&dlg, "b_ok");
            if (dlg.isVisible())
                dlg.reject();
        });
        QVERIFY(dlg.add_selfzb(&list));
        QCOMPARE(list_lines(&list), QStringList{long_formula + QStringLiteral("        长")});
        // The file line is the formula, eight spaces, then the description bytes, ended by CRLF.
        // The formula is ASCII, so toLatin1 gives its bytes.
        QCOMPARE(test::file_bytes(saved_file()), long_formula.toLatin1() + QByteArray("        \xB3\xA4\r\n"));
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void askClearsTheEditAndCancelKeepsTheFormula() {
        Tf_fzsr dlg(*ws);
        dlg.e_fzsr()->setText(QStringLiteral("left over"));
        QString seen;
        test::when_modal([&] {
            seen = dlg.e_fzsr()->text();
            dlg.e_fzsr()->setText(QStringLiteral("z_hz"));
            test::click_button(&dlg, "b_cancel");
        });
        QString formula = QStringLiteral("old");
        // ask clears e_fzsr before showing the dialog, so the leftover text is gone by the time
        // the callback reads it. Cancel makes ask return false and leaves the caller's string
        // unchanged.
        QVERIFY(!dlg.ask(formula));
        QCOMPARE(seen, QString());
        QCOMPARE(formula, QStringLiteral("old"));
    }

    void addAppendsTheLineAndWritesTheFile() {
        Tf_fzsr fzsr(*ws);
        Tf_addselfzb dlg(*ws, fzsr);
        QListWidget list;
        list.addItem(QStringLiteral("z_hw"));
        dlg.Edit1()->setText(QStringLiteral("left over"));
        QStringList seen;
        test::when_modal([&] {
            seen << dlg.windowTitle() << dlg.Edit1()->text() << dlg.Edit2()->text();
            dlg.Edit1()->setText(QStringLiteral("  z_hz%10 "));
            dlg.Edit2()->setText(QStringLiteral(" 和尾 "));
            test::click_button(&dlg, "b_ok");
        });
        QVERIFY(dlg.add_selfzb(&list));
        // The add dialog opens with its add title and both edits empty, even though Edit1 was
        // filled beforehand.
        QCOMPARE(seen, (QStringList{"添加自定义指标", "", ""}));
        // Both edits are trimmed and joined by eight spaces. The line is appended to the caller's
        // list and made the current row.
        QCOMPARE(list_lines(&list), (QStringList{"z_hw", "z_hz%10        和尾"}));
        QCOMPARE(list.currentRow(), 1);
        // The file holds the whole list, including z_hw, which existed only in the list, so each
        // save writes the list in full.
        QCOMPARE(test::file_bytes(saved_file()), QByteArray("z_hw\r\nz_hz%10        \xBA\xCD\xCE\xB2\r\n"));
    }

    void aRejectedFormulaKeepsTheDialogOpen() {
        Tf_fzsr fzsr(*ws);
        Tf_addselfzb dlg(*ws, fzsr);
        QListWidget list;
        bool stayed_open = false;
        test::when_modal([&] {
            dlg.Edit1()->setText(QStringLiteral("z_hz 1"));
            test::click_button(&dlg, "b_ok");
            stayed_open = dlg.isVisible();
            test::click_button(&dlg, "b_cancel");
        });
        // A formula with a space gets the same refusal as in the assist dialog and the dialog
        // stays open. After cancel the list stays empty and no file is created.
        QVERIFY(!dlg.add_selfzb(&list));
        QVERIFY(stayed_open);
        QCOMPARE(MessageBox::shown(), QStringList{box(QStringLiteral("不能有空格"))});
        QCOMPARE(list.count(), 0);
        QVERIFY(!QFile::exists(saved_file()));
    }

    void modifyReplacesTheChosenLine() {
        Tf_fzsr fzsr(*ws);
        Tf_addselfzb dlg(*ws, fzsr);
        QListWidget list;
        list.addItems({"z_hz        和值", "z_hw        和尾值"});

        // Without a current row, modify shows a message and returns false.
        QVERIFY(!dlg.modify_selfzb(&list));
        QCOMPARE(MessageBox::shown(), QStringList{box(QStringLiteral("请先选择你要修改的指标"))});

        list.setCurrentRow(1);
        QStringList seen;
        test::when_modal([&] {
            seen << dlg.windowTitle() << dlg.Edit1()->text() << dlg.Edit2()->text();
            dlg.Edit1()->setText(QStringLiteral("z_hw%3"));
            test::click_button(&dlg, "b_ok");
        });
        QVERIFY(dlg.modify_selfzb(&list));
        // The dialog gets the modify title, and the current line is split back into formula and
        // description. Saving joins them again with eight spaces and rewrites both lines of the
        // file.
        QCOMPARE(seen, (QStringList{"修改自定义指标", "z_hw", "和尾值"}));
        QCOMPARE(list_lines(&list), (QStringList{"z_hz        和值", "z_hw%3        和尾值"}));
        QCOMPARE(test::file_bytes(saved_file()),
                 QByteArray("z_hz        \xBA\xCD\xD6\xB5\r\nz_hw%3        \xBA\xCD\xCE\xB2\xD6\xB5\r\n"));

        // Cancel changes nothing.
        test::when_modal([&] {
            dlg.Edit1()->setText(QStringLiteral("z_wh"));
            test::click_button(&dlg, "b_cancel");
        });
        QVERIFY(!dlg.modify_selfzb(&list));
        QCOMPARE(list_lines(&list), (QStringList{"z_hz        和值", "z_hw%3        和尾值"}));
    }

    void deleteRemovesTheChosenLine() {
        Tf_fzsr fzsr(*ws);
        Tf_addselfzb dlg(*ws, fzsr);
        QListWidget list;
        list.addItems({"z_hz        和值", "z_hw"});

        // With no current row, delete shows a message, returns false, and writes no file. With a
        // current row, it removes that line and writes the remaining list.
        QVERIFY(!dlg.delete_selfzb(&list));
        QCOMPARE(MessageBox::shown(), QStringList{box(QStringLiteral("请先选择你要删除的指标"))});
        QVERIFY(!QFile::exists(saved_file()));

        list.setCurrentRow(0);
        QVERIFY(dlg.delete_selfzb(&list));
        QCOMPARE(list_lines(&list), QStringList{"z_hw"});
        QCOMPARE(test::file_bytes(saved_file()), QByteArray("z_hw\r\n"));
    }

    void aFailedSavePutsTheListBack() {
        const QByteArray unreadable("z_hz        \xBA\xCD\xFF\xFF\r\n");
        test::write_file_bytes(saved_file(), unreadable);
        Tf_fzsr fzsr(*ws);
        Tf_addselfzb dlg(*ws, fzsr);
        QListWidget list;
        list.addItems({"z_hw", "z_wh"});
        list.setCurrentRow(1);

        // The file holds a line that is not valid GBK. Delete and add both fail here; each puts
        // the list back as it was, current row included, and the file keeps its original bytes.
        QVERIFY(!dlg.delete_selfzb(&list));
        QCOMPARE(list_lines(&list), (QStringList{"z_hw", "z_wh"}));
        QCOMPARE(list.currentRow(), 1);

        test::when_modal([&] {
            dlg.Edit1()->setText(QStringLiteral("z_hz"));
            test::click_button(&dlg, "b_ok");
        });
        QVERIFY(!dlg.add_selfzb(&list));
        QCOMPARE(list_lines(&list), (QStringList{"z_hw", "z_wh"}));
        // Two messages in total, and the first contains the text about not overwriting.
        QCOMPARE(MessageBox::shown().size(), 2);
        QVERIFY(MessageBox::shown().first().contains(QStringLiteral("没有覆盖")));
        QCOMPARE(test::file_bytes(saved_file()), unreadable);
    }

    void assistButtonFillsTheFormula() {
        test::write_file_bytes(saved_file(), QByteArray("getylz(z_hz)        \xBA\xCD\xD6\xB5\r\n"));
        Tf_fzsr fzsr(*ws);
        Tf_addselfzb dlg(*ws, fzsr);
        QListWidget list;
        QString assist_text_at_start;
        QString formula_from_assist;
        // The outer callback runs in the add dialog. It clicks b_fzsr, which opens Tf_fzsr
        // modally, so the inner callback must be registered before that click. Inside, e_fzsr
        // starts empty even though Edit1 held typed. The saved row appends its code, the test adds
        // %10 and spaces, and OK hands the trimmed formula back to Edit1.
        test::when_modal([&] {
            dlg.Edit1()->setText(QStringLiteral("typed"));
            test::when_modal([&] {
                assist_text_at_start = fzsr.e_fzsr()->text();
                fzsr.PageControl1()->setCurrentWidget(fzsr.lb_save());
                double_click_row(fzsr.lb_save(), 0);
                fzsr.e_fzsr()->setText(fzsr.e_fzsr()->text() + QStringLiteral("%10  "));
                test::click_button(&fzsr, "b_ok");
            });
            test::click_button(&dlg, "b_fzsr");
            formula_from_assist = dlg.Edit1()->text();
            dlg.Edit2()->setText(QStringLiteral("和值遗漏尾"));
            test::click_button(&dlg, "b_ok");
        });
        QVERIFY(dlg.add_selfzb(&list));
        QCOMPARE(assist_text_at_start, QString());
        QCOMPARE(formula_from_assist, QStringLiteral("getylz(z_hz)%10"));
        QCOMPARE(list_lines(&list), QStringList{"getylz(z_hz)%10        和值遗漏尾"});
    }
};

QTEST_MAIN(TestCustomIndicators)
#include "test_custom_indicators.moc"
