#pragma once

#include "views/signal_chart.h"

#include <QDialog>
#include <cstdint>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace rz {

// "过滤设置": turns a signal of the signal chart into a custom condition of the ticket page: the
// range of the series narrowed by parity, primes and the trend against the last draw.
class Tf_filter_zbpxz : public QDialog {
    Q_OBJECT
public:
    // Which export button closed the dialog.
    enum class Target { none, main, special };

    explicit Tf_filter_zbpxz(QWidget* parent = nullptr);

    // Sets the captions of the export buttons from the type's labels; the special button is enabled
    // only when the type has special numbers.
    void set_labels(const QString& main_label, const QString& spec_label, bool has_spec);
    // Shows the dialog with the range preset and the options cleared. On an export button with a
    // valid range: the target, values holding the admitted values and tolerant the "是否容错" box.
    Target choose(int32_t smallest, int32_t largest, int32_t last, std::vector<int32_t>& values, bool& tolerant);

private:
    void export_click(Target target);

    QLineEdit* me_qzfwfrom_;
    QLineEdit* me_qzfwto_;
    QCheckBox* cb_jo_;
    QRadioButton* rb_js_;
    QRadioButton* rb_os_;
    QCheckBox* cb_zh_;
    QRadioButton* rb_zs_;
    QRadioButton* rb_hs_;
    QCheckBox* cb_updown_;
    QRadioButton* rb_up_;
    QRadioButton* rb_down_;
    QCheckBox* cb_rc_;
    QPushButton* b_main_;
    QPushButton* b_spec_;
    Target target_ = Target::none;
    int32_t last_ = 0;
    std::vector<int32_t> values_;
};

} // namespace rz
