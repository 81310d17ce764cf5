#include "widgets/ball_pictures.h"

namespace rz {

QStringList BallPictures::load(const QString& app_dir) {
    QStringList missing;
    for (int i = 0; i < 4; ++i) {
        const QString name = QStringLiteral("pic/pic%1.bmp").arg(i + 1);
        QImage image(app_dir + name);
        if (image.isNull())
            missing << name;
        strips_[static_cast<size_t>(i)] = image;
    }
    return missing;
}

} // namespace rz
