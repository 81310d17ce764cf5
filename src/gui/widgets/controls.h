#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class QAbstractItemModel;
class QBoxLayout;
class QCheckBox;
class QDialog;
class QHBoxLayout;
class QListWidget;
class QMenu;
class QObject;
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

// One button of a dialog's button table: object name, caption and what a click does.
struct DialogButtonDef {
    const char* name;
    const char* caption;
    std::function<void()> clicked;
};
// Dialog buttons made from a table and added to layout in its order; the buttons are returned in
// the same order.
QList<QPushButton*> add_dialog_buttons(QBoxLayout* layout, QWidget* parent,
                                       std::initializer_list<DialogButtonDef> defs);

// One entry of a menu table: object name, caption and what choosing it does; an entry without a
// name is a separator.
struct MenuEntryDef {
    const char* name = nullptr;
    const char* caption = nullptr;
    std::function<void()> triggered;
};
// Appends the entries of a table to menu in order; the actions call their functions while owner
// lives.
void add_menu_entries(QMenu* menu, QObject* owner, std::initializer_list<MenuEntryDef> entries);

// The closing row of a dialog, right-aligned: "确定" (b_ok, the default button) accepts, "取消"
// (b_cancel) rejects. The row belongs to the caller's layout once added there.
QHBoxLayout* ok_cancel_row(QDialog* dialog);

// The texts of the lines of a list, in order; as UTF-8; a list refilled with UTF-8 lines.
QStringList list_lines(const QListWidget* list);
std::vector<std::string> list_lines_utf8(const QListWidget* list);
void set_list_lines(QListWidget* list, const std::vector<std::string>& lines);

// A read-only text box.
QPlainTextEdit* read_only_memo(const QString& name, QWidget* parent);

// The read-only box of two lines that shows the chosen numbers of a ticket page.
QPlainTextEdit* numbers_memo(const QString& name, QWidget* parent);

// The result grids of the ticket pages: whole rows, one at a time, read only, no row header, the
// salmon column header, and a context menu the caller connects.
QTableView* result_grid(const QString& name, QAbstractItemModel* model, QWidget* parent);

} // namespace rz
