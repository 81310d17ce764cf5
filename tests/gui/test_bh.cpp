#include "gui_test_support.h"
#include "history/Tf_bh.h"
#include "history/data_transform.h"
#include "workspace.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using namespace rz;

namespace {} // namespace

class TestBh : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::GuiFixture> fx;
    std::unique_ptr<Workspace> ws;
    std::unique_ptr<Tf_bh> w;

    QString history_file() const { return fx->app_dir() + "database/basedata0.rec"; }
    int rows() const { return w->sg_bhdb()->model()->rowCount(); }
    QColor background(int row, int column) const {
        return w->sg_bhdb()->model()->index(row, column).data(Qt::BackgroundRole).value<QColor>();
    }

    void click_selection(int number, Qt::MouseButton button = Qt::LeftButton) {
        QTableView* grid = w->sg_bhdb();
        const QModelIndex at = grid->model()->index(rows() - 1, number);
        grid->scrollTo(at);
        QTest::mouseClick(grid->viewport(), button, {}, grid->visualRect(at).center());
    }

    void trigger(const char* action) {
        auto* a = w->pm2()->findChild<QAction*>(QString::fromLatin1(action));
        QVERIFY2(a, action);
        a->trigger();
    }

    std::vector<int> selected() const {
        std::vector<int> out;
        for (size_t v = 1; v < w->selection().size(); ++v)
            if (w->selection()[v])
                out.push_back(static_cast<int>(v));
        return out;
    }

