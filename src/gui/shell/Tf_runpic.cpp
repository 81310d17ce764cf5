/*
 * Draws a fixed 400×295 frameless splash centred on the primary screen's available area: a
 * vertical blue gradient, the title and subtitle, a row of eight shaded balls numbered 1 to 8, and
 * a starting-up line. A mouse press anywhere closes it.
 */
#include "shell/Tf_runpic.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QScreen>

namespace rz {

Tf_runpic::Tf_runpic(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Tf_runpic"));
    setFixedSize(400, 295);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void Tf_runpic::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0, QColor(25, 60, 140));
    sky.setColorAt(1, QColor(10, 25, 70));
    p.fillRect(rect(), sky);

    // Seven red balls and the special one, the shape of the game.
    const int d = 34;
    const int gap = 8;
    // Centres the ball row: 8 balls of 34 with 7 gaps of 8 span 328, so left is (400 − 328) / 2 =
    // 36.
    const int left = (width() - (8 * d + 7 * gap)) / 2;
    for (int i = 0; i < 8; ++i) {
        const QRectF r(left + i * (d + gap), 150, d, d);
        // Offsetting the highlight up and left by d/5 lights each ball's top-left; the first seven
        // balls are red and the eighth is blue.
        QRadialGradient g(r.center() - QPointF(d / 5.0, d / 5.0), d * 0.7);
        const QColor base = i < 7 ? QColor(215, 30, 30) : QColor(30, 80, 210);
        g.setColorAt(0, base.lighter(170));
        g.setColorAt(1, base);
        p.setBrush(g);
        p.setPen(Qt::NoPen);
        p.drawEllipse(r);
        p.setPen(Qt::white);
        QFont f = font();
        f.setPointSize(11);
        f.setBold(true);
        p.setFont(f);
        p.drawText(r, Qt::AlignCenter, QString::number(i + 1));
    }

    p.setPen(Qt::white);
    QFont title = font();
    title.setPointSize(28);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(0, 40, width(), 60), Qt::AlignCenter, QStringLiteral("rorirez"));
    QFont sub = font();
    sub.setPointSize(12);
    p.setFont(sub);
    p.drawText(QRect(0, 100, width(), 30), Qt::AlignCenter, QStringLiteral("选七型彩票分析与组号"));
    p.setPen(QColor(180, 200, 240));
    p.drawText(QRect(0, 230, width(), 30), Qt::AlignCenter, QStringLiteral("正在启动，请稍候..."));
}

void Tf_runpic::mousePressEvent(QMouseEvent*) {
    close();
}

} // namespace rz
