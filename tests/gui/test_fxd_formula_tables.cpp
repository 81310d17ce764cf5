#include "fxd_test_support.h"
#include "gui_test_support.h"
#include "shell/Tf_main.h"
#include "shell/application.h"
#include "shell/filter_assistant.h"
#include "shell/indicator_receiver.h"
#include "util/gbk.h"
#include "views/Tf_fxd.h"
#include "views/Tf_zbpxz.h"
#include "views/fxd/fxd_mosaic_tab.h"
#include "views/fxd/fxd_omission_trend_tab.h"
#include "views/fxd/fxd_shape_table_tab.h"
#include "views/fxd/fxd_transform_tab.h"
#include "views/fxd/fxd_zbzhxt_tab.h"
#include "workspace.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace rz;

namespace {

// Stands in for the analysis page: keeps what it is handed and what the history holds meanwhile.
struct SeenReceiver : IndicatorReceiver {
    const Workspace* ws = nullptr;
    DissectionRequest request;
    bool modal = false;
    std::vector<std::pair<int32_t, int32_t>> records; // issue and field 10 of each record
    std::string file;
    bool writable = true;
    int32_t cursor = 0;

    void show_in_tab(const DissectionRequest& r) override { request = r; }
    void show_modal(const DissectionRequest& r) override {
        request = r;
        modal = true;
        const t_s_dm& h = ws->hist_dm;
        for (int32_t rec = 1; rec <= h.record_count(); ++rec)
            records.emplace_back(h.record(rec)[0], h.record(rec)[10]);
        file = h.file_name();
        writable = h.check_writable().is_ok();
        cursor = h.rec_no();
    }
};

} // namespace

// The formula tables of the 综合分析 page (形态图表, 指标拼图) on the real history, their controls and
// files, and the "指标剖析" hand-overs of the transform and omission-trend tabs.
class TestFxdFormulaTables : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::GuiFixture> fx;
    std::unique_ptr<Workspace> ws;
    std::unique_ptr<Tf_main> main;
    Tf_fxd* page = nullptr;

    // GBK bytes of "z_num1 主号一", " 空列", "z_hz".
    static QByteArray default_list() {
        return QByteArray("z_num1 \xD6\xF7\xBA\xC5\xD2\xBB\r\n \xBF\xD5\xC1\xD0\r\nz_hz\r\n");
    }

    QString zbzh() const { return fx->app_dir() + "database/zbzh.zbz"; }

    qsizetype base = 0; // message boxes shown while the main window started

    // The message boxes shown since the main window started.
    static QStringList since(qsizetype from) { return MessageBox::shown().mid(from); }

    void start() {
        ws = std::make_unique<Workspace>();
        main = test::show_main_window(*ws, *fx);
        QVERIFY(main);
        page = qobject_cast<Tf_fxd*>(main->page(Tf_main::Page::fxd));
        QVERIFY(page);
        QCOMPARE(ws->hist_dm.record_count(), 2995);
        base = MessageBox::shown().size();
    }

    template <typename T> static T* child(QWidget* w, const char* name) { return test::find_child<T>(w, name); }
    template <typename T> T* open_tab(const char* name) { return test::open_fxd_tab<T>(page, name); }

    static QString cell(QTableView* grid, int row, int column) {
        return grid->model()->index(row, column).data().toString();
    }
    static QString heading(QTableView* grid, int column) {
        return grid->model()->headerData(column, Qt::Horizontal).toString();
    }
    static QStringList last_row_from(QTableView* grid, int column) {
        QStringList out;
        const int last = grid->model()->rowCount() - 1;
        for (int c = column; c < grid->model()->columnCount(); ++c)
            out << cell(grid, last, c);
        return out;
    }

    void shoot(const char* name) const {
        const QString dir = qEnvironmentVariable("RORIREZ_SCREENSHOTS");
        if (dir.isEmpty())
            return;
        QApplication::processEvents();
        QVERIFY(main->grab().save(dir + QStringLiteral("/fxd_%1.png").arg(QString::fromLatin1(name))));
    }

    // Runs act on the mosaic list dialog the next click opens, then presses its "确定".
    static void in_list_dialog(std::function<void(QWidget*)> act) {
        test::on_next_dialog([act](QWidget* dialog) {
            QCOMPARE(dialog->objectName(), QStringLiteral("Tf_zbzh_set"));
            act(dialog);
            test::click_button(dialog, "b_ok");
        });
    }

    static void add_entry(QWidget* dialog, const char* code, const char* name, const char* button = "b_add") {
        child<QLineEdit>(dialog, "e_zbcode")->setText(QString::fromUtf8(code));
        child<QLineEdit>(dialog, "e_zbmm")->setText(QString::fromUtf8(name));
        test::click_button(dialog, button);
    }