private slots:
    void init() {
        fx = std::make_unique<test::GuiFixture>();
        QVERIFY(fx->copy_bundle());
        ws = std::make_unique<Workspace>();
        ws->open(fx->app_dir().toStdString());
        w = std::make_unique<Tf_bh>(*ws);
        w->resize(1200, 700);
        w->show();
    }
    void cleanup() {
        w.reset();
        ws.reset();
        fx.reset();
    }

    void gridShowsDrawsAsADistribution() {
        QCOMPARE(w->windowTitle(), QStringLiteral("数据变换"));
        QCOMPARE(rows(), 2997);
        QCOMPARE(w->sg_bhdb()->model()->columnCount(), 32);
        QCOMPARE(w->cell_text(0, 0), QStringLiteral("期号"));
        QCOMPARE(w->cell_text(0, 30), QStringLiteral("30"));
        // 2007001: 04 14 19 22 26 29 30, special number 11.
        QCOMPARE(w->cell_text(1, 0), QStringLiteral("2007001"));
        QCOMPARE(w->cell_text(1, 31), QStringLiteral("04 14 19 22 26 29 30 "));
        QCOMPARE(w->cell_text(1, 4), QStringLiteral("4"));
        QCOMPARE(w->cell_text(1, 5), QString());
        QCOMPARE(w->cell_text(1, 11), QString());
        QCOMPARE(w->cell_text(2996, 0), QStringLiteral("选号区"));
        QCOMPARE(w->sg_bhdb()->currentIndex().row(), 2996);

        w->findChild<QRadioButton*>("rb_show_zhspec")->setChecked(true);
        QCOMPARE(w->cell_text(1, 31), QStringLiteral("04 14 19 22 26 29 30 | 11,"));
        QCOMPARE(w->cell_text(1, 11), QStringLiteral("11"));

        // Three zones of 1..30: 1..10, 11..20, 21..30 in alternating colours.
        const QColor first(255, 219, 247);
        const QColor second(231, 239, 255);
        QCOMPARE(background(5, 10), first);
        QCOMPARE(background(5, 11), second);
        QCOMPARE(background(5, 21), first);
        // Four zones: 1..7, 8..14, 15..22, 23..30.
        w->cb_fq()->setCurrentText("4");
        QCOMPARE(background(5, 7), first);
        QCOMPARE(background(5, 8), second);
        QCOMPARE(background(5, 22), first);
        QCOMPARE(background(5, 23), second);
        QCOMPARE(background(5, 0), QColor(Qt::white));
    }

    void transformRelabelsInMemoryAndOriginalDataRestores() {
        const QByteArray stored = test::file_bytes(history_file());
        QSignalSpy applied(w.get(), &Tf_bh::transform_applied);

        w->cb_bhstyle()->setCurrentIndex(2);

        QCOMPARE(applied.count(), 1);
        QCOMPARE(applied.at(0).at(0).toInt(), 2);
        QCOMPARE(ws->transform_state, 2);
        QCOMPARE(w->cell_text(1, 31), QStringLiteral("04 14 19 22 26 29 30 "));
        QVERIFY(w->cell_text(2995, 31) != QStringLiteral("01 04 05 13 24 28 30 "));
        QCOMPARE(ws->hist_dm.save().message(), k_transform_save_refusal);
        QCOMPARE(test::file_bytes(history_file()), stored);

        // Shown again, the window offers the transform in force.
        w->hide();
        w->show();
        QCOMPARE(w->cb_bhstyle()->currentText(), QStringLiteral("变换2"));

        w->cb_bhstyle()->setCurrentIndex(0);
        QCOMPARE(applied.last().at(0).toInt(), 0);
        QCOMPARE(ws->transform_state, 0);
        QCOMPARE(w->cell_text(2995, 31), QStringLiteral("01 04 05 13 24 28 30 "));
        QVERIFY(ws->hist_dm.save().is_ok());
        QCOMPARE(test::file_bytes(history_file()), stored);
    }

    void selectionRowTogglesAndSurvivesATransform() {
        click_selection(1);
        click_selection(2);
        click_selection(3);
        click_selection(2);
        click_selection(2);
        QCOMPARE(selected(), (std::vector<int>{1, 2, 3}));
        QCOMPARE(w->cell_text(2996, 2), QStringLiteral("2"));

        w->cb_bhstyle()->setCurrentIndex(1);
        QCOMPARE(selected().size(), 3u);
        w->cb_bhstyle()->setCurrentIndex(0);
        QCOMPARE(selected(), (std::vector<int>{1, 2, 3}));

        click_selection(5, Qt::RightButton);
        QTRY_VERIFY(w->pm2()->isVisible());
        w->pm2()->hide();
        trigger("n_clearxh");
        QCOMPARE(selected(), std::vector<int>{});
    }

    void selectedNumbersGoIntoTheForecastRow() {
        const QByteArray stored = test::file_bytes(history_file());
        for (int v : {2, 9, 30})
            click_selection(v);
        trigger("n_xhtoyc");
        QCOMPARE(MessageBox::shown(), QStringList{"rorirez|选号区红号个数应为7个"});
        QCOMPARE(ws->hist_dm.record_count(), 2995);

        for (int v : {11, 17, 20, 25})
            click_selection(v);
        trigger("n_xhtoyc");
        QCOMPARE(ws->hist_dm.record_count(), 2996);
        const DrawRecord& row = ws->hist_dm.record(2996);
        QCOMPARE(std::vector<int32_t>(row.begin(), row.begin() + 9),
                 (std::vector<int32_t>{k_forecast_issue, 2, 9, 11, 17, 20, 25, 30, 1}));
        QCOMPARE(w->cell_text(2996, 0), QStringLiteral("预测区"));
        QCOMPARE(w->cell_text(2996, 31), QStringLiteral("02 09 11 17 20 25 30 "));
        QCOMPARE(test::file_bytes(history_file()), stored);

        trigger("n_clearyc");
        QCOMPARE(ws->hist_dm.record_count(), 2995);
        QCOMPARE(rows(), 2997);
    }

    void refusedTransformKeepsTheChoice() {
        w->cb_bhstyle()->setCurrentIndex(1);
        QFile::remove(history_file());
        MessageBox::clear();

        w->cb_bhstyle()->setCurrentIndex(3);

        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY(MessageBox::shown().first().contains("basedata0.rec"));
        QCOMPARE(ws->transform_state, 1);
        QCOMPARE(w->cb_bhstyle()->currentIndex(), 1);
        QVERIFY(!QFile::exists(history_file()));
    }
};

QTEST_MAIN(TestBh)
#include "test_bh.moc"
