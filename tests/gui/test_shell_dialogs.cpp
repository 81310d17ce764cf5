/*
 * Exercises the smaller shell windows and the shared control builders one at a time, each on a
 * widget built on the stack without a main window. Before each test, MessageBox is put in test
 * mode. Modal dialogs are driven by a zero-delay single-shot timer queued before exec. The click
 * or close then runs inside the dialog's own event loop, and the result that exec returns can be
 * checked. Tf_zj1 is tested for moving names between its two lists and for rebuilding
 * ws.component_table only when the dialog ends. Tf_showpic and BusyNotice are tested for sizing
 * and progress. Tf_largerset, the button, menu and list helpers, and Tf_hint are tested for their
 * texts and behaviour.
 */
#include "gui_test_support.h"
#include "shell/Tf_hint.h"
#include "shell/Tf_largerset.h"
#include "shell/Tf_showpic.h"
#include "shell/Tf_zj1.h"
#include "widgets/controls.h"
#include "workspace.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace rz;

namespace {} // namespace

class TestShellDialogs : public QObject {
    Q_OBJECT

private slots:
    void init() { MessageBox::set_test_mode(true); }

    void componentDialogMovesNamesBothWays() {
        Workspace ws;
        Tf_zj1 dlg(ws);
        dlg.show();
        // Both lists open with their first row current. Eight names start in use, matching the
        // table size checked in the closing test, and 22 are usable.
        QCOMPARE(dlg.lb_using()->currentRow(), 0);
        QCOMPARE(dlg.lb_usable()->currentRow(), 0);
        QCOMPARE(dlg.lb_usable()->count(), 22);

        dlg.lb_usable()->setCurrentRow(2); // 七区
        test::click_button(&dlg, "b_left");
        QCOMPARE(test::list_texts(dlg.lb_using()).last(), QStringLiteral("七区"));
        // The 8 names in use plus 七区 make 9.
        QCOMPARE(dlg.lb_using()->count(), 9);
        QVERIFY(!test::list_texts(dlg.lb_usable()).contains(QStringLiteral("七区")));
        // After a move, the source list's current row goes back to 0.
        QCOMPARE(dlg.lb_usable()->currentRow(), 0);

        dlg.lb_using()->setCurrentRow(0); // 尾号
        test::click_button(&dlg, "b_right");
        QCOMPARE(test::list_texts(dlg.lb_usable()).last(), QStringLiteral("尾号"));
        // Taking 尾号 from row 0 leaves 奇偶 at the head of the in-use list.
        QCOMPARE(test::list_texts(dlg.lb_using()).first(), QStringLiteral("奇偶"));
        QCOMPARE(dlg.lb_using()->currentRow(), 0);
    }

    void componentDialogKeepsLastUsedName() {
        Workspace ws;
        Tf_zj1 dlg(ws);
        dlg.show();
        // Twenty removals from row 0 against 8 names in use. Seven names move over, and the
        // remaining clicks leave the last name, 除四余数, where it is, so 22 + 7 = 29 names are
        // usable.
        for (int i = 0; i < 20; ++i) {
            dlg.lb_using()->setCurrentRow(0);
            test::click_button(&dlg, "b_right");
        }
        QCOMPARE(dlg.lb_using()->count(), 1);
        QCOMPARE(test::list_texts(dlg.lb_using()), QStringList{"除四余数"});
        QCOMPARE(dlg.lb_usable()->count(), 29);
    }

    void closingRebuildsComponentTable() {
        Workspace ws;
        Tf_zj1 dlg(ws);
        dlg.show();
        // Keep 小大, 三区, 除四余数 in use.
        for (const QString& name : QStringList{"尾号", "奇偶", "质合", "四区", "除三余数"}) {
            dlg.lb_using()->setCurrentItem(dlg.lb_using()->findItems(name, Qt::MatchExactly).first());
            test::click_button(&dlg, "b_right");
        }
        QCOMPARE(test::list_texts(dlg.lb_using()), (QStringList{"小大", "三区", "除四余数"}));
        QCOMPARE(ws.component_table.items.size(), size_t(8)); // unchanged until the dialog ends

        test::click_button(&dlg, "b_close");
        // b_close ends the dialog as accepted. Only then is the table rebuilt from the in-use
        // list, keeping that list's order.
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        const std::vector<tzj_list_items> expected = {{"小大", 2, 1}, {"三区", 3, 3}, {"除四余数", 4, 6}};
        QVERIFY(ws.component_table.items == expected);
    }

