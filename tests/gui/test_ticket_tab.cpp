/*
 * Drives the combined-ticket tab through its buttons, popup menu and dialogs for three lottery
 * shapes, checking the tickets, grid, labels, messages and files that result. Each test calls
 * open_game, which rebuilds the Workspace and the Zh_ticket_tab. The tab reads the main and
 * special filter results through two lambdas over this fixture's main_results and special_results
 * members, so a test reassigns those tables before pressing a button. Modal dialogs are answered
 * ahead of time with on_next_dialog, and messages, status text, file dialogs and opened files are
 * checked through what MessageBox, StatusLine, FileDialog and the fixture record.
 */
#include "combination/zh_ticket_tab.h"
#include "dialogs/Tf_checkreward.h"
#include "dialogs/Tf_xgzh.h"
#include "gui_test_support.h"
#include "history/draw_text.h"
#include "services/status_line.h"
#include "util/gbk.h"
#include "workspace.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

using namespace rz;
using test::on_next_dialog;

namespace {

// The last draws of a real 双色球 history (6 of 1..33 + 1 of 1..16).
constexpr const char* k_ssq_draws = R"(2026092 09 11 12 25 30 33 11
2026093 05 08 15 20 21 24 09
2026094 06 13 15 17 24 25 01
2026095 04 06 14 21 22 33 16
2026096 01 04 16 22 26 31 04
2026097 05 16 24 26 29 30 02
2026098 08 16 18 22 25 26 07
2026099 01 12 14 18 30 31 02
2026100 03 04 09 13 22 31 04
2026101 05 06 08 09 24 25 12
2026102 03 04 10 13 16 25 09
2026103 04 11 20 27 28 30 15
2026104 11 12 13 19 20 31 03
2026105 02 04 13 14 15 30 08
2026106 06 11 13 14 22 30 14
2026107 01 05 09 17 24 33 04
2026108 06 11 13 14 20 28 16
2026109 09 12 15 26 30 33 06
2026110 02 05 16 19 26 32 14
2026111 06 07 14 22 31 32 05
2026112 01 04 11 12 17 29 11
2026113 03 04 20 24 29 30 11
2026114 07 18 23 24 29 31 10
2026115 04 13 14 18 22 24 03
)";

// Picks the data open_game builds: qlc opens the bundled data folder, ssq fills an in-memory
// history from k_ssq_draws, and two_specials is a five-plus-two shape with no stored draws at all.
enum Game { qlc, ssq, two_specials };

// Indexed by Ticket::level: 0 is the no-prize text and 1..7 the prize levels, so it gives the
// prize column's expected cell text for each level.
const char* const k_prize_texts[] = {"未中奖", "一等奖", "二等奖", "三等奖", "四等奖", "五等奖", "六等奖", "七等奖"};

// Zero-pads to two digits, e.g. 7 gives "07" and 12 stays "12", which is how the grid cells,
// dialogs and ticket files show numbers.
QString two(int32_t n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Joins zero-padded numbers with dashes, e.g. {5, 12, 30} gives "05-12-30", the form typed into
// the dialogs' number edits.
QString dashed(const std::vector<int32_t>& numbers) {
    QStringList parts;
    for (int32_t n : numbers)
        parts << two(n);
    return parts.join('-');
}

bool contains(const std::vector<int32_t>& v, int32_t n) {
    return std::find(v.begin(), v.end(), n) != v.end();
}

// Builds a result table from explicit rows. ResultTable::add reads a byte array, so each row is
// first copied into uint8_t.
ResultTable table_of(int width, const std::vector<std::vector<int32_t>>& rows) {
    ResultTable t(width);
    for (const auto& r : rows) {
        std::vector<uint8_t> bytes(r.begin(), r.end());
        t.add(bytes.data());
    }
    return t;
}

// n main results 1..k, 2..k+1, ... wrapping inside 1..main_max.
ResultTable main_rows(const LotteryShape& shape, int64_t n) {
    ResultTable t(shape.main_count);
    std::vector<uint8_t> row(static_cast<size_t>(shape.main_count));
    for (int64_t i = 0; i < n; ++i) {
        for (int j = 0; j < shape.main_count; ++j)
            row[static_cast<size_t>(j)] = static_cast<uint8_t>(1 + (i + j) % shape.main_max);
        std::sort(row.begin(), row.end());
        t.add(row.data());
    }
    return t;
}

// Widens row i's main_count numbers to int32_t, so the result compares directly with Ticket::main
// and Ticket::spec.
std::vector<int32_t> numbers_of(const ResultTable& t, int64_t i) {
    return std::vector<int32_t>(t.numbers(i), t.numbers(i) + t.main_count());
}

// One stored draw split into its issue, main numbers and special numbers; some_draw returns issue
// 0 when it finds none.
struct Draw {
    int32_t issue = 0;
    std::vector<int32_t> main;
    std::vector<int32_t> spec;
};

} // namespace

// Each private slot is one Qt Test case; a slot with a _data twin runs once per row of that data
// function.
class TestTicketTab : public QObject {
    Q_OBJECT

private:
    // Owns the application folder and records what the code under test opened; created in init and
    // dropped last in cleanup.
    std::unique_ptr<test::GuiFixture> fx;
    std::unique_ptr<Workspace> ws;
    // Read by the tab through the lambda each time it matches, imports or checks, so reassigning
    // it is how a test feeds new results.
    ResultTable main_results;
    ResultTable special_results;
    // Refers to *ws, so cleanup destroys it before the workspace.
    std::unique_ptr<Zh_ticket_tab> tab;

