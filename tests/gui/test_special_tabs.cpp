/*
 * Tests the single special-number tab and the pair tab by operating their controls as a user
 * would. The results are compared with the filter engine run directly on the same settings. Each
 * test opens one of three workspaces: the bundled folder, a 双色球 history read from the source tree,
 * or 240 pair draws derived from that history. make_tabs then puts both tabs in one host widget,
 * where they share the choice dialogs and Tf_fzsr. Choice dialogs are answered in advance through
 * on_next_dialog with toggle_labels or check_items. The difference helpers name the first group of
 * settings that disagrees, so a failed compare says which part went wrong. Other tests cover
 * condition files, result edits, the forecast row and refusal messages.
 */
#include "combination/special_condition_files.h"
#include "combination/special_filter.h"
#include "combination/zh_special_pair_tab.h"
#include "combination/zh_special_single_tab.h"
#include "dialogs/Tf_getchoiceextend.h"
#include "dialogs/Tf_getchoiceextend_plus.h"
#include "gui_test_support.h"
#include "history/draw_text.h"
#include "indicator_pages/Tf_fzsr.h"
#include "indicators/number_class.h"
#include "services/busy_notice.h"
#include "services/status_line.h"
#include "workspace.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdlib>
#include <functional>

using namespace rz;
using test::accept_dialog;
using test::list_texts;
using test::on_next_dialog;

namespace {

// Toggles the labels of a label-grid dialog, then accepts it.
std::function<void(QWidget*)> toggle_labels(std::vector<int> values) {
    // The values are captured by copy, so the returned function can run later, when the dialog
    // opens. Each click toggles one label, and every label must be visible before it is clicked. A
    // failed QVERIFY returns only from this function, and then the dialog is not accepted.
    return [values](QWidget* d) {
        auto* dialog = qobject_cast<Tf_getchoiceextend*>(d);
        QVERIFY(dialog);
        for (int v : values) {
            QVERIFY(dialog->value_label(v)->isVisible());
            QTest::mouseClick(dialog->value_label(v), Qt::LeftButton);
        }
        accept_dialog(dialog);
    };
}

// Checks items of the check-list dialog, then accepts it.
std::function<void(QWidget*)> check_items(std::vector<int> values) {
    // The values are row indexes into the dialog's list, and each is set to Checked. Rows that are
    // already checked stay checked, because nothing is unchecked here.
    return [values](QWidget* d) {
        auto* dialog = qobject_cast<Tf_getchoiceextend_plus*>(d);
        QVERIFY(dialog);
        for (int v : values)
            dialog->list()->item(v)->setCheckState(Qt::Checked);
        accept_dialog(dialog);
    };
}

QString ssq_history() {
    return QStringLiteral(RORIREZ_SOURCE_DATA "/ssq_draws.txt");
}

// Builds a workspace without opening a folder. The shape, the labels and the zone tables for
// shape.main_max are set directly, and the caller must fill hist_dm with the draw history.
std::unique_ptr<Workspace> memory_workspace(const QString& app_dir, const LotteryShape& shape, const char* main_label,
                                            const char* spec_label) {
    auto ws = std::make_unique<Workspace>();
    ws->app_dir = app_dir.toStdString();
    ws->shape = shape;
    ws->main_label = main_label;
    ws->spec_label = spec_label;
    ws->zones = build_zone_tables(shape.main_max);
    return ws;
}

// Runs the engine on the workspace's own filter context. A failing Status is only logged, so out
// is returned as it stands, and the caller's compare with the tab's result shows the failure.
std::vector<int32_t> engine_single(Workspace& ws, const SpecialNumberSettings& s) {
    FilterContext ctx = ws.filter_context();
    std::vector<int32_t> out;
    if (const Status st = run_special_number_filter(ctx, s, out); !st)
        qWarning() << QString::fromStdString(st.message());
    return out;
}

ResultTable engine_pairs(Workspace& ws, const SpecialPairSettings& s) {
    FilterContext ctx = ws.filter_context();
    // Two numbers per row, the width of the pair tab's results.
    ResultTable out(2);
    if (const Status st = run_special_pair_filter(ctx, s, out); !st)
        qWarning() << QString::fromStdString(st.message());
    return out;
}

// Flattens the rows in order. For the single tab each row holds one number, so this gives the
// plain list of survivors.
std::vector<int32_t> numbers_of(const ResultTable& t) {
    std::vector<int32_t> out;
    for (int64_t i = 0; i < t.count(); ++i)
        for (int j = 0; j < t.main_count(); ++j)
            out.push_back(t.numbers(i)[j]);
    return out;
}

// Zero-pads to two digits, so 7 becomes "07", the form the survivor list shows.
QStringList two_digit_texts(const std::vector<int32_t>& numbers) {
    QStringList out;
    for (int32_t n : numbers)
        out << QStringLiteral("%1").arg(n, 2, 10, QChar('0'));
    return out;
}

// The first part in which two settings differ, or an empty text.
QString difference(const SpecialNumberSettings& a, const SpecialNumberSettings& b) {
    using Choice = SpecialNumberSettings::Choice;
    using Average = SpecialNumberSettings::Average;
    const auto same_choice = [](const Choice& x, const Choice& y) {
        return x.enabled == y.enabled && x.index == y.index && x.tolerant == y.tolerant;
    };
    const auto same_average = [](const Average& x, const Average& y) {
        return x.enabled == y.enabled && x.from == y.from && x.to == y.to && x.tolerant == y.tolerant;
    };
    // The groups are checked in a fixed order and the first mismatch is named. An empty result
    // means every compared field agrees.
    if (!same_choice(a.odd_even, b.odd_even) || !same_choice(a.prime, b.prime) || !same_choice(a.size, b.size))
        return "choices";
    if (a.mod3 != b.mod3 || a.mod4 != b.mod4 || a.mod5 != b.mod5)
        return "remainders";
    if (a.amplitude != b.amplitude || a.omission != b.omission)
        return "amplitude/omission";
    for (size_t i = 0; i < a.averages.size(); ++i)
        if (!same_average(a.averages[i], b.averages[i]))
            return QStringLiteral("average %1").arg(i);
    if (a.total_tolerance != b.total_tolerance || a.tolerance_from != b.tolerance_from ||
        a.tolerance_to != b.tolerance_to)
        return "total tolerance";
    if (a.custom_enabled != b.custom_enabled || a.custom != b.custom)
        return "custom";
    return {};
}

QString difference(const SpecialPairSettings& a, const SpecialPairSettings& b) {
    // Candidates and bankers are compared as whole containers, one flag per number.
    if (a.candidate != b.candidate)
        return "candidates";
    if (a.banker != b.banker)
        return "bankers";
    if (a.f_num1 != b.f_num1 || a.f_num2 != b.f_num2 || a.f_aver != b.f_aver || a.f_hz != b.f_hz || a.f_cz != b.f_cz ||
        a.f_num1yl != b.f_num1yl || a.f_num2yl != b.f_num2yl)
        return "conditions";
    if (a.total_tolerance != b.total_tolerance || a.tolerance_from != b.tolerance_from ||
        a.tolerance_to != b.tolerance_to)
        return "total tolerance";
    if (a.custom_enabled != b.custom_enabled || a.custom != b.custom)
        return "custom";
    return {};
}

// 1 counts as prime here, as everywhere in the program.
bool is_prime_number(int n) {
    if (n < 1)
        return false;
    // Trial division up to the square root. For example, 9 fails at d = 3, while 1 never enters
    // the loop and returns true.
    for (int d = 2; d * d <= n; ++d)
        if (n % d == 0)
            return false;
    return true;
}

} // namespace

