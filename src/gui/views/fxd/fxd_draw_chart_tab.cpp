#include "views/fxd/fxd_draw_chart_tab.h"

#include "indicators/number_text.h"
#include "widgets/ball_pictures.h"
#include "widgets/chart_canvas.h"
#include "widgets/drawing_painter.h"
#include "workspace.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

namespace rz {

FxdDrawChartTab::FxdDrawChartTab(FxdShared& shared, const char* canvas_name, const char* period_name,
                                 const char* scroll_name, QWidget* parent)
    : FxdTab(shared, parent) {
    canvas_ = new ChartCanvas(this);
    canvas_->setObjectName(QString::fromLatin1(canvas_name));
    canvas_->set_crosshair(true);
    canvas_->set_renderer([this](QPainter& painter, const QSize& size) {
        QtTextMeasure measure(painter.device());
        paint_drawing(painter, build(first_record_, period(), size, measure), BallPictures());
    });

    period_ = new QComboBox(this);
    period_->setObjectName(QString::fromLatin1(period_name));
    for (const char* item : {"显示36期", "显示45期", "显示54期", "显示60期", "显示66期"})
        period_->addItem(QString::fromUtf8(item));

    scroll_ = new QScrollBar(Qt::Horizontal, this);
    scroll_->setObjectName(QString::fromLatin1(scroll_name));
    scroll_->setPageStep(10);

    options_ = new QHBoxLayout;
    auto* strip = new QHBoxLayout;
    strip->addLayout(options_);
    strip->addStretch(1);
    strip->addWidget(period_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(strip);
    layout->addWidget(canvas_, 1);
    layout->addWidget(scroll_);

    connect(period_, &QComboBox::currentIndexChanged, this, [this] { redraw(); });
    connect(scroll_, &QScrollBar::valueChanged, this, &FxdDrawChartTab::scrolled);
}

QRadioButton* FxdDrawChartTab::option_radio(const char* text, const char* name) {
    auto* b = new QRadioButton(QString::fromUtf8(text), this);
    b->setObjectName(QString::fromLatin1(name));
    options_->addWidget(b);
    connect(b, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            redraw();
    });
    return b;
}

int32_t FxdDrawChartTab::period() const {
    return std::max(period_choice(period_->currentText().toStdString()), 1);
}

QImage FxdDrawChartTab::chart_image(const QSize& size, qreal ratio) const {
    return canvas_->render_image(size, ratio);
}

void FxdDrawChartTab::show_tab() {
    const t_s_dm& dm = shared_.ws.hist_dm;
    first_record_ = std::max(dm.rec_no(), 1);
    {
        const QSignalBlocker block(scroll_);
        scroll_->setRange(1, std::max(dm.record_count(), 1));
        scroll_->setValue(first_record_);
    }
    redraw();
}

void FxdDrawChartTab::redraw() {
    canvas_->refresh();
}

void FxdDrawChartTab::scrolled(int position) {
    shared_.ws.hist_dm.go_to(position);
    first_record_ = std::max(shared_.ws.hist_dm.rec_no(), 1);
    redraw();
}

} // namespace rz
