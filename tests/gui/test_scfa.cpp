/*
 * Exercises the Tf_scfa window on its own, without the main window, over a workspace opened on a
 * copy of the bundled data, with a fixed seed set in init. Tests either call prepare and show, or
 * call ask, which blocks until the window closes and hands formulas back only after apply; steps
 * meant to run inside ask are queued with a zero-delay single shot. A search keeps the event loop
 * running, so tests start one by clicking b_beginsc and poll with QTRY_ until b_apply turns on or
 * the tried count grows. One test re-evaluates each kept formula with the formula engine to
 * confirm the accuracy band and the limit on misses in a row.
 */
#include "banker/Tf_scfa.h"
#include "banker/banker_members.h"
#include "gui_test_support.h"
#include "indicators/formula_engine.h"
#include "indicators/indicator_engine.h"
#include "workspace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

using namespace rz;

class TestScfa : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::GuiFixture> fx;
    std::unique_ptr<Workspace> ws;
    std::unique_ptr<Tf_scfa> w;

    template <typename T> T* child(const char* name) const { return test::find_child<T>(w.get(), name); }
    void click(const char* name) { test::click_enabled(w.get(), name); }
    // Kind hmsh for values 1 to 30; wanted is the count asked for in plan mode, while a single
    // search collects one whatever it says.
    static ScfaRequest request(bool plan, int wanted) {
        ScfaRequest r;
        r.kind = QStringLiteral("hmsh");
        r.plan_mode = plan;
        r.wanted = wanted;
        r.lo = QStringLiteral("1");
        r.hi = QStringLiteral("30");
        return r;
    }
    QString issue_at(int from_end) const {
        // Records count from 1 here: from_end 0 gives the last issue, and 49 gives the first of
        // the last fifty.
        return QString::number(ws->hist_dm.record(ws->hist_dm.record_count() - from_end)[0]);
    }