    void closingTheWindowAlsoRebuildsAndAccepts() {
        Workspace ws;
        Tf_zj1 dlg(ws);
        // The zero-delay timer fires inside exec's event loop, so the move and the close happen
        // while the dialog is modal.
        QTimer::singleShot(0, &dlg, [&] {
            dlg.lb_usable()->setCurrentRow(0); // 五区
            test::click_button(&dlg, "b_left");
            // Closing the window acts like b_close: exec returns Accepted and the table is
            // rebuilt.
            dlg.close();
        });
        QCOMPARE(dlg.exec(), int(QDialog::Accepted));
        // The 8 starting entries plus 五区, which is appended last.
        QCOMPARE(ws.component_table.items.size(), size_t(9));
        QCOMPARE(ws.component_table.items.back().name, std::string("五区"));
        QCOMPARE(int(ws.component_table.items.back().first_column), 31);
        QCOMPARE(int(ws.component_table.items.back().width), 5);
    }

    void busyNoticeShowsProgressUnderItsText() {
        Tf_showpic w;
        w.set_text(QStringLiteral("正在过滤中，请稍候..."));
        w.show();
        // The height with the text alone, which is the base for both height checks below.
        const int plain_height = w.height();
        QVERIFY(!w.progress_bar()->isVisible());
        w.set_progress(40);
        QVERIFY(w.progress_bar()->isVisible());
        QCOMPARE(w.progress_bar()->value(), 40);
        QVERIFY(w.height() > plain_height);
        // The bar is laid out below the label, not over it.
        QVERIFY(w.progress_bar()->geometry().top() >= w.l_showpic()->geometry().bottom());
        // A negative value hides the bar again, and the window shrinks back to its plain height.
        w.set_progress(-1);
        QVERIFY(!w.progress_bar()->isVisible());
        QCOMPARE(w.height(), plain_height);
    }

    void busyNoticeSizesToItsText() {
        Tf_showpic w;
        w.set_text(QStringLiteral("请稍候，正在更新数据."));
        w.show();
        // The label is the text's pixel advance plus 30, and the window is the advance plus 60. A
        // 200-pixel text gives a 230-pixel label in a 260-pixel window.
        const int advance = QFontMetrics(w.l_showpic()->font()).horizontalAdvance(w.text());
        QCOMPARE(w.l_showpic()->width(), advance + 30);
        QCOMPARE(w.width(), advance + 60);
        QCOMPARE(w.palette().color(QPalette::Window), QColor(0, 255, 255));

        // The window is hidden, given a different text and shown again. Its width then follows the
        // new text.
        w.hide();
        w.set_text(QStringLiteral("在线更新中，请稍候."));
        w.show();
        QCOMPARE(w.width(), QFontMetrics(w.l_showpic()->font()).horizontalAdvance(w.text()) + 60);
    }

    void busyNoticeServiceRecordsAndShows() {
        Tf_showpic w;
        // BusyNotice keeps its record of shown texts between uses, so the record is cleared before
        // this check.
        BusyNotice::clear();
        BusyNotice::set_window(&w);
        BusyNotice::show(QStringLiteral("请稍候"));
        QVERIFY(w.isVisible());
        QCOMPARE(w.text(), QStringLiteral("请稍候"));
        BusyNotice::hide();
        QVERIFY(!w.isVisible());
        QCOMPARE(BusyNotice::shown(), QStringList{"请稍候"});
        // The window is detached before w goes out of scope at the end of the test.
        BusyNotice::set_window(nullptr);
    }

    void pageSizeDialogOffersOneToFiveHundred() {
        Tf_largerset dlg;
        QCOMPARE(dlg.windowTitle(), QStringLiteral("设置"));
        QComboBox* combo = dlg.ComboBox1();
        // 500 entries, "1" to "500", with 60 chosen at the start. Text that is not a number reads
        // as page size 0.
        QCOMPARE(combo->count(), 500);
        QCOMPARE(combo->itemText(0), QStringLiteral("1"));
        QCOMPARE(combo->itemText(499), QStringLiteral("500"));
        QCOMPARE(combo->currentText(), QStringLiteral("60"));
        QCOMPARE(dlg.page_size(), 60);
        combo->setCurrentText(QStringLiteral("abc"));
        QCOMPARE(dlg.page_size(), 0);

        // Each exec gets its own timer. The first run is cancelled and the second is confirmed.
        QTimer::singleShot(0, &dlg, [&] { test::click_button(&dlg, "b_cancel"); });
        QCOMPARE(dlg.exec(), int(QDialog::Rejected));
        QTimer::singleShot(0, &dlg, [&] { test::click_button(&dlg, "b_ok"); });
        QCOMPARE(dlg.exec(), int(QDialog::Accepted));
    }

