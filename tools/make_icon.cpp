// Draws the program's icon from one list of shapes into two files: an SVG for the desktop's
// scalable icons and a 256-pixel PNG for the window and the fixed-size icon folders.
// Usage: make_icon OUT.svg OUT.png
#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <cstdio>
#include <vector>

namespace {

constexpr int k_size = 256;

struct Shape {
    enum class Kind { rounded_rect, circle } kind;
    double x, y, w, h; // circle: centre x, y and radius w
    double corner;     // rounded_rect only
    const char* fill;
    double opacity;
};

Shape circle(double cx, double cy, double r, const char* fill, double opacity = 1.0) {
    return {Shape::Kind::circle, cx, cy, r, r, 0, fill, opacity};
}

// A red card with seven golden main balls and one blue special ball, each with a light spot.
std::vector<Shape> shapes() {
    std::vector<Shape> out = {{Shape::Kind::rounded_rect, 8, 8, 240, 240, 44, "#b71c1c", 1.0}};
    const double xs[] = {54, 102, 150, 198};
    const double ys[] = {96, 164};
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 4; ++col) {
            const bool special = row == 1 && col == 3;
            out.push_back(circle(xs[col], ys[row], 22, special ? "#1e88e5" : "#ffc107"));
            out.push_back(circle(xs[col] - 7, ys[row] - 8, 7, "#ffffff", 0.55));
        }
    return out;
}

QString svg(const std::vector<Shape>& list) {
    QString out;
    QTextStream s(&out);
    s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << k_size << "\" height=\"" << k_size
      << "\" viewBox=\"0 0 " << k_size << ' ' << k_size << "\">\n";
    for (const Shape& sh : list) {
        if (sh.kind == Shape::Kind::rounded_rect)
            s << "  <rect x=\"" << sh.x << "\" y=\"" << sh.y << "\" width=\"" << sh.w << "\" height=\"" << sh.h
              << "\" rx=\"" << sh.corner << "\" fill=\"" << sh.fill << '"';
        else
            s << "  <circle cx=\"" << sh.x << "\" cy=\"" << sh.y << "\" r=\"" << sh.w << "\" fill=\"" << sh.fill << '"';
        if (sh.opacity < 1.0)
            s << " fill-opacity=\"" << sh.opacity << '"';
        s << "/>\n";
    }
    s << "</svg>\n";
    return out;
}

QImage png(const std::vector<Shape>& list) {
    QImage image(k_size, k_size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (const Shape& sh : list) {
        QColor colour(QString::fromLatin1(sh.fill));
        colour.setAlphaF(static_cast<float>(sh.opacity));
        p.setBrush(colour);
        if (sh.kind == Shape::Kind::rounded_rect)
            p.drawRoundedRect(QRectF(sh.x, sh.y, sh.w, sh.h), sh.corner, sh.corner);
        else
            p.drawEllipse(QPointF(sh.x, sh.y), sh.w, sh.w);
    }
    return image;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_icon OUT.svg OUT.png\n");
        return 2;
    }
    const std::vector<Shape> list = shapes();
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(svg(list).toUtf8()) < 0) {
        std::fprintf(stderr, "make_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    out.close();
    if (!png(list).save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "make_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