private slots:
    void init() {
        fx = std::make_unique<test::GuiFixture>();
        QVERIFY(fx->copy_bundle());
        ws = std::make_unique<Workspace>();
        ws->open(fx->app_dir().toStdString());
        // The tests need at least the 50 records of the default range.
        QVERIFY(ws->hist_dm.record_count() > 100);
        w = std::make_unique<Tf_scfa>(*ws);
        w->set_seed(20260115);
    }
    void cleanup() {
        w.reset();
        ws.reset();
        fx.reset();
    }

    // Plan mode shows the plan-only controls; a single search hides them and keeps the shared
    // check boxes.
    void showStepSetsModeInputsAndRange() {
        w->prepare(request(true, 7));
        w->show();
        QCOMPARE(w->windowTitle(), QStringLiteral("优化方案"));
        for (const char* name :
             {"cb_fa_contwrong", "cb_gsgs", "combo_fags_lastlc_gsgs", "cb_wronggs_per_qs", "combo_wronggs_gsgs", "pb1"})
            QVERIFY2(child<QWidget>(name)->isVisible(), name);
        // The default range is the last 50 issues, and the combo lists every record.
        QCOMPARE(child<QComboBox>("cb_ssfw_from")->currentText(), issue_at(49));
        QCOMPARE(child<QComboBox>("cb_ssfw_to")->currentText(), issue_at(0));
        QCOMPARE(child<QComboBox>("cb_ssfw_from")->count(), ws->hist_dm.record_count());
        QCOMPARE(child<QLineEdit>("e_qzto")->text(), QStringLiteral("30"));
        QCOMPARE(child<QLineEdit>("e_hsqs")->text(), QStringLiteral("6"));
        QCOMPARE(child<QLineEdit>("e_mbzqlto")->text(), QStringLiteral("100"));
        QVERIFY(child<QRadioButton>("rb_sssc")->isChecked());
        QVERIFY(child<QCheckBox>("cb_quick")->isChecked());
        QVERIFY(!child<QPushButton>("b_apply")->isEnabled());
        for (const char* name : {"cb_gsgs", "combo_fags_lastlc_gsgs", "combo_wronggs_gsgs"}) {
            // Each count combo offers 100 choices and starts at 5.
            QCOMPARE(child<QComboBox>(name)->count(), 100);
            QCOMPARE(child<QComboBox>(name)->currentText(), QStringLiteral("5"));
        }
        // Items are a code, blanks, and the name; the default sums the tail of the sum.
        const QString item = child<QComboBox>("cb_gszb")->currentText();
        // The code is padded with blanks to 21 characters, so the name starts after them.
        QVERIFY2(item.startsWith(QStringLiteral("z_hw                 ")), qPrintable(item));
        QVERIFY(item.size() > 21);

        ScfaRequest single = request(false, 7);
        // accuracy_from, when given, fills e_mbzqlfrom.
        single.accuracy_from = QStringLiteral("20");
        w->prepare(single);
        QCOMPARE(w->windowTitle(), QStringLiteral("单个公式搜索"));
        QCOMPARE(child<QLineEdit>("e_mbzqlfrom")->text(), QStringLiteral("20"));
        for (const char* name :
             {"cb_fa_contwrong", "cb_gsgs", "combo_fags_lastlc_gsgs", "cb_wronggs_per_qs", "combo_wronggs_gsgs", "pb1"})
            QVERIFY2(!child<QWidget>(name)->isVisible(), name);
        QVERIFY(child<QCheckBox>("cb_fags_lastlc")->isVisible());
        QVERIFY(child<QCheckBox>("cb_contwrong")->isVisible());
    }

    void randomModeFillsThePlan() {
        w->prepare(request(true, 5));
        w->show();
        child<QRadioButton>("rb_randsc")->setChecked(true);
        // Random mode uses no lower accuracy bound, so its edit is disabled.
        QVERIFY(!child<QLineEdit>("e_mbzqlfrom")->isEnabled());
        click("b_beginsc");
        QTRY_VERIFY(child<QPushButton>("b_apply")->isEnabled());
        QCOMPARE(w->collected().size(), 5);
        // Random candidates are kept as they are made: five tried, five kept.
        QCOMPARE(w->tried(), 5);
        QCOMPARE(w->windowTitle(), QStringLiteral("搜索完毕"));
        QCOMPARE(child<QPushButton>("b_beginsc")->text(), QStringLiteral("开始生成"));
        QCOMPARE(child<QProgressBar>("pb1")->value(), 5);
        // Each formula weights the last six values of z_hw by whole numbers, adds a constant, and
        // maps the sum into 1..30 with %30+1, matching hi = 30 and the default look-back of 6.
        const QRegularExpression shape(QStringLiteral("^\\(\\(\\d+\\*\\[-1\\]z_hw\\)\\+\\(\\d+\\*\\[-2\\]z_hw\\)\\+"
                                                      "\\(\\d+\\*\\[-3\\]z_hw\\)\\+\\(\\d+\\*\\[-4\\]z_hw\\)\\+"
                                                      "\\(\\d+\\*\\[-5\\]z_hw\\)\\+\\(\\d+\\*\\[-6\\]z_hw\\)\\+"
                                                      "\\d+\\)%30\\+1$"));
        for (const QString& f : w->collected())
            QVERIFY2(shape.match(f).hasMatch(), qPrintable(f));
        // The result box lists the collected formulas, one per line.
        QCOMPARE(child<QPlainTextEdit>("m_result")->toPlainText(), w->collected().join('\n'));
    }

    void searchKeepsFormulasInTheBand() {
        w->prepare(request(true, 3));
        w->show();
        // A look-back of 3, a band of 84 to 92 percent, and at most 2 misses in a row.
        child<QLineEdit>("e_hsqs")->setText(QStringLiteral("3"));
        child<QLineEdit>("e_mbzqlfrom")->setText(QStringLiteral("84"));
        child<QLineEdit>("e_mbzqlto")->setText(QStringLiteral("92"));
        child<QCheckBox>("cb_contwrong")->setChecked(true);
        child<QComboBox>("combo_contwrong")->setCurrentText(QStringLiteral("2"));
        click("b_beginsc");
        QCOMPARE(w->windowTitle(), QStringLiteral("正在生成中，请稍候"));
        QCOMPARE(child<QPushButton>("b_beginsc")->text(), QStringLiteral("停止生成"));
        // A real search can take a long time, hence the 60 s limit.
        QTRY_VERIFY_WITH_TIMEOUT(child<QPushButton>("b_apply")->isEnabled(), 60000);
        QCOMPARE(w->collected().size(), 3);
        // Candidates outside the band are tried and dropped, so tried exceeds the kept count.
        QVERIFY(w->tried() > 3);
        QVERIFY(child<QLabel>("l_count")->text().contains(QStringLiteral("保留3个")));

        // Each formula, evaluated by the formula engine over the 50 draws, is within the band.
        const IndicatorEngine engine(ws->hist_dm, ws->shape, ws->zones, ws->cold_hot);
        const FormulaEngine formulas(engine, ws->number_matrix);
        const int32_t last = ws->hist_dm.record_count();
        for (const QString& f : w->collected()) {
            int hits = 0;
            int run = 0;
            int longest = 0;
            // rec runs over the last 50 records, last - 49 through last, the default range.
            for (int32_t rec = last - 49; rec <= last; ++rec) {
                const EvalOutcome v = formulas.evaluate_at(f.toStdString(), rec);
                QVERIFY(v.ok);
                const bool held = prediction_held(BankerMember::hmsh, v.value, ws->hist_dm.record(rec), ws->shape);
                hits += held;
                // run counts consecutive misses and resets on a hit; longest keeps its peak.
                run = held ? 0 : run + 1;
                longest = std::max(longest, run);
            }
            // Integer form of 84% <= hits / 50 <= 92%: with 50 draws, hits must be from 42 to 46.
            QVERIFY2(hits * 100 >= 84 * 50 && hits * 100 <= 92 * 50, qPrintable(f));
            // The same cap as combo_contwrong set to 2.
            QVERIFY2(longest <= 2, qPrintable(f));
        }
    }

    void stopHalfWayKeepsNothing() {
        w->prepare(request(true, 5));
        w->show();
        // No formula can be right more often than always: the search would never end.
        child<QLineEdit>("e_mbzqlfrom")->setText(QStringLiteral("101"));
        child<QLineEdit>("e_mbzqlto")->setText(QStringLiteral("200"));
        click("b_beginsc");
        // searching() is already true when the click returns, before any event runs.
        QVERIFY(w->searching());
        // The window keeps working while the search runs: the count of tried candidates grows.
        QTRY_VERIFY(child<QLabel>("l_count")->text().startsWith(QStringLiteral("已试")));
        QTRY_VERIFY(w->tried() > 1000);
        QVERIFY(!child<QWidget>("e_hsqs")->isEnabled());
        // A second click on the same button stops the search and unlocks the inputs.
        click("b_beginsc");
        QVERIFY(!w->searching());
        QCOMPARE(child<QPushButton>("b_beginsc")->text(), QStringLiteral("开始生成"));
        QVERIFY(child<QWidget>("e_hsqs")->isEnabled());
        QVERIFY(!child<QPushButton>("b_apply")->isEnabled());
        // Stopping discards partial results: nothing is collected and nothing kept.
        QCOMPARE(w->collected().size(), 0);
        QCOMPARE(w->kept(), 0);
        const int64_t tried = w->tried();
        // qWait processes events for 150 ms, enough for a search that was still running to raise
        // tried.
        QTest::qWait(150);
        QCOMPARE(w->tried(), tried); // stopped, not merely hidden
    }

    void closingStopsTheSearchAndHandsNothingBack() {
        QStringList formulas = {"unchanged"};
        // ask blocks, so these steps run from a zero-delay timer inside its loop.
        QTimer::singleShot(0, this, [this] {
            child<QLineEdit>("e_mbzqlfrom")->setText(QStringLiteral("101"));
            // A band of 101 to 101 percent can never be met, so the search runs until the window
            // closes.
            child<QLineEdit>("e_mbzqlto")->setText(QStringLiteral("101"));
            click("b_beginsc");
            QTRY_VERIFY(w->tried() > 100);
            w->close();
        });
        // Closing counts as a refusal: ask returns false and leaves formulas as they were passed
        // in.
        QVERIFY(!w->ask(request(false, 1), formulas));
        QVERIFY(!w->searching());
        QCOMPARE(formulas, QStringList{"unchanged"});
    }

    void applyHandsTheFormulasBack() {
        QStringList formulas;
        QTimer::singleShot(0, this, [this] {
            child<QRadioButton>("rb_randsc")->setChecked(true);
            click("b_beginsc");
            QTRY_VERIFY(child<QPushButton>("b_apply")->isEnabled());
            click("b_apply");
        });
        // On apply, ask returns true and fills formulas with the collected list.
        QVERIFY(w->ask(request(false, 9), formulas));
        QCOMPARE(formulas.size(), 1); // a single search collects one
        QCOMPARE(formulas, w->collected());
    }

    void badInputsAreRefused() {
        w->prepare(request(true, 3));
        w->show();
        // Each case puts one bad text into an edit, expects exactly that message and no search,
        // then restores the edit so the next case fails only on its own input.
        const struct {
            const char* edit;
            const char* text;
            const char* message;
        } cases[] = {
            {"e_hsqs", "六", "优化方案|“回溯期数”不是整数：六"},
            {"e_qzto", "0", "优化方案|取值范围的下限不能大于上限"},
            {"e_mbzqlto", "", "优化方案|“目标准确率”不是整数："},
        };
        for (const auto& c : cases) {
            MessageBox::clear();
            auto* e = child<QLineEdit>(c.edit);
            const QString before = e->text();
            e->setText(QString::fromUtf8(c.text));
            click("b_beginsc");
            QCOMPARE(MessageBox::shown(), QStringList{QString::fromUtf8(c.message)});
            QVERIFY(!w->searching());
            QCOMPARE(child<QPushButton>("b_beginsc")->text(), QStringLiteral("开始生成"));
            e->setText(before);
        }
        // A range of issues that runs backwards.
        MessageBox::clear();
        // From the last issue to the one five before it: the range runs backwards.
        child<QComboBox>("cb_ssfw_from")->setCurrentText(issue_at(0));
        child<QComboBox>("cb_ssfw_to")->setCurrentText(issue_at(5));
        click("b_beginsc");
        QCOMPARE(MessageBox::shown(), QStringList{"优化方案|搜索范围的起始期不能晚于结束期"});
    }
};

QTEST_MAIN(TestScfa)
#include "test_scfa.moc"
