#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace rz {

// A read-only window of the program that shows a text file, for machines whose desktop has no
// text editor to open it with.
class TextWindow : public QWidget {
    Q_OBJECT
public:
    explicit TextWindow(QWidget* parent = nullptr);

    // Opens a text file the program wrote (GBK) the way "notepad" does: in the desktop's text
    // editor, or when the desktop cannot open it, in the TextWindow of parent's window (made on
    // first use). A file that cannot be read shows its message in the window instead.
    static void open_file(QWidget* parent, const QString& path);

    // Shows the text of a file in the window.
    void show_file(const QString& path);
    QPlainTextEdit* text() const { return m_text_; }

private:
    QPlainTextEdit* m_text_;
};

} // namespace rz
