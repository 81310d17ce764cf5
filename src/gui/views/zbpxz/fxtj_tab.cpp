#include "views/zbpxz/fxtj_tab.h"

#include "dialogs/Tf_fqfw.h"
#include "views/zbpxz/range_box.h"
#include "widgets/ball_pictures.h"
#include "widgets/chart_canvas.h"
#include "widgets/drawing_painter.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace rz {
namespace {

template <typename W> W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QComboBox* count_combo(QWidget* parent, const char* name) {
    auto* c = named(new QComboBox(parent), name);
    for (int k = 2; k <= 35; ++k)
        c->addItem(QString::number(k));
    return c;
}

} // namespace

FxtjTab::FxtjTab(IndicatorPage& page, QWidget* parent)
    : IndicatorTab(page, parent), range_(new RangeBox({"rb_fxtj_nearqs", "rb_fxtj_self", "combo_fxtj_nearqs", "sb_fxtj",
                                                       "cb_fxtj_from", "cb_fxtj_to", "l_fxtj"},
                                                      page.hist(), this)),
      i_fxtj_(named(new ChartCanvas(this), "i_fxtj")),
      rb_jo_(named(new QRadioButton(QStringLiteral("奇偶"), this), "rb_jo")),
      rb_zh_(named(new QRadioButton(QStringLiteral("质合"), this), "rb_zh")),
      rb_fq_(named(new QRadioButton(QStringLiteral("分区"), this), "rb_fq")),
      rb_ys_(named(new QRadioButton(QStringLiteral("除"), this), "rb_ys")), combo_fq_(count_combo(this, "combo_fq")),
      combo_ys_(count_combo(this, "combo_ys")),
      rb_fxtj_cs_(named(new QRadioButton(QStringLiteral("显示次数"), this), "rb_fxtj_cs")),
      rb_fxtj_bfb_(named(new QRadioButton(QStringLiteral("显示百分比例"), this), "rb_fxtj_bfb")),
      m_fxtj_(named(new QPlainTextEdit(this), "m_fxtj")), fqfw_(new Tf_fqfw(this)) {
    setObjectName(QStringLiteral("FxtjTab"));
    i_fxtj_->set_crosshair(true);
    i_fxtj_->set_renderer([this](QPainter& painter, const QSize& size) { render(painter, size); });
    m_fxtj_->setReadOnly(true);
    m_fxtj_->setMaximumHeight(60);

    auto* items = new QButtonGroup(this);
    for (QRadioButton* rb : {rb_jo_, rb_zh_, rb_fq_, rb_ys_})
        items->addButton(rb);
    auto* shows = new QButtonGroup(this);
    shows->addButton(rb_fxtj_cs_);
    shows->addButton(rb_fxtj_bfb_);
    rb_jo_->setChecked(true);
    rb_fxtj_cs_->setChecked(true);
    auto* b_fqfw = named(new QPushButton(QStringLiteral("分区及范围  "), this), "b_fqfw");

    auto* options = new QHBoxLayout;
    options->addWidget(rb_jo_);
    options->addWidget(rb_zh_);
    options->addWidget(rb_fq_);
    options->addWidget(combo_fq_);
    options->addSpacing(8);
    options->addWidget(rb_ys_);
    options->addWidget(combo_ys_);
    options->addWidget(new QLabel(QStringLiteral("余数"), this));
    options->addSpacing(12);
    options->addWidget(rb_fxtj_cs_);
    options->addWidget(rb_fxtj_bfb_);
    options->addSpacing(12);
    options->addWidget(b_fqfw);
    options->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(i_fxtj_, 1);
    layout->addWidget(m_fxtj_);
    layout->addLayout(options);
    layout->addWidget(range_);

    connect(range_, &RangeBox::changed, this, &FxtjTab::recount);
    for (QRadioButton* rb : {rb_jo_, rb_zh_, rb_fq_, rb_ys_})
        connect(rb, &QRadioButton::clicked, this, &FxtjTab::recount);
    connect(combo_fq_, &QComboBox::currentIndexChanged, this, &FxtjTab::recount);
    connect(combo_ys_, &QComboBox::currentIndexChanged, this, &FxtjTab::recount);
    for (QRadioButton* rb : {rb_fxtj_cs_, rb_fxtj_bfb_})
        connect(rb, &QRadioButton::clicked, i_fxtj_, &ChartCanvas::refresh);
    connect(b_fqfw, &QPushButton::clicked, this, &FxtjTab::b_fqfwClick);
}

ValueItem FxtjTab::item() const {
    return rb_zh_->isChecked()   ? ValueItem::prime_composite
           : rb_fq_->isChecked() ? ValueItem::zones
           : rb_ys_->isChecked() ? ValueItem::remainder
                                 : ValueItem::odd_even;
}

int32_t FxtjTab::parameter() const {
    return (item() == ValueItem::zones ? combo_fq_ : combo_ys_)->currentText().toInt();
}

void FxtjTab::analyse() {
    {
        const QSignalBlocker b1(combo_fq_), b2(combo_ys_);
        combo_fq_->setCurrentText(QStringLiteral("2"));
        combo_ys_->setCurrentText(QStringLiteral("3"));
    }
    range_->fill();
    recount();
}

void FxtjTab::range_changed() {
    recount();
}

void FxtjTab::tab_shown() {
    i_fxtj_->refresh();
}

void FxtjTab::recount() {
    StatsRange range;
    RecordSpan span;
    if (!range_->range(range) || !resolve_span(page().hist(), range, span))
        return;
    const IndicatorAnalysis& a = page().analysis();
    items_ = count_items(page().hist(), span, item(), parameter(), a.low, a.high);
    m_fxtj_->setPlainText(item() == ValueItem::zones ? QString::fromStdString(zone_text(parameter(), a.low, a.high))
                                                     : QString());
    i_fxtj_->refresh();
}

void FxtjTab::b_fqfwClick() {
    int32_t low = page().analysis().low;
    int32_t high = page().analysis().high;
    fqfw_->edit(low, high);
    // The range counts for the whole page; the page runs analyse() of every tab, this one included.
    page().set_range(low, high);
}

void FxtjTab::render(QPainter& painter, const QSize& size) const {
    QtTextMeasure measure(painter.device());
    paint_drawing(painter, item_chart(items_, rb_fxtj_bfb_->isChecked(), size.width(), size.height(), measure),
                  BallPictures());
}

} // namespace rz