class TestSpecialTabs : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::GuiFixture> fx;
    std::unique_ptr<Workspace> ws;
    std::unique_ptr<Tf_fzsr> fzsr;
    std::unique_ptr<Tf_getchoiceextend> choice;
    std::unique_ptr<Tf_getchoiceextend_plus> choice_plus;
    std::unique_ptr<QWidget> host; // stands for the page that holds the tab
    // Both tabs are created with host as their parent, so host.reset() in cleanup deletes them.
    // The pointers are nulled afterwards.
    Zh_special_single_tab* single = nullptr;
    Zh_special_pair_tab* pair = nullptr;

    // Searches under host, so each control of either tab is found by its object name alone.
    template <typename T> T* child(const QString& name) const { return test::find_child<T>(host.get(), name); }
    void click(const QString& name) { test::click_enabled(host.get(), name); }
    void trigger(QMenu* menu, const QString& action) { test::trigger_action(menu, action); }
    // Messages are recorded as "title|text". Matching the end with the '|' keeps the title out of
    // the check, and the whole text must match.
    bool shown_message(const QString& text) const {
        for (const QString& m : MessageBox::shown())
            if (m.endsWith('|' + text))
                return true;
        return false;
    }

    // The bundled 七乐彩 folder: one special number of 1..30.
    void open_bundle() {
        QVERIFY(fx->copy_bundle());
        ws = std::make_unique<Workspace>();
        ws->open(fx->app_dir().toStdString());
        QCOMPARE(ws->shape.spec_count, 1);
        QVERIFY(ws->hist_dm.record_count() > 100);
    }
    // 双色球: 6 of 1..33 and one special number of 1..16, the real history.
    void open_ssq() {
        const QString path = ssq_history();
        QVERIFY2(!path.isEmpty(), "ssq_draws.txt not found");
        // The history is read straight into hist_dm of a workspace built in memory. Records are
        // numbered from 1, so record(record_count()) is the last draw.
        ws = memory_workspace(fx->app_dir(), LotteryShape{6, 1, 33, 1, 1, 16, true}, "红号", "蓝号");
        QVERIFY(read_draw_file(path.toStdString(), 7, ws->hist_dm));
        QVERIFY(ws->hist_dm.record_count() > 3000);
    }
    // Two special numbers of 1..12 under five of 1..35, derived from the last 240 双色球 draws.
    void open_pairs() {
        const QString path = ssq_history();
        QVERIFY2(!path.isEmpty(), "ssq_draws.txt not found");
        t_s_dm ssq;
        QVERIFY(read_draw_file(path.toStdString(), 7, ssq));
        std::vector<DrawLine> draws;
        // Takes records count-239 through count inclusive, which is exactly the last 240 draws.
        for (int32_t r = ssq.record_count() - 239; r <= ssq.record_count(); ++r) {
            const DrawRecord& d = ssq.record(r);
            // Folds the values at positions 6 and 7 into 1..12, and a clash moves b up by one with
            // wrap-around. For example, 29 and 5 both give 6, so b becomes 7 and the line stores
            // 6, 7. A b of 12 would wrap to 1. min and max keep each pair in ascending order.
            int32_t a = d[6] % 12 + 1;
            int32_t b = d[7] % 12 + 1;
            if (a == b)
                b = b % 12 + 1;
            // Positions 1 to 5 become the five main numbers, and column 0, the issue, is kept.
            draws.push_back(DrawLine{d[0], {d[1], d[2], d[3], d[4], d[5], std::min(a, b), std::max(a, b)}});
        }
        ws = memory_workspace(fx->app_dir(), LotteryShape{5, 1, 35, 2, 1, 12, true}, "前区", "后区");
        append_draws(ws->hist_dm, draws);
        QCOMPARE(ws->hist_dm.record_count(), 240);
    }

    void make_tabs() {
        // Both tabs are built on the same workspace, choice dialogs and Tf_fzsr, so a dialog
        // answered through on_next_dialog serves whichever tab opens it.
        fzsr = std::make_unique<Tf_fzsr>(*ws);
        choice = std::make_unique<Tf_getchoiceextend>();
        choice_plus = std::make_unique<Tf_getchoiceextend_plus>();
        host = std::make_unique<QWidget>();
        // The pair tab's run puts its result text into this host's window title, as the pair run
        // test checks.
        host->setObjectName("Tf_zh");
        auto* layout = new QVBoxLayout(host.get());
        single = new Zh_special_single_tab(*ws, *choice, *choice_plus, *fzsr, host.get());
        pair = new Zh_special_pair_tab(*ws, *choice, *choice_plus, *fzsr, host.get());
        layout->addWidget(single);
        layout->addWidget(pair);
        host->resize(1200, 1400);
        host->show();
    }

    // The last draw's special number.
    int32_t last_special() const { return ws->hist_dm.record(ws->hist_dm.record_count())[ws->shape.main_count + 1]; }

    // Every number from spec_min to spec_max is marked as a candidate, which is the pair tab's
    // state after init and after its reset. The flags are indexed by the number itself.
    SpecialPairSettings pair_reset_settings() const {
        SpecialPairSettings s;
        for (int n = ws->shape.spec_min; n <= ws->shape.spec_max; ++n)
            s.candidate[static_cast<size_t>(n)] = true;
        return s;
    }

