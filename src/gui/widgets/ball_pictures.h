#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <array>

namespace rz {

// The four ball picture strips "pic/pic1.bmp" .. "pic/pic4.bmp": one row of square sprites each,
// 18, 46, 25 and 18 pixels; in strips 2 and 4 the sprite at index 9 is the mask.
class BallPictures {
public:
    static constexpr std::array<int, 4> k_sprite_size = {18, 46, 25, 18};

    // Loads the strips below app_dir. Returns the names of the files that could not be read; those
    // strips stay empty and draw nothing.
    QStringList load(const QString& app_dir);

    // Strip 1..4.
    const QImage& strip(int n) const { return strips_.at(static_cast<size_t>(n - 1)); }

private:
    std::array<QImage, 4> strips_;
};

} // namespace rz
