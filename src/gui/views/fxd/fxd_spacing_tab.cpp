#include "views/fxd/fxd_spacing_tab.h"

#include "views/main_number_charts.h"
#include "workspace.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QRadioButton>

namespace rz {

FxdSpacingTab::FxdSpacingTab(FxdShared& shared, QWidget* parent)
    : FxdDrawChartTab(shared, "i_jgd", "cb_jgfxqs", "sb_jgd", parent) {
    rb_hmjgd_ = option_radio("间距标识", "rb_hmjgd");
    rb_zhflag_ = option_radio("主号标识", "rb_zhflag");
    rb_hmjgd_->setChecked(true);
    cb_jjfx_showstyle_ = new QComboBox(this);
    cb_jjfx_showstyle_->setObjectName(QStringLiteral("cb_jjfx_showstyle"));
    for (const std::string& item : spacing_selection_items())
        cb_jjfx_showstyle_->addItem(QString::fromStdString(item));
    options_row()->addWidget(cb_jjfx_showstyle_);
    connect(cb_jjfx_showstyle_, &QComboBox::currentIndexChanged, this, [this] { redraw(); });
}

DrawList FxdSpacingTab::build(int32_t r0, int32_t n, QSize size, const TextMeasure& measure) const {
    const SpacingOptions o =
        spacing_selection(cb_jjfx_showstyle_->currentText().toStdString(), rb_zhflag_->isChecked());
    return spacing_chart(shared_.ws.hist_dm, shared_.ws.shape, r0, n, o, ChartSize{size.width(), size.height()},
                         measure);
}

} // namespace rz
