#pragma once

#include <QDialog>
#include <cstdint>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace rz {

// "取值范围及分区": shows how a value range splits into zones, for the common zone counts 2 .. 16 or
// for one chosen count, and lets the user settle on another range.
class Tf_fqfw : public QDialog {
    Q_OBJECT
public:
    explicit Tf_fqfw(QWidget* parent = nullptr);

    // Shows the dialog modally with low and high in its fields; when it closes, low and high hold the
    // range last applied (unchanged when none could be read).
    void edit(int32_t& low, int32_t& high);
    // Reads the fields and rewrites the memo ("应用", showing, every choice); false (message shown)
    // when a field holds no whole number.
    bool apply();

    QPlainTextEdit* memo() const { return m_fqfw_; }

private:
    QPlainTextEdit* m_fqfw_;
    QLineEdit* me_zbqzfrom_;
    QLineEdit* me_zbqzto_;
    QRadioButton* rb_regu_fq_;
    QRadioButton* rb_zd_fq_;
    QComboBox* cb_zd_fq_;
    int32_t low_ = 0;
    int32_t high_ = 0;
};

} // namespace rz
