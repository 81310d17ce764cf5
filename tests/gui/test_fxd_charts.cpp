#include "gui_test_support.h"
#include "views/fxd_deviation_tab.h"
#include "views/fxd_omission_trend_tab.h"
#include "views/fxd_remainder_tab.h"
#include "views/fxd_spacing_tab.h"
#include "widgets/chart_canvas.h"
#include "workspace.h"

#include <QComboBox>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

using namespace rz;

// The four chart tabs of the main numbers on the real history: what the scroll bars and options
// recompute.
class TestFxdCharts : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::GuiFixture> fx;
    std::unique_ptr<Workspace> ws;

    template <typename T> static T* child(QWidget* w, const char* name) {
        T* c = w->findChild<T*>(QString::fromLatin1(name));
        if (!c)
            qWarning("missing %s", name);
        return c;
    }

    // Shows a tab at a fixed size; screenshots go to RORIREZ_SHOTS when it is set.
    static void show_tab(QWidget* tab, const char* shot) {
        tab->resize(1200, 700);
        tab->show();
        QVERIFY(QTest::qWaitForWindowExposed(tab));
        const QByteArray dir = qgetenv("RORIREZ_SHOTS");
        if (!dir.isEmpty())
            tab->grab().save(QString::fromUtf8(dir) + "/fxd_" + shot + ".png");
    }

private slots:
    void init() {
        fx = std::make_unique<test::GuiFixture>();
        QVERIFY(fx->copy_bundle());
        ws = std::make_unique<Workspace>();
        ws->open(fx->app_dir().toStdString());
        ws->start_session();
        QVERIFY(ws->hist_dm.record_count() > 100);
    }

    void cleanup() {
        ws.reset();
        fx.reset();
    }

    // The window starts at the cursor's draw; scrolling moves the cursor and rebuilds the picture.
    void scrolling_moves_the_cursor() {
        FxdRemainderTab tab(*ws);
        const int32_t count = ws->hist_dm.record_count();
        const int32_t at = ws->hist_dm.rec_no();
        show_tab(&tab, "ysd");
        auto* sb = child<QScrollBar>(&tab, "sb_ysd");
        QCOMPARE(sb->minimum(), 1);
        QCOMPARE(sb->maximum(), count);
        QCOMPARE(sb->value(), at);
        QCOMPARE(tab.first_record(), at);
        const QImage before = tab.canvas()->picture();
        const int renders = tab.canvas()->renders();
        sb->setValue(count - 40);
        QCOMPARE(ws->hist_dm.rec_no(), count - 40);
        QCOMPARE(tab.first_record(), count - 40);
        QVERIFY(tab.canvas()->renders() > renders);
        QVERIFY(tab.canvas()->picture() != before);
    }

    void options_redraw() {
        FxdRemainderTab remainder(*ws);
        show_tab(&remainder, "ysd_mod5");
        QCOMPARE(remainder.modulus(), 3);
        const QImage three = remainder.canvas()->picture();
        child<QRadioButton>(&remainder, "rb_ysd5")->click();
        QCOMPARE(remainder.modulus(), 5);
        QVERIFY(remainder.canvas()->picture() != three);

        FxdDeviationTab deviation(*ws);
        show_tab(&deviation, "average");
        QCOMPARE(deviation.mode(), DeviationMode::mean);
        const QImage mean = deviation.canvas()->picture();
        child<QRadioButton>(&deviation, "rb_lsxs")->click();
        QCOMPARE(deviation.mode(), DeviationMode::variation);
        QVERIFY(deviation.canvas()->picture() != mean);
        // A longer window shows more draws.
        auto* period = child<QComboBox>(&deviation, "cb_averageqs");
        QCOMPARE(deviation.period(), 36);
        period->setCurrentIndex(period->findText(QStringLiteral("显示66期")));
        QCOMPARE(deviation.period(), 66);

        FxdSpacingTab spacing(*ws);
        spacing.scroll_bar()->setValue(ws->hist_dm.record_count() - 36);
        show_tab(&spacing, "jgd");
        const QImage all = spacing.canvas()->picture();
        auto* style = child<QComboBox>(&spacing, "cb_jjfx_showstyle");
        QCOMPARE(style->count(), 16);
        style->setCurrentIndex(style->findText(QStringLiteral("3_1显示")));
        QVERIFY(spacing.canvas()->picture() != all);
        child<QRadioButton>(&spacing, "rb_zhflag")->click();
        const QImage numbers = spacing.canvas()->picture();
        child<QRadioButton>(&spacing, "rb_hmjgd")->click();
        QVERIFY(spacing.canvas()->picture() != numbers);
    }

    // Choosing a number recomputes its segments and shows the last 36; the scroll bar moves over them.
    void omission_trend_follows_the_number() {
        FxdOmissionTrendTab tab(*ws);
        show_tab(&tab, "dgqzylzs");
        QCOMPARE(tab.trend().number, 1);
        auto* number = child<QComboBox>(&tab, "cb_dgqzylzs");
        QCOMPARE(number->count(), 40);
        number->setCurrentIndex(number->findText(QStringLiteral("17")));
        QCOMPARE(tab.trend().number, 17);
        const auto segments = static_cast<int>(tab.trend().segments.size());
        QVERIFY(segments > 36);
        auto* sb = child<QScrollBar>(&tab, "sb_dgqzylzs");
        QCOMPARE(sb->maximum(), segments);
        QCOMPARE(sb->value(), segments - 35);
        QCOMPARE(tab.first_segment(), segments - 35);
        const QImage last = tab.canvas()->picture();
        sb->setValue(1);
        QCOMPARE(tab.first_segment(), 1);
        QVERIFY(tab.canvas()->picture() != last);
        // The history's cursor is not this tab's business.
        const int32_t at = ws->hist_dm.rec_no();
        sb->setValue(20);
        QCOMPARE(ws->hist_dm.rec_no(), at);
    }
};

QTEST_MAIN(TestFxdCharts)
#include "test_fxd_charts.moc"
