#include "gui_test_support.h"
#include "services/status_line.h"
#include "views/trend_chart.h"
#include "widgets/ball_pictures.h"
#include "widgets/chart_canvas.h"
#include "widgets/drawing_painter.h"
#include "widgets/grid_view.h"
#include "widgets/trend_chart_view.h"

#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace rz;

namespace {

bool is_reddish(QRgb c) {
    return qRed(c) > 150 && qGreen(c) < 140 && qBlue(c) < 140;
}

bool is_pure(QRgb c, const QColor& want) {
    return qRed(c) == want.red() && qGreen(c) == want.green() && qBlue(c) == want.blue();
}

// Whether some pixel of the column x between y0 and y1 (device pixels) has the colour.
bool column_has(const QImage& image, int x, int y0, int y1, const QColor& want) {
    for (int y = y0; y <= y1; ++y)
        if (is_pure(image.pixel(x, y), want))
            return true;
    return false;
}

// A grid of three columns (40, 20, 20 pixels) under one heading row: a ball in cell (1, 2) and a red
// link from cell (1, 1) to cell (3, 1) running through cell (2, 1).
void fill_sample(t_s_grid& g, const Rect& bounds) {
    g.clear_cells();
    g.used_columns = 4;
    g.set_col_width(0, 40);
    for (int c = 1; c < 4; ++c)
        g.set_col_width(c, 20);
    g.set_bounds(bounds);
    g.record_count = 30;
    g.place_top_record(30);
    for (int r = 1; r < g.used_rows; ++r)
        g.set_text(0, r, std::to_string(g.top_record + r - 1));
    t_s_cell& ball = g.cell(1, 2);
    ball.figure_kind = 1;
    ball.ball_index = 0; // red in the bundled strips
    t_s_cell& from = g.cell(1, 1);
    from.has_link = true;
    from.link_target = CellRef{3, 1};
    from.link_colour = k_red;
    from.link_width = 2;
}

} // namespace

class TestDrawingWidgets : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::GuiFixture> fx;
    BallPictures balls;