    // The bundled 七乐彩 data folder, or a workspace built in memory for another shape.
    void open_game(Game game) {
        // A new workspace on every call, so no history or forecast row carries over from an
        // earlier test.
        ws = std::make_unique<Workspace>();
        if (game == qlc) {
            // Copies the bundled data into the application folder before opening it. The checks
            // pin the shape the other tests assume: seven main numbers of 1..30 and one special
            // number.
            QVERIFY(fx->copy_bundle());
            ws->open(fx->app_dir().toStdString());
            QCOMPARE(ws->shape.main_count, 7);
            QCOMPARE(ws->shape.main_max, 30);
            QCOMPARE(ws->shape.spec_count, 1);
            // More than 100 stored draws, so some_draw has plenty of records to search.
            QVERIFY(ws->hist_dm.record_count() > 100);
        } else {
            // Only the folder, labels and shape are set by hand; two_specials keeps an empty
            // history.
            ws->app_dir = fx->app_dir().toStdString();
            ws->main_label = "红号";
            ws->spec_label = "蓝号";
            ws->shape = game == ssq ? LotteryShape{6, 1, 33, 1, 1, 16, true} : LotteryShape{5, 1, 35, 2, 1, 12, true};
            if (game == ssq) {
                std::vector<DrawLine> draws;
                // Each line of k_ssq_draws holds an issue and 7 numbers, so the 24 lines become 24
                // records.
                const Status s = parse_draw_text(k_ssq_draws, 7, draws);
                QVERIFY2(s.is_ok(), s.message().c_str());
                append_draws(ws->hist_dm, draws);
                QCOMPARE(ws->hist_dm.record_count(), 24);
            }
        }
        // Both result tables start empty with the shape's widths, so tests that never set them see
        // no filter results.
        main_results = ResultTable(ws->shape.main_count);
        special_results = ResultTable(ws->shape.spec_count);
        // The lambdas capture this, so the tab always sees the current members. The first returns
        // a reference; the second has a deduced return type and so returns a copy.
        tab = std::make_unique<Zh_ticket_tab>(
            *ws, [this]() -> const ResultTable& { return main_results; }, [this] { return special_results; });
        tab->resize(1000, 600);
        tab->show();
    }

    template <typename T> T* child(const QString& name) const { return test::find_child<T>(tab.get(), name); }
    void click(const QString& name) { test::click_button(tab.get(), name); }
    // Menu actions are found by object name in the tab's popup menu pm_sqgl.
    void trigger(const QString& action) { test::trigger_action(tab->pm_sqgl(), action); }
    void select_row(int row) {
        QTableView* grid = tab->sg_sqzh();
        // Cleared first so the menu actions see exactly the one row chosen here.
        grid->selectionModel()->clearSelection();
        grid->selectRow(row);
    }
    QString count_label() const { return child<QLabel>("l_sqzh_zs")->text(); }
    QAbstractItemModel* grid() const { return tab->sg_sqzh()->model(); }
    QString cell(int row, int col) const { return grid()->index(row, col).data().toString(); }
    // MessageBox::shown records each message as text with a '|' separator; this returns the part
    // after the first '|' of the latest one, or an empty string if none was shown.
    QString last_message() const {
        const QStringList shown = MessageBox::shown();
        return shown.isEmpty() ? QString() : shown.back().section('|', 1);
    }
    QString spec_label() const { return QString::fromStdString(ws->spec_label); }
    // The special result table of n rows: 1, 2, ... (two numbers for two special numbers).
    void set_special_rows(int n) {
        special_results = ResultTable(ws->shape.spec_count);
        for (int i = 0; i < n; ++i) {
            std::vector<uint8_t> row;
            for (int j = 0; j < ws->shape.spec_count; ++j)
                row.push_back(static_cast<uint8_t>(1 + (i + j) % ws->shape.spec_max));
            std::sort(row.begin(), row.end());
            special_results.add(row.data());
        }
    }
    // Style index 0 is 顺序匹配, 1 is 随机匹配 and 2 is 全组合匹配, in the order the combo box lists them.
    void match(int style) {
        child<QComboBox>("cb_sqzh_style")->setCurrentIndex(style);
        click("b_sqzh_match");
    }
    // A stored draw whose special number is not among its main numbers, a few draws before the last.
    Draw some_draw() const {
        // Record layout: element 0 is the issue, then main_count main numbers, then spec_count
        // special numbers.
        const t_s_dm& hist = ws->hist_dm;
        const int k = ws->shape.main_count;
        // Starts at the second-to-last record and walks back to record 1, so the latest draw is
        // never chosen.
        for (int32_t r = hist.record_count() - 2; r >= 1; --r) {
            const DrawRecord& rec = hist.record(r);
            Draw d{rec[0],
                   {rec.begin() + 1, rec.begin() + 1 + k},
                   {rec.begin() + 1 + k, rec.begin() + 1 + k + ws->shape.spec_count}};
            if (!contains(d.main, d.spec[0]))
                return d;
        }
        return {};
    }
    // A ticket with `hits` of the drawn main numbers (from position `offset`), the drawn special
    // number when with_spec, and undrawn numbers for the rest.
    std::vector<int32_t> ticket_for(const Draw& d, int hits, bool with_spec, int offset) const {
        // Takes hits drawn numbers from position offset; offset + hits must stay within the draw's
        // main numbers.
        std::vector<int32_t> t(d.main.begin() + offset, d.main.begin() + offset + hits);
        if (with_spec)
            t.push_back(d.spec[0]);
        // Fills up to main_count with the smallest numbers that are neither drawn main nor drawn
        // special, so the filler never adds a hit. Example: 4 hits with the special give 4 drawn
        // numbers, the special and the two lowest undrawn numbers for a 7-number ticket.
        for (int32_t n = 1; n <= ws->shape.main_max && static_cast<int>(t.size()) < ws->shape.main_count; ++n)
            if (!contains(d.main, n) && !contains(d.spec, n))
                t.push_back(n);
        std::sort(t.begin(), t.end());
        return t;
    }
    // Answers the draw dialog by typing an issue and pressing "确定".
    void answer_with_issue(int32_t issue) {
        // Registered before the click that opens the modal dialog, since the click does not return
        // until the dialog closes. Typing the issue makes the dialog fill the numbers itself.
        on_next_dialog([issue](QWidget* w) {
            auto* d = qobject_cast<Tf_checkreward*>(w);
            QVERIFY(d);
            QTest::keyClicks(d->me_qs(), QString::number(issue));
            QTest::mouseClick(d->findChild<QPushButton*>("b_ok"), Qt::LeftButton);
        });
    }
    // Sets both edits directly, skipping the issue lookup, so any text, including malformed text,
    // reaches the check.
    void answer_with_numbers(const QString& main, const QString& spec) {
        on_next_dialog([main, spec](QWidget* w) {
            auto* d = qobject_cast<Tf_checkreward*>(w);
            QVERIFY(d);
            d->e_zh()->setText(main);
            d->e_spec()->setText(spec);
            QTest::mouseClick(d->findChild<QPushButton*>("b_ok"), Qt::LeftButton);
        });
    }

