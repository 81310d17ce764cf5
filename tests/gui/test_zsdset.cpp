/*
 * Drives the chart-settings dialog Tf_zsdset through its modal edit(upper, lower) call. Each test
 * builds two t_s_zsd charts and queues a lambda with when_shown. The lambda reads or changes the
 * dialog's widgets by object name and then closes the dialog. The test then checks edit's return
 * value and the fields written back to both charts. The lambda runs only inside edit's event loop,
 * so code after edit sees results only once the dialog has closed. A fresh GuiFixture surrounds
 * every test through init and cleanup.
 */
#include "dialogs/Tf_zsdset.h"
#include "gui_test_support.h"
#include "views/trend_chart.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace rz;

class TestZsdset : public QObject {
    Q_OBJECT

private:
    // Recreated before and destroyed after each test slot, so no fixture state carries from one
    // test to the next.
    std::unique_ptr<test::GuiFixture> fx;

    // Labels run 2020001, 2020002, … and values cycle through 0..8, so chart(150) ends with the
    // label 2020150.
    static t_s_zsd chart(int points) {
        t_s_zsd z;
        for (int i = 0; i < points; ++i)
            z.add_point(2020001 + i, i % 9);
        return z;
    }

    // Runs f on the dialog once it is showing.
    void when_shown(Tf_zsdset& d, std::function<void(Tf_zsdset&)> f) {
        // A zero-delay timer fires only when control reaches an event loop, here the one edit runs
        // while the dialog is up; d is captured by reference and must outlive that call.
        QTimer::singleShot(0, this, [&d, f] {
            QVERIFY(d.isVisible());
            f(d);
        });
    }

    // Looks a child up by object name; on a miss it logs the name and returns null.
    template <typename T> static T* get(Tf_zsdset& d, const char* name) {
        T* w = d.findChild<T*>(QString::fromLatin1(name));
        if (!w)
            qWarning("missing %s", name);
        return w;
    }

private slots:
    void init() { fx = std::make_unique<test::GuiFixture>(); }
    void cleanup() { fx.reset(); }

    void opensOnTheUpperChartsOptions() {
        Tf_zsdset d;
        QCOMPARE(d.windowTitle(), QStringLiteral("图表属性设置"));
        t_s_zsd upper = chart(150);
        t_s_zsd lower = chart(150);
        upper.grid_on = false;
        upper.y_mode = t_s_zsd::k_limited;
        upper.y_limit = 300;
        QStringList seen;
        when_shown(d, [&seen](Tf_zsdset& w) {
            // Every widget state is gathered as text so that one QCOMPARE reports all mismatches
            // together.
            seen << (get<QCheckBox>(w, "cb_grid")->isChecked() ? "grid" : "nogrid")
                 << (get<QCheckBox>(w, "cb_bs")->isChecked() ? "labels" : "nolabels")
                 << (get<QCheckBox>(w, "cb_mouse")->isVisible() ? "mouse shown" : "mouse hidden")
                 << get<QComboBox>(w, "cb_from")->currentText() << get<QComboBox>(w, "cb_to")->currentText()
                 << (get<QRadioButton>(w, "rb_limit")->isChecked() ? "limit" : "?")
                 << get<QComboBox>(w, "cb_y_max")->currentText()
                 << (get<QComboBox>(w, "cb_y_max")->isEnabled() ? "enabled" : "disabled")
                 << (get<QRadioButton>(w, "rb_all")->isChecked() ? "all" : "?");
            w.reject();
        });
        // Rejecting the dialog makes edit return false.
        QVERIFY(!d.edit(upper, lower));
        // "from" is the item count - 100: point 51.
        QCOMPARE(seen, (QStringList{"nogrid", "labels", "mouse hidden", "2020051", "2020150", "limit", "300", "enabled",
                                    "all"}));
    }

