/*
 * Exercises the 行列式 tab of the analysis page on a copied history of 2995 draws. It covers paging
 * through draws, clicking the pick matrix, choosing layouts from slot files, designing layouts,
 * and sending row, column and shape filters to the ticket page. init builds a fresh fixture,
 * workspace and window for each test, brings the tab to front and clears the recorded message
 * boxes; cleanup releases them in reverse. Tests read the tab's page model only after a forced
 * repaint, count ellipse draw operations as picks, and answer dialogs through callbacks queued
 * before the click that opens them.
 */
#include "gui_test_support.h"
#include "shell/Tf_main.h"
#include "shell/application.h"
#include "views/Tf_fxd.h"
#include "views/fxd/fxd_matrix_tab.h"
#include "widgets/chart_canvas.h"
#include "workspace.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <functional>

using namespace rz;

// The "行列式" tab of the 综合分析 page on the real history: the layout choices, the navigation, the
// pick matrix, the designer and the hand-over of row and column choices to the ticket page.
class TestFxdMatrix : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::GuiFixture> fx;
    std::unique_ptr<Workspace> ws;
    std::unique_ptr<Tf_main> main;
    Tf_fxd* page = nullptr;
    // Non-owning, set in init and valid until cleanup resets main.
    FxdMatrixTab* tab = nullptr;

    // Searches only inside the matrix tab; the default type allows plain QWidget lookups such as
    // the enabled checks.
    template <typename T = QWidget> T* child(const char* name) const {
        return test::find_child<T>(tab, QString::fromLatin1(name));
    }

    // repaint paints at once, so page() and the picture match the current state; page() is read
    // only after this call.
    QImage painted() const {
        tab->canvas()->repaint();
        return tab->canvas()->picture();
    }

    // Counts the ellipse operations in the recorded drawing; each pick draws one ring, so one
    // toggle changes the count by one.
    static int rings(const MatrixPage& p) {
        int n = 0;
        for (const DrawOp& op : p.drawing.ops())
            n += op.kind == DrawKind::ellipse ? 1 : 0;
        return n;
    }

    // Chooses item index of cb_sort as the user does.
    void choose_layout(int index) const {
        auto* sort = child<QComboBox>("cb_sort");
        QVERIFY(sort);
        sort->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt emits only for user choices, so the
        // signal is emitted by hand to reach the tab's handler.
        emit sort->activated(index);
    }

    void shoot(const char* name) const {
        const QString dir = qEnvironmentVariable("RORIREZ_SCREENSHOTS");
        if (dir.isEmpty())
            return;
        QApplication::processEvents();
        QVERIFY(main->grab().save(dir + QStringLiteral("/fxd_%1.png").arg(QString::fromLatin1(name))));
    }

