#pragma once

#include <QString>
#include <functional>

namespace rz {

// Opens documents and programs the way the desktop does. "notepad" with a file opens it in the
// desktop's text editor (or, when the desktop names none, the first text editor installed),
// without a file starts a text editor; "calc.exe" starts a calculator;
// "explorer" opens its parameter (a web address) in the browser; anything else is a document
// opened with its default program. Returns false when nothing could be opened.
class ShellOpen {
public:
    using Handler = std::function<bool(const QString& target, const QString& parameter)>;

    static bool open(const QString& target, const QString& parameter = {});

    // Replaces what open does (tests record the calls instead of starting programs); an empty
    // handler restores the desktop's behaviour.
    static void set_handler(Handler handler);
};

} // namespace rz
