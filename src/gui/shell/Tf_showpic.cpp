#include "shell/Tf_showpic.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <algorithm>

namespace rz {

namespace {
constexpr int k_margin = 30;
}

Tf_showpic::Tf_showpic(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      l_showpic_(new QLabel(this)), bar_(new QProgressBar(this)) {
    setObjectName(QStringLiteral("Tf_showpic"));
    l_showpic_->setObjectName(QStringLiteral("l_showpic"));
    l_showpic_->setAlignment(Qt::AlignCenter);
    QFont f = l_showpic_->font();
    f.setPointSize(12);
    l_showpic_->setFont(f);
    bar_->setObjectName(QStringLiteral("pb_showpic"));
    bar_->setRange(0, 100);
    bar_->hide();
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

void Tf_showpic::set_progress(int percent) {
    const bool was_visible = bar_->isVisible();
    bar_->setVisible(percent >= 0);
    bar_->setValue(std::max(0, percent));
    if (was_visible != bar_->isVisible() && isVisible())
        fit();
}

void Tf_showpic::fit() {
    const QFontMetrics fm(l_showpic_->font());
    int label_width = fm.horizontalAdvance(l_showpic_->text()) + k_margin;
    // A bar needs some length to show progress.
    if (bar_->isVisibleTo(this))
        label_width = std::max(label_width, 240);
    const int label_height = fm.height() + 8;
    l_showpic_->setGeometry(k_margin / 2, k_margin / 2, label_width, label_height);
    int height = label_height + k_margin;
    if (bar_->isVisibleTo(this)) {
        bar_->setGeometry(k_margin / 2, k_margin / 2 + label_height + 4, label_width, 18);
        height += 22;
    }
    setFixedSize(label_width + k_margin, height);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void Tf_showpic::showEvent(QShowEvent* event) {
    fit();
    QWidget::showEvent(event);
}

} // namespace rz
