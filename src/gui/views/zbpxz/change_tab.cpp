/*
 * Computes change rows from the page's history over the window chosen in the combo, and draws them
 * with the analysed low and high as the value bounds. picture only reads rows_, so it shows
 * whatever the last rebuild stored.
 */
#include "views/zbpxz/change_tab.h"

#include "views/indicator_charts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

namespace rz {

ChangeTab::ChangeTab(IndicatorPage& page, QWidget* parent) : WindowChartTab(page, "i_change", "sb_change", parent) {
    setObjectName(QStringLiteral("ChangeTab"));
    window_list_ = add_window_combo("cb_changeqs");
    options()->addWidget(new QLabel(QStringLiteral("上:常规图;中:绝对振幅图;下:尾数图"), this));
}

void ChangeTab::rebuild() {
    // The window length is read from the combo on each rebuild, so a new choice takes effect on
    // the next rebuild.
    rows_ = change_rows(page().hist(), r0_, window_length(window_list_));
}

DrawList ChangeTab::picture(int32_t width, int32_t height, const TextMeasure& measure) const {
    return change_chart(rows_, page().analysis().low, page().analysis().high, width, height, measure);
}

} // namespace rz
