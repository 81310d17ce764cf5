#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace rz {

// Every message box of the program goes through here, so tests can answer them in advance and
// read what was shown instead of blocking on a modal box. Each kind of message has its own icon
// and buttons; the buttons speak Chinese once Qt's Chinese translations are loaded.
class MessageBox {
public:
    enum class Kind {
        information, // information icon, 确定
        warning,     // warning icon, 确定: the user asked for something that cannot be done as given
        error,       // error icon, 确定: something failed (a file, a run)
        question,    // question icon, 是 / 否
        confirm,     // question icon, 确定 / 取消
    };

    static void information(QWidget* parent, const QString& title, const QString& text);
    static void warning(QWidget* parent, const QString& title, const QString& text);
    static void error(QWidget* parent, const QString& title, const QString& text);
    // A yes/no box; true on yes.
    static bool question(QWidget* parent, const QString& title, const QString& text);
    // An OK/cancel box; true on OK.
    static bool confirm(QWidget* parent, const QString& title, const QString& text);

    // Test mode: no box is shown; texts are recorded and questions take the queued answers
    // (no when none is queued).
    static void set_test_mode(bool on);
    static void set_next_answer(bool yes);
    static QStringList shown(); // "title|text" of each box since the last clear
    static QList<Kind> kinds(); // the kind of each box of shown(), in the same order
    static void clear();
};

} // namespace rz
