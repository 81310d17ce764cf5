#pragma once

#include <QDialog>

class QComboBox;

namespace rz {

// Asks how many records a page shows at most (1..500, 60 by default).
class Tf_largerset : public QDialog {
    Q_OBJECT
public:
    explicit Tf_largerset(QWidget* parent = nullptr);

    QComboBox* ComboBox1() const { return combo_; }
    // The chosen number, or 0 when the text is not a number of 1..500.
    int page_size() const;

private:
    QComboBox* combo_;
};

} // namespace rz