    void dialogButtonTablesKeepTheirOrderAndHandlers() {
        QDialog dlg;
        auto* row = new QHBoxLayout(&dlg);
        QStringList clicked;
        // The buttons come back in table order, are placed in the row at the same index, and have
        // autoDefault switched off.
        const QList<QPushButton*> made = add_dialog_buttons(row, &dlg,
                                                            {{"b_add", "添加", [&] { clicked << "add"; }},
                                                             {"b_clear", "清空", [&] { clicked << "clear"; }},
                                                             {"b_return", "返回", [&] { clicked << "return"; }}});
        QCOMPARE(made.size(), 3);
        QCOMPARE(made[1]->objectName(), QStringLiteral("b_clear"));
        QCOMPARE(made[1]->text(), QStringLiteral("清空"));
        QCOMPARE(row->indexOf(made[2]), 2);
        for (QPushButton* b : made)
            QVERIFY(!b->autoDefault());
        test::click_button(&dlg, "b_return");
        test::click_button(&dlg, "b_add");
        // The handlers fire in click order, not in table order.
        QCOMPARE(clicked, (QStringList{"return", "add"}));
    }

    void okCancelRowAcceptsAndRejects() {
        // A fresh dialog is built for each button, so each exec starts from a new layout and a new
        // result.
        for (const char* name : {"b_ok", "b_cancel"}) {
            QDialog dlg;
            auto* layout = new QHBoxLayout(&dlg);
            layout->addLayout(ok_cancel_row(&dlg));
            auto* ok = dlg.findChild<QPushButton*>("b_ok");
            // ok_cancel_row makes b_ok the default button, with the texts 确定 and 取消.
            QVERIFY(ok && ok->isDefault());
            QCOMPARE(ok->text(), QStringLiteral("确定"));
            QCOMPARE(dlg.findChild<QPushButton*>("b_cancel")->text(), QStringLiteral("取消"));
            QTimer::singleShot(0, &dlg, [&] { test::click_button(&dlg, name); });
            QCOMPARE(dlg.exec(), int(QString(name) == "b_ok" ? QDialog::Accepted : QDialog::Rejected));
        }
    }

    void menuTablesMakeNamedActionsAndSeparators() {
        QWidget owner;
        QMenu menu;
        int chosen = 0;
        // An empty entry, {}, becomes a separator, so three entries give three actions, with the
        // separator in the middle.
        add_menu_entries(&menu, &owner, {{"mi_a", "甲", [&] { chosen = 1; }}, {}, {"mi_b", "乙", [&] { chosen = 2; }}});
        const QList<QAction*> actions = menu.actions();
        QCOMPARE(actions.size(), 3);
        QCOMPARE(actions[0]->objectName(), QStringLiteral("mi_a"));
        QCOMPARE(actions[0]->text(), QStringLiteral("甲"));
        QVERIFY(actions[1]->isSeparator());
        actions[2]->trigger();
        QCOMPARE(chosen, 2);
    }

    void listLinesRoundTrip() {
        QListWidget list;
        list.addItem(QStringLiteral("old"));
        const std::vector<std::string> lines = {"Z1 奇数个数", "", "Z2 和值"};
        // set_list_lines replaces the old item, and the empty string comes back as an empty line.
        set_list_lines(&list, lines);
        QCOMPARE(list.count(), 3);
        QCOMPARE(list.item(0)->text(), QStringLiteral("Z1 奇数个数"));
        QCOMPARE(list_lines_utf8(&list), lines);
    }

    void hintPutsCaretAtStart() {
        QWidget owner;
        owner.resize(600, 400);
        owner.show();
        Tf_hint hint(&owner);
        hint.m_hint()->setPlainText(QStringLiteral("第一行\n第二行\n第三行"));
        // Before show, the caret is at the end and all the text is selected. Showing the hint
        // moves the caret to 0 and drops the selection.
        hint.m_hint()->moveCursor(QTextCursor::End);
        hint.m_hint()->selectAll();
        hint.show();
        QCOMPARE(hint.windowTitle(), QStringLiteral("提示"));
        QVERIFY(hint.m_hint()->isReadOnly());
        QCOMPARE(hint.m_hint()->textCursor().position(), 0);
        QVERIFY(!hint.m_hint()->textCursor().hasSelection());
        QCOMPARE(hint.m_hint()->palette().color(QPalette::Text), QColor(Qt::red));
    }
};

QTEST_MAIN(TestShellDialogs)
#include "test_shell_dialogs.moc"
