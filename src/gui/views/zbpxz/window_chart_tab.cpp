#include "views/zbpxz/window_chart_tab.h"

#include "widgets/ball_pictures.h"
#include "widgets/chart_canvas.h"
#include "widgets/drawing_painter.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace rz {

WindowChartTab::WindowChartTab(IndicatorPage& page, const char* image_name, const char* scroll_name, QWidget* parent)
    : IndicatorTab(page, parent), options_(new QHBoxLayout), canvas_(new ChartCanvas(this)),
      scroll_(new QScrollBar(Qt::Horizontal, this)) {
    canvas_->setObjectName(QString::fromLatin1(image_name));
    canvas_->set_crosshair(true);
    canvas_->set_renderer([this](QPainter& painter, const QSize& size) {
        QtTextMeasure measure(painter.device());
        paint_drawing(painter, picture(size.width(), size.height(), measure), BallPictures());
    });
    connect(canvas_, &ChartCanvas::clicked, this, [this](const QPoint& pos, Qt::MouseButton button) {
        if (button == Qt::RightButton)
            this->page().popup_image_menu(canvas_->mapToGlobal(pos));
    });
    scroll_->setObjectName(QString::fromLatin1(scroll_name));
    scroll_->setPageStep(10);
    connect(scroll_, &QScrollBar::valueChanged, this, [this](int position) { scrolled(position); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    options_->addStretch();
    layout->addLayout(options_);
    layout->addWidget(canvas_, 1);
    layout->addWidget(scroll_);
}

QStringList WindowChartTab::window_items() {
    return {QStringLiteral("显示36期"), QStringLiteral("显示45期"), QStringLiteral("显示54期"),
            QStringLiteral("显示60期"), QStringLiteral("显示66期")};
}

int32_t WindowChartTab::window_length(const QComboBox* combo) {
    QString t = combo->currentText();
    t.remove(QStringLiteral("显示")).remove(QStringLiteral("期"));
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok && n > 0 ? n : 36;
}

QComboBox* WindowChartTab::add_window_combo(const char* name) {
    auto* combo = new QComboBox(this);
    combo->setObjectName(QString::fromLatin1(name));
    combo->addItems(window_items());
    connect(combo, &QComboBox::currentIndexChanged, this, [this] { redraw(); });
    window_combo_ = combo;
    options_->insertWidget(options_->count() - 1, combo);
    return combo;
}

void WindowChartTab::set_scroll_range() {
    const QSignalBlocker block(scroll_);
    scroll_->setRange(1, std::max(1, page().hist().record_count()));
    scroll_->setValue(std::max(1, page().hist().rec_no()));
    r0_ = scroll_->value();
}

void WindowChartTab::scrolled(int position) {
    page().hist().go_to(position);
    r0_ = position;
    redraw();
}

void WindowChartTab::reset() {
    set_scroll_range();
    redraw();
}

void WindowChartTab::analyse() {
    reset();
}

void WindowChartTab::tab_shown() {
    reset();
}

void WindowChartTab::range_changed() {
    redraw();
}

void WindowChartTab::image_scroll_step(int direction) {
    scroll_->setValue(scroll_->value() + direction);
}

void WindowChartTab::redraw() {
    window_ = value_window(page().hist(), r0_, window_combo_ ? window_length(window_combo_) : 36);
    rebuild();
    canvas_->refresh();
}

} // namespace rz
