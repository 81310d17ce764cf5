#include "fxd_test_support.h"
#include "gui_test_support.h"
#include "shell/Tf_main.h"
#include "shell/application.h"
#include "views/Tf_fxd.h"
#include "views/fxd/fxd_data_tables_tab.h"
#include "views/fxd/fxd_deviation_tab.h"
#include "views/fxd/fxd_omission_trend_tab.h"
#include "views/fxd/fxd_remainder_tab.h"
#include "views/fxd/fxd_spacing_tab.h"
#include "views/fxd/fxd_transform_tab.h"
#include "widgets/chart_canvas.h"
#include "workspace.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace rz;

// The chart tabs of the main numbers and the transform tab of the 综合分析 page, on the real history:
// what the scroll bars, options and buttons recompute.
class TestFxdCharts : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::GuiFixture> fx;
    std::unique_ptr<Workspace> ws;
    std::unique_ptr<Tf_main> main;
    Tf_fxd* page = nullptr;

    template <typename T> static T* child(QWidget* w, const char* name) {
        T* c = w->findChild<T*>(QString::fromLatin1(name));
        if (!c)
            qWarning("missing %s", name);
        return c;
    }

    template <typename T> T* open_tab(const char* name) { return test::open_fxd_tab<T>(page, name); }

    // The canvas's picture as shown: a changed model is drawn at the next paint.
    static QImage painted(ChartCanvas* canvas) {
        canvas->repaint();
        const QImage picture = canvas->picture();
        if (picture.isNull())
            qWarning("the canvas drew nothing");
        return picture;
    }

    // With RORIREZ_SCREENSHOTS set to a folder, the page as the user sees it goes there as
    // fxd_<name>.png.
    void shoot(const char* name) const { test::save_screenshot(main.get(), QStringLiteral("fxd_") + name); }