private slots:
    void init() {
        fx = std::make_unique<test::GuiFixture>();
        QVERIFY(fx->copy_bundle());
        test::write_file_bytes(zbzh(), default_list());
    }

    void cleanup() {
        main.reset();
        ws.reset();
        fx.reset();
    }

    // The last 100 draws with the seven patterns of three formulas; two formulas, the range and
    // "更新" rebuild.
    void shape_table_recomputes() {
        start();
        auto* tab = open_tab<FxdShapeTableTab>("ts_zhxtdb");
        QVERIFY(tab);
        auto* grid = child<QTableView>(tab, "sg_zhxtdb");
        QCOMPARE(grid->model()->rowCount(), 100);
        QCOMPARE(grid->model()->columnCount(), 12);
        QCOMPARE(heading(grid, 1), QStringLiteral("开奖号码"));
        QCOMPARE(heading(grid, 5), QStringLiteral("奇偶"));
        QCOMPARE(heading(grid, 11), QStringLiteral("邻孤传"));
        QCOMPARE(cell(grid, 0, 0), QStringLiteral("2026016"));
        QCOMPARE(cell(grid, 99, 0), QStringLiteral("2026115"));

        for (int i = 1; i <= 3; ++i)
            child<QLineEdit>(tab, QStringLiteral("e_zhxtdb_zb%1").arg(i).toLatin1().constData())
                ->setText(QStringLiteral("z_num%1").arg(i));
        test::click_button(tab, "b_zhxtdb_refresh");
        // 2026115: 01 04 05 after 09 14 19 and 06 10 11
        QCOMPARE(last_row_from(grid, 2),
                 (QStringList{"1", "4", "5", "奇偶奇", "质合质", "小小大", "小中中", "壹壹贰", "中中中", "孤孤孤"}));
        QCOMPARE(grid->currentIndex().row(), 99);
        QCOMPARE(grid->currentIndex().column(), 5);
        shoot("zhxtdb");

        test::click_button(tab, "rb_zhxtdb_2");
        QVERIFY(!child<QLineEdit>(tab, "e_zhxtdb_zb3")->isEnabled());
        QCOMPARE(grid->model()->columnCount(), 11);
        QCOMPARE(last_row_from(grid, 2),
                 (QStringList{"1", "4", "奇偶", "质合", "小小", "小中", "壹壹", "中中", "孤孤"}));

        auto* from = child<QComboBox>(tab, "cb_zhxtdb_from");
        from->setCurrentIndex(from->findText(QStringLiteral("2026106")));
        QCOMPARE(grid->model()->rowCount(), 10);
        QCOMPARE(cell(grid, 0, 0), QStringLiteral("2026106"));
        test::click_button(tab, "rb_zhxtdb_3");
        QVERIFY(child<QLineEdit>(tab, "e_zhxtdb_zb3")->isEnabled());
        QCOMPARE(grid->model()->columnCount(), 12);
        QCOMPARE(grid->model()->rowCount(), 10);
    }

    // The favourites of save/zbzhxt.txt: "设置" edits the one list that both pattern tabs show and
    // rewrites the file; choosing an entry fills the formulas and rebuilds the table.
    void shape_table_favourites() {
        const QString file = fx->app_dir() + "save/zbzhxt.txt";
        test::write_file_bytes(file,
                               QByteArray::fromStdString(utf8_to_gbk("三尾        z_num1_w z_num2_w z_num3_w\r\n")));
        start();
        auto* tab = open_tab<FxdShapeTableTab>("ts_zhxtdb");
        QVERIFY(tab);
        auto* favourites = child<QComboBox>(tab, "cb_zhxtdb_style");
        QVERIFY(favourites);
        QCOMPARE(favourites->count(), 1);
        QCOMPARE(favourites->currentIndex(), -1);

        test::on_next_dialog([](QWidget* set) {
            QCOMPARE(set->windowTitle(), QStringLiteral("常用指标组合设置"));
            test::on_next_dialog([](QWidget* entry) {
                child<QLineEdit>(entry, "Edit1")->setText(QStringLiteral("三号"));
                child<QLineEdit>(entry, "Edit2")->setText(QStringLiteral(" z_num1 z_num2  z_num3 "));
                test::click_button(entry, "b_ok");
            });
            test::click_button(set, "b_add");
            test::click_button(set, "b_ok");
        });
        test::click_button(tab, "b_zhxtdb_set");
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray::fromStdString(utf8_to_gbk(
                                  "三尾        z_num1_w z_num2_w z_num3_w\r\n三号        z_num1 z_num2  z_num3\r\n")));
        QCOMPARE(favourites->count(), 2);
        QCOMPARE(favourites->itemText(1), QStringLiteral("三号        z_num1 z_num2  z_num3"));
        // The pattern chart's list is the same list.
        auto* chart_list = child<QComboBox>(page->tab("ts_zbzhxt"), "cb_zbzhxt_style");
        QCOMPARE(chart_list->count(), 2);
        QCOMPARE(chart_list->itemText(1), QStringLiteral("三号        z_num1 z_num2  z_num3"));

        favourites->setCurrentIndex(1);
        emit favourites->activated(1);
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(child<QLineEdit>(tab, QStringLiteral("e_zhxtdb_zb%1").arg(i).toLatin1().constData())->text(),
                     QStringLiteral("z_num%1").arg(i));
        // 2026115: 01 04 05 after 09 14 19 and 06 10 11
        auto* grid = child<QTableView>(tab, "sg_zhxtdb");
        QCOMPARE(last_row_from(grid, 2),
                 (QStringList{"1", "4", "5", "奇偶奇", "质合质", "小小大", "小中中", "壹壹贰", "中中中", "孤孤孤"}));
    }

    // The formula edits of 形态图表 and 形态走势 hold the same texts: a change in either shows in the
    // other, and each tab computes with them when shown.
    void pattern_tabs_share_their_formulas() {
        start();
        auto* chart = qobject_cast<FxdZbzhxtTab*>(page->tab("ts_zbzhxt"));
        QVERIFY(chart);
        auto* tab = open_tab<FxdShapeTableTab>("ts_zhxtdb");
        QVERIFY(tab);
        auto* table_edit = child<QLineEdit>(tab, "e_zhxtdb_zb2");
        auto* chart_edit = child<QLineEdit>(chart, "e_zbzhxt_zb2");
        table_edit->clear();
        QTest::keyClicks(table_edit, QStringLiteral("z_hz"));
        QCOMPARE(chart_edit->text(), QStringLiteral("z_hz"));
        QCOMPARE(child<QLineEdit>(chart, "e_zbzhxt_zb1")->text(), QStringLiteral("z_num1_w"));
        QCOMPARE(chart->code(), std::string("c_3zbzh:z_num1_w|z_hz|z_num3_w:0"));

        open_tab<FxdZbzhxtTab>("ts_zbzhxt");
        chart_edit->setText(QStringLiteral("z_num2"));
        child<QLineEdit>(chart, "e_zbzhxt_zb1")->setText(QStringLiteral("z_num1"));
        child<QLineEdit>(chart, "e_zbzhxt_zb3")->setText(QStringLiteral("z_num3"));
        QCOMPARE(table_edit->text(), QStringLiteral("z_num2"));
        QCOMPARE(child<QLineEdit>(tab, "e_zhxtdb_zb3")->text(), QStringLiteral("z_num3"));
        open_tab<FxdShapeTableTab>("ts_zhxtdb");
        // 2026115: 01 04 05 after 09 14 19 and 06 10 11
        QCOMPARE(last_row_from(child<QTableView>(tab, "sg_zhxtdb"), 2),
                 (QStringList{"1", "4", "5", "奇偶奇", "质合质", "小小大", "小中中", "壹壹贰", "中中中", "孤孤孤"}));
    }

    // The mosaic of the default list; the cell width, and a failing formula reported.
    void mosaic_builds_from_the_default_list() {
        start();
        auto* tab = open_tab<FxdMosaicTab>("ts_zbzhdb");
        QVERIFY(tab);
        auto* grid = child<QTableView>(tab, "sg_zbzhdb");
        QCOMPARE(grid->model()->rowCount(), 100);
        QCOMPARE(grid->model()->columnCount(), 5);
        QCOMPARE(heading(grid, 2), QStringLiteral("主号一"));
        QCOMPARE(heading(grid, 3), QStringLiteral("空列"));
        QCOMPARE(heading(grid, 4), QStringLiteral("z_hz"));
        QCOMPARE(last_row_from(grid, 0), (QStringList{"2026115", "01 04 05 13 24 28 30 -02 ", "1", "", "105"}));
        QCOMPARE(grid->columnWidth(2), 100);
        shoot("zbzhdb");
        auto* width = child<QComboBox>(tab, "cb_zbzhdb_cellwidth");
        QCOMPARE(width->count(), 29);
        width->setCurrentText(QStringLiteral("45"));
        QCOMPARE(grid->columnWidth(4), 45);
        QVERIFY2(since(base).isEmpty(), qPrintable(since(base).join(";")));

        in_list_dialog([](QWidget* d) { add_entry(d, "z_num1+", "坏"); });
        test::click_button(tab, "b_zbzhdb_modify");
        QVERIFY2(since(base).size() == 1, qPrintable(since(base).join(";")));
        QVERIFY(MessageBox::shown().last().startsWith(QStringLiteral("指标拼图|公式有误:")));
        // the build stops in the first row
        QCOMPARE(grid->model()->rowCount(), 1);
    }

    // "修改" edits the list and writes the current file; "创建" writes a new file and leaves the
    // current one as it is, so a later "修改" writes the current file again.
    void mosaic_list_edits_and_files() {
        start();
        auto* tab = open_tab<FxdMosaicTab>("ts_zbzhdb");
        QVERIFY(tab);
        auto* grid = child<QTableView>(tab, "sg_zbzhdb");

        in_list_dialog([](QWidget* d) {
            auto* list = child<QListWidget>(d, "lb_zbzh_set");
            QCOMPARE(list->count(), 3);
            QCOMPARE(list->currentRow(), 0);
            QVERIFY(child<QLineEdit>(d, "e_zbcode")->text().isEmpty());
            list->setCurrentRow(1);
            add_entry(d, " z_num7 ", " 主号七 ", "b_insert");
            QCOMPARE(list->item(1)->text(), QStringLiteral("z_num7 主号七"));
            QVERIFY(child<QLineEdit>(d, "e_zbcode")->text().isEmpty());
            list->setCurrentRow(3);
            add_entry(d, "z_hz%10", "和尾", "b_modify");
            test::click_button(d, "b_delete");
            QCOMPARE(list->count(), 3);
            QCOMPARE(list->currentRow(), 0);
            // a click splits the entry into the two edits
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
            QCOMPARE(child<QLineEdit>(d, "e_zbcode")->text(), QStringLiteral("z_num7"));
            QCOMPARE(child<QLineEdit>(d, "e_zbmm")->text(), QStringLiteral("主号七"));
        });
        test::click_button(tab, "b_zbzhdb_modify");
        QVERIFY(tab->lines() == (std::vector<std::string>{"z_num1 主号一", "z_num7 主号七", " 空列"}));
        QCOMPARE(
            test::file_bytes(zbzh()),
            QByteArray("z_num1 \xD6\xF7\xBA\xC5\xD2\xBB\r\nz_num7 \xD6\xF7\xBA\xC5\xC6\xDF\r\n \xBF\xD5\xC1\xD0\r\n"));
        QCOMPARE(last_row_from(grid, 2), (QStringList{"1", "30", ""}));

        // Without a selection "修改" asks for one; "取消" keeps the list.
        test::on_next_dialog([](QWidget* d) {
            child<QListWidget>(d, "lb_zbzh_set")->setCurrentRow(-1);
            add_entry(d, "z_hz", "和值", "b_modify");
            QCOMPARE(MessageBox::shown().last(), QStringLiteral("指标组合设置|请先在列表中选中要修改的指标组合"));
            test::click_button(d, "b_clear");
            test::click_button(d, "b_cancel");
        });
        test::click_button(tab, "b_zbzhdb_modify");
        QCOMPARE(tab->lines().size(), size_t{3});

        const QString created = fx->app_dir() + "save/mine";
        FileDialog::set_next_file_name(created);
        in_list_dialog([](QWidget* d) {
            QCOMPARE(child<QListWidget>(d, "lb_zbzh_set")->count(), 0);
            add_entry(d, "z_ac", "AC值");
        });
        test::click_button(tab, "b_zbzhdb_create");
        QVERIFY(FileDialog::titles().contains(QStringLiteral("保存指标组合")));
        QCOMPARE(test::file_bytes(created + ".zbz"), QByteArray("z_ac AC\xD6\xB5\r\n"));
        QCOMPARE(grid->model()->columnCount(), 3);
        QCOMPARE(QString::fromStdString(tab->current_file()), zbzh());

        in_list_dialog([](QWidget* d) { add_entry(d, "z_hz", "和值"); });
        test::click_button(tab, "b_zbzhdb_modify");
        QCOMPARE(test::file_bytes(zbzh()), QByteArray("z_ac AC\xD6\xB5\r\nz_hz \xBA\xCD\xD6\xB5\r\n"));
        QCOMPARE(test::file_bytes(created + ".zbz"), QByteArray("z_ac AC\xD6\xB5\r\n"));
    }

    // "载入" makes the file current; a damaged file is refused with the list and the current file
    // unchanged; "将当前组合设为默认" writes the list to database/zbzh.zbz.
    void mosaic_load_and_default() {
        start();
        auto* tab = open_tab<FxdMosaicTab>("ts_zbzhdb");
        QVERIFY(tab);
        auto* grid = child<QTableView>(tab, "sg_zbzhdb");
        const QString mine = fx->app_dir() + "save/two.zbz";
        test::write_file_bytes(mine, QByteArray("z_num2 \xB6\xFE\r\nz_num3 \xC8\xFD\r\n"));

        FileDialog::set_next_file_name(QStringLiteral(RORIREZ_TEST_DATA "/damaged/bad_gbk.zbz"));
        test::click_button(tab, "b_zbzhdb_load");
        QVERIFY2(since(base).size() == 1, qPrintable(since(base).join(";")));
        QVERIFY(MessageBox::shown().last().contains(QStringLiteral("不是GBK编码的文本")));
        QCOMPARE(tab->lines().size(), size_t{3});
        QCOMPARE(QString::fromStdString(tab->current_file()), zbzh());

        FileDialog::set_next_file_name(mine);
        test::click_button(tab, "b_zbzhdb_load");
        QVERIFY(FileDialog::titles().contains(QStringLiteral("载入指标组合")));
        QCOMPARE(QString::fromStdString(tab->current_file()), mine);
        QCOMPARE(heading(grid, 2), QStringLiteral("二"));
        QCOMPARE(last_row_from(grid, 2), (QStringList{"4", "5"}));
        QCOMPARE(test::file_bytes(zbzh()), default_list());

        test::click_button(tab, "b_zbzhdb_default");
        QCOMPARE(test::file_bytes(zbzh()), QByteArray("z_num2 \xB6\xFE\r\nz_num3 \xC8\xFD\r\n"));
        QVERIFY2(since(base).size() == 1, qPrintable(since(base).join(";")));
    }

    // A damaged default list is reported once, shows no columns and is not overwritten.
    void damaged_default_list_is_reported() {
        const QByteArray damaged("z_hz \x81\x20\r\n");
        test::write_file_bytes(zbzh(), damaged);
        start();
        auto* tab = open_tab<FxdMosaicTab>("ts_zbzhdb");
        QVERIFY(tab);
        QVERIFY2(since(base).size() == 1, qPrintable(since(base).join(";")));
        QVERIFY(MessageBox::shown().last().contains(QStringLiteral("database/zbzh.zbz")));
        QVERIFY(tab->lines().empty());
        QCOMPARE(child<QTableView>(tab, "sg_zbzhdb")->model()->columnCount(), 2);
        test::click_button(tab, "b_zbzhdb_refresh");
        QVERIFY2(since(base).size() == 1, qPrintable(since(base).join(";")));
        QCOMPARE(test::file_bytes(zbzh()), damaged);
    }

    // A transform column goes to the analysis page's tab with its own range, by button or by a
    // double click on the column.
    void transform_column_to_the_analysis_page() {
        start();
        auto* tab = open_tab<FxdTransformTab>("ts_zhb");
        QVERIFY(tab);
        auto* column = child<QComboBox>(tab, "cb_zhb1_dc");
        column->setCurrentText(QStringLiteral("转换3"));
        test::click_button(tab, "b_zhb1_zbpx");
        QTabWidget* tabs = main->pagecontrol1();
        QCOMPARE(tabs->currentWidget(), main->tab(Tf_main::Page::zbpxz));
        auto* analysis = qobject_cast<Tf_zbpxz*>(main->page(Tf_main::Page::zbpxz));
        QVERIFY(analysis);
        QCOMPARE(analysis->analysis().name, QStringLiteral("转换3"));
        QVERIFY(analysis->analysis().expression.empty());
        QVERIFY(analysis->analysis().formula.empty());
        QCOMPARE(analysis->analysis().low, 0);
        QCOMPARE(analysis->analysis().high, 17);
        // the third transform of z_num1 (04 01 06 01 01 .. from 2007001)
        const int32_t expected[] = {0, 1, 2, 1, 1, 2, 3, 4};
        for (int r = 1; r <= 8; ++r)
            QCOMPARE(ws->hist_dm.record(r)[10], expected[r - 1]);
        QCOMPARE(ws->hist_dm.record(2995)[10], 12);

        main->open_page(Tf_main::Page::fxd);
        auto* grid = child<QTableView>(tab, "sg_zhb1");
        const QModelIndex first = grid->model()->index(0, 3);
        emit grid->doubleClicked(first);
        QCOMPARE(column->currentText(), QStringLiteral("转换1"));
        QCOMPARE(tabs->currentWidget(), main->tab(Tf_main::Page::zbpxz));
        QCOMPARE(analysis->analysis().name, QStringLiteral("转换1"));
        QCOMPARE(ws->hist_dm.record(4)[10], 1);
        QCOMPARE(ws->hist_dm.record(2995)[10], 5);
    }

    // The omission segments of a number stand in for the history while the analysis window is open;
    // afterwards the history is back with what only memory held.
    void omission_segments_to_the_analysis_window() {
        start();
        auto* tab = open_tab<FxdOmissionTrendTab>("ts_dgqzylzs");
        QVERIFY(tab);
        auto* number = child<QComboBox>(tab, "cb_dgqzylzs");
        number->setCurrentText(QStringLiteral("17"));
        QCOMPARE(tab->trend().segments.size(), size_t{653});

        DrawRecord forecast = ws->hist_dm.record(2995);
        forecast[0] = 9999999;
        ws->hist_dm.append_record(forecast);
        ws->hist_dm.go_to(2000);
        const std::string file = ws->hist_dm.file_name();

        SeenReceiver seen;
        seen.ws = ws.get();
        FilterAssistant::set_receiver([&seen] { return &seen; });
        test::click_button(tab, "b_dgqzylzs_zbpx");
        FilterAssistant::set_receiver({});
        QVERIFY(seen.modal);
        QCOMPARE(QString::fromStdString(seen.request.name), QStringLiteral("主区号码17的遗漏"));
        QCOMPARE(seen.request.low, 0);
        QCOMPARE(seen.request.high, 23);
        QVERIFY(seen.request.expression.empty() && seen.request.formula.empty());
        QCOMPARE(seen.records.size(), size_t{653});
        QCOMPARE(seen.records[0], (std::pair<int32_t, int32_t>{2007011, 10}));
        QCOMPARE(seen.records[1], (std::pair<int32_t, int32_t>{2007012, 0}));
        QCOMPARE(seen.records[652], (std::pair<int32_t, int32_t>{2026115, 4}));
        QCOMPARE(seen.cursor, 653 - 36);
        QVERIFY(QString::fromStdString(seen.file).endsWith(QStringLiteral("database/addition.rec")));
        QVERIFY(!seen.writable);
        QCOMPARE(ws->hist_dm.record_count(), 2996);
        QCOMPARE(ws->hist_dm.record(2996)[0], 9999999);
        QCOMPARE(ws->hist_dm.record(2995)[0], 2026115);
        QCOMPARE(ws->hist_dm.rec_no(), 2000);
        QCOMPARE(ws->hist_dm.file_name(), file);
    }
};

QTEST_MAIN(TestFxdFormulaTables)
#include "test_fxd_formula_tables.moc"
