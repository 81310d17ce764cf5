#pragma once

#include <QDialog>
#include <QStringList>
#include <array>

class QLineEdit;

namespace rz {

// "田野走势图修改": the ten row texts of one field style.
class Tf_tyzsd_modify : public QDialog {
    Q_OBJECT
public:
    explicit Tf_tyzsd_modify(QWidget* parent = nullptr);

    // Fills the edits from rows (the rest empty).
    void set_rows(const QStringList& rows);
    QStringList rows() const;
    QLineEdit* edit(int i) const { return edits_[static_cast<size_t>(i)]; }

private:
    std::array<QLineEdit*, 10> edits_{};
};

} // namespace rz
