#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace rz {

// Open and save dialogs of the program. Filters are written "描述|*.txt" (pairs joined by "|").
// Tests queue the names the user would pick instead of showing a dialog.
class FileDialog {
public:
    // The chosen file, or an empty text on cancel.
    static QString get_open_file_name(QWidget* parent, const QString& title, const QString& dir, const QString& filter);
    // The chosen file with extension appended (".txt") unless the name already contains it; empty on
    // cancel.
    static QString get_save_file_name(QWidget* parent, const QString& title, const QString& dir,
                                      const QString& filter, const QString& extension);

    // Qt's form of a "描述|*.txt|描述2|*.zh" filter.
    static QString qt_filter(const QString& filter);

    // Test mode: no dialog is shown; each call takes the next queued name (empty = cancel).
    static void set_test_mode(bool on);
    static void set_next_file_name(const QString& name);
    static QStringList titles(); // titles of the dialogs asked for since the last clear
    static void clear();
};

} // namespace rz
