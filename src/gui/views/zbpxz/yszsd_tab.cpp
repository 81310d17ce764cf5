#include "views/zbpxz/yszsd_tab.h"

#include "views/indicator_charts.h"

#include <QComboBox>
#include <QHBoxLayout>

namespace rz {

YszsdTab::YszsdTab(IndicatorPage& page, QWidget* parent)
    : WindowChartTab(page, "i_yszsd", "sb_yszsd", parent), cb_ysstyle_(new QComboBox(this)) {
    setObjectName(QStringLiteral("YszsdTab"));
    cb_ysstyle_->setObjectName(QStringLiteral("cb_ysstyle"));
    cb_ysstyle_->addItems({QStringLiteral("除三、除四、除五余数"), QStringLiteral("除六、除七余数"),
                           QStringLiteral("除八、除九余数"), QStringLiteral("除十、除十一余数"),
                           QStringLiteral("除十二、除十三余数"), QStringLiteral("除十四、除十五余数")});
    options()->insertWidget(0, cb_ysstyle_);
    window_list_ = add_window_combo("cb_yszsd");
    connect(cb_ysstyle_, &QComboBox::currentIndexChanged, this, [this] { redraw(); });
}

void YszsdTab::rebuild() {}

DrawList YszsdTab::picture(int32_t width, int32_t height, const TextMeasure& measure) const {
    return remainder_chart(window_, cb_ysstyle_->currentIndex(), width, height, measure);
}

} // namespace rz
