#include "views/zbpxz/jzzs_tab.h"

#include "services/file_dialog.h"
#include "services/message_box.h"
#include "views/indicator_charts.h"
#include "workspace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace rz {
namespace {

const char* const k_line_names[6] = {"cb_cgx", "cb_eqjz", "cb_sanqjz", "cb_siqjz", "cb_wqjz", "cb_shiqjz"};

} // namespace

JzzsTab::JzzsTab(IndicatorPage& page, QWidget* parent)
    : WindowChartTab(page, "i_jzzs", "sb_zhzs_h", parent),
      b_dczbz_(new QPushButton(QStringLiteral("导出指标值"), this)) {
    setObjectName(QStringLiteral("JzzsTab"));
    QHBoxLayout* row = options();
    int at = 0;
    for (size_t i = 0; i < lines_.size(); ++i) {
        auto* box = new QCheckBox(QString::fromUtf8(k_average_captions[i]), this);
        box->setObjectName(QString::fromLatin1(k_line_names[i]));
        box->setChecked(true);
        connect(box, &QCheckBox::toggled, this, [this] { redraw(); });
        row->insertWidget(at++, box);
        lines_[i] = box;
    }
    cb_jzzsshowqs_ = add_window_combo("cb_jzzsshowqs");
    b_dczbz_->setObjectName(QStringLiteral("b_dczbz"));
    connect(b_dczbz_, &QPushButton::clicked, this, &JzzsTab::b_dczbzClick);
    row->addWidget(b_dczbz_);
    auto* legend = new QLabel(QStringLiteral("黑色:常规线    绿色：二期均值    紫色：三期均值    橙色：四期均值    "
                                             "红色:五期均期    蓝色:十期均期   "),
                              this);
    legend->setObjectName(QStringLiteral("l_jzzs_legend"));
    row->addWidget(legend);
}

void JzzsTab::rebuild() {
    rows_ = average_rows(page().hist(), r0_, window_length(cb_jzzsshowqs_));
}

DrawList JzzsTab::picture(int32_t width, int32_t height, const TextMeasure& measure) const {
    std::array<bool, 6> on{};
    for (size_t i = 0; i < on.size(); ++i)
        on[i] = lines_[i]->isChecked();
    return average_chart(rows_, on, page().analysis().low, page().analysis().high, width, height, measure);
}

void JzzsTab::b_dczbzClick() {
    const QString path = FileDialog::get_save_file_name(this, QStringLiteral("导出指标值"),
                                                        QString::fromStdString(page().workspace().app_dir),
                                                        QStringLiteral("指标值(*.txt)|*.txt"), QStringLiteral(".txt"));
    if (path.isEmpty())
        return;
    if (const Status st = export_values(page().hist(), path.toStdString()); !st)
        MessageBox::error(this, QStringLiteral("导出指标值"), QString::fromStdString(st.message()));
}

} // namespace rz