private slots:
    // Each test starts from a freshly copied bundle, so files written by one test never reach
    // another.
    void init() {
        fx = std::make_unique<test::GuiFixture>();
        QVERIFY(fx->copy_bundle());
        ws = std::make_unique<Workspace>();
        main = test::show_main_window(*ws, *fx);
        QVERIFY(main);
        page = qobject_cast<Tf_fxd*>(main->page(Tf_main::Page::fxd));
        QVERIFY(page);
        tab = qobject_cast<FxdMatrixTab*>(page->tab("ts_hns"));
        QVERIFY(tab);
        QTabWidget* tabs = page->pc_redfxd();
        QVERIFY(tabs->isTabVisible(tabs->indexOf(tab)));
        QCOMPARE(tabs->tabText(tabs->indexOf(tab)), QStringLiteral("行列式"));
        tabs->setCurrentWidget(tab);
        QApplication::processEvents();
        QCOMPARE(ws->hist_dm.record_count(), 2995);
        // Cleared last, so boxes shown while the window and tab were built are not counted by the
        // tests.
        MessageBox::clear();
    }

    void cleanup() {
        main.reset();
        ws.reset();
        fx.reset();
    }

    void shown_page_ends_with_the_pick_matrix_and_navigates() {
        QVERIFY(!painted().isNull());
        // 14 a page: 2995 + 2 - 14.
        QCOMPARE(tab->first_record(), 2983);
        // Showing the page moves the history cursor to its first shown record. Records 2983 to
        // 2995 are 13 draws, and the pick matrix makes the 14th column.
        QCOMPARE(ws->hist_dm.rec_no(), 2983);
        QCOMPARE(tab->page().shown, 14);
        QVERIFY(tab->page().pick_rect.width() > 0);
        QCOMPARE(child<QLineEdit>("e_hns_qm")->text(), QStringLiteral("常规行列式"));
        QCOMPARE(child<QLineEdit>("e_hns_c")->text(), QStringLiteral("5"));
        QCOMPARE(child<QLineEdit>("e_hns_r")->text(), QStringLiteral("6"));
        shoot("hns");

        // One page back subtracts 14: 2983 - 14 = 2969. That page does not reach the last draw, so
        // it has no pick matrix and its rectangle is empty.
        test::click_button(tab, "b_prior_page");
        QCOMPARE(tab->first_record(), 2969);
        painted();
        QCOMPARE(tab->page().pick_rect, Rect{});
        // Past the end: one back from the last draw, which then shows with the pick matrix.
        test::click_button(tab, "b_next_page");
        QCOMPARE(tab->first_record(), 2983);
        // From 2983 a full page forward would pass the end, so it stops at 2994. b_next then steps
        // one draw to 2995 and no further.
        test::click_button(tab, "b_next_page");
        QCOMPARE(tab->first_record(), 2994);
        test::click_button(tab, "b_next");
        QCOMPARE(tab->first_record(), 2995);
        test::click_button(tab, "b_next");
        QCOMPARE(tab->first_record(), 2995);
        painted();
        // From 2995 the page holds one draw plus the pick matrix: 2 columns.
        QCOMPARE(tab->page().shown, 2);
        test::click_button(tab, "b_prior");
        QCOMPARE(tab->first_record(), 2994);

        // A draw number makes that draw the first shown record, and 2026100 is record 2980. A
        // number not in the history leaves the page where it is.
        child<QLineEdit>("e_hnsqs")->setText(QStringLiteral("2026100"));
        test::click_button(tab, "b_jump");
        QCOMPARE(tab->first_record(), 2980);
        child<QLineEdit>("e_hnsqs")->setText(QStringLiteral("2026999"));
        test::click_button(tab, "b_jump");
        QCOMPARE(tab->first_record(), 2980);

        // The wheel of the page moves one draw a notch.
        QVERIFY(tab->scroll_by(3));
        // Three notches from 2980 give 2983; scroll_by reports that it handled the scroll.
        QCOMPARE(tab->first_record(), 2983);
        // cb_hns_showqs sets how many columns the page shows, and the next repaint shows 4.
        child<QComboBox>("cb_hns_showqs")->setCurrentText(QStringLiteral("4"));
        child<QComboBox>("cb_hns_x_count")->setCurrentText(QStringLiteral("2"));
        painted();
        QCOMPARE(tab->page().shown, 4);
    }

    void clicking_the_pick_matrix_toggles_picks() {
        painted();
        const MatrixPage before = tab->page();
        // The cell size in pixels comes from the last paint and must be positive for the click
        // arithmetic below.
        const int cell = before.cell;
        QVERIFY(cell > 0);
        // Row 2, column 3 of the natural matrix is 8.
        const QPoint at(before.pick_rect.left + 2 * cell + cell / 2, before.pick_rect.top + cell + cell / 2);
        // The point is the centre of the third column and second row: left + 2 cells + half a
        // cell, top + 1 cell + half a cell. With five columns that cell holds (2 - 1) * 5 + 3 = 8.
        QTest::mouseClick(tab->canvas(), Qt::LeftButton, {}, at);
        painted();
        QCOMPARE(rings(tab->page()), rings(before) + 1);
        // A second click on the same cell removes the pick again.
        QTest::mouseClick(tab->canvas(), Qt::LeftButton, {}, at);
        painted();
        QCOMPARE(rings(tab->page()), rings(before));
        QTest::mouseClick(tab->canvas(), Qt::LeftButton, {}, at);
        // After one more pick, a right click clears the picks, so the ring count is back to that
        // before any click.
        QTest::mouseClick(tab->canvas(), Qt::RightButton, {}, QPoint(5, 5));
        painted();
        QCOMPARE(rings(tab->page()), rings(before));
    }

    void row_and_column_choice_goes_to_the_ticket_page() {
        QWidget* zh = main->page(Tf_main::Page::zh);
        QVERIFY(zh);
        auto* list = test::find_child<QListWidget>(zh, QStringLiteral("lb_selfcond"));
        QVERIFY(list);
        const int before = list->count();

        // With no row or column checked, only a message is shown.
        test::click_button(tab, "b_dcfilter");
        QCOMPARE(MessageBox::shown(), QStringList{QStringLiteral("行列式|请选择好行号或列号")});
        child<QCheckBox>("cb_r1")->setChecked(true);
        child<QCheckBox>("cb_c2")->setChecked(true);
        test::click_button(tab, "b_dcfilter");
        // With a row and a column chosen but no count typed, another message is shown and the list
        // is unchanged.
        QCOMPARE(MessageBox::shown().last(), QStringLiteral("行列式|请设置好出号个数。"));
        QCOMPARE(list->count(), before);

        // Row 1 is 1..5 and column 2 is 2, 7, ..., 27 in the five-column layout, which makes the
        // ten numbers of the message. The typed 12 appears as counts 1 2, and cb_hns_rc adds 容错.
        child<QLineEdit>("e_chgs")->setText(QStringLiteral("12"));
        child<QCheckBox>("cb_hns_rc")->setChecked(true);
        MessageBox::clear();
        test::click_button(tab, "b_dcfilter");
        QCOMPARE(MessageBox::shown(),
                 QStringList{QStringLiteral("超强组号|行列式过滤设置结果是：号码组: 1  2  3  4  5  7  12  17  22  27  "
                                            ";出现个数:1 2 容错。现已成功导出到超强组号的自设条件中")});
        QCOMPARE(list->count(), before + 1);
        QVERIFY(list->item(before)->text().startsWith(QStringLiteral("号码组: 1  2  3  4  5  7  12  17  22  27")));
        // The export also ticks the condition checkbox on the ticket page.
        QVERIFY(test::find_child<QCheckBox>(zh, QStringLiteral("cb_selfcond"))->isChecked());

        // Reset unchecks the rows and empties the count.
        test::click_button(tab, "b_hns_reset");
        QVERIFY(!child<QCheckBox>("cb_r1")->isChecked());
        QVERIFY(child<QLineEdit>("e_chgs")->text().isEmpty());
    }

    void row_count_series_goes_to_the_analysis_page() {
        // Row 3 of the natural matrix, 11 .. 15: 2026100 (01 08 11 13 23 25 28) holds two of them.
        child<QCheckBox>("cb_r3")->setChecked(true);
        // The cursor is kept, to check that the export does not move it.
        const int32_t at = ws->hist_dm.rec_no();
        // Row 3 of the default layout holds 11 to 15. The count per draw goes to the analysis
        // page, and record 2980 holds two of them, 11 and 13.
        test::click_button(tab, "b_hns_glzs");
        QCOMPARE(ws->hist_dm.record(2980)[10], 2);
        QCOMPARE(ws->hist_dm.record(2995)[10], 1);
        QCOMPARE(ws->hist_dm.rec_no(), at);
    }

    void empty_rows_go_to_the_ticket_page_as_a_custom_condition() {
        QWidget* zh = main->page(Tf_main::Page::zh);
        auto* list = test::find_child<QListWidget>(zh, QStringLiteral("lb_selfzb"));
        QVERIFY(list);
        const int before = list->count();
        // With no count typed, the export only reports.
        test::click_button(tab, "b_hns_filter2_dc");
        QCOMPARE(MessageBox::shown(), QStringList{QStringLiteral("行列式|请输入个数")});
        QCOMPARE(list->count(), before);

        // Shuffles the layout; the copy taken here is compared with the workspace matrix after the
        // export.
        test::click_button(tab, "b_genrandsx");
        const MatrixLayout shuffled = tab->layout();
        child<QRadioButton>("rb_kngs")->setChecked(true);
        // Spaces around the typed counts are accepted.
        child<QLineEdit>("e_hns_filter2")->setText(QStringLiteral(" 0 1 "));
        // The question is answered false. The added line carries c_hnskhkn_1_5_6, whose last
        // fields match the 5 and 6 shown in e_hns_c and e_hns_r.
        MessageBox::set_next_answer(false);
        test::click_button(tab, "b_hns_filter2_dc");
        QCOMPARE(list->count(), before + 1);
        // The workspace matrix must equal the shuffled layout taken before the export.
        QVERIFY(list->item(before)->text().contains(QStringLiteral("c_hnskhkn_1_5_6")));
        // The filter reads the layout shown at the export.
        QVERIFY(ws->number_matrix.entries == shuffled.entries);
    }

    // "转至过滤设置" opens the ticket page with the shape code of the layout shown in its custom
    // condition edit, for the user to choose the values; nothing is appended yet.
    void row_shapes_go_to_the_custom_condition_edit() {
        QWidget* zh = main->page(Tf_main::Page::zh);
        auto* list = test::find_child<QListWidget>(zh, QStringLiteral("lb_selfzb"));
        QVERIFY(list);
        const int before = list->count();
        test::click_button(tab, "b_genrandsx");
        const MatrixLayout shuffled = tab->layout();
        child<QRadioButton>("rb_nzhxt")->setChecked(true);
        // The ticket page opens on its ts_zh_selfzb tab, with the code in e_selfzb and cb_selfzb
        // checked.
        test::click_button(tab, "b_hns_filter3_zz");
        QCOMPARE(main->pagecontrol1()->currentWidget(), main->tab(Tf_main::Page::zh));
        QCOMPARE(test::find_child<QLineEdit>(zh, QStringLiteral("e_selfzb"))->text(),
                 QStringLiteral("c_hnszhxt_1_5_6"));
        QVERIFY(test::find_child<QCheckBox>(zh, QStringLiteral("cb_selfzb"))->isChecked());
        QCOMPARE(test::find_child<QTabWidget>(zh, QStringLiteral("PageControl2"))->currentWidget()->objectName(),
                 QStringLiteral("ts_zh_selfzb"));
        // The shape export only fills the edit, so the list keeps its count.
        QCOMPARE(list->count(), before);
        // The filter reads the layout shown when the code was handed over.
        QVERIFY(ws->number_matrix.entries == shuffled.entries);
    }

    void saved_layouts_are_applied_and_damaged_ones_refused() {
        // Combo items 1 and 2 of cb_sort read the slot files inthns1.jz and inthns2.jz under
        // save/.
        const QString save = fx->app_dir() + QStringLiteral("save/");
        QVERIFY(QFile::copy(QStringLiteral(RORIREZ_TEST_DATA "/matrix_3x2.jz"), save + "inthns1.jz"));
        QVERIFY(QFile::copy(QStringLiteral(RORIREZ_TEST_DATA "/damaged/truncated.jz"), save + "inthns2.jz"));
        const QImage natural = painted();

        // 三排矩阵 has 3 columns and 2 rows, and the edits show both counts.
        choose_layout(1);
        QCOMPARE(child<QLineEdit>("e_hns_qm")->text(), QStringLiteral("三排矩阵"));
        QCOMPARE(child<QLineEdit>("e_hns_c")->text(), QStringLiteral("3"));
        QCOMPARE(child<QLineEdit>("e_hns_r")->text(), QStringLiteral("2"));
        QCOMPARE(tab->layout().at(2, 3), 18);
        const QImage three = painted();
        QVERIFY(three != natural);
        // Only rows 1..2 and columns 1..3 of the layout can be chosen.
        QVERIFY(child<QCheckBox>("cb_r2")->isEnabled());
        // Checkboxes for rows and columns outside the layout are disabled.
        QVERIFY(!child<QCheckBox>("cb_r3")->isEnabled());
        QVERIFY(!child<QCheckBox>("cb_c4")->isEnabled());

        // The truncated slot is refused with one message. The layout, the combo text and the
        // picture all stay those of 三排矩阵.
        choose_layout(2);
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY(MessageBox::shown().first().contains(QStringLiteral("已损坏：号码不足，应有9个，只有6个")));
        QCOMPARE(tab->layout().name, std::string("三排矩阵"));
        QCOMPARE(child<QComboBox>("cb_sort")->currentText(), QStringLiteral("三排矩阵"));
        QCOMPARE(painted(), three);

        // A slot without its file changes nothing.
        choose_layout(3);
        // No file was copied for item 3, so choosing it changes nothing and shows no box.
        QCOMPARE(tab->layout().name, std::string("三排矩阵"));
        QCOMPARE(MessageBox::shown().size(), 1);

        // Item 0 returns to the default layout and to its exact picture.
        choose_layout(0);
        QCOMPARE(tab->layout().name, std::string("常规行列式"));
        QCOMPARE(painted(), natural);

        // A random layout makes the combo show 自定义行列式 and names itself 随机行列式. Its first 30
        // entries, once sorted, must be 1..30, so each number appears once.
        test::click_button(tab, "b_genrandsx");
        QCOMPARE(child<QComboBox>("cb_sort")->currentText(), QStringLiteral("自定义行列式"));
        QCOMPARE(child<QLineEdit>("e_hns_qm")->text(), QStringLiteral("随机行列式"));
        std::vector<int32_t> shown(tab->layout().entries.begin(), tab->layout().entries.begin() + 30);
        std::sort(shown.begin(), shown.end());
        for (int i = 0; i < 30; ++i)
            QCOMPARE(shown[static_cast<size_t>(i)], i + 1);
    }

    void designed_layout_is_saved_to_a_slot_and_to_a_file() {
        // The designer makes a 2 X 2 matrix "09 21 / 03 空" named name; then answers the save dialog.
        const auto design = [](const char* name, std::function<void(QWidget*)> save_answer) {
            // The designer is set to 2 columns and 2 rows; only cells inside 2 x 2 are visible,
            // which the checks on cb_jz_2_0 and cb_jz_1_1 confirm.
            test::on_next_dialog([name, save_answer](QWidget* d) {
                test::find_child<QComboBox>(d, QStringLiteral("cb_jz_c"))->setCurrentText(QStringLiteral("2"));
                test::find_child<QComboBox>(d, QStringLiteral("cb_jz_r"))->setCurrentText(QStringLiteral("2"));
                test::find_child<QLineEdit>(d, QStringLiteral("e_qm"))->setText(QString::fromUtf8(name));
                QVERIFY(!test::find_child<QComboBox>(d, QStringLiteral("cb_jz_2_0"))->isVisible());
                QVERIFY(test::find_child<QComboBox>(d, QStringLiteral("cb_jz_1_1"))->isVisible());
                test::find_child<QComboBox>(d, QStringLiteral("cb_jz_0_0"))->setCurrentText(QStringLiteral("09"));
                test::find_child<QComboBox>(d, QStringLiteral("cb_jz_1_0"))->setCurrentText(QStringLiteral("21"));
                test::find_child<QComboBox>(d, QStringLiteral("cb_jz_0_1"))->setCurrentText(QStringLiteral("03"));
                // The save dialog opens once this one is closed.
                test::on_next_dialog(save_answer);
                // The save callback must be queued before accept_dialog closes the designer.
                test::accept_dialog(d);
            });
        };
        // rb_2 chooses saving to a file, and the file name comes from the answer queued on
        // FileDialog.
        const auto save_as_file = [](QWidget* d) {
            test::find_child<QRadioButton>(d, QStringLiteral("rb_2"))->setChecked(true);
            test::accept_dialog(d);
        };

        // Slot 2: the file, the list and the layout names file.
        design("四格", [](QWidget* d) {
            // Row 1 of lb_names stores the design in slot 2, file inthns2.jz, and renames combo
            // item 2.
            test::find_child<QListWidget>(d, QStringLiteral("lb_names"))->setCurrentRow(1);
            test::accept_dialog(d);
        });
        test::click_button(tab, "b_modrandsx");
        // QTRY_COMPARE waits, because the designer and the save dialog run from the event loop
        // after the click returns.
        QTRY_COMPARE(tab->layout().name, std::string("四格"));
        const QString slot = fx->app_dir() + QStringLiteral("save/inthns2.jz");
        // The slot file holds a name line, the two sizes and one line per row, each ended by CRLF.
        QCOMPARE(test::file_bytes(slot), QByteArray("\xcb\xc4\xb8\xf1\r\n2\r\n2\r\n09 21 \r\n03 99 \r\n"));
        QCOMPARE(child<QComboBox>("cb_sort")->itemText(2), QStringLiteral("四格"));
        // The combo keeps showing 自定义行列式 for the design just applied.
        QCOMPARE(child<QComboBox>("cb_sort")->currentText(), QStringLiteral("自定义行列式"));
        const QByteArray names = test::file_bytes(fx->app_dir() + QStringLiteral("save/hnssort.txt"));
        // The names file records the slot row followed by the name, with CRLF ends.
        QVERIFY(names.contains("1\r\n\xcb\xc4\xb8\xf1\r\n"));

        // "另存为", the extension appended; then a cancelled file dialog keeps the layout shown.
        const QString file = fx->dir->path() + QStringLiteral("/mine");
        // The name is given without an extension, and the save appends .jz.
        FileDialog::set_next_file_name(file);
        design("文件", save_as_file);
        test::click_button(tab, "b_modrandsx");
        QTRY_COMPARE(tab->layout().name, std::string("文件"));
        QVERIFY(QFile::exists(file + QStringLiteral(".jz")));

        // The file dialog answers with no name, and the layout shown stays 文件.
        FileDialog::set_next_file_name(QString());
        design("放弃", save_as_file);
        test::click_button(tab, "b_modrandsx");
        // processEvents instead of QTRY, because the check is that nothing changes.
        QApplication::processEvents();
        QCOMPARE(tab->layout().name, std::string("文件"));

        // A cancelled save dialog still applies the design, unsaved.
        design("暂用", [](QWidget* d) { QMetaObject::invokeMethod(d, "reject"); });
        // Rejecting the save dialog still applies the design without storing it.
        test::click_button(tab, "b_modrandsx");
        QTRY_COMPARE(tab->layout().name, std::string("暂用"));
        // at(1, 2) returns 21, the number entered in cb_jz_1_0.
        QCOMPARE(tab->layout().at(1, 2), 21);
    }
};

QTEST_MAIN(TestFxdMatrix)
#include "test_fxd_matrix.moc"