    void storedRangeIsShownAndOkAppliesToBothCharts() {
        Tf_zsdset d;
        t_s_zsd upper = chart(40);
        t_s_zsd lower = chart(40);
        // Mode 2 holds 1-based bounds: range_from 5 shows the fifth point's label, 2020005.
        upper.range_mode = 2;
        upper.range_from = 5;
        upper.range_to = 12;
        QStringList seen;
        when_shown(d, [&seen](Tf_zsdset& w) {
            seen << get<QComboBox>(w, "cb_from")->currentText() << get<QComboBox>(w, "cb_to")->currentText();
            get<QCheckBox>(w, "cb_grid")->setChecked(false);
            get<QCheckBox>(w, "cb_bs")->setChecked(false);
            get<QRadioButton>(w, "rb_compact")->setChecked(true);
            get<QRadioButton>(w, "rb_show")->setChecked(true);
            get<QPushButton>(w, "b_ok")->click();
        });
        QVERIFY(d.edit(upper, lower));
        QCOMPARE(seen, (QStringList{"2020005", "2020012"}));
        for (const t_s_zsd* z : {&upper, &lower}) {
            QVERIFY(!z->grid_on);
            QVERIFY(!z->value_labels_on);
            QCOMPARE(z->y_mode, t_s_zsd::k_compact);
        }
        // With rb_show checked, OK writes range mode 1 back to the upper chart.
        QCOMPARE(upper.range_mode, 1);
        QCOMPARE(lower.range_mode, 0); // the range belongs to the upper chart
    }

    void setRangeAndLimitAreTakenFromTheLists() {
        Tf_zsdset d;
        t_s_zsd upper = chart(30);
        t_s_zsd lower = chart(30);
        when_shown(d, [](Tf_zsdset& w) {
            QCOMPARE(get<QComboBox>(w, "cb_from")->currentIndex(), 0); // fewer than 100 points
            get<QRadioButton>(w, "rb_range")->setChecked(true);
            // List index 3 is stored as range_from 4 and index 20 as range_to 21, one above each
            // index.
            get<QComboBox>(w, "cb_from")->setCurrentIndex(3);
            get<QComboBox>(w, "cb_to")->setCurrentIndex(20);
            get<QRadioButton>(w, "rb_limit")->setChecked(true);
            // The text is typed into the editable combo box, and the resulting limit reaches both
            // charts.
            get<QComboBox>(w, "cb_y_max")->setCurrentText("70");
            get<QPushButton>(w, "b_ok")->click();
        });
        QVERIFY(d.edit(upper, lower));
        QCOMPARE(upper.range_mode, 2);
        QCOMPARE(upper.range_from, 4);
        QCOMPARE(upper.range_to, 21);
        QCOMPARE(upper.y_mode, t_s_zsd::k_limited);
        QCOMPARE(upper.y_limit, 70);
        QCOMPARE(lower.y_limit, 70);
    }

    void nonNumericLimitIsRefusedAndNothingChanges() {
        Tf_zsdset d;
        t_s_zsd upper = chart(30);
        t_s_zsd lower = chart(30);
        MessageBox::clear();
        bool still_open = false;
        when_shown(d, [&still_open](Tf_zsdset& w) {
            get<QCheckBox>(w, "cb_grid")->setChecked(false);
            get<QRadioButton>(w, "rb_limit")->setChecked(true);
            // A letter O in place of a zero makes the text fail integer parsing.
            get<QComboBox>(w, "cb_y_max")->setCurrentText("7O");
            get<QPushButton>(w, "b_ok")->click();
            // Read before reject to show that the refused OK left the dialog open.
            still_open = w.isVisible();
            w.reject();
        });
        QVERIFY(!d.edit(upper, lower));
        QVERIFY(still_open);
        QCOMPARE(MessageBox::shown(), QStringList{QStringLiteral("图表属性设置|“7O”不是有效的整数")});
        // The grid box was unchecked before OK, yet grid and y mode keep their defaults, so a
        // refused OK writes nothing back.
        QVERIFY(upper.grid_on);
        QCOMPARE(upper.y_mode, t_s_zsd::k_regular);
    }
};

// Expands to a main that creates the application object and runs each private slot as a test, with
// init and cleanup around each.
QTEST_MAIN(TestZsdset)
#include "test_zsdset.moc"
