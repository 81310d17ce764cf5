#include "views/zbpxz/tzd_tab.h"

#include "views/indicator_charts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

namespace rz {

TzdTab::TzdTab(IndicatorPage& page, QWidget* parent) : WindowChartTab(page, "i_tzd", "sb_tzd", parent) {
    setObjectName(QStringLiteral("TzdTab"));
    window_list_ = add_window_combo("cb_tzdqs");
    options()->addWidget(new QLabel(QStringLiteral("上：奇偶走势；  中：质合走势；  下：大小走势"), this));
}

void TzdTab::rebuild() {}

DrawList TzdTab::picture(int32_t width, int32_t height, const TextMeasure& measure) const {
    return feature_chart(window_, page().analysis().low, page().analysis().high, width, height, measure);
}

} // namespace rz