private slots:
    void init() {
        fx = std::make_unique<test::GuiFixture>();
        QVERIFY(fx->copy_bundle());
        QVERIFY(balls.load(fx->app_dir()).isEmpty());
    }
    void cleanup() { fx.reset(); }

    void gridPaintsBallLinkAndBordersThroughItsCopies() {
        GridView view(10, 20, balls);
        view.set_filler(fill_sample);
        const QImage image = view.render_image(QSize(300, 200), 1.0);
        QCOMPARE(view.grid().visible_rows, 8); // (180 - 20) / 20

        // The scrolling part starts at picture x 39 and lands at image x 50: picture x + 11.
        // Ball: cell (1, 2) spans picture (40, 40) .. (60, 60); its centre lands at (61, 60).
        QVERIFY2(is_reddish(image.pixel(61, 60)), qPrintable(QColor(image.pixel(61, 60)).name()));
        // Link: from (50, 30) to (90, 30) in the picture, under cell (2, 1) at image x 81.
        QVERIFY(column_has(image, 81, 37, 43, Qt::red));
        // The scrolling part repeats the fixed column's last pixel (white) at x 50, then the
        // boundary line of picture x 40 follows once, at x 51.
        QVERIFY(is_pure(image.pixel(49, 100), Qt::white));
        QVERIFY(is_pure(image.pixel(50, 100), Qt::white));
        QVERIFY(is_pure(image.pixel(51, 100), Qt::black));
        QVERIFY(is_pure(image.pixel(52, 100), Qt::white));
        // Outside the bounds the image stays white.
        QVERIFY(is_pure(image.pixel(5, 5), Qt::white));
        QVERIFY(is_pure(image.pixel(295, 195), Qt::white));
    }

    void gridAtPixelRatioTwoStaysSharp() {
        GridView view(10, 20, balls);
        view.set_filler(fill_sample);
        const QImage image = view.render_image(QSize(300, 200), 2.0);
        QCOMPARE(image.size(), QSize(600, 400));
        QVERIFY(is_reddish(image.pixel(122, 120)));
        QVERIFY(column_has(image, 162, 74, 86, Qt::red));
        // The boundary line is two device pixels of pure black between pure white ones: no blur.
        const int y = 2 * 100;
        QVERIFY(is_pure(image.pixel(99, y), Qt::white)); // the fixed column's last pixel, as at ratio 1
        int x = 96;
        while (x < 110 && is_pure(image.pixel(x, y), Qt::white))
            ++x;
        QVERIFY2(x < 110, "no line near the boundary");
        QVERIFY(is_pure(image.pixel(x, y), Qt::black));
        QVERIFY(is_pure(image.pixel(x + 1, y), Qt::black));
        QVERIFY(is_pure(image.pixel(x + 2, y), Qt::white));
    }

    void gridScrollsByRecordAndByPixelsAndReportsClicks() {
        GridView view(10, 20, balls);
        view.set_filler(fill_sample);
        view.resize(320, 220);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTRY_VERIFY(view.fills() > 0);
        const int top = view.grid().top_record;
        QCOMPARE(view.vertical_bar()->value(), top);
        QCOMPARE(view.vertical_bar()->maximum(), 30);
        QCOMPARE(view.vertical_bar()->pageStep(), 10);

        const int fills = view.fills();
        QWheelEvent wheel(QPointF(50, 50), view.mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view, &wheel);
        QCOMPARE(view.grid().top_record, top + 1);
        QTRY_VERIFY(view.fills() > fills);

        QSignalSpy clicks(&view, &GridView::cell_clicked);
        QSignalSpy selected(&view, &GridView::record_selected);
        // Row 2 of the image (y 10 + 20 + 20 + 5) is the second data row.
        QTest::mouseClick(view.image(), Qt::LeftButton, {}, QPoint(20, 55));
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(clicks[0][0].toInt(), 0);
        QCOMPARE(clicks[0][1].toInt(), 2);
        QCOMPARE(selected.count(), 1);
        QCOMPARE(selected[0][0].toInt(), top + 2);
        QCOMPARE(view.grid().selected_record, top + 2);
        // Outside every cell nothing happens.
        QTest::mouseClick(view.image(), Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(clicks.count(), 1);

        // Hovering reports the cell under the mouse once per cell.
        QSignalSpy hovered(&view, &GridView::cell_hovered);
        QTest::mouseMove(view.image(), QPoint(65, 75));
        QTRY_VERIFY(!hovered.isEmpty());
        QCOMPARE(hovered.last()[0].toInt(), 1);
        QCOMPARE(hovered.last()[1].toInt(), 3);
        const qsizetype before = hovered.count();
        QTest::mouseMove(view.image(), QPoint(66, 76));
        QTest::qWait(20);
        QCOMPARE(hovered.count(), before);
    }

    void gridWiderThanItsImageScrollsByPixels() {
        GridView view(70, 20, balls);
        view.set_filler([](t_s_grid& g, const Rect& bounds) {
            fill_sample(g, bounds);
            g.used_columns = 61;
            for (int c = 1; c < 61; ++c)
                g.set_col_width(c, 20);
        });
        view.resize(320, 220);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTRY_VERIFY(view.fills() > 0);
        QCOMPARE(view.grid().total_width, 40 + 60 * 20);
        QTRY_COMPARE(view.horizontal_bar()->maximum(), 1240 - view.image()->width() + 30);
        QCOMPARE(view.horizontal_bar()->singleStep(), 10);
        QCOMPARE(view.horizontal_bar()->pageStep(), 50);
        view.horizontal_bar()->setValue(101);
        QCOMPARE(view.grid().h_offset, 100);
        // A click in the scrolling part finds the column the offset brought there: image x 55 is
        // picture x 45 + 100 = 145, column 6 (140 .. 160).
        QSignalSpy clicks(&view, &GridView::cell_clicked);
        QTest::mouseClick(view.image(), Qt::RightButton, {}, QPoint(55, 35));
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(clicks[0][0].toInt(), 6);
        QCOMPARE(clicks[0][1].toInt(), 1);
        QCOMPARE(view.grid().selected_record, 0); // only a left click selects
    }

    void maskedStripKeepsTheSurroundTransparent() {
        QImage image = blank_image(60, 60, 1.0);
        image.fill(QColor(0, 0, 255));
        {
            QPainter p(&image);
            draw_ball_picture(p, QRect(5, 10, 50, 40), 4, 0, balls); // a 40 x 40 square at (10, 10)
        }
        QVERIFY(is_reddish(image.pixel(30, 30)));
        QVERIFY(is_pure(image.pixel(11, 11), QColor(0, 0, 255))); // corner of the square, outside the ball
        QVERIFY(is_pure(image.pixel(7, 30), QColor(0, 0, 255)));  // outside the square
    }

    void missingStripDrawsACircleAndSaysSoOnce() {
        const BallPictures none;
        StatusLine::set(QString());
        QImage image = blank_image(40, 40, 1.0);
        {
            QPainter p(&image);
            draw_ball_picture(p, QRect(0, 0, 40, 40), 1, 3, none);
        }
        QVERIFY(StatusLine::text().contains(QStringLiteral("pic/pic1.bmp")));
        QVERIFY(!is_pure(image.pixel(20, 20), Qt::white)); // the circle
        QVERIFY(is_pure(image.pixel(1, 1), Qt::white));
        StatusLine::set(QStringLiteral("其他"));
        {
            QPainter p(&image);
            draw_ball_picture(p, QRect(0, 0, 40, 40), 1, 3, none);
        }
        QCOMPARE(StatusLine::text(), QStringLiteral("其他"));

        // A strip too short for the index is treated the same way.
        QVERIFY(balls.has_sprite(1, 11));
        QVERIFY(!balls.has_sprite(1, 12));
        QVERIFY(!balls.has_sprite(4, -1));
    }

    void numberBallCarriesItsNumber() {
        QImage image = blank_image(40, 40, 1.0);
        {
            QPainter p(&image);
            draw_number_ball(p, balls, false, false, 88, 1, Qt::white, 5, 5, 30);
        }
        int white_inside = 0;
        for (int y = 12; y < 28; ++y)
            for (int x = 12; x < 28; ++x)
                white_inside += is_pure(image.pixel(x, y), Qt::white) ? 1 : 0;
        QVERIFY(white_inside > 0); // the digits
        QVERIFY(!is_pure(image.pixel(10, 20), Qt::white));
    }

    void trendChartDrawsItsAxisAndPoints() {
        t_s_zsd chart;
        for (int i = 0; i < 20; ++i)
            chart.add_point(2026001 + i, (i * 7) % 11);
        chart.canvas = Rect{10, 10, 410, 210};
        chart.plot = Rect{30, 20, 390, 170};
        chart.visible_count = 10;
        chart.fit_value_range(7);
        chart.point_shape = 1;
        TrendChartView view;
        view.set_charts({&chart});
        const QImage image = view.render_image(QSize(420, 220), 1.0);
        // The y axis (2 pixels wide) at canvas x 30.
        const QRgb axis = image.pixel(10 + 30, 10 + 100);
        QVERIFY2(qRed(axis) < 60 && qGreen(axis) < 60 && qBlue(axis) < 60, qPrintable(QColor(axis).name()));
        // A filled blue point at the last visible point.
        chart.layout();
        const int x = 10 + chart.point_x(20);
        const int y = 10 + chart.point_y(chart.value(20));
        QVERIFY(is_pure(image.pixel(x, y), Qt::blue));
        QCOMPARE(chart.first, 11);
    }

    void crosshairInvertsAndErasesItself() {
        ChartCanvas canvas;
        canvas.set_crosshair(true);
        canvas.set_renderer([](QPainter&, const QSize&) {});
        canvas.resize(200, 120);
        canvas.show();
        QVERIFY(QTest::qWaitForWindowExposed(&canvas));
        QTRY_VERIFY(!canvas.picture().isNull());
        const qreal r = canvas.picture().devicePixelRatio();
        QTest::mouseMove(&canvas, QPoint(50, 40));
        QTRY_VERIFY(column_has(canvas.picture(), qRound(50 * r), 0, qRound(30 * r), Qt::black));
        QTest::mouseMove(&canvas, QPoint(120, 70));
        QTRY_VERIFY(column_has(canvas.picture(), qRound(120 * r), 0, qRound(30 * r), Qt::black));
        QVERIFY(!column_has(canvas.picture(), qRound(50 * r), 0, qRound(30 * r), Qt::black));
        const int renders = canvas.renders();
        canvas.refresh();
        QTRY_VERIFY(canvas.renders() > renders);
        QVERIFY(!column_has(canvas.picture(), qRound(120 * r), 0, qRound(30 * r), Qt::black));
    }
};

QTEST_MAIN(TestDrawingWidgets)
#include "test_drawing_widgets.moc"
