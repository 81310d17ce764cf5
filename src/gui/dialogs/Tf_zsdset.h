#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace rz {

class t_s_zsd;

// "图表属性设置": the display options of the two trend charts of a tab. Grid, value labels and the
// y mode go to both charts, the statistics range to the upper one.
class Tf_zsdset : public QDialog {
    Q_OBJECT
public:
    explicit Tf_zsdset(QWidget* parent = nullptr);

    // Shows the upper chart's options (the range lists hold every point's issue); on 确定 applies them
    // and returns true. lower may be the upper chart itself when a tab has one chart.
    bool edit(t_s_zsd& upper, t_s_zsd& lower);

    void accept() override;

private:
    void update_enabled();

    t_s_zsd* upper_ = nullptr;
    t_s_zsd* lower_ = nullptr;
    QCheckBox* cb_grid_;
    QCheckBox* cb_bs_;
    QCheckBox* cb_mouse_;
    QRadioButton* rb_all_;
    QRadioButton* rb_show_;
    QRadioButton* rb_range_;
    QComboBox* cb_from_;
    QComboBox* cb_to_;
    QRadioButton* rb_regular_;
    QRadioButton* rb_compact_;
    QRadioButton* rb_limit_;
    QComboBox* cb_y_max_;
};

} // namespace rz