private slots:
    void init() {
        fx = std::make_unique<test::GuiFixture>();
        QVERIFY(fx->copy_bundle());
        ws = std::make_unique<Workspace>();
        main = test::show_main_window(*ws, *fx);
        QVERIFY(main);
        page = qobject_cast<Tf_fxd*>(main->page(Tf_main::Page::fxd));
        QVERIFY(page);
        QVERIFY(ws->hist_dm.record_count() > 100);
    }

    void cleanup() {
        main.reset();
        ws.reset();
        fx.reset();
    }

    // The window starts at the cursor's draw; scrolling moves the cursor and rebuilds the picture.
    void scrolling_moves_the_cursor() {
        const int32_t count = ws->hist_dm.record_count();
        ws->hist_dm.go_to(count - 20);
        const int32_t at = count - 20;
        auto* tab = open_tab<FxdRemainderTab>("ts_ysd");
        QVERIFY(tab);
        auto* sb = child<QScrollBar>(tab, "sb_ysd");
        QCOMPARE(sb->minimum(), 1);
        QCOMPARE(sb->maximum(), count);
        QCOMPARE(sb->value(), at);
        QCOMPARE(tab->first_record(), at);
        const QImage before = painted(tab->canvas());
        QVERIFY(!before.isNull());
        const int renders = tab->canvas()->renders();
        sb->setValue(count - 40);
        QVERIFY(!painted(tab->canvas()).isNull());
        QCOMPARE(ws->hist_dm.rec_no(), count - 40);
        QCOMPARE(tab->first_record(), count - 40);
        QVERIFY(tab->canvas()->renders() > renders);
        QVERIFY(painted(tab->canvas()) != before);
        shoot("ysd");
    }

    void options_redraw() {
        // A window of 36 draws before the last one.
        ws->hist_dm.go_to(ws->hist_dm.record_count() - 36);
        auto* remainder = open_tab<FxdRemainderTab>("ts_ysd");
        QVERIFY(remainder);
        QCOMPARE(remainder->modulus(), 3);
        const QImage three = painted(remainder->canvas());
        QVERIFY(!three.isNull());
        child<QRadioButton>(remainder, "rb_ysd5")->click();
        QCOMPARE(remainder->modulus(), 5);
        QVERIFY(painted(remainder->canvas()) != three);

        auto* deviation = open_tab<FxdDeviationTab>("ts_average");
        QVERIFY(deviation);
        QCOMPARE(deviation->mode(), DeviationMode::mean);
        shoot("average");
        const QImage mean = painted(deviation->canvas());
        QVERIFY(!mean.isNull());
        child<QRadioButton>(deviation, "rb_lsxs")->click();
        QCOMPARE(deviation->mode(), DeviationMode::variation);
        QVERIFY(painted(deviation->canvas()) != mean);
        // A longer window shows more draws.
        auto* period = child<QComboBox>(deviation, "cb_averageqs");
        QCOMPARE(deviation->period(), 36);
        const QImage short_window = painted(deviation->canvas());
        QVERIFY(!short_window.isNull());
        period->setCurrentIndex(period->findText(QStringLiteral("显示66期")));
        QCOMPARE(deviation->period(), 66);
        QVERIFY(painted(deviation->canvas()) != short_window);

        auto* spacing = open_tab<FxdSpacingTab>("ts_jgd");
        QVERIFY(spacing);
        shoot("jgd");
        const QImage all = painted(spacing->canvas());
        QVERIFY(!all.isNull());
        auto* style = child<QComboBox>(spacing, "cb_jjfx_showstyle");
        QCOMPARE(style->count(), 16);
        style->setCurrentIndex(style->findText(QStringLiteral("3_1显示")));
        QVERIFY(painted(spacing->canvas()) != all);
        child<QRadioButton>(spacing, "rb_zhflag")->click();
        const QImage numbers = painted(spacing->canvas());
        QVERIFY(!numbers.isNull());
        shoot("jgd_numbers");
        child<QRadioButton>(spacing, "rb_hmjgd")->click();
        QVERIFY(painted(spacing->canvas()) != numbers);
    }

    // Choosing a number recomputes its segments and shows the last 36; the scroll bar moves over them.
    void omission_trend_follows_the_number() {
        auto* tab = open_tab<FxdOmissionTrendTab>("ts_dgqzylzs");
        QVERIFY(tab);
        QCOMPARE(tab->trend().number, 1);
        auto* number = child<QComboBox>(tab, "cb_dgqzylzs");
        QCOMPARE(number->count(), 40);
        number->setCurrentIndex(number->findText(QStringLiteral("17")));
        QCOMPARE(tab->trend().number, 17);
        shoot("dgqzylzs");
        const auto segments = static_cast<int>(tab->trend().segments.size());
        QVERIFY(segments > 36);
        auto* sb = child<QScrollBar>(tab, "sb_dgqzylzs");
        QCOMPARE(sb->maximum(), segments);
        QCOMPARE(sb->value(), segments - 35);
        QCOMPARE(tab->first_segment(), segments - 35);
        const QImage last = painted(tab->canvas());
        QVERIFY(!last.isNull());
        sb->setValue(1);
        QCOMPARE(tab->first_segment(), 1);
        QVERIFY(painted(tab->canvas()) != last);
        // The history's cursor is not this tab's business.
        const int32_t at = ws->hist_dm.rec_no();
        sb->setValue(20);
        QCOMPARE(ws->hist_dm.rec_no(), at);
    }

    // The transform table is built when the tab is shown; 计算对应值 turns predicted values of a column
    // into indicator values, and a word that is not a number is refused with the field unchanged.
    void transform_table_and_corresponding_values() {
        auto* tab = open_tab<FxdTransformTab>("ts_zhb");
        QVERIFY(tab);
        const int32_t count = ws->hist_dm.record_count();
        QCOMPARE(tab->sheet().rows(), count);
        auto* grid = child<QTableView>(tab, "sg_zhb1");
        QCOMPARE(grid->model()->rowCount(), count);
        QCOMPARE(grid->model()->columnCount(), 203);
        QCOMPARE(grid->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("转换1"));
        shoot("zhb");

        auto* column = child<QComboBox>(tab, "cb_zhb1_dc");
        auto* predicted = child<QLineEdit>(tab, "e_zhb1_ycqqz");
        auto* result = child<QLineEdit>(tab, "e_zhb1_zbqz");
        column->setCurrentIndex(0); // "指标值": each value is its own indicator value
        predicted->setText(QStringLiteral("3 17 41"));
        child<QPushButton>(tab, "b_zhb1_calc")->click();
        QCOMPARE(result->text(), QStringLiteral("3 17 "));
        predicted->setText(QStringLiteral("3 x"));
        const qsizetype boxes = MessageBox::shown().size();
        child<QPushButton>(tab, "b_zhb1_calc")->click();
        QCOMPARE(MessageBox::shown().size(), boxes + 1);
        QCOMPARE(result->text(), QStringLiteral("3 17 "));

        // Another indicator rebuilds the table under its name.
        auto* indicator = child<QComboBox>(tab, "cb_zhb1_zb");
        indicator->setCurrentIndex(indicator->findText(QStringLiteral("z_jsgs  奇数个数")));
        QCOMPARE(grid->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("奇数个数"));
        QCOMPARE(QString::fromStdString(tab->sheet().indicator_name), QStringLiteral("奇数个数"));
    }

    void transform_export_writes_the_chosen_column() {
        auto* tab = open_tab<FxdTransformTab>("ts_zhb");
        QVERIFY(tab);
        child<QComboBox>(tab, "cb_zhb1_dc")->setCurrentIndex(1);
        const QString file = fx->app_dir() + "column";
        FileDialog::set_next_file_name(file);
        child<QPushButton>(tab, "b_zhb1_export")->click();
        QFile f(file + ".txt");
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.startsWith(QByteArray("\xC6\xDA\xCA\xFD    \xD7\xAA\xBB\xBB"
                                            "1\r\n2007001    0\r\n")));
        QCOMPARE(bytes.count("\r\n"), ws->hist_dm.record_count() + 1);
    }

    // The kill grid over the last 50 draws: one row per draw, the coming draw and the hit rate.
    void kill_grid_over_a_range() {
        auto* tab = open_tab<FxdTransformTab>("ts_zhb");
        QVERIFY(tab);
        child<QTabWidget>(tab, "pc_zhb")->setCurrentIndex(1);
        const t_s_dm& dm = ws->hist_dm;
        auto* from = child<QComboBox>(tab, "cb_zhb1sh_qsfrom");
        QCOMPARE(from->count(), dm.record_count());
        QCOMPARE(child<QComboBox>(tab, "cb_zhb1sh_param2")->currentText(), QStringLiteral("30"));
        from->setCurrentText(QString::number(dm.record(dm.record_count() - 49)[0]));
        child<QPushButton>(tab, "b_zhb1sh_refresh")->click();
        auto* grid = child<QTableView>(tab, "sg_shaccozhb1");
        QCOMPARE(grid->model()->rowCount(), 52);
        QCOMPARE(grid->model()->index(50, 0).data().toString(), QStringLiteral("预测期"));
        QCOMPARE(grid->model()->index(51, 0).data().toString(), QStringLiteral("正确率"));
        QVERIFY(grid->model()->index(51, 5).data().toString().endsWith('%'));
        QVERIFY(grid->model()->index(50, 4).data().toString().startsWith(QStringLiteral("绝杀：")));
        QCOMPARE(grid->currentIndex().row(), 51);
        shoot("zhb_kill");
        auto* width = child<QComboBox>(tab, "cb_zhb1sh_shwidth");
        width->setCurrentText(QStringLiteral("800"));
        QCOMPARE(grid->columnWidth(4), 800);
    }

    // Each table page builds its table when it is shown; the last draw's row is selected.
    void data_tables_build_on_show() {
        auto* tab = open_tab<FxdDataTablesTab>("ts_cgd");
        QVERIFY(tab);
        const int32_t count = ws->hist_dm.record_count();
        auto* first = child<QTableView>(tab, "sg_cgsjb");
        QCOMPARE(first->model()->rowCount(), count);
        QCOMPARE(first->model()->headerData(9, Qt::Horizontal).toString(), QStringLiteral("跨度"));
        QCOMPARE(first->currentIndex().row(), count - 1);
        QCOMPARE(first->currentIndex().column(), 9);
        shoot("cgd");
        QCOMPARE(child<QTableView>(tab, "sg_cgsjb3")->model()->rowCount(), 0);
        child<QTabWidget>(tab, "pc_cgd")->setCurrentIndex(2);
        auto* third = child<QTableView>(tab, "sg_cgsjb3");
        QCOMPARE(third->model()->rowCount(), count);
        QCOMPARE(third->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("主号冷温热比"));
        shoot("cgd3");
    }
};

QTEST_MAIN(TestFxdCharts)
#include "test_fxd_charts.moc"
