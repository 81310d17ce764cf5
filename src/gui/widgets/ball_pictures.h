#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <array>

class QPainter;
class QRect;

namespace rz {

// The four ball picture strips "pic/pic1.bmp" .. "pic/pic4.bmp": one row of square sprites each,
// 18, 46, 25 and 18 pixels; in strips 2 and 4 the sprite at index 9 is the mask.
class BallPictures {
public:
    static constexpr std::array<int, 4> k_sprite_size = {18, 46, 25, 18};
    static constexpr int k_mask_index = 9;

    // Loads the strips below app_dir. Returns the names of the files that could not be read; those
    // strips stay empty and draw plain circles.
    QStringList load(const QString& app_dir);

    // Strip 1..4.
    const QImage& strip(int n) const { return strips_.at(static_cast<size_t>(n - 1)); }

    // Whether strip n holds the sprite at index (and, for the masked strips, the mask).
    bool has_sprite(int n, int index) const;

    // Once per strip: true the first time a strip is found wanting, so the user is told only once.
    bool first_fault(int n) const;

private:
    std::array<QImage, 4> strips_;
    mutable std::array<bool, 4> reported_{};
};

// Copies the ball of the given index from strip 1..4 into rect: strips 1 and 3 stretched over the
// whole rectangle; strips 2 and 4 into the largest square centred in it, the mask (index 9) combined
// first with OR and the ball then with AND, so the white surround stays transparent. The raster
// operations need an image as the painter's device. A missing or too short strip draws a plain
// circle and says so once in the status panel.
void draw_ball_picture(QPainter& painter, const QRect& rect, int strip, int index, const BallPictures& balls);

} // namespace rz
