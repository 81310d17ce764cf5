#pragma once

#include "history/t_s_dm.h"
#include "history/tcpstyle.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;

namespace rz {

// Input mask of an edit for count two-digit numbers joined by "-" ("00-00-00" for three); no mask
// for a count below 1.
QString number_mask(int count);

// The numbers of a text such as "01-05-12": split at "-", each part trimmed and read as a decimal
// integer. Nothing when a part is not an integer or there are not exactly count parts.
std::optional<std::vector<int32_t>> parse_dash_numbers(const QString& text, int count);

// count fields of a record from first_field on as two-digit texts joined by "-" ("01-05-12").
QString dash_text(const DrawRecord& record, int first_field, int count);

// The draw and combination edit dialog: an issue, the main numbers and the special numbers, each
// edit masked for the shape. Callers prepare it, fill the visible edits and show it modally.
class Tf_xgzh : public QDialog {
    Q_OBJECT
public:
    explicit Tf_xgzh(QWidget* parent = nullptr);

    // Sets the caption, the number labels and masks from the shape, which rows are visible, and
    // clears the edits.
    void prepare(const QString& caption, const LotteryShape& shape, const QString& main_label,
                 const QString& spec_label, bool show_qs, bool show_spec, bool show_zh = true);
    void prepare(const QString& caption, const tcpstyle& type, bool show_qs, bool show_spec, bool show_zh = true);

    QLabel* l_qs() const { return l_qs_; }
    QLabel* l_zh() const { return l_zh_; }
    QLabel* l_spec() const { return l_spec_; }
    QLineEdit* e_qs() const { return e_qs_; }
    QLineEdit* e_zh() const { return e_zh_; }
    QLineEdit* e_spec() const { return e_spec_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* l_qs_;
    QLabel* l_zh_;
    QLabel* l_spec_;
    QLineEdit* e_qs_;
    QLineEdit* e_zh_;
    QLineEdit* e_spec_;
};

} // namespace rz
