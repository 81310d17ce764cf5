#include "shell/Tf_showpic.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace rz {

namespace {
constexpr int k_margin = 30;
}

Tf_showpic::Tf_showpic(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      l_showpic_(new QLabel(this)) {
    setObjectName(QStringLiteral("Tf_showpic"));
    l_showpic_->setObjectName(QStringLiteral("l_showpic"));
    l_showpic_->setAlignment(Qt::AlignCenter);
    QFont f = l_showpic_->font();
    f.setPointSize(12);
    l_showpic_->setFont(f);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0, 255, 255));
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);
}

void Tf_showpic::set_text(const QString& text) {
    l_showpic_->setText(text);
}

QString Tf_showpic::text() const {
    return l_showpic_->text();
}

void Tf_showpic::showEvent(QShowEvent* event) {
    const QFontMetrics fm(l_showpic_->font());
    const int label_width = fm.horizontalAdvance(l_showpic_->text()) + k_margin;
    const int label_height = fm.height() + 8;
    l_showpic_->setGeometry(k_margin / 2, k_margin / 2, label_width, label_height);
    setFixedSize(label_width + k_margin, label_height + k_margin);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QWidget::showEvent(event);
}

} // namespace rz
