#include "views/zbpxz/tyzsd_tab.h"

#include "services/message_box.h"
#include "views/indicator_charts.h"
#include "views/zbpxz/Tf_tyzsd_modify.h"
#include "workspace.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace rz {

TyzsdTab::TyzsdTab(IndicatorPage& page, QWidget* parent)
    : WindowChartTab(page, "i_mlsjtyzsd", "sb_mlsjtyzsd", parent), cb_tyd_zhs_(new QComboBox(this)),
      cb_mlsjtyzsd_(new QComboBox(this)) {
    setObjectName(QStringLiteral("TyzsdTab"));
    cb_tyd_zhs_->setObjectName(QStringLiteral("cb_tyd_zhs"));
    for (int n = k_field_rows_min; n <= k_field_rows_max; ++n)
        cb_tyd_zhs_->addItem(QString::number(n));
    cb_tyd_zhs_->setCurrentText(QStringLiteral("4"));
    cb_mlsjtyzsd_->setObjectName(QStringLiteral("cb_mlsjtyzsd"));
    static const char* const numerals[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
    for (const char* n : numerals)
        cb_mlsjtyzsd_->addItem(QStringLiteral("田野走势图") + QString::fromUtf8(n));
    auto* modify = new QPushButton(QStringLiteral("修改田野图"), this);
    modify->setObjectName(QStringLiteral("b_tyd_modify"));
    QHBoxLayout* row = options();
    int at = 0;
    row->insertWidget(at++, new QLabel(QStringLiteral("总行数："), this));
    row->insertWidget(at++, cb_tyd_zhs_);
    row->insertWidget(at++, cb_mlsjtyzsd_);
    row->insertWidget(at++, modify);
    cb_sysjtyzsdqs_ = add_window_combo("cb_sysjtyzsdqs");
    connect(cb_tyd_zhs_, &QComboBox::currentIndexChanged, this, [this] {
        load_layouts();
        redraw();
    });
    connect(cb_mlsjtyzsd_, &QComboBox::currentIndexChanged, this, [this] { redraw(); });
    connect(modify, &QPushButton::clicked, this, &TyzsdTab::b_tyd_modifyClick);
}

int32_t TyzsdTab::row_count() const {
    return cb_tyd_zhs_->currentText().toInt();
}

std::string TyzsdTab::layout_path() const {
    return field_layout_path(page().workspace().app_dir, row_count());
}

void TyzsdTab::load_layouts() {
    if (const Status st = load_field_layouts(layout_path(), row_count(), layouts_); !st)
        MessageBox::warning(this, QStringLiteral("田野走势图"), QString::fromStdString(st.message()));
    if (layouts_.rows != row_count())
        layouts_ = default_field_layouts(row_count());
}

void TyzsdTab::tab_shown() {
    load_layouts();
    WindowChartTab::tab_shown();
}

void TyzsdTab::b_tyd_modifyClick() {
    const auto& style = layouts_.styles[static_cast<size_t>(cb_mlsjtyzsd_->currentIndex())];
    QStringList rows;
    for (const std::string& r : style)
        rows << QString::fromStdString(r);
    Tf_tyzsd_modify dialog(this);
    dialog.set_rows(rows);
    if (dialog_hook_)
        dialog_hook_(dialog);
    else
        dialog.exec();
    if (dialog.result() != QDialog::Accepted)
        return;
    std::vector<std::string> texts;
    for (const QString& t : dialog.rows())
        texts.push_back(t.toStdString());
    FieldLayouts edited = layouts_;
    set_field_style(edited, cb_mlsjtyzsd_->currentIndex(), texts);
    if (const Status st = save_field_layouts(layout_path(), edited); !st) {
        MessageBox::error(this, QStringLiteral("田野走势图"), QString::fromStdString(st.message()));
        return;
    }
    layouts_ = std::move(edited);
    redraw();
}

void TyzsdTab::rebuild() {
    if (layouts_.rows != row_count())
        load_layouts();
}

DrawList TyzsdTab::picture(int32_t width, int32_t height, const TextMeasure& measure) const {
    const auto& rows = layouts_.styles[static_cast<size_t>(std::max(0, cb_mlsjtyzsd_->currentIndex()))];
    return field_chart(window_, rows, width, height, measure);
}

} // namespace rz
