#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <functional>

namespace rz {

// An image control the pages draw their charts on. The picture is rendered by the page's renderer
// into an off-screen image at the screen's pixel ratio and kept: plain repaints copy it, resizing
// renders it again from the page's model (never from the history). With the crosshair on, moving the
// mouse draws a dotted vertical and horizontal line through the pointer by inverting the picture's
// pixels, the previous pair first erased the same way; rendering again forgets it.
class ChartCanvas : public QWidget {
    Q_OBJECT
public:
    using Renderer = std::function<void(QPainter& painter, const QSize& size)>;

    explicit ChartCanvas(QWidget* parent = nullptr);

    void set_renderer(Renderer renderer);
    void set_crosshair(bool on) { crosshair_ = on; }
    bool crosshair() const { return crosshair_; }

    // Renders the picture again (the model changed) and repaints.
    void refresh();
    // The picture as it would be shown at a size and device pixel ratio (tests, screenshots).
    QImage render_image(const QSize& size, qreal ratio) const;
    const QImage& picture() const { return picture_; }
    int renders() const { return renders_; }

signals:
    void clicked(const QPoint& pos, Qt::MouseButton button);
    void hovered(const QPoint& pos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void render();
    void invert_cross(const QPoint& at);

    Renderer renderer_;
    QImage picture_;
    bool crosshair_ = false;
    bool cross_shown_ = false;
    QPoint cross_at_;
    int renders_ = 0;
};

} // namespace rz
