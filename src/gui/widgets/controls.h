#pragma once

#include <QString>
#include <string>

class QAbstractItemModel;
class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QWidget;

namespace rz {

// Core text is UTF-8.
inline QString u8(const std::string& s) {
    return QString::fromStdString(s);
}

// Controls carry their names as object names, so tests find them.
QPushButton* button(const QString& name, const QString& caption, QWidget* parent);
QCheckBox* check_box(const QString& name, const QString& caption, QWidget* parent);
// A dialog button that Enter does not press.
QPushButton* dialog_button(const QString& name, const QString& caption, QWidget* parent);

// The read-only box of two lines that shows the chosen numbers of a ticket page.
QPlainTextEdit* numbers_memo(const QString& name, QWidget* parent);

// The result grids of the ticket pages: whole rows, one at a time, read only, no row header, the
// salmon column header, and a context menu the caller connects.
QTableView* result_grid(const QString& name, QAbstractItemModel* model, QWidget* parent);

} // namespace rz