    // Only the two games with stored draws; two_specials has no history, so tests that need a draw
    // or this data set leave it out.
    void add_games() {
        QTest::addColumn<int>("game");
        QTest::newRow("七乐彩") << int(qlc);
        QTest::newRow("双色球") << int(ssq);
    }

private slots:
    void init() {
        // A fresh fixture per test. The status line is cleared so every comparison sees only text
        // set by this test.
        fx = std::make_unique<test::GuiFixture>();
        StatusLine::set(QString());
    }
    void cleanup() {
        // Reverse order of dependency: the tab refers to the workspace.
        tab.reset();
        ws.reset();
        fx.reset();
    }

    // Checks the layout only; no results are set, so the grid is empty and the count label shows
    // zero tickets.
    void tab_has_its_controls() {
        open_game(qlc);
        QCOMPARE(tab->objectName(), QString("ts_sqzh"));
        QCOMPARE(tab->sg_sqzh()->objectName(), QString("sg_sqzh"));
        QCOMPARE(tab->sg_sqzh()->toolTip(), QString("按右键弹出组号操作菜单"));
        QVERIFY(child<QPlainTextEdit>("m_reward"));
        QCOMPARE(count_label(), QString("投注结果：共0注"));
        auto* style = child<QComboBox>("cb_sqzh_style");
        QCOMPARE(style->count(), 3);
        QCOMPARE(style->itemText(0) + style->itemText(1) + style->itemText(2), QString("顺序匹配随机匹配全组合匹配"));
        QCOMPARE(child<QLineEdit>("me_zh_jxzh")->text(), QString("10"));
        const std::pair<const char*, const char*> buttons[] = {{"b_sqzh_match", "开始匹配"},
                                                               {"b_sqzh_check", "对奖"},
                                                               {"b_sqzh_print", "打印"},
                                                               {"b_sqzh_jxzh", "机选组号"},
                                                               {"b_sqzh_import", "导入过滤结果"}};
        for (const auto& [name, caption] : buttons)
            QCOMPARE(child<QPushButton>(name)->text(), QString::fromUtf8(caption));
        QStringList entries;
        for (QAction* a : tab->pm_sqgl()->actions())
            if (!a->isSeparator())
                entries << a->text();
        QCOMPARE(entries,
                 QStringList({"加到预测区", "清除预测区", "保存组号", "载入组号", "添加组号", "删除组号", "修改组号"}));
        QCOMPARE(grid()->headerData(0, Qt::Horizontal).toString(), QString("序号"));
        // For 七乐彩 the grid has the 序号 column, then seven main columns, so column 7 is the last
        // main number.
        QCOMPARE(grid()->headerData(7, Qt::Horizontal).toString(), QString::fromStdString(ws->main_label) + "7");
        // The special number has its own column after the main numbers.
        QCOMPARE(grid()->headerData(8, Qt::Horizontal).toString(), QString::fromStdString(ws->spec_label));
        // 1 index column + 7 main columns + 1 special column.
        QCOMPARE(grid()->columnCount(), 9);
    }

    void matching_styles_pair_main_and_special_results_data() { add_games(); }
    void matching_styles_pair_main_and_special_results() {
        QFETCH(int, game);
        open_game(Game(game));
        main_results = main_rows(ws->shape, 3);
        set_special_rows(2);
        const int k = ws->shape.main_count;

        match(0); // 顺序匹配: 1-1, 2-2, 3-1
        // 顺序匹配 cycles through the special results: with 3 main and 2 special rows, ticket i takes
        // special row i % 2, giving 0, 1, 0.
        const int pairs[] = {0, 1, 0};
        QCOMPARE(tab->tickets().size(), size_t{3});
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(tab->tickets()[i].main, numbers_of(main_results, i));
            QCOMPARE(tab->tickets()[i].spec, numbers_of(special_results, pairs[i]));
        }
        QCOMPARE(StatusLine::text(), QString("超强组号  已得到双区组合数有3个"));
        QCOMPARE(count_label(), QString("投注结果：共3注"));
        QCOMPARE(grid()->rowCount(), 3);
        // Index column, k main columns and one special column; for 双色球 that is 1 + 6 + 1 = 8.
        QCOMPARE(grid()->columnCount(), k + 2);
        QCOMPARE(cell(2, 0), QString("第3条"));
        QCOMPARE(cell(1, 1), two(main_results.numbers(1)[0]));
        // Column k is the last main column, which holds the row's largest number because the rows
        // are sorted.
        QCOMPARE(cell(2, k), two(main_results.numbers(2)[k - 1]));
        QCOMPARE(cell(2, k + 1), two(tab->tickets()[2].spec[0]));

