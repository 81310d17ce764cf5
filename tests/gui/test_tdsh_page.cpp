/*
 * Drives the Tf_tdsh page through its widgets the way a user would, and checks the results against
 * the files it writes, the back-test core and the recorded message boxes and file dialogs. Each
 * test starts from a fresh fixture: init copies the bundle, opens a workspace on it and builds the
 * page with its Tf_fzsr and Tf_collectgs, and cleanup tears them down in reverse order. Widgets
 * are found by object name, so most checks key on names such as cb_<member>_gsgs. Dialog answers
 * are queued through set_next_answer, set_next_file_name and on_next_dialog, which must be armed
 * before the click that opens the dialog.
 */
#include "banker/Tf_collectgs.h"
#include "banker/Tf_resultjq.h"
#include "banker/Tf_scfa.h"
#include "banker/Tf_tdsh.h"
#include "banker/backtest.h"
#include "gui_test_support.h"
#include "indicator_pages/Tf_fzsr.h"
#include "shell/Tf_main.h"
#include "util/gbk.h"
#include "workspace.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace rz;

namespace {

// Joins the items as UTF-8 with a CRLF after each one, the last included, which is the byte layout
// the plan files are compared against; an empty list gives an empty array.
QByteArray lines(const QStringList& items) {
    QByteArray out;
    for (const QString& l : items)
        out += l.toUtf8() + "\r\n";
    return out;
}

// Returns n copies of line, and an empty list for n of zero or less. It fills the rest of a plan
// with the default formula: 10 plans of 60 minus 3 written formulas gives 597.
QStringList repeated(const QString& line, int n) {
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << line;
    return out;
}

} // namespace

// Qt runs init before and cleanup after each private slot, and every other slot is one test.
class TestTdshPage : public QObject {
    Q_OBJECT

private:
    // Fixture whose app directory both save() and the workspace point at.
    std::unique_ptr<test::GuiFixture> fx;
    std::unique_ptr<Workspace> ws;
    std::unique_ptr<Tf_fzsr> fzsr;
    std::unique_ptr<Tf_collectgs> collectgs;
    // The page under test is built from references to ws, fzsr and collectgs, so it must be
    // destroyed before them.
    std::unique_ptr<Tf_tdsh> w;

    // Looks up a widget of the page by object name; these helpers search inside w only, so widgets
    // of dialogs are found through the dialog itself.
    template <typename T> T* child(const QString& name) const { return test::find_child<T>(w.get(), name); }
    void click(const QString& name) { test::click_button(w.get(), name); }
    QComboBox* combo(const QString& name) const { return child<QComboBox>(name); }
    QLineEdit* edit(const QString& name) const { return child<QLineEdit>(name); }
    TdshTab* hmsh() const { return w->tab(BankerMember::hmsh); }
    // Path of a file in the save folder of the copied app directory, where the page keeps plan
    // files such as hmsh0.txt.
    QString save(const QString& name) const { return fx->app_dir() + "save/" + name; }
    // Issue number counted back from the newest record. from_end 0 reads record(record_count()),
    // which the export test uses as the last draw, so issue_at(49) starts a span of 50 draws.
    QString issue_at(int from_end) const {
        return QString::number(ws->hist_dm.record(ws->hist_dm.record_count() - from_end)[0]);
    }
    // Writes formula k of the current plan the way a user does: pick its number, type, confirm.
    void write_formula(int k, const QString& text) {
        combo("cb_hmsh_shgs")->setCurrentText(QString::number(k));
        edit("e_hmsh")->setText(text);
        click("b_hmsh_save");
    }
    // The same back-test through the core, for the expectations of the grid.
    BacktestResult core_backtest(BankerMember member, const std::vector<std::string>& formulas, int from_end,
                                 ListOrder order = ListOrder::plain) const {
        BacktestRequest r;
        r.member = member;
        r.formulas = formulas;
        // The start is the issue number of the draw, not its record index.
        r.start_issue = issue_at(from_end).toInt();
        r.order = order;
        return run_backtest(*ws, r);
    }
    void click_row(QTableView* table, int row) {
        // Column 1 holds the issue or the row's label, as the cell(…, 1) checks show; clicking
        // there selects the row.
        const QModelIndex index = table->model()->index(row, 1);
        // Scrolling first keeps the cell inside the viewport, so visualRect gives a point the
        // click can reach.
        table->scrollTo(index);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(index).center());
    }