private slots:
    // Each test opens its own workspace, so init only makes the fixture.
    void init() { fx = std::make_unique<test::GuiFixture>(); }
    void cleanup() {
        // host goes first because both tabs hold references to ws, choice, choice_plus and fzsr.
        // Those are released next, then the workspace and the fixture last.
        host.reset();
        single = nullptr;
        pair = nullptr;
        choice_plus.reset();
        choice.reset();
        fzsr.reset();
        ws.reset();
        fx.reset();
    }

    void single_run_through_the_controls_gives_the_engine_survivors_data() {
        // Two runs of the test. In the expected status text, the name of the special numbers comes
        // from the workspace's label.
        QTest::addColumn<bool>("ssq");
        QTest::addColumn<QString>("status");
        QTest::newRow("七乐彩") << false << "超强组号  已得到符合条件的特别号有%1个";
        QTest::newRow("双色球") << true << "超强组号  已得到符合条件的蓝号有%1个";
    }
    void single_run_through_the_controls_gives_the_engine_survivors() {
        QFETCH(bool, ssq);
        QFETCH(QString, status);
        if (ssq)
            open_ssq();
        else
            open_bundle();
        make_tabs();
        QCOMPARE(single->objectName(), QString("ts_lhgl"));
        QCOMPARE(single->windowTitle(), QString::fromStdString(ws->spec_label) + "过滤");
        // Kept so the end of the test can show that the run leaves the history unchanged.
        const int32_t records = ws->hist_dm.record_count();

        // 奇数, 除三余数 1 or 2, and an amplitude against the last draw of at most 4.
        child<QCheckBox>("cb_bluejo")->setChecked(true);
        // Index 0 of combo_bluejo is the odd choice. A Choice holds enabled, index and tolerant in
        // that order, as same_choice compares them.
        child<QComboBox>("combo_bluejo")->setCurrentIndex(0);
        child<QCheckBox>("cb_bluec3ys")->setChecked(true);
        on_next_dialog(toggle_labels({1, 2}));
        click("b_bluec3ys");
        // Each chosen value is written followed by two spaces.
        QCOMPARE(child<QLineEdit>("e_bluec3ys")->text(), QString("1  2  "));
        child<QCheckBox>("cb_bluezf")->setChecked(true);
        on_next_dialog(toggle_labels({0, 1, 2, 3, 4}));
        click("b_bluezf");

        SpecialNumberSettings expected_settings;
        expected_settings.odd_even = {true, 0, false};
        expected_settings.mod3 = {true, {1, 2}, false};
        expected_settings.amplitude = {true, {0, 1, 2, 3, 4}, false};
        const QString diff = difference(single->settings(), expected_settings);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));

        BusyNotice::clear();
        // What an earlier main-number run left in the status bar.
        StatusLine::set(QStringLiteral("超强组号  筛选耗时5毫秒  已得到符合条件的红号组有120个"));
        click("b_bluefilter");
        const std::vector<int32_t> expected = engine_single(*ws, expected_settings);
        std::vector<int32_t> by_rule;
        // Odd, remainder 1 or 2 when divided by 3, and within 4 of the last draw's special number.
        // With a last number of 10, this keeps 7, 11 and 13: 9 is a multiple of 3 and 14 is even.
        for (int s = 1; s <= ws->shape.spec_max; ++s)
            if (s % 2 == 1 && s % 3 != 0 && std::abs(s - last_special()) <= 4)
                by_rule.push_back(s);
        // A non-empty result, so the compares below cannot pass with two empty lists.
        QVERIFY(!expected.empty());
        QCOMPARE(expected, by_rule);
        QCOMPARE(numbers_of(single->special_results()), expected);
        QCOMPARE(single->special_results().main_count(), 1);
        QCOMPARE(list_texts(child<QListWidget>("lb_bluefilter")), two_digit_texts(expected));
        QCOMPARE(child<QLabel>("l_lhgl_tzresult")->text(), QStringLiteral("过滤结果：共%1个").arg(expected.size()));
        QCOMPARE(StatusLine::text(), status.arg(expected.size()));
        // The busy notice was shown during the run.
        QVERIFY(BusyNotice::shown().contains("正在过滤中，请稍候..."));
        QCOMPARE(ws->hist_dm.record_count(), records);
    }

    void single_run_rules_on_sixteen_numbers() {
        open_ssq();
        make_tabs();
        const int32_t last = last_special();
        struct Case {
            const char* name;
            std::function<void(SpecialNumberSettings&)> set;
            std::function<bool(int)> keeps;
        };
        const std::vector<Case> cases = {
            {"nothing enabled", [](SpecialNumberSettings&) {}, [](int) { return true; }},
            {"小数区",
             [](SpecialNumberSettings& s) {
                 // Size index 0 keeps the lower half of 1..16, the numbers up to 8.
                 s.size = {true, 0, false};
             },
             [](int n) { return n <= 8; }},
            {"大数区",
             [](SpecialNumberSettings& s) {
                 s.size = {true, 1, false};
             },
             [](int n) { return n > 8; }},
            {"偶数",
             [](SpecialNumberSettings& s) {
                 s.odd_even = {true, 1, false};
             },
             [](int n) { return n % 2 == 0; }},
            {"合数",
             [](SpecialNumberSettings& s) {
                 // Prime index 1 keeps the composite numbers. Because 1 counts as prime, 1 is
                 // dropped along with 2, 3, 5, 7, 11 and 13.
                 s.prime = {true, 1, false};
             },
             [](int n) { return !is_prime_number(n); }},
            {"二期均值 10..11",
             [](SpecialNumberSettings& s) {
                 // The first average, 10..11, keeps n when n and the last draw's number sum to
                 // 20..22. With a last number of 9, that keeps 11, 12 and 13.
                 s.averages[0] = {true, 10, 11, false};
             },
             [last](int n) { return 20 <= n + last && n + last <= 22; }},
            {"奇数 tolerated, total 1..1",
             [](SpecialNumberSettings& s) {
                 // The odd condition is tolerated, and the total allows exactly one tolerated
                 // failure. Even numbers fail it once and stay, and odd numbers fail nothing and
                 // so fall outside 1..1.
                 s.odd_even = {true, 0, true};
                 s.total_tolerance = true;
                 s.tolerance_from = 1;
                 s.tolerance_to = 1;
             },
             [](int n) { return n % 2 == 0; }},
            {"除四余数 tolerated, no total",
             [](SpecialNumberSettings& s) {
                 // A tolerated condition without a total bound removes nothing, so all 16 numbers
                 // stay.
                 s.mod4 = {true, {0}, true};
             },
             [](int) { return true; }},
        };
        for (const Case& c : cases) {
            SpecialNumberSettings s;
            c.set(s);
            // apply fills the controls, and settings() reads them back. The round trip must match
            // before the run is worth checking.
            single->apply(s);
            const QString diff = difference(single->settings(), s);
            QVERIFY2(diff.isEmpty(), qPrintable(QString(c.name) + ": " + diff));
            // Returns true when the run went through. The refusal cases later in this file return
            // false.
            QVERIFY2(single->b_bluefilterClick(), c.name);
            std::vector<int32_t> expected;
            for (int n = 1; n <= 16; ++n)
                if (c.keeps(n))
                    expected.push_back(n);
            QVERIFY2(numbers_of(single->special_results()) == expected, c.name);
            QVERIFY2(list_texts(single->lb_bluefilter()) == two_digit_texts(expected), c.name);
        }
    }

    void single_custom_condition_and_averages_through_the_tab() {
        open_bundle();
        make_tabs();
        // Checking an average fills the bounds 1..spec_max.
        child<QCheckBox>("cb_bluesqjz")->setChecked(true);
        QCOMPARE(child<QLineEdit>("e_bluesqjzfrom")->text(), QString("1"));
        QCOMPARE(child<QLineEdit>("e_bluesqjzto")->text(), QString::number(ws->shape.spec_max));
        child<QLineEdit>("e_bluesqjzfrom")->setText("8.5");
        child<QLineEdit>("e_bluesqjzto")->setText("20");

        child<QCheckBox>("cb_lhgl_selfzb")->setChecked(true);
        // The formula and the rows 1 and 3 of the value list give the text "1  3  ". The add
        // button then moves both into the condition list and clears the formula edit.
        child<QLineEdit>("e_lhgl_selfzb")->setText("f_num1%4");
        on_next_dialog(check_items({1, 3}));
        click("b_lhgl_selfzb");
        QCOMPARE(child<QLineEdit>("e_lhgl_selfzbqz")->text(), QString("1  3  "));
        click("b_lhgl_addselfzb");
        QCOMPARE(child<QListWidget>("lb_lhgl_selfzb")->item(0)->text(), QString("f_num1%4  取值: 1  3  "));
        QVERIFY(child<QLineEdit>("e_lhgl_selfzb")->text().isEmpty());

        SpecialNumberSettings expected_settings;
        // The average behind cb_bluesqjz is averages[1], holding enabled, from, to and tolerant.
        expected_settings.averages[1] = {true, 8.5, 20, false};
        expected_settings.custom_enabled = true;
        expected_settings.custom = {CustomCondition{"f_num1%4", false, {1, 3}}};
        const QString diff = difference(single->settings(), expected_settings);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));

        QVERIFY(single->b_bluefilterClick());
        const std::vector<int32_t> expected = engine_single(*ws, expected_settings);
        QVERIFY(!expected.empty());
        // Keeping f_num1 % 4 at 1 or 3 means keeping only odd numbers.
        for (int32_t n : expected)
            QVERIFY(n % 2 == 1);
        QCOMPARE(numbers_of(single->special_results()), expected);

        // 修改: new values, tolerant on "yes".
        child<QListWidget>("lb_lhgl_selfzb")->setCurrentRow(0);
        // The tab asks whether the condition is tolerant, and this answer is yes.
        MessageBox::set_next_answer(true);
        // Only row 0 is checked here, yet the result is 0, 1 and 3, so the dialog reopens with the
        // condition's current values already checked.
        on_next_dialog(check_items({0}));
        click("b_lhgl_selfzb_modify");
        QCOMPARE(child<QListWidget>("lb_lhgl_selfzb")->item(0)->text(), QString("f_num1%4 容错 取值:0  1  3  "));
        QCOMPARE(single->settings().custom, (std::vector<CustomCondition>{{"f_num1%4", true, {0, 1, 3}}}));
        // 删除.
        child<QListWidget>("lb_lhgl_selfzb")->setCurrentRow(0);
        click("b_lhgl_deleteselfzb");
        QVERIFY(single->settings().custom.empty());
    }

    void single_list_edits_and_forecast_row() {
        open_bundle();
        make_tabs();
        // With nothing enabled, every number from 1 to spec_max survives.
        QVERIFY(single->b_bluefilterClick());
        const int spec_max = ws->shape.spec_max;
        QCOMPARE(single->special_results().count(), int64_t{spec_max});
        const int32_t records = ws->hist_dm.record_count();

        auto* list = child<QListWidget>("lb_bluefilter");
        list->setCurrentRow(1);
        // Row 1 holds "02". The forecast record gets k_forecast_issue, the main numbers 1 to
        // main_count and 2 as the special number.
        trigger(single->pm_bluefilter(), "mi_lhgl_addyc");
        QCOMPARE(ws->hist_dm.record_count(), records + 1);
        const DrawRecord& row = ws->hist_dm.record(records + 1);
        QCOMPARE(row[0], k_forecast_issue);
        for (int i = 1; i <= ws->shape.main_count; ++i)
            QCOMPARE(row[static_cast<size_t>(i)], i);
        QCOMPARE(row[static_cast<size_t>(ws->shape.main_count + 1)], 2);
        trigger(single->pm_bluefilter(), "mi_lhgl_clearyc");
        QCOMPARE(ws->hist_dm.record_count(), records);

        list->setCurrentRow(0);
        // Deleting "01" leaves "02" first. Adding 1 appends "01" at the end, and the count and the
        // label are back at spec_max.
        click("b_spec_delete");
        QCOMPARE(list->count(), spec_max - 1);
        QCOMPARE(list->item(0)->text(), QString("02"));
        child<QComboBox>("cb_spec_add")->setCurrentText("1");
        click("b_spec_add");
        QCOMPARE(list->item(list->count() - 1)->text(), QString("01"));
        QCOMPARE(single->special_results().count(), int64_t{spec_max});
        QCOMPARE(child<QLabel>("l_lhgl_tzresult")->text(), QStringLiteral("过滤结果：共%1个").arg(spec_max));

        // 重置 clears the survivors with the conditions.
        child<QCheckBox>("cb_bluejo")->setChecked(true);
        // 重置 clears the survivor list as well as the conditions.
        click("b_lhgl_reset");
        QCOMPARE(list->count(), 0);
        QCOMPARE(single->special_results().count(), int64_t{0});
        QCOMPARE(child<QLabel>("l_lhgl_tzresult")->text(), QString("过滤结果：共0个"));
        QVERIFY(!child<QCheckBox>("cb_bluejo")->isChecked());
    }

    void lzh_files_round_trip_through_the_tab() {
        open_ssq();
        make_tabs();
        // Every group that difference compares is set, so the round trip through the file covers
        // them all.
        SpecialNumberSettings s;
        s.odd_even = {true, 1, true};
        s.prime = {true, 0, false};
        s.mod3 = {true, {0, 2}, true};
        s.mod5 = {true, {1}, false};
        s.amplitude = {true, {0, 1, 2, 3}, false};
        s.omission = {true, {0, 5, 150}, true};
        s.averages[0] = {true, 3.5, 12, false};
        s.averages[4] = {true, 1, 16, true};
        s.total_tolerance = true;
        s.tolerance_from = 1;
        s.tolerance_to = 2;
        s.custom_enabled = true;
        s.custom = {CustomCondition{"f_num1%3", true, {0, 1}}, CustomCondition{"f_num1+1", false, {5}}};
        single->apply(s);
        QString diff = difference(single->settings(), s);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        // Odd-even index 1 shows as 偶数, and tolerance_to 2 shows in the upper tolerance combo.
        QCOMPARE(child<QComboBox>("combo_bluejo")->currentText(), QString("偶数"));
        QCOMPARE(child<QLineEdit>("e_bluec3ys")->text(), QString("0  2  "));
        QCOMPARE(child<QLineEdit>("e_blueeqjzfrom")->text(), QString("3.5"));
        QCOMPARE(child<QComboBox>("combo_bluercnum_to")->currentText(), QString("2"));
        QCOMPARE(child<QListWidget>("lb_lhgl_selfzb")->item(0)->text(), QString("f_num1%3  容错  取值：0  1  "));

        const QString base = fx->app_dir() + "save/blue";
        // The name is given without an extension, and the saved file appears with .lzh added, at
        // the fixed size k_special_file_size.
        FileDialog::set_next_file_name(base);
        click("b_lhgl_savecond");
        QCOMPARE(QFileInfo(base + ".lzh").size(), qint64{k_special_file_size});

        click("b_lhgl_reset");
        diff = difference(single->settings(), SpecialNumberSettings{});
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        // After a reset, the tolerance combos fall back to 0 and 3.
        QCOMPARE(child<QComboBox>("combo_bluercnum_from")->currentText(), QString("0"));
        QCOMPARE(child<QComboBox>("combo_bluercnum_to")->currentText(), QString("3"));

        FileDialog::set_next_file_name(base + ".lzh");
        click("b_lhgl_loadcond");
        diff = difference(single->settings(), s);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        // b_loadfq loads the same file as b_lhgl_loadcond. FileDialog records each dialog's title
        // in order, so the three uses must give the three titles in the list below.
        single->reset();
        FileDialog::set_next_file_name(base + ".lzh");
        click("b_loadfq");
        diff = difference(single->settings(), s);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        QCOMPARE(FileDialog::titles(),
                 (QStringList{"保存蓝号过滤条件", "打开蓝号过滤条件存储文件", "打开蓝号过滤条件存储文件"}));

        // A damaged file: the reader's message, the tab as it was.
        QFile damaged(fx->app_dir() + "save/bad.lzh");
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        // One hundred zero bytes, which read_lzh_file rejects. Its message is read first so that
        // the tab's message can be compared word for word.
        damaged.write(QByteArray(100, '\0'));
        damaged.close();
        SpecialNumberSettings ignored;
        const Status reader = read_lzh_file(damaged.fileName().toStdString(), ignored);
        QVERIFY(!reader);
        MessageBox::clear();
        // A failed load shows the reader's own message under the program title and leaves every
        // setting as it was.
        QVERIFY(!single->load_conditions(damaged.fileName()));
        QCOMPARE(MessageBox::shown(), QStringList{"超强组号|" + QString::fromStdString(reader.message())});
        diff = difference(single->settings(), s);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    void pair_run_with_candidates_and_bankers_gives_the_engine_table() {
        open_pairs();
        make_tabs();
        QCOMPARE(pair->objectName(), QString("ts_fqgl"));
        QCOMPARE(pair->windowTitle(), QString("副区过滤"));
        QString diff = difference(pair->settings(), pair_reset_settings());
        QVERIFY2(diff.isEmpty(), qPrintable(diff));

        // Candidates 1..10 (11 and 12 deselected), banker 3, 副区和值 6..12.
        on_next_dialog(toggle_labels({11, 12}));
        click("b_fqkxhm");
        QCOMPARE(child<QPlainTextEdit>("m_fqkxhm")->toPlainText(), QString("1  2  3  4  5  6  7  8  9  10  "));
        on_next_dialog(toggle_labels({3}));
        click("b_fqdm");
        QCOMPARE(child<QPlainTextEdit>("m_fqdm")->toPlainText(), QString("3  "));
        child<QCheckBox>("cb_f_hz")->setChecked(true);
        on_next_dialog(toggle_labels({6, 7, 8, 9, 10, 11, 12}));
        click("b_f_hz");

        SpecialPairSettings s;
        for (int n = 1; n <= 10; ++n)
            s.candidate[static_cast<size_t>(n)] = true;
        s.banker[3] = true;
        s.f_hz = {true, {6, 7, 8, 9, 10, 11, 12}, false};
        diff = difference(pair->settings(), s);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));

        const int32_t records = ws->hist_dm.record_count();
        StatusLine::set(QStringLiteral("超强组号  筛选耗时5毫秒  已得到符合条件的红号组有120个"));
        click("b_fqgl_start");
        const ResultTable expected = engine_pairs(*ws, s);
        int by_rule = 0;
        // Every pair holds the banker 3, and the other number x lies in 1..10, is not 3, and has a
        // sum x + 3 between 6 and 12. That gives x = 4..9, which is 6 pairs.
        for (int x = 1; x <= 10; ++x)
            if (x != 3 && 6 <= x + 3 && x + 3 <= 12)
                ++by_rule;
        QCOMPARE(expected.count(), int64_t{by_rule});
        const ResultTable shown = pair->special_results();
        QCOMPARE(shown, expected);
        // Each row is ascending and contains the banker.
        for (int64_t i = 0; i < shown.count(); ++i) {
            const uint8_t* p = shown.numbers(i);
            QVERIFY(p[0] < p[1]);
            QVERIFY(p[0] == 3 || p[1] == 3);
        }
        QCOMPARE(ws->hist_dm.record_count(), records);

        // Three columns: a row label such as "第1条", then the two numbers zero-padded to two
        // digits.
        QAbstractItemModel* model = pair->sg_fqresult()->model();
        QCOMPARE(model->columnCount(), 3);
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QString("序号"));
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QString("副号一"));
        QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QString("副号二"));
        QCOMPARE(model->rowCount(), static_cast<int>(expected.count()));
        QCOMPARE(model->data(model->index(0, 0)).toString(), QString("第1条"));
        QCOMPARE(model->data(model->index(0, 1)).toString(),
                 QStringLiteral("%1").arg(expected.numbers(0)[0], 2, 10, QChar('0')));
        QCOMPARE(child<QLabel>("l_fqgl_tzresult")->text(), QStringLiteral("投注结果：共%1注").arg(expected.count()));
        QCOMPARE(host->windowTitle(), QStringLiteral("超强组号  已得到符合条件的副号组有%1个").arg(expected.count()));
        QCOMPARE(StatusLine::text(), QStringLiteral("超强组号  已得到符合条件的副号组有%1个").arg(expected.count()));
        QCOMPARE(pair->sg_fqresult()->toolTip(), QString("按右键弹出组号操作菜单"));
    }

    void pair_custom_condition_and_tolerance_through_the_tab() {
        open_pairs();
        make_tabs();
        // 副号一 odd through a custom formula, 副号二 omission 0..3 tolerated with the total 0..0.
        child<QCheckBox>("cb_fqgl_selfzb")->setChecked(true);
        child<QLineEdit>("e_fqgl_selfzb")->setText("f_num1%2");
        on_next_dialog(check_items({1}));
        click("b_fqgl_selfzb");
        click("b_fqgl_addselfzb");
        child<QCheckBox>("cb_f_num2yl")->setChecked(true);
        on_next_dialog(check_items({0, 1, 2, 3}));
        click("b_f_num2yl");
        // The omission condition is tolerated, and the total 0..0 allows no tolerated failure, so
        // for now it removes as much as a strict condition would.
        child<QCheckBox>("cb_f_num2ylrc")->setChecked(true);
        child<QCheckBox>("cb_fqgl_rcnum")->setChecked(true);
        child<QComboBox>("combo_fqgl_rcnum_to")->setCurrentText("0");

        SpecialPairSettings s = pair_reset_settings();
        s.custom_enabled = true;
        s.custom = {CustomCondition{"f_num1%2", false, {1}}};
        s.f_num2yl = {true, {0, 1, 2, 3}, true};
        s.total_tolerance = true;
        s.tolerance_from = 0;
        s.tolerance_to = 0;
        const QString diff = difference(pair->settings(), s);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));

        QVERIFY(pair->b_fqgl_startClick());
        const ResultTable expected = engine_pairs(*ws, s);
        QVERIFY(expected.count() > 0);
        QCOMPARE(pair->special_results(), expected);
        for (int64_t i = 0; i < expected.count(); ++i)
            QVERIFY(expected.numbers(i)[0] % 2 == 1);
        // Without the tolerance bound the tolerated failures stay in.
        child<QCheckBox>("cb_fqgl_rcnum")->setChecked(false);
        QVERIFY(pair->b_fqgl_startClick());
        QVERIFY(pair->special_results().count() > expected.count());
    }

    void fzh_files_round_trip_through_the_tab() {
        open_pairs();
        make_tabs();
        SpecialPairSettings s;
        for (int n : {1, 2, 5, 7, 11})
            s.candidate[static_cast<size_t>(n)] = true;
        s.banker[5] = true;
        s.f_num1 = {true, {1, 2}, true};
        s.f_aver = {true, {3, 4, 5}, false};
        s.f_cz = {true, {1}, false};
        s.f_num2yl = {true, {0, 3}, false};
        s.total_tolerance = true;
        s.tolerance_from = 0;
        s.tolerance_to = 1;
        s.custom_enabled = true;
        s.custom = {CustomCondition{"f_hz%5", false, {0, 4}}};
        pair->apply(s);
        QString diff = difference(pair->settings(), s);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        // Candidates and bankers are shown zero-padded, each followed by two spaces.
        QCOMPARE(child<QPlainTextEdit>("m_fqkxhm")->toPlainText(), QString("01  02  05  07  11  "));
        QCOMPARE(child<QPlainTextEdit>("m_fqdm")->toPlainText(), QString("05  "));
        // 副区偏度 keeps its controls but is neither run nor stored.
        auto* pd = child<QCheckBox>("cb_f_pd");
        QVERIFY(!pd->toolTip().isEmpty());
        pd->setChecked(true);
        on_next_dialog(toggle_labels({0, 15}));
        click("b_f_pd");
        QCOMPARE(child<QLineEdit>("e_f_pd")->text(), QString("0  15  "));

        const QString base = fx->app_dir() + "save/pairs";
        FileDialog::set_next_file_name(base);
        click("b_fqgl_savecond");
        // A pair file has the same fixed size as a single-number file.
        QCOMPARE(QFileInfo(base + ".fzh").size(), qint64{k_special_file_size});

        click("b_fqgl_reset");
        diff = difference(pair->settings(), pair_reset_settings());
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        // Reset also clears the skew controls. After the load they stay cleared, because the file
        // does not hold them.
        QVERIFY(!pd->isChecked());
        QVERIFY(child<QLineEdit>("e_f_pd")->text().isEmpty());

        FileDialog::set_next_file_name(base + ".fzh");
        click("b_fqgl_loadcond");
        diff = difference(pair->settings(), s);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        QVERIFY(!pd->isChecked());
        QCOMPARE(FileDialog::titles(), (QStringList{"保存后区过滤条件", "打开后区过滤条件存储文件"}));

        QFile damaged(fx->app_dir() + "save/bad.fzh");
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        // Three records' worth of 0x7f bytes. Loading them is refused with exactly one message,
        // and the settings are kept.
        damaged.write(QByteArray(int(k_zh_record_size) * 3, '\x7f'));
        damaged.close();
        MessageBox::clear();
        QVERIFY(!pair->load_conditions(damaged.fileName()));
        QCOMPARE(MessageBox::shown().size(), 1);
        diff = difference(pair->settings(), s);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    void pair_result_menu_edits_saves_and_loads() {
        open_pairs();
        make_tabs();
        QVERIFY(pair->b_fqgl_startClick());
        const ResultTable ran = pair->special_results();
        const int n = ws->shape.spec_max;
        // With nothing checked, every pair of 1..12 survives: 12 × 11 / 2 = 66.
        QCOMPARE(ran.count(), int64_t{n * (n - 1) / 2}); // nothing checked: every pair
        const int32_t records = ws->hist_dm.record_count();

        // 加到预测区 without a selection takes the first row.
        trigger(pair->pm_fqresult(), "mi_fq_addyc");
        QCOMPARE(ws->hist_dm.record_count(), records + 1);
        const DrawRecord& row = ws->hist_dm.record(records + 1);
        QCOMPARE(row[0], k_forecast_issue);
        // The forecast row takes 1 to 5 as its main numbers and the first result pair as its two
        // special numbers.
        QCOMPARE(row[1], 1);
        QCOMPARE(row[5], 5);
        QCOMPARE(row[6], int32_t{ran.numbers(0)[0]});
        QCOMPARE(row[7], int32_t{ran.numbers(0)[1]});
        // A run with the forecast row present clears it and stops.
        MessageBox::clear();
        // A run with a forecast row present removes the row, shows the message and returns false
        // without touching the results.
        QVERIFY(!pair->b_fqgl_startClick());
        QVERIFY(shown_message(
            "在过滤前，如果预测区存在，必须先清除预测区，否则条件设置可能存在错误。预测区已清除，请你重新设置条件。"));
        QCOMPARE(ws->hist_dm.record_count(), records);
        QCOMPARE(pair->special_results(), ran);

        const QString file = fx->app_dir() + "pairs.txt";
        // The results are saved, one row is deleted, and loading the saved file restores all the
        // rows. A load therefore replaces the table instead of adding to it.
        FileDialog::set_next_file_name(file);
        trigger(pair->pm_fqresult(), "mi_fq_savezh");
        pair->sg_fqresult()->selectRow(0);
        trigger(pair->pm_fqresult(), "mi_fq_deletezh");
        QCOMPARE(pair->special_results().count(), ran.count() - 1);
        FileDialog::set_next_file_name(file);
        trigger(pair->pm_fqresult(), "mi_fq_loadzh");
        QCOMPARE(pair->special_results(), ran);
        QCOMPARE(FileDialog::titles(), (QStringList{"保存副区组号结果", " 打开副区组号结果存储文件"}));

        // 修改组号 keeps the smaller number first; a number outside the range is refused.
        pair->sg_fqresult()->selectRow(0);
        // The modify dialog shows only the special-number edit. The entry "09-04" is stored in
        // ascending order, as 4 and 9.
        on_next_dialog([](QWidget* d) {
            auto* e = d->findChild<QLineEdit*>("e_spec");
            QVERIFY(e);
            QVERIFY(e->isVisible());
            QVERIFY(!d->findChild<QLineEdit*>("e_zh")->isVisible());
            e->setText("09-04");
            accept_dialog(d);
        });
        trigger(pair->pm_fqresult(), "mi_fq_modifyzh");
        QCOMPARE(pair->special_results().numbers(0)[0], uint8_t{4});
        QCOMPARE(pair->special_results().numbers(0)[1], uint8_t{9});
        QCOMPARE(pair->sg_fqresult()->model()->data(pair->sg_fqresult()->model()->index(0, 1)).toString(),
                 QString("04"));
        MessageBox::clear();
        pair->sg_fqresult()->selectRow(0);
        on_next_dialog([](QWidget* d) {
            // 13 is outside 1..12, so the change is refused with one message and row 0 keeps 4.
            d->findChild<QLineEdit*>("e_spec")->setText("13-01");
            accept_dialog(d);
        });
        trigger(pair->pm_fqresult(), "mi_fq_modifyzh");
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(pair->special_results().numbers(0)[0], uint8_t{4});

        on_next_dialog([](QWidget* d) {
            // An added pair is appended as the last row, and the label counts it.
            d->findChild<QLineEdit*>("e_spec")->setText("02-12");
            accept_dialog(d);
        });
        trigger(pair->pm_fqresult(), "mi_fq_addzh");
        QCOMPARE(pair->special_results().count(), ran.count() + 1);
        const int64_t last = pair->special_results().count() - 1;
        QCOMPARE(pair->special_results().numbers(last)[1], uint8_t{12});
        QCOMPARE(child<QLabel>("l_fqgl_tzresult")->text(), QStringLiteral("投注结果：共%1注").arg(ran.count() + 1));
    }

    void wrong_inputs_are_refused_with_their_messages() {
        open_pairs();
        make_tabs();
        // The single tab's run with a forecast row present: the row goes, the survivors stay.
        QVERIFY(single->b_bluefilterClick());
        const ResultTable before = single->special_results();
        // Appends a record by hand and marks it with the forecast issue, so the next run finds a
        // forecast row.
        ws->hist_dm.append();
        QVERIFY(ws->hist_dm.set_field(0, k_forecast_issue));
        const int32_t with_forecast = ws->hist_dm.record_count();
        child<QCheckBox>("cb_bluejo")->setChecked(true);
        MessageBox::clear();
        QVERIFY(!single->b_bluefilterClick());
        QCOMPARE(
            MessageBox::shown(),
            QStringList{
                "超强组号|由于你未清除预测区，可能导至条件设置不对，现已将预测区清除，请重新设置条件，然后开始筛选。"});
        // The forecast row is gone, and the survivors from the earlier run are kept.
        QCOMPARE(ws->hist_dm.record_count(), with_forecast - 1);
        QCOMPARE(single->special_results(), before);

        // A blank bound of an enabled average stops the run and the save.
        child<QCheckBox>("cb_blueeqjz")->setChecked(true);
        child<QLineEdit>("e_blueeqjzto")->clear();
        MessageBox::clear();
        QVERIFY(!single->b_bluefilterClick());
        QVERIFY(!single->save_conditions(fx->app_dir() + "blank.lzh"));
        QCOMPARE(MessageBox::shown(), (QStringList{"超强组号|二期均值还未确定范围", "超强组号|二期均值还未确定范围"}));
        QVERIFY(!QFile::exists(fx->app_dir() + "blank.lzh"));
        QCOMPARE(single->special_results(), before);

        // Commands that need a selection, and the custom list.
        struct Refusal {
            std::function<void()> act;
            QString text;
        };
        // Custom conditions are switched on in both tabs before the refusals that use their
        // buttons.
        child<QCheckBox>("cb_lhgl_selfzb")->setChecked(true);
        child<QCheckBox>("cb_fqgl_selfzb")->setChecked(true);
        const std::vector<Refusal> refusals = {
            {[this] { click("b_spec_delete"); }, "请先在上边的列表中选择一组需要删除的号码"},
            {[this] { trigger(single->pm_bluefilter(), "mi_lhgl_addyc"); }, "请先在上边的列表中选择一组号码"},
            {[this] { click("b_lhgl_deleteselfzb"); }, "请先在自定义指标列表框中选择一项要删除的条件"},
            {[this] { click("b_lhgl_selfzb_modify"); }, "请先在自定义指标列表框中选择一项要修改的条件"},
            {[this] { click("b_lhgl_addselfzb"); }, "请先输入自定义指标公式"},
            {[this] { click("b_fqgl_deleteselfzb"); }, "请先在自定义指标列表框中选择一项要删除的条件"},
            {[this] { trigger(pair->pm_fqresult(), "mi_fq_deletezh"); }, "请先在上边的列表中选择一组需要删除的号码"},
            {[this] { trigger(pair->pm_fqresult(), "mi_fq_modifyzh"); }, "请先在上边的列表中选择一组需要修改的号码"},
            {[this] { trigger(pair->pm_fqresult(), "mi_fq_addyc"); }, "请先在上边的列表中选择一组号码"},
        };
        // Each command, with nothing selected or nothing typed, must show exactly its own message
        // under the program title and nothing more.
        for (const Refusal& r : refusals) {
            MessageBox::clear();
            r.act();
            QCOMPARE(MessageBox::shown(), QStringList{"超强组号|" + r.text});
        }
        QCOMPARE(single->settings().custom.size(), size_t{0});
        QCOMPARE(ws->hist_dm.record_count(), with_forecast - 1);

        // A formula the file cannot hold is refused when added.
        child<QLineEdit>("e_fqgl_selfzb")->setText(QString(202, 'a'));
        MessageBox::clear();
        click("b_fqgl_addselfzb");
        QVERIFY(shown_message(QString::fromUtf8(k_msg_formula_too_long)));
        QCOMPARE(child<QListWidget>("lb_fqgl_selfzb")->count(), 0);

        // So is a formula the scanner cannot read, which the run would pass over without a word.
        for (const char* tab : {"lhgl", "fqgl"}) {
            child<QLineEdit>(QStringLiteral("e_%1_selfzb").arg(tab))->setText("abc+((");
            MessageBox::clear();
            click(QStringLiteral("b_%1_addselfzb").arg(tab));
            QCOMPARE(MessageBox::shown(), QStringList{"超强组号|指标输入有误:\"(\"后应接数据或指标"});
            QCOMPARE(MessageBox::kinds(), QList<MessageBox::Kind>{MessageBox::Kind::warning});
            QCOMPARE(child<QListWidget>(QStringLiteral("lb_%1_selfzb").arg(tab))->count(), 0);
            QCOMPARE(child<QLineEdit>(QStringLiteral("e_%1_selfzb").arg(tab))->text(), QString("abc+(("));
        }
        QCOMPARE(single->settings().custom.size(), size_t{0});

        // More bankers than special numbers: all cleared.
        on_next_dialog(toggle_labels({2}));
        click("b_fqdm");
        QVERIFY(pair->settings().banker[2]);
        MessageBox::clear();
        on_next_dialog(toggle_labels({4, 6}));
        click("b_fqdm");
        QCOMPARE(MessageBox::shown(), QStringList{"超强组号|选择副区胆码不能大于2个"});
        QVERIFY(child<QPlainTextEdit>("m_fqdm")->toPlainText().isEmpty());
        for (bool b : pair->settings().banker)
            QVERIFY(!b);
    }
};

QTEST_MAIN(TestSpecialTabs)
#include "test_special_tabs.moc"
