#pragma once

#include <QDialog>

class QRadioButton;

namespace rz {

// "选择": which lines of the condition check to write.
class Tf_condchoice : public QDialog {
    Q_OBJECT
public:
    explicit Tf_condchoice(QWidget* parent = nullptr);

    // Shows the dialog modally: 1 "全部显示", 2 "只显示对", 3 "只显示错", or 0 when it is closed
    // without "确定". The choice stays for the next time.
    int ask();

    QRadioButton* rb_all() const { return rb_all_; }
    QRadioButton* rb_right() const { return rb_right_; }
    QRadioButton* rb_wrong() const { return rb_wrong_; }

private:
    QRadioButton* rb_all_;
    QRadioButton* rb_right_;
    QRadioButton* rb_wrong_;
};

} // namespace rz
