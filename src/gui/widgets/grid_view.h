#pragma once

#include "views/grid_model.h"

#include <QImage>
#include <QWidget>
#include <functional>

class QScrollBar;

namespace rz {

class BallPictures;

// A t_s_grid on screen with its two scroll bars. The page fills the grid from its model in the
// filler, which the view calls before every paint (after a scroll, a resize, a selection) with the
// image rectangle inset by 10 pixels: the filler clears the cells, sets columns and headings, calls
// set_bounds with that rectangle and place_top_record, and fills one row per draw. Scrolling,
// resizing and hovering thus only read the page's model.
//
// The vertical bar is the top record (1 .. record count, 10 a page; the wheel moves it one a notch),
// the horizontal bar the pixel offset of the scrolling columns. A left click on a draw's row
// highlights that draw; every click and hover is also reported with the cell under the mouse.
class GridView : public QWidget {
    Q_OBJECT
public:
    using Filler = std::function<void(t_s_grid& grid, const Rect& bounds)>;

    GridView(int columns, int rows, const BallPictures& balls, QWidget* parent = nullptr);
    ~GridView() override;

    t_s_grid& grid() { return grid_; }
    void set_filler(Filler filler);
    // Refills and repaints.
    void refresh();

    QWidget* image() const { return image_; }
    // With the crosshair on, a dotted vertical and horizontal line follow the mouse over the image,
    // drawn inverted so that they read on any background.
    void set_crosshair(bool on) { crosshair_ = on; }
    bool crosshair() const { return crosshair_; }
    QScrollBar* vertical_bar() const { return vertical_; }
    QScrollBar* horizontal_bar() const { return horizontal_; }
    // The image as it would be shown at a size and device pixel ratio (tests, screenshots).
    QImage render_image(const QSize& size, qreal ratio);
    int fills() const { return fills_; }

signals:
    void cell_clicked(int column, int row, Qt::MouseButton button, const QPoint& global_pos);
    void cell_hovered(int column, int row);
    void record_selected(int record);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void fill(const QSize& image_size);
    void update_bars(int image_width);
    void paint_image(QPainter& painter, const QSize& size, qreal ratio);
    void vertical_moved(int value);
    void horizontal_moved(int value);

    t_s_grid grid_;
    const BallPictures& balls_;
    Filler filler_;
    QWidget* image_;
    QScrollBar* vertical_;
    QScrollBar* horizontal_;
    QImage offscreen_;
    int fills_ = 0;
    int hover_column_ = -2;
    int hover_row_ = -2;
    bool updating_bars_ = false;
    bool crosshair_ = false;
    QPoint cross_at_{-1, -1};
};

} // namespace rz
