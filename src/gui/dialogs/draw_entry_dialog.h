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

// Whether every number fits a byte of a result table (0..255).
bool fit_in_bytes(const std::vector<int32_t>& numbers);

// count fields of a record from first_field on as two-digit texts joined by "-" ("01-05-12").
QString dash_text(const DrawRecord& record, int first_field, int count);

// What the dialogs that take a draw or a ticket share: a row for the issue, one for the main
// numbers and one for the special numbers (a label and an edit each, the number edits masked for
// the shape), then 确定 and 取消.
class DrawEntryDialog : public QDialog {
    Q_OBJECT
protected:
    // The issue row's label and edit carry the names given; its edit takes seven digits.
    DrawEntryDialog(const QString& issue_label_name, const QString& issue_caption, const QString& issue_edit_name,
                    QWidget* parent);

    // The number rows' labels and masks for the shape.
    void set_shape(const LotteryShape& shape, const QString& main_label, const QString& spec_label);
    void clear_edits();

    QLabel* l_qs_;
    QLabel* l_zh_;
    QLabel* l_spec_;
    QLineEdit* e_qs_;
    QLineEdit* e_zh_;
    QLineEdit* e_spec_;
};

} // namespace rz
