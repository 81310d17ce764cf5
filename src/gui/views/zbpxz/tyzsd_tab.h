#pragma once

#include "views/field_layout.h"
#include "views/zbpxz/window_chart_tab.h"

#include <functional>

class QComboBox;
class QPushButton;

namespace rz {

class Tf_tyzsd_modify;

// "田野走势图": the values of the window on the rows of a field style read from
// database/tyzsd<n>.txt.
class TyzsdTab : public WindowChartTab {
    Q_OBJECT
public:
    explicit TyzsdTab(IndicatorPage& page, QWidget* parent = nullptr);

    void tab_shown() override;
    const FieldLayouts& layouts() const { return layouts_; }
    // "修改田野图": the dialog with the current style's rows; on "确认修改" the layout file is
    // rewritten. Tests answer the dialog through the hook before it is run.
    void b_tyd_modifyClick();
    void set_dialog_hook(std::function<void(Tf_tyzsd_modify&)> hook) { dialog_hook_ = std::move(hook); }

protected:
    void rebuild() override;
    DrawList picture(int32_t width, int32_t height, const TextMeasure& measure) const override;

private:
    void load_layouts();
    int32_t row_count() const;
    std::string layout_path() const;

    QComboBox* cb_tyd_zhs_;
    QComboBox* cb_mlsjtyzsd_;
    QComboBox* cb_sysjtyzsdqs_;
    FieldLayouts layouts_;
    std::function<void(Tf_tyzsd_modify&)> dialog_hook_;
};

} // namespace rz
