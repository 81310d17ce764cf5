#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace rz {

// Every message box of the program goes through here, so tests can answer them in advance and
// read what was shown instead of blocking on a modal box.
class MessageBox {
public:
    static void information(QWidget* parent, const QString& title, const QString& text);
    static void warning(QWidget* parent, const QString& title, const QString& text);
    // A yes/no box; true on yes.
    static bool question(QWidget* parent, const QString& title, const QString& text);

    // Test mode: no box is shown; texts are recorded and questions take the queued answers
    // (no when none is queued).
    static void set_test_mode(bool on);
    static void set_next_answer(bool yes);
    static QStringList shown(); // "title|text" of each box since the last clear
    static void clear();
};

} // namespace rz
