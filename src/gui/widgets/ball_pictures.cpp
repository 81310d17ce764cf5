#include "widgets/ball_pictures.h"

#include "services/status_line.h"

#include <QPainter>
#include <algorithm>

namespace rz {

QStringList BallPictures::load(const QString& app_dir) {
    QStringList missing;
    for (int i = 0; i < 4; ++i) {
        const QString name = QStringLiteral("pic/pic%1.bmp").arg(i + 1);
        QImage image(app_dir + name);
        if (image.isNull())
            missing << name;
        // One format for the raster operations, whatever the file's depth.
        strips_[static_cast<size_t>(i)] = image.isNull() ? image : image.convertToFormat(QImage::Format_RGB32);
    }
    reported_ = {};
    return missing;
}

bool BallPictures::has_sprite(int n, int index) const {
    if (n < 1 || n > 4 || index < 0)
        return false;
    const QImage& s = strip(n);
    const int size = k_sprite_size[static_cast<size_t>(n - 1)];
    const bool masked = n == 2 || n == 4;
    const int needed = (std::max(index, masked ? k_mask_index : 0) + 1) * size;
    return !s.isNull() && s.height() >= size && s.width() >= needed;
}

bool BallPictures::first_fault(int n) const {
    if (n < 1 || n > 4)
        return false;
    bool& done = reported_[static_cast<size_t>(n - 1)];
    const bool first = !done;
    done = true;
    return first;
}

void draw_ball_picture(QPainter& painter, const QRect& rect, int strip, int index, const BallPictures& balls) {
    const bool masked = strip == 2 || strip == 4;
    QRect target = rect;
    if (masked) {
        const int side = std::min(rect.width(), rect.height());
        target = QRect(rect.left() + (rect.width() - side) / 2, rect.top() + (rect.height() - side) / 2, side, side);
    }
    if (!balls.has_sprite(strip, index)) {
        painter.save();
        painter.setPen(QPen(QColor(90, 90, 90), 1));
        painter.setBrush(QColor(200, 200, 200));
        painter.setRenderHint(QPainter::Antialiasing);
        const int side = std::min(rect.width(), rect.height()) - 1;
        painter.drawEllipse(
            QRectF(rect.left() + (rect.width() - side) / 2.0, rect.top() + (rect.height() - side) / 2.0, side, side));
        painter.restore();
        if (balls.first_fault(strip))
            StatusLine::set(QStringLiteral("球图片 pic/pic%1.bmp 缺失或不完整，以圆圈代替").arg(strip));
        return;
    }
    const QImage& s = balls.strip(strip);
    const int size = BallPictures::k_sprite_size[static_cast<size_t>(strip - 1)];
    const QRect source(index * size, 0, size, size);
    if (!masked) {
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, s, source);
        painter.restore();
        return;
    }
    const QPainter::CompositionMode mode = painter.compositionMode();
    painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    painter.drawImage(target, s, QRect(BallPictures::k_mask_index * size, 0, size, size));
    painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    painter.drawImage(target, s, source);
    painter.setCompositionMode(mode);
}

} // namespace rz