        match(1); // 随机匹配: each main result once, in order, with one of the special results
        QCOMPARE(tab->tickets().size(), size_t{3});
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(tab->tickets()[i].main, numbers_of(main_results, i));
            const auto& s = tab->tickets()[i].spec;
            QVERIFY(s == numbers_of(special_results, 0) || s == numbers_of(special_results, 1));
        }

        match(2); // 全组合匹配: main results in the outer loop
        // 3 main rows x 2 special rows = 6 tickets. Ticket i pairs main row i / 2 with special row
        // i % 2; e.g. ticket 3 is main row 1 with special row 1.
        QCOMPARE(tab->tickets().size(), size_t{6});
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(tab->tickets()[i].main, numbers_of(main_results, i / 2));
            QCOMPARE(tab->tickets()[i].spec, numbers_of(special_results, i % 2));
        }
        QCOMPARE(StatusLine::text(), QString("超强组号  已得到双区组合数有6个"));
        QCOMPARE(count_label(), QString("投注结果：共6注"));
        QVERIFY(MessageBox::shown().isEmpty());
    }

    // The limit is 50000 tickets. 全组合匹配 makes mains x specials tickets, so 25001 x 2 = 50002 is
    // refused and 25000 x 2 = 50000 passes; the other styles make one ticket per main row, so
    // 50001 is refused and 50000 passes. A missing table is refused before any count.
    void matching_refusals_keep_the_tickets_data() {
        QTest::addColumn<int>("game");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("mains");
        QTest::addColumn<int>("specials");
        QTest::addColumn<QString>("message"); // empty: matching succeeds
        const QString too_many = "双区组合后得到的注数不能超过50000条，请缩小过滤范围";
        for (int game : {int(qlc), int(ssq)}) {
            // The special label comes from the workspace: the bundled 七乐彩 data, or the one
            // open_game sets for 双色球.
            const QString label = game == qlc ? "特别号" : "蓝号";
            const char* g = game == qlc ? "七乐彩" : "双色球";
            QTest::addRow("%s all pairs 25001x2", g) << game << 2 << 25001 << 2 << too_many;
            QTest::addRow("%s all pairs 25000x2", g) << game << 2 << 25000 << 2 << QString();
            QTest::addRow("%s in order 50001", g) << game << 0 << 50001 << 1 << too_many;
            QTest::addRow("%s random 50001", g) << game << 1 << 50001 << 1 << too_many;
            QTest::addRow("%s in order 50000", g) << game << 0 << 50000 << 1 << QString();
            QTest::addRow("%s no main results", g)
                << game << 0 << 0 << 2 << QString("主区没有过滤结果，请先在主区号码中得出过滤结果");
            QTest::addRow("%s no special results", g)
                << game << 0 << 4 << 0 << label + "没有过滤结果，请先得出" + label + "过滤结果";
            QTest::addRow("%s all pairs, no special results", g)
                << game << 2 << 4 << 0 << label + "没有过滤结果，请先得出" + label + "过滤结果";
        }
    }
    void matching_refusals_keep_the_tickets() {
        QFETCH(int, game);
        QFETCH(int, style);
        QFETCH(int, mains);
        QFETCH(int, specials);
        QFETCH(QString, message);
        open_game(Game(game));
        // Ten random tickets first, so a refusal can be shown to leave them exactly as they were.
        click("b_sqzh_jxzh");
        const std::vector<Ticket> before = tab->tickets();
        QCOMPARE(before.size(), size_t{10});
        // Cleared after the random tickets, so a refusal can be seen to set no status text.
        StatusLine::set(QString());
        main_results = main_rows(ws->shape, mains);
        set_special_rows(specials);
        match(style);
        if (message.isEmpty()) {
            QVERIFY(MessageBox::shown().isEmpty());
            // Mirrors the counting rule: mains x specials for style 2, otherwise one ticket per
            // main row.
            const int64_t expected = style == 2 ? int64_t(mains) * specials : mains;
            QCOMPARE(int64_t(tab->tickets().size()), expected);
            QCOMPARE(StatusLine::text(), QStringLiteral("超强组号  已得到双区组合数有%1个").arg(expected));
            QCOMPARE(count_label(), QStringLiteral("投注结果：共%1注").arg(expected));
        } else {
            QCOMPARE(last_message(), message);
            QCOMPARE(tab->tickets(), before);
            QCOMPARE(count_label(), QString("投注结果：共10注"));
            QVERIFY(StatusLine::text().isEmpty());
        }
    }

    void import_takes_the_main_results_data() { add_games(); }
    void import_takes_the_main_results() {
        QFETCH(int, game);
        open_game(Game(game));
        // Import ignores the special results and copies the main rows as tickets with empty
        // special lists.
        main_results = main_rows(ws->shape, 4);
        click("b_sqzh_import");
        QVERIFY(MessageBox::shown().isEmpty());
        QCOMPARE(tab->tickets().size(), size_t{4});
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(tab->tickets()[i].main, numbers_of(main_results, i));
            QVERIFY(tab->tickets()[i].spec.empty());
        }
        QCOMPARE(count_label(), QString("投注结果：共4注"));

        // Too many results: refused, and the old tickets are gone as the import began.
        main_results = main_rows(ws->shape, 50001);
        click("b_sqzh_import");
        QCOMPARE(last_message(), QString("请将组号注数缩小到50000注以内"));
        // Unlike matching, a refused import does not keep the old tickets: the table is already
        // empty.
        QVERIFY(tab->tickets().empty());
        QCOMPARE(count_label(), QString("投注结果：共0注"));

        main_results = main_rows(ws->shape, 50000);
        click("b_sqzh_import");
        QCOMPARE(tab->tickets().size(), size_t{50000});

        // An empty main table is refused with its own message and also leaves no tickets, making
        // two messages in this test.
        main_results = ResultTable(ws->shape.main_count);
        click("b_sqzh_import");
        QCOMPARE(last_message(), QString("请先在主区过滤中得出投注过滤结果,再进行对奖"));
        QVERIFY(tab->tickets().empty());
        QCOMPARE(int(MessageBox::shown().size()), 2);
    }

    void random_tickets_have_the_shape_data() {
        QTest::addColumn<int>("game");
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("expected");
        for (int game : {int(qlc), int(ssq), int(two_specials)}) {
            const char* g = game == qlc ? "七乐彩" : game == ssq ? "双色球" : "5+2";
            QTest::addRow("%s default", g) << game << "10" << 10;
            // An empty count field falls back to 10 tickets.
            QTest::addRow("%s empty", g) << game << "" << 10;
            QTest::addRow("%s 250", g) << game << "250" << 250;
        }
    }
    void random_tickets_have_the_shape() {
        QFETCH(int, game);
        QFETCH(QString, count);
        QFETCH(int, expected);
        open_game(Game(game));
        auto* edit = child<QLineEdit>("me_zh_jxzh");
        edit->setText("123456");
        QCOMPARE(edit->text(), QString("1234")); // four digits at most
        edit->setText(count);
        click("b_sqzh_jxzh");
        const LotteryShape& shape = ws->shape;
        QCOMPARE(int(tab->tickets().size()), expected);
        QCOMPARE(count_label(), QStringLiteral("投注结果：共%1注").arg(expected));
        // Counts how often each main number appears over all tickets; index 0 is unused.
        std::vector<int> seen(static_cast<size_t>(shape.main_max) + 1, 0);
        for (const Ticket& t : tab->tickets()) {
            QCOMPARE(int(t.main.size()), shape.main_count);
            // adjacent_find with greater_equal finds the first pair that is not rising, so finding
            // none means strictly ascending with no repeats.
            QVERIFY(std::adjacent_find(t.main.begin(), t.main.end(), std::greater_equal<>()) == t.main.end());
            QVERIFY(t.main.front() >= 1 && t.main.back() <= shape.main_max);
            QCOMPARE(int(t.spec.size()), shape.spec_count);
            QVERIFY(std::adjacent_find(t.spec.begin(), t.spec.end(), std::greater_equal<>()) == t.spec.end());
            QVERIFY(t.spec.front() >= 1 && t.spec.back() <= shape.spec_max);
            for (int32_t n : t.main)
                ++seen[static_cast<size_t>(n)];
        }
        // 250 tickets give at least 1250 main numbers over at most 35 values, so every value
        // should appear at least once.
        if (expected >= 250) // not stuck on a few numbers
            QCOMPARE(int(std::count(seen.begin() + 1, seen.end(), 0)), 0);
    }

    void draw_dialog_looks_up_issues_data() { add_games(); }
    void draw_dialog_looks_up_issues() {
        QFETCH(int, game);
        open_game(Game(game));
        const Draw d = some_draw();
        QVERIFY(d.issue > 0);
        // A stored six-digit issue that the first six digits typed would find.
        t_s_dm hist;
        // issue / 10 drops the last digit, e.g. 2026100 gives 202610. That record is filled with
        // 1s, so the edits would change if the dialog looked up the issue after six digits.
        std::vector<DrawLine> draws{{d.issue / 10, std::vector<int32_t>(d.main.size() + d.spec.size(), 1)}};
        draws.push_back(DrawLine{d.issue, d.main});
        draws.back().numbers.insert(draws.back().numbers.end(), d.spec.begin(), d.spec.end());
        append_draws(hist, draws);
        Tf_checkreward dialog;
        dialog.prepare(ws->shape, "主", "特", hist);
        QCOMPARE(dialog.windowTitle(), QString("对奖"));
        QCOMPARE(dialog.l_zh()->text(), QString("主"));
        QCOMPARE(dialog.l_spec()->text(), QString("特"));
        QStringList groups;
        for (int i = 0; i < ws->shape.main_count; ++i)
            groups << "00";
        // One "00" group per main number, e.g. seven groups for 七乐彩, followed by the mask's ';'
        // fill-character part.
        QVERIFY(dialog.e_zh()->inputMask().startsWith(groups.join('-') + ";"));
        QVERIFY(dialog.e_spec()->inputMask().startsWith("00;"));
        dialog.show();
        QCOMPARE(dialog.focusWidget(), static_cast<QWidget*>(dialog.me_qs()));
        // An empty masked edit still reports its separators, so the blank text is captured here
        // instead of being assumed empty.
        const QString blank_main = dialog.e_zh()->text();

        // Six digits do nothing; the seventh finds the draw and fills both edits.
        const QString issue = QString::number(d.issue);
        QTest::keyClicks(dialog.me_qs(), issue.left(6));
        QCOMPARE(dialog.e_zh()->text(), blank_main);
        QTest::keyClicks(dialog.me_qs(), issue.mid(6));
        QCOMPARE(dialog.e_zh()->text(), dashed(d.main));
        QCOMPARE(dialog.e_spec()->text(), dashed(d.spec));
        // Seeded with 99 so the test proves read_numbers replaced the whole contents.
        std::vector<int32_t> main{99};
        std::vector<int32_t> spec{99};
        // An empty returned message means the numbers were read and stored.
        QVERIFY(dialog.read_numbers(main, spec).isEmpty());
        QCOMPARE(main, d.main);
        QCOMPARE(spec, d.spec);

        // An issue that is not stored leaves what the user typed.
        dialog.e_zh()->setText("01-02");
        dialog.me_qs()->setText("1999001");
        // Only the start is compared, since the masked edit keeps its separators after the typed
        // text.
        QCOMPARE(dialog.e_zh()->text().left(5), QString("01-02"));
        // Missing numbers are refused with a message and leave the output alone.
        const QString message = dialog.read_numbers(main, spec);
        // The message names the count and the label "主" passed to prepare, not the workspace
        // label.
        QCOMPARE(message, QStringLiteral("请输入%1个主，号码之间用“-”分隔").arg(ws->shape.main_count));
        // After a refusal, the output vectors still hold the previous successful read.
        QCOMPARE(main, d.main);
        dialog.e_zh()->setText(dashed(d.main));
        dialog.e_spec()->clear();
        QCOMPARE(dialog.read_numbers(main, spec), QString("请输入1个特，号码之间用“-”分隔"));

        // Showing it again starts empty.
        dialog.hide();
        dialog.show();
        QVERIFY(dialog.me_qs()->text().isEmpty());
        QCOMPARE(dialog.e_zh()->text(), blank_main);
    }

    void prize_check_ranks_tickets_and_sums_up_data() { add_games(); }
    void prize_check_ranks_tickets_and_sums_up() {
        QFETCH(int, game);
        open_game(Game(game));
        const Draw d = some_draw();
        QVERIFY(d.issue > 0);
        // hits drawn main numbers from position offset, whether the ticket carries the drawn
        // special, and the prize level the tab is expected to give.
        struct Case {
            int hits;
            bool with_spec;
            int offset;
            int level;
        };
        // Given worst first, so the check has to reorder them; the two 七等奖 keep their order.
        const std::vector<Case> cases =
            Game(game) == qlc
                ? std::vector<Case>{{2, false, 0, 0}, {4, false, 0, 7}, {3, true, 0, 0}, {4, true, 0, 6},
                                    {5, false, 0, 5}, {4, false, 3, 7}, {5, true, 0, 4}, {6, false, 0, 3},
                                    {6, true, 0, 2},  {7, false, 0, 1}}
                : std::vector<Case>{{0, false, 0, 0}, {4, false, 0, 7}, {3, true, 0, 0}, {4, true, 0, 6},
                                    {5, false, 0, 5}, {4, false, 2, 7}, {5, true, 0, 4}, {6, false, 0, 3}};
        std::vector<std::vector<int32_t>> rows;
        for (const Case& c : cases)
            rows.push_back(ticket_for(d, c.hits, c.with_spec, c.offset));
        main_results = table_of(ws->shape.main_count, rows);
        // One special row, so 顺序匹配 gives every ticket the same special numbers and keeps the rows
        // in the given order.
        set_special_rows(1);
        match(0);
        QCOMPARE(tab->tickets().size(), cases.size());

        answer_with_issue(d.issue);
        click("b_sqzh_check");
        QVERIFY2(MessageBox::shown().isEmpty(), qPrintable(MessageBox::shown().join(';')));

        std::vector<size_t> order(cases.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        // The expected order: level ascending, with 0 ranked as 999 so tickets without a prize
        // come last, and stable_sort keeping ties in input order. For 七乐彩 that is cases 9, 8, 7,
        // 6, 4, 3, 1, 5, 0, 2.
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            auto rank = [&](size_t i) { return cases[i].level == 0 ? 999 : cases[i].level; };
            return rank(a) < rank(b);
        });
        std::array<int, 8> counts{};
        const int k = ws->shape.main_count;
        // The check adds a prize column after the special column, so k + 3 columns.
        QCOMPARE(grid()->columnCount(), k + 3);
        QCOMPARE(grid()->headerData(k + 2, Qt::Horizontal).toString(), QString("中奖情况"));
        for (size_t i = 0; i < order.size(); ++i) {
            const Case& c = cases[order[i]];
            const Ticket& t = tab->tickets()[i];
            QCOMPARE(t.main, rows[order[i]]);
            QCOMPARE(t.level, c.level);
            QCOMPARE(t.spec, numbers_of(special_results, 0)); // the level is kept beside them
            QCOMPARE(cell(int(i), k + 2), QString::fromUtf8(k_prize_texts[c.level]));
            // The index column is renumbered after the reorder, so row i shows i + 1.
            QCOMPARE(cell(int(i), 0), QStringLiteral("第%1条").arg(i + 1));
            ++counts[static_cast<size_t>(c.level)];
        }
        // Every level is counted, so the counts add up to the tickets.
        QVERIFY(counts[7] > 0);
        // Levels 1..7 are listed first and the no-prize count last, although it sits in counts[0].
        const QString summary =
            QStringLiteral(
                "一等奖:%1个;二等奖:%2个;三等奖:%3个;四等奖:%4个;五等奖:%5个;六等奖:%6个;七等奖:%7个;未中奖:%8个")
                .arg(counts[1])
                .arg(counts[2])
                .arg(counts[3])
                .arg(counts[4])
                .arg(counts[5])
                .arg(counts[6])
                .arg(counts[7])
                .arg(counts[0]);
        QCOMPARE(child<QPlainTextEdit>("m_reward")->toPlainText(), summary);

        // Numbers typed by hand instead of an issue give the same check.
        const std::vector<Ticket> checked = tab->tickets();
        answer_with_numbers(dashed(d.main), dashed(d.spec));
        click("b_sqzh_check");
        // Same draw, same tickets, so the re-check leaves tickets, order and levels unchanged.
        QCOMPARE(tab->tickets(), checked);

        // A malformed draw is refused; the tickets keep their prizes.
        answer_with_numbers("01-02-03", dashed(d.spec));
        click("b_sqzh_check");
        // The tab's message uses the workspace's main label, unlike the bare dialog test above,
        // which used the label passed to prepare.
        QCOMPARE(last_message(),
                 QStringLiteral("请输入%1个%2，号码之间用“-”分隔").arg(k).arg(QString::fromStdString(ws->main_label)));
        QCOMPARE(tab->tickets(), checked);
        QCOMPARE(child<QPlainTextEdit>("m_reward")->toPlainText(), summary);

        // Cancel changes nothing either.
        on_next_dialog([](QWidget* w) { QTest::mouseClick(w->findChild<QPushButton*>("b_cancel"), Qt::LeftButton); });
        click("b_sqzh_check");
        QCOMPARE(tab->tickets(), checked);

        // Any other change hides the prize column again.
        select_row(0);
        // Deleting a ticket drops the prize column, so the column count is back to k + 2.
        trigger("mi_sqdeletezh");
        QCOMPARE(grid()->columnCount(), k + 2);
        QCOMPARE(tab->tickets().size(), cases.size() - 1);
    }

    void ticket_files_round_trip_data() { add_games(); }
    void ticket_files_round_trip() {
        QFETCH(int, game);
        open_game(Game(game));
        main_results = main_rows(ws->shape, 5);
        set_special_rows(2);
        // 5 main rows x 2 special rows with 全组合匹配 give the 10 tickets checked below.
        match(2);
        const Draw d = some_draw();
        answer_with_issue(d.issue);
        click("b_sqzh_check");
        const std::vector<Ticket> checked = tab->tickets();
        QCOMPARE(checked.size(), size_t{10});

        // Given without an extension; the saved file appears as tickets.txt.
        const QString path = fx->app_dir() + "tickets";
        FileDialog::set_next_file_name(path);
        trigger("mi_sqsavezh");
        QVERIFY(QFile::exists(path + ".txt"));
        QFile file(path + ".txt");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        // Splitting on '\n' gives the ten lines plus an empty piece after the final newline.
        QCOMPARE(int(lines.size()), 11); // ten lines ending in CR LF
        QByteArray first;
        for (int32_t n : checked[0].main)
            first += two(n).toLatin1() + ' ';
        for (int32_t n : checked[0].spec)
            first += two(n).toLatin1() + ' ';
        QCOMPARE(lines[0], first + '\r');

        // Random tickets replace the saved ones, so matching tickets after loading can only come
        // from the file.
        click("b_sqzh_jxzh");
        FileDialog::set_next_file_name(path + ".txt");
        trigger("mi_sqloadzh");
        // Both dialog titles are recorded in call order: the save, then the load.
        QCOMPARE(FileDialog::titles(), QStringList({"保存组号结果", " 打开组号结果存储文件"}));
        QCOMPARE(tab->tickets().size(), checked.size());
        for (size_t i = 0; i < checked.size(); ++i) {
            QCOMPARE(tab->tickets()[i].main, checked[i].main);
            QCOMPARE(tab->tickets()[i].spec, checked[i].spec);
        }
        QCOMPARE(count_label(), QString("投注结果：共10注"));

        // Imported results have no special numbers and come back without them.
        main_results = main_rows(ws->shape, 3);
        click("b_sqzh_import");
        const std::vector<Ticket> imported = tab->tickets();
        // These tickets have empty special lists, so the file holds main numbers only.
        FileDialog::set_next_file_name(path + "2.txt");
        trigger("mi_sqsavezh");
        click("b_sqzh_jxzh");
        FileDialog::set_next_file_name(path + "2.txt");
        trigger("mi_sqloadzh");
        QCOMPARE(tab->tickets(), imported);

        // A damaged file is refused and the tickets stay; a cancelled dialog changes nothing.
        QFile broken(path + "3.txt");
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // A non-numeric token makes the file unreadable as tickets.
        broken.write("01 02 x3 04\r\n");
        broken.close();
        FileDialog::set_next_file_name(path + "3.txt");
        trigger("mi_sqloadzh");
        QVERIFY(!last_message().isEmpty());
        QCOMPARE(tab->tickets(), imported);
        // An empty file name acts as a cancelled dialog: no message and no change.
        FileDialog::set_next_file_name(QString());
        trigger("mi_sqloadzh");
        QCOMPARE(tab->tickets(), imported);
        // Only the damaged file produced a message.
        QCOMPARE(int(MessageBox::shown().size()), 1);
    }

    void menu_edits_tickets_and_the_forecast_row_data() { add_games(); }
    void menu_edits_tickets_and_the_forecast_row() {
        QFETCH(int, game);
        open_game(Game(game));
        main_results = main_rows(ws->shape, 3);
        set_special_rows(2);
        match(0);
        const std::vector<Ticket> before = tab->tickets();
        const int k = ws->shape.main_count;

        // After matching, no row is selected, so each of these actions is refused with its own
        // message.
        const std::pair<const char*, const char*> need_selection[] = {
            {"mi_sqaddyc", "请先在上边的列表中选择一组号码"},
            {"mi_sqdeletezh", "请先在上边的列表中选择一组需要删除的号码"},
            {"mi_sqmodifyzh", "请先在上边的列表中选择一组需要修改的号码"}};
        for (const auto& [action, message] : need_selection) {
            trigger(action);
            QCOMPARE(last_message(), QString::fromUtf8(message));
        }
        QCOMPARE(tab->tickets(), before);

        // The forecast row takes the selected ticket, and is replaced, not added twice.
        const int32_t records = ws->hist_dm.record_count();
        for (int row : {1, 2}) {
            select_row(row);
            trigger("mi_sqaddyc");
            QCOMPARE(ws->hist_dm.record_count(), records + 1);
            // Record indices start at 1, so the added forecast row is record records + 1. The
            // second pass keeps the count at records + 1, showing the row is replaced.
            const DrawRecord& rec = ws->hist_dm.record(records + 1);
            QCOMPARE(rec[0], k_forecast_issue);
            const Ticket& t = tab->tickets()[row];
            for (int j = 0; j < k; ++j)
                QCOMPARE(rec[j + 1], t.main[j]);
            QCOMPARE(rec[k + 1], t.spec[0]);
        }
        trigger("mi_sqclearyc");
        QCOMPARE(ws->hist_dm.record_count(), records);
        // find_issue returns 0 once the forecast row is gone.
        QVERIFY(ws->hist_dm.find_issue(k_forecast_issue) == 0);

        // 添加组号 with both edits.
        std::vector<int32_t> main(static_cast<size_t>(k));
        for (int j = 0; j < k; ++j)
            main[j] = 3 * j + 2;
        const std::vector<int32_t> spec{5};
        on_next_dialog([&](QWidget* w) {
            auto* d = qobject_cast<Tf_xgzh*>(w);
            QVERIFY(d);
            QCOMPARE(d->windowTitle(), QString("添加组号"));
            // The special edit is shown because both games have a special number.
            QVERIFY(d->e_spec()->isVisibleTo(d));
            d->e_zh()->setText(dashed(main));
            d->e_spec()->setText(dashed(spec));
            // Accepts without a button click, so the tab reads whatever the edits now hold.
            QMetaObject::invokeMethod(d, "accept");
        });
        trigger("mi_sqaddzh");
        QCOMPARE(tab->tickets().size(), size_t{4});
        QCOMPARE(tab->tickets()[3].main, main);
        QCOMPARE(tab->tickets()[3].spec, spec);
        QCOMPARE(count_label(), QString("投注结果：共4注"));

        // 修改组号 shows the ticket and replaces it in place.
        select_row(1);
        std::vector<int32_t> changed = main;
        // Raising the last number keeps the ticket ascending and inside the range, e.g. 20 becomes
        // 21.
        changed.back() += 1;
        on_next_dialog([&](QWidget* w) {
            auto* d = qobject_cast<Tf_xgzh*>(w);
            QVERIFY(d);
            QCOMPARE(d->windowTitle(), QString("修改组号"));
            QCOMPARE(d->e_zh()->text(), dashed(before[1].main));
            QCOMPARE(d->e_spec()->text(), dashed(before[1].spec));
            d->e_zh()->setText(dashed(changed));
            QMetaObject::invokeMethod(d, "accept");
        });
        trigger("mi_sqmodifyzh");
        QCOMPARE(tab->tickets()[1].main, changed);
        // The special edit was left showing the ticket's own value, so the special numbers stay
        // unchanged.
        QCOMPARE(tab->tickets()[1].spec, before[1].spec);

        // A malformed edit is refused and nothing changes.
        const std::vector<Ticket> edited = tab->tickets();
        select_row(0);
        on_next_dialog([](QWidget* w) {
            auto* d = qobject_cast<Tf_xgzh*>(w);
            QVERIFY(d);
            // Two numbers where k are needed, so the tab refuses the edit.
            d->e_zh()->setText("01-02");
            QMetaObject::invokeMethod(d, "accept");
        });
        trigger("mi_sqmodifyzh");
        QCOMPARE(last_message(),
                 QStringLiteral("请输入%1个%2，号码之间用“-”分隔").arg(k).arg(QString::fromStdString(ws->main_label)));
        QCOMPARE(tab->tickets(), edited);

        select_row(0);
        trigger("mi_sqdeletezh");
        // Deleting row 0 shifts the remaining tickets up in order.
        QCOMPARE(tab->tickets(), std::vector<Ticket>(edited.begin() + 1, edited.end()));
        QCOMPARE(count_label(), QString("投注结果：共3注"));
    }

    void print_writes_the_main_numbers_data() { add_games(); }
    void print_writes_the_main_numbers() {
        QFETCH(int, game);
        open_game(Game(game));
        main_results = main_rows(ws->shape, 12);
        set_special_rows(2);
        match(0);
        click("b_sqzh_print");
        // The print text goes to a temporary file in the application folder, which the fixture
        // records as opened together with the program name.
        const QString path = fx->app_dir() + "temppadnote.txt";
        QCOMPARE(fx->opened, QStringList({"notepad|" + path}));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = file.readAll().split('\n');
        // Twelve CR LF lines give 13 pieces, the last one empty.
        QCOMPARE(int(lines.size()), 13);
        QVERIFY(lines.back().isEmpty());
        for (int i = 0; i < 12; ++i) {
            // Each line starts with the GBK-encoded row label padded with spaces to 12 bytes, then
            // every main number after six spaces; special numbers are not printed.
            QByteArray label = QByteArray::fromStdString(utf8_to_gbk("第" + std::to_string(i + 1) + "条"));
            label += QByteArray(12 - label.size(), ' ');
            QByteArray numbers;
            for (int32_t n : tab->tickets()[i].main)
                numbers += "      " + two(n).toLatin1();
            QCOMPARE(lines[i], label + numbers + '\r');
        }
    }
};

// Creates the application and runs every private slot. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestTicketTab)
#include "test_ticket_tab.moc"