private slots:
    void init() {
        fx = std::make_unique<test::GuiFixture>();
        // Built anew for every test, so each test works on its own fixture's app directory.
        QVERIFY(fx->copy_bundle());
        ws = std::make_unique<Workspace>();
        ws->open(fx->app_dir().toStdString());
        // The tests look back as far as 59 draws and jump to record 100, so more than 100 records
        // are needed.
        QVERIFY(ws->hist_dm.record_count() > 100);
        fzsr = std::make_unique<Tf_fzsr>(*ws);
        collectgs = std::make_unique<Tf_collectgs>(*ws);
        w = std::make_unique<Tf_tdsh>(*ws, *fzsr, *collectgs);
        w->resize(1400, 800);
        w->show();
        // A fixed seed makes the formula searches in later tests repeat the same way on each run.
        w->findChild<Tf_scfa*>()->set_seed(7);
    }
    // Destroys in reverse order of init, the page first, because it refers to the others.
    void cleanup() {
        w.reset();
        collectgs.reset();
        fzsr.reset();
        ws.reset();
        fx.reset();
    }

    void creationFillsListsAndMakesPlanFiles() {
        // Expected starting state per member: formulas per plan, the default count in use, and the
        // combo that lists the formula numbers.
        const struct {
            const char* member;
            int per_plan;
            const char* count;
            const char* number_list;
        } members[] = {
            {"hmsh", 60, "10", "cb_hmsh_shgs"}, {"lmsh", 60, "10", "cb_lmsh_shgs"},
            {"hmtd", 15, "5", "cb_hmtd_tdgs"},  {"fqtd", 10, "2", "cb_fqtd_tdgs"},
            {"hmsw", 30, "5", "cb_hmsw_shgs"},  {"selfsh", 100, "10", "cb_selfsh_shgs"},
        };
        for (const auto& m : members) {
            const QString name = QString::fromLatin1(m.member);
            // cb_<member>_gsgs offers one entry per possible count, up to per_plan; its current
            // text is the count in use, which also sizes the number list, e.g. 10 entries for
            // hmsh.
            QComboBox* count = combo("cb_" + name + "_gsgs");
            QCOMPARE(count->count(), m.per_plan);
            QCOMPARE(count->currentText(), QString::fromLatin1(m.count));
            QCOMPARE(combo(QString::fromLatin1(m.number_list))->count(), QString::fromLatin1(m.count).toInt());
            QCOMPARE(combo("cb_" + name + "_lbxs")->currentText(), QStringLiteral("常规显示"));
            QCOMPARE(combo("cb_" + name + "_fa")->itemText(9), QStringLiteral("方案十"));
            QCOMPARE(edit("e_" + name)->text(), QStringLiteral("[-1]z_hw"));
            // The start-issue list holds every record and defaults to the issue 49 from the end.
            QCOMPARE(combo("cb_" + name + "_qsq")->count(), ws->hist_dm.record_count());
            QCOMPARE(combo("cb_" + name + "_qsq")->currentText(), issue_at(49));
            // Each plan file holds ten plans of per_plan lines, all the default formula at first:
            // hmsh gives 10 × 60 = 600 lines. The custom tab has no plan file until one is loaded.
            if (name != "selfsh")
                QCOMPARE(test::file_bytes(save(name + "0.txt")), lines(repeated("[-1]z_hw", 10 * m.per_plan)));
        }
        QVERIFY(!QFile::exists(save("selfsh0.txt")));
        QCOMPARE(child<QPushButton>("b_hmtd_dcshsj")->text(), QStringLiteral("导出定胆数据"));
        QCOMPARE(child<QPushButton>("b_hmsw_dcshsj")->text(), QStringLiteral("导出杀号数据"));
        // The first tab is current, and creating the page raised no message box.
        QCOMPARE(w->pagecontrol()->currentWidget(), hmsh());
        QVERIFY(MessageBox::shown().isEmpty());

        // One special number: 特别码杀号 shows, 副区定胆 does not.
        QTabWidget* tabs = w->pagecontrol();
        QVERIFY(tabs->isTabVisible(tabs->indexOf(w->tab(BankerMember::lmsh))));
        QVERIFY(!tabs->isTabVisible(tabs->indexOf(w->tab(BankerMember::fqtd))));
        QCOMPARE(tabs->tabText(0), QStringLiteral("主区杀号"));
        QCOMPARE(tabs->tabText(5), QStringLiteral("自定义杀号"));
    }

    void tabsFollowTheNumberOfSpecialNumbers() {
        QTabWidget* tabs = w->pagecontrol();
        const auto shown = [tabs](TdshTab* t) { return tabs->isTabVisible(tabs->indexOf(t)); };
        const struct {
            int spec_count;
            bool lmsh;
            bool fqtd;
        } cases[] = {{2, true, true}, {0, false, false}, {1, true, false}};
        // Visibility is checked after a hide and show, so it follows spec_count at show time: 2
        // shows both tabs, 0 neither, 1 only lmsh, and hmsh always stays.
        for (const auto& c : cases) {
            w->hide();
            ws->shape.spec_count = c.spec_count;
            w->show();
            QCOMPARE(shown(w->tab(BankerMember::lmsh)), c.lmsh);
            QCOMPARE(shown(w->tab(BankerMember::fqtd)), c.fqtd);
            QVERIFY(shown(hmsh()));
        }
    }

    void doubleClickRevealsTheSingleSearch() {
        for (const char* b : {"b_hmsh_gsss", "b_lmsh_gsss", "b_hmtd_gsss"})
            QVERIFY2(child<QPushButton>(b)->isHidden(), b);
        // Double-clicking the first reveal label shows the single-search buttons of the hmsh, lmsh
        // and hmtd tabs at once, while fqtd's stays hidden.
        QLabel* start = hmsh()->reveal_labels().first();
        QCOMPARE(start->text(), QStringLiteral("起始期"));
        QTest::mouseDClick(start, Qt::LeftButton);
        for (const char* b : {"b_hmsh_gsss", "b_lmsh_gsss", "b_hmtd_gsss"})
            QVERIFY2(!child<QPushButton>(b)->isHidden(), b);
        QVERIFY(child<QPushButton>("b_fqtd_gsss")->isHidden());
    }

    void threeKillFormulasBackTested() {
        const int32_t count_before = ws->hist_dm.record_count();
        // Moving to record 100 lets the test check that the back-test puts the current record
        // back.
        ws->hist_dm.go_to(100);
        // A count of 3 shrinks the number list to 3. The plan still keeps 60 lines, 3 written and
        // 57 default, which with the other nine plans gives the 597 below.
        combo("cb_hmsh_gsgs")->setCurrentText(QStringLiteral("3"));
        QCOMPARE(combo("cb_hmsh_shgs")->count(), 3);
        write_formula(1, QStringLiteral("[-1]z_num1"));
        write_formula(2, QStringLiteral("(z_hz+[-1]z_num7)%30+1"));
        write_formula(3, QStringLiteral("[-2]z_hw+10"));
        QVERIFY(MessageBox::shown().isEmpty());
        QCOMPARE(test::file_bytes(save("hmsh0.txt")),
                 lines(QStringList{"[-1]z_num1", "(z_hz+[-1]z_num7)%30+1", "[-2]z_hw+10"} + repeated("[-1]z_hw", 597)));

        const BacktestGrid& g = hmsh()->grid();
        const BacktestGrid expected = backtest_grid(
            core_backtest(BankerMember::hmsh, {"[-1]z_num1", "(z_hz+[-1]z_num7)%30+1", "[-2]z_hw+10"}, 49));
        // Rows: one header, 50 draws from issue_at(49) to the newest, then three summary rows with
        // the forecast at 51 and the accuracy at 53, so 1 + 50 + 3 = 54. Columns: the 3 formulas
        // at 3..5 and the list at 6, 11 in all.
        QCOMPARE(g.row_count(), 54);
        QCOMPARE(g.column_count(), 11);
        QVERIFY(g.cells == expected.cells);
        QCOMPARE(g.cell(0, 6), std::string("杀号列表"));
        QCOMPARE(g.cell(53, 1), std::string("正确率"));
        QCOMPARE(g.cell(51, 1), std::string("预测期"));
        QCOMPARE(g.cell(1, 1), issue_at(49).toStdString());
        // The back-test leaves the history as it was.
        QCOMPARE(ws->hist_dm.record_count(), count_before);
        QCOMPARE(ws->hist_dm.rec_no(), 100);
        // The grid's last row is selected.
        QCOMPARE(hmsh()->table()->currentIndex().row(), 53);

        // Clicking the forecast row lists its numbers.
        click_row(hmsh()->table(), 51);
        QString memo;
        // The expected memo joins the values row_values gives for the forecast row, each followed
        // by two spaces.
        for (int32_t v : row_values(expected, 51, 1, 30))
            memo += QString::number(v) + "  ";
        QVERIFY(!memo.isEmpty());
        QCOMPARE(child<QPlainTextEdit>("m_hmsh_hm")->toPlainText(), memo);

        // The frequency order of the list column.
        combo("cb_hmsh_lbxs")->setCurrentIndex(2);
        const BacktestGrid by_count = backtest_grid(core_backtest(
            BankerMember::hmsh, {"[-1]z_num1", "(z_hz+[-1]z_num7)%30+1", "[-2]z_hw+10"}, 49, ListOrder::common_first));
        QVERIFY(hmsh()->grid().cells == by_count.cells);

        // An earlier start issue gives more rows.
        combo("cb_hmsh_qsq")->setCurrentText(issue_at(59));
        QCOMPARE(hmsh()->grid().row_count(), 64);
    }

    void failingFormulaIsReported() {
        // Only formula 2 fails. The error names it by number, and its column shows -1 on the first
        // draw row and 0 as accuracy.
        combo("cb_hmsh_gsgs")->setCurrentText(QStringLiteral("2"));
        write_formula(2, QStringLiteral("z_hz/0"));
        QCOMPARE(MessageBox::shown().last(), QStringLiteral("rorirez|第2条公式有误：除数不能为零"));
        QCOMPARE(hmsh()->grid().cell(1, 4), std::string("-1"));
        QCOMPARE(hmsh()->grid().cell(53, 4), std::string("0"));
    }

    void switchingPlansShowsTheirFormulas() {
        // Plan 1 (index 0) gets 5 and plan 2 gets 7; switching plans reloads that plan's formula
        // into the edit and the grid.
        write_formula(1, QStringLiteral("5"));
        combo("cb_hmsh_fa")->setCurrentIndex(1);
        QCOMPARE(edit("e_hmsh")->text(), QStringLiteral("[-1]z_hw"));
        write_formula(1, QStringLiteral("7"));
        QCOMPARE(hmsh()->grid().cell(1, 3).substr(0, 2), std::string("07"));
        combo("cb_hmsh_fa")->setCurrentIndex(0);
        QCOMPARE(edit("e_hmsh")->text(), QStringLiteral("5"));
        QCOMPARE(hmsh()->grid().cell(51, 3), std::string("05"));
        // Plan 2 is the 61st line of the file.
        const QList<QByteArray> file = test::file_bytes(save("hmsh0.txt")).split('\n');
        QCOMPARE(file[0], QByteArray("5\r"));
        QCOMPARE(file[60], QByteArray("7\r"));
    }

    void formulaGroupSavedAndImported() {
        // Formula 2 is non-ASCII text, so the saved bytes show the encoding the group export
        // writes.
        combo("cb_hmsh_gsgs")->setCurrentText(QStringLiteral("2"));
        write_formula(1, QStringLiteral("z_hz%30"));
        write_formula(2, QStringLiteral("公式"));
        // "否": only the formulas in use.
        MessageBox::set_next_answer(false);
        // Given without an extension, the name is saved as group.txt, while plan.txt below keeps
        // its name.
        FileDialog::set_next_file_name(save("group"));
        click("b_hmsh_savegsz");
        QCOMPARE(test::file_bytes(save("group.txt")), QByteArray("z_hz%30\r\n\xB9\xAB\xCA\xBD\r\n"));
        QVERIFY(MessageBox::shown().contains(
            QStringLiteral("选择|如果想保存当前整个方案，请选“是”;如果只保存当前所用公式组，请选“否”？")));
        // "是": the whole plan.
        MessageBox::set_next_answer(true);
        FileDialog::set_next_file_name(save("plan.txt"));
        click("b_hmsh_savegsz");
        // The whole plan is 60 lines, the 2 written formulas plus 58 defaults; no other plan goes
        // into the file.
        QCOMPARE(test::file_bytes(save("plan.txt")),
                 QByteArray("z_hz%30\r\n\xB9\xAB\xCA\xBD\r\n") + lines(repeated("[-1]z_hw", 58)));
        QCOMPARE(FileDialog::titles(), (QStringList{"保存公式集", "保存公式集"}));

        // Importing three formulas makes them the formulas in use and rewrites the plan file.
        test::write_file_bytes(save("three.txt"), "7\r\n8\r\n9\r\n");
        FileDialog::set_next_file_name(save("three.txt"));
        click("b_hmsh_dr");
        QCOMPARE(combo("cb_hmsh_gsgs")->currentText(), QStringLiteral("3"));
        QCOMPARE(combo("cb_hmsh_shgs")->count(), 3);
        QCOMPARE(edit("e_hmsh")->text(), QStringLiteral("7"));
        QCOMPARE(test::file_bytes(save("hmsh0.txt")), lines(QStringList{"7", "8", "9"} + repeated("[-1]z_hw", 597)));
        QCOMPARE(hmsh()->grid().column_count(), 11);
        // Row 51 is the forecast row; the third formula, 9, sits in column 5, padded to two
        // digits.
        QCOMPARE(hmsh()->grid().cell(51, 5), std::string("09"));

        // An empty file changes nothing.
        test::write_file_bytes(save("empty.txt"), "");
        FileDialog::set_next_file_name(save("empty.txt"));
        click("b_hmsh_dr");
        // The message carries the file's path, and the count, plan file and formulas stay as the
        // previous import left them.
        QCOMPARE(MessageBox::shown().last(), QStringLiteral("rorirez|公式集文件%1中没有公式").arg(save("empty.txt")));
        QCOMPARE(combo("cb_hmsh_gsgs")->currentText(), QStringLiteral("3"));
        QCOMPARE(test::file_bytes(save("hmsh0.txt")), lines(QStringList{"7", "8", "9"} + repeated("[-1]z_hw", 597)));
    }

    void collectingAddsTheCurrentFormula() {
        // The surrounding spaces are trimmed before the formula is added; the collection window is
        // shown and its add edit is left empty.
        edit("e_hmsh")->setText(QStringLiteral(" z_hz%7 "));
        click("b_hmsh_collect");
        QCOMPARE(collectgs->formulas(), QStringList{"z_hz%7"});
        QVERIFY(collectgs->isVisible());
        QCOMPARE(collectgs->findChild<QLineEdit*>("e_add")->text(), QString());
    }

    void intersectionOfTheSelectedRow() {
        combo("cb_hmsh_gsgs")->setCurrentText(QStringLiteral("3"));
        write_formula(1, QStringLiteral("5"));
        write_formula(2, QStringLiteral("5"));
        write_formula(3, QStringLiteral("7"));
        // The accuracy row is selected after a back-test: no draw to count.
        click("b_hmsh_jq");
        QCOMPARE(MessageBox::shown().last(), QStringLiteral("rorirez|请先在上面图表中选中要统计的那一期所在行。"));

        // Row 1 is the first draw, issue_at(49).
        click_row(hmsh()->table(), 1);
        QString caption;
        QString by_number;
        QString by_count;
        // The hook runs on the dialog that the next click opens; the texts are read there, and
        // Button1 closes the dialog.
        test::on_next_dialog([&](QWidget* d) {
            auto* r = qobject_cast<Tf_resultjq*>(d);
            QVERIFY(r);
            caption = r->windowTitle();
            by_number = r->memo_by_number()->toPlainText();
            by_count = r->memo_by_count()->toPlainText();
            r->findChild<QPushButton*>("Button1")->click();
        });
        click("b_hmsh_jq");
        QCOMPARE(caption, QStringLiteral("第%1期　　　　多公式运算结果交集统计").arg(issue_at(49)));
        // By number lists 1..30 with how many formulas gave each one: 5 comes from formulas 1 and
        // 2, and 7 from formula 3. By count sorts on that count, highest first, with ties in
        // number order.
        QVERIFY2(
            by_number.startsWith(QStringLiteral("1（0）；2（0）；3（0）；4（0）；5（2）；6（0）；7（1）；8（0）；")),
            qPrintable(by_number));
        QVERIFY(by_number.endsWith(QStringLiteral("30（0）；")));
        QVERIFY2(by_count.startsWith(QStringLiteral("5（2）；7（1）；1（0）；2（0）；3（0）；4（0）；6（0）；")),
                 qPrintable(by_count));
    }

    void exportWritesTheGrid() {
        combo("cb_hmsh_gsgs")->setCurrentText(QStringLiteral("2"));
        write_formula(1, QStringLiteral("5"));
        write_formula(2, QStringLiteral("31"));
        // Starting at issue_at(1) leaves two draws, so the export has a header line, two draw
        // lines and the forecast line.
        combo("cb_hmsh_qsq")->setCurrentText(issue_at(1));
        FileDialog::set_next_file_name(save("kill"));
        click("b_hmsh_dcshsj");
        QCOMPARE(FileDialog::titles().last(), QStringLiteral("保存杀号数据"));
        // The expected text is built in the same space-padded layout and passed through
        // to_gbk_text_file before it is compared with the saved bytes.
        const std::string text = " 期 数 公式01 公式02 \n" + issue_at(1).toStdString() + "  05     31     \n" +
                                 issue_at(0).toStdString() + "  05     31     \n预测期   05     31     \n";
        QCOMPARE(test::file_bytes(save("kill.txt")), QByteArray::fromStdString(to_gbk_text_file(text)));
    }

    void singleSearchReplacesTheCurrentFormula() {
        // Reveals the hidden search button first; the search then targets formula 2.
        QTest::mouseDClick(hmsh()->reveal_labels().first(), Qt::LeftButton);
        combo("cb_hmsh_shgs")->setCurrentText(QStringLiteral("2"));
        test::on_next_dialog([this](QWidget* d) {
            auto* scfa = qobject_cast<Tf_scfa*>(d);
            QVERIFY(scfa);
            QCOMPARE(scfa->windowTitle(), QStringLiteral("单个公式搜索"));
            // The dialog opens with 30 and 80 in these edits; the second is lowered to 70, the
            // target that the accuracy check at the end relies on.
            QCOMPARE(scfa->findChild<QLineEdit*>("e_qzto")->text(), QStringLiteral("30"));
            QCOMPARE(scfa->findChild<QLineEdit*>("e_mbzqlfrom")->text(), QStringLiteral("80"));
            scfa->findChild<QLineEdit*>("e_mbzqlfrom")->setText(QStringLiteral("70"));
            scfa->findChild<QPushButton*>("b_beginsc")->click();
            QTRY_VERIFY_WITH_TIMEOUT(scfa->findChild<QPushButton*>("b_apply")->isEnabled(), 30000);
            scfa->findChild<QPushButton*>("b_apply")->click();
        });
        click("b_hmsh_gsss");
        const QString found = edit("e_hmsh")->text();
        QVERIFY2(found.startsWith(QStringLiteral("((")) && found.endsWith(QStringLiteral(")%30+1")), qPrintable(found));
        const QList<QByteArray> file = test::file_bytes(save("hmsh0.txt")).split('\n');
        QCOMPARE(file[1], found.toUtf8() + '\r');
        QCOMPARE(file[0], QByteArray("[-1]z_hw\r"));
        // Its accuracy over the 50 draws is at least the target.
        QVERIFY(QString::fromStdString(hmsh()->grid().cell(53, 4)).toDouble() >= 70.0);
    }

    void optimiserReplacesThePlanAndStoppingKeepsIt() {
        // hmtd plans are 15 lines long; with three formulas in use, the optimiser has three to
        // collect.
        combo("cb_hmtd_gsgs")->setCurrentText(QStringLiteral("3"));
        w->pagecontrol()->setCurrentWidget(w->tab(BankerMember::hmtd));
        const QByteArray before = test::file_bytes(save("hmtd0.txt"));
        // Stopped half-way and cancelled: the plan stays.
        test::on_next_dialog([](QWidget* d) {
            auto* scfa = qobject_cast<Tf_scfa*>(d);
            QVERIFY(scfa);
            QCOMPARE(scfa->windowTitle(), QStringLiteral("优化方案"));
            QCOMPARE(scfa->findChild<QLineEdit*>("e_mbzqlfrom")->text(), QStringLiteral("20"));
            // 101 as both bounds lies above the 20..100 range, so nothing is collected. The second
            // click on b_beginsc stops the search after more than 500 tries, and apply stays
            // disabled.
            scfa->findChild<QLineEdit*>("e_mbzqlfrom")->setText(QStringLiteral("101"));
            scfa->findChild<QLineEdit*>("e_mbzqlto")->setText(QStringLiteral("101"));
            scfa->findChild<QPushButton*>("b_beginsc")->click();
            QTRY_VERIFY(scfa->tried() > 500);
            scfa->findChild<QPushButton*>("b_beginsc")->click();
            QVERIFY(!scfa->searching());
            QVERIFY(!scfa->findChild<QPushButton*>("b_apply")->isEnabled());
            scfa->findChild<QPushButton*>("b_cancel")->click();
        });
        click("b_hmtd_rebuildfa");
        // Cancel leaves the plan file byte for byte as it was.
        QCOMPARE(test::file_bytes(save("hmtd0.txt")), before);
        QCOMPARE(edit("e_hmtd")->text(), QStringLiteral("[-1]z_hw"));

        // A banker plan of three within 20..100 per cent.
        test::on_next_dialog([](QWidget* d) {
            auto* scfa = qobject_cast<Tf_scfa*>(d);
            QVERIFY(scfa);
            scfa->findChild<QPushButton*>("b_beginsc")->click();
            QTRY_VERIFY_WITH_TIMEOUT(scfa->findChild<QPushButton*>("b_apply")->isEnabled(), 30000);
            // With the default range from 20, the search ends with as many formulas as the plan
            // uses, 3.
            QCOMPARE(scfa->collected().size(), 3);
            scfa->findChild<QPushButton*>("b_apply")->click();
        });
        click("b_hmtd_rebuildfa");
        const QList<QByteArray> file = test::file_bytes(save("hmtd0.txt")).split('\n');
        for (int k = 0; k < 3; ++k)
            QVERIFY2(file[k].startsWith("((") && file[k].endsWith(")%30+1\r"), file[k].constData());
        QCOMPARE(file[3], QByteArray("[-1]z_hw\r"));
        QCOMPARE(edit("e_hmtd")->text().toUtf8() + '\r', file[0]);
        for (int k = 0; k < 3; ++k)
            QVERIFY(QString::fromStdString(w->tab(BankerMember::hmtd)->grid().cell(53, 3 + k)).toDouble() >= 20.0);
    }

    void customKillLoadsItsFile() {
        // A custom file starts with three header lines (the text shown in e_selfsh_zb and the two
        // range values), then the formulas; only two follow here.
        test::write_file_bytes(save("odd.scs"), "z_hz%10\r\n0\r\n9\r\n[-1]z_hz%10\r\nz_hz%10\r\n");
        w->pagecontrol()->setCurrentWidget(w->tab(BankerMember::selfsh));
        // Before a file is loaded there is nowhere to write to.
        edit("e_selfsh")->setText(QStringLiteral("z_hz%3"));
        // With no file loaded, the change stays in memory only: a message says so, no .scs file is
        // created, and plans() holds the formula.
        click("b_selfsh_save");
        QCOMPARE(MessageBox::shown().first(), QStringLiteral("rorirez|还没有载入自定义杀号文件，修改只保留到程序退出"));
        QCOMPARE(QDir(fx->app_dir() + "save").entryList({"*.scs"}), QStringList{"odd.scs"});
        QCOMPARE(w->tab(BankerMember::selfsh)->plans().formula(0, 1), std::string("z_hz%3"));
        // The count is set to 2 before loading; the file supplies two formulas, which the page
        // reports.
        combo("cb_selfsh_gsgs")->setCurrentText(QStringLiteral("2"));
        FileDialog::set_next_file_name(save("odd.scs"));
        click("b_selfsh_load");
        QCOMPARE(FileDialog::titles().last(), QStringLiteral(" 打开自定义杀号存储文件"));
        QCOMPARE(edit("e_selfsh_zb")->text(), QStringLiteral("z_hz%10"));
        // The optimizer has range edits of the same names.
        TdshTab* custom = w->tab(BankerMember::selfsh);
        QCOMPARE(custom->findChild<QLineEdit*>("e_qzfrom")->text(), QStringLiteral("0"));
        QCOMPARE(custom->findChild<QLineEdit*>("e_qzto")->text(), QStringLiteral("9"));
        QCOMPARE(edit("e_selfsh")->text(), QStringLiteral("[-1]z_hz%10"));
        const BacktestGrid& g = w->tab(BankerMember::selfsh)->grid();
        // The header texts embed the indicator read from the file.
        QCOMPARE(g.cell(0, 3), std::string("指标z_hz%10"));
        QCOMPARE(g.cell(0, 6), std::string("杀z_hz%10列表"));
        // Formula 2 is the indicator itself: it never holds.
        QCOMPARE(g.cell(53, 5), std::string("0"));
        QVERIFY(MessageBox::shown().last().contains(QStringLiteral("只有2条公式")));

        combo("cb_selfsh_shgs")->setCurrentText(QStringLiteral("2"));
        edit("e_selfsh")->setText(QStringLiteral("([-1]z_hz+1)%10"));
        click("b_selfsh_save");
        const QList<QByteArray> file = test::file_bytes(save("odd.scs")).split('\n');
        QCOMPARE(file.size(), 1004); // three header lines, 1000 formulas, and the empty rest after the last line end
        QCOMPARE(file[0], QByteArray("z_hz%10\r"));
        QCOMPARE(file[4], QByteArray("([-1]z_hz+1)%10\r"));
    }

    void damagedPlanFileIsReportedAndKept() {
        // The page is rebuilt after the file is damaged, so its constructor reads it; clearing old
        // messages lets the count check see only this one.
        w.reset();
        const QByteArray damaged = "1\r\n2\r\n\xFF\xFF\r\n4\r\n";
        test::write_file_bytes(save("hmtd0.txt"), damaged);
        MessageBox::clear();
        w = std::make_unique<Tf_tdsh>(*ws, *fzsr, *collectgs);
        w->show();
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY2(MessageBox::shown().first().contains(QStringLiteral("第3行已损坏")),
                 qPrintable(MessageBox::shown().first()));
        w->pagecontrol()->setCurrentWidget(w->tab(BankerMember::hmtd));
        // Reading keeps the lines before the damaged third one, so formula 1 is still 1.
        QCOMPARE(edit("e_hmtd")->text(), QStringLiteral("1"));
        edit("e_hmtd")->setText(QStringLiteral("11"));
        click("b_hmtd_save");
        QCOMPARE(test::file_bytes(save("hmtd0.txt.bak")), damaged);
        QVERIFY(MessageBox::shown().last().contains(QStringLiteral("原文件已另存为")));
        QCOMPARE(test::file_bytes(save("hmtd0.txt")), lines(QStringList{"11", "2"} + repeated("[-1]z_hw", 148)));
    }

    void menuEntryOpensThePage() {
        // Replaces the fixture from init with one built around a main window; the workspace is not
        // opened here.
        cleanup();
        fx = std::make_unique<test::GuiFixture>();
        QVERIFY(fx->copy_bundle());
        ws = std::make_unique<Workspace>();
        Tf_main main(*ws, fx->app_dir(), SettingsStore(fx->settings_file()));
        fzsr = std::make_unique<Tf_fzsr>(*ws);
        collectgs = std::make_unique<Tf_collectgs>(*ws);
        // The page is handed to the main window as a raw pointer, and set_page does not show it.
        auto* page = new Tf_tdsh(*ws, *fzsr, *collectgs);
        main.set_page(Tf_main::Page::tdsh, page);
        QVERIFY(!page->isVisible());
        auto* action = main.findChild<QAction*>("n_tdsh");
        QVERIFY(action && action->isEnabled());
        main.show();
        // Triggering the menu action shows the page and selects its tab in the main window; the
        // start-issue list then matches the history size.
        action->trigger();
        QVERIFY(page->isVisible());
        QCOMPARE(main.pagecontrol1()->currentWidget(), main.tab(Tf_main::Page::tdsh));
        QCOMPARE(page->findChild<QComboBox*>("cb_hmsh_qsq")->count(), ws->hist_dm.record_count());
        main.close();
    }
};

// QTEST_MAIN supplies main() with a QApplication, and the moc include builds the Q_OBJECT parts of
// the test class.
QTEST_MAIN(TestTdshPage)
#include "test_tdsh_page.moc"
