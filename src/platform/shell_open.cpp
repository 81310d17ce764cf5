/*
 * Carries out ShellOpen::open by mapping a few fixed target names onto what the desktop offers.
 * "explorer" opens an address, "notepad" a text editor and "calc.exe" a calculator. Any other
 * target is opened as a local file with its default program. A process-wide handler, once set,
 * replaces all of this. Fallback programs are tried in list order, and the first one found on PATH
 * that also starts wins.
 */
#include "shell_open.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <span>

namespace rz {
namespace {

// The function-local static starts empty, which means open takes the desktop route.
ShellOpen::Handler& handler() {
    static ShellOpen::Handler h;
    return h;
}

// Programs tried in turn; text editors take the file as their argument.
constexpr const char* k_text_editors[] = {
    "gnome-text-editor", "gedit", "kate", "kwrite", "mousepad", "xed", "pluma", "leafpad", "featherpad", "notepad"};
constexpr const char* k_calculators[] = {"gnome-calculator", "kcalc", "galculator", "mate-calc",
                                         "qalculate-gtk",    "xcalc", "calc.exe"};

// findExecutable searches PATH. A program that is found but fails to start moves the search on to
// the next name. Returns false when no listed program starts.
bool start_first_found(std::span<const char* const> programs, const QStringList& arguments = {}) {
    for (const char* p : programs) {
        const QString exe = QStandardPaths::findExecutable(QString::fromLatin1(p));
        if (!exe.isEmpty() && QProcess::startDetached(exe, arguments))
            return true;
    }
    return false;
}

// Whether the desktop names a program for plain text. Without one the desktop's opener still
// starts, finds nothing to run and shows nothing, yet reports success.
bool desktop_opens_text() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Asks xdg-mime for the default text/plain handler, waiting up to three seconds. A hung query
    // is killed and treated as naming no handler.
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (query.isEmpty())
        return false;
    QProcess p;
    p.start(query, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/plain")});
    if (!p.waitForFinished(3000)) {
        p.kill();
        p.waitForFinished();
        return false;
    }
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 &&
           !p.readAllStandardOutput().trimmed().isEmpty();
#else
    // On other platforms the desktop's opener is taken to handle plain text.
    return true;
#endif
}

// A missing file fails at once, without calling the opener. The path is made absolute, so relative
// paths resolve against the current directory.
bool open_local(const QString& path) {
    return QFileInfo::exists(path) && QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

// target is compared in lower case, so "Notepad" and "NOTEPAD" both match. For "notepad" with a
// file, the editor list is used only when xdg-mime names no text handler. Without a file, an
// editor starts with no arguments.
bool desktop_open(const QString& target, const QString& parameter) {
    const QString t = target.toLower();
    if (t == QLatin1String("explorer"))
        return !parameter.isEmpty() && QDesktopServices::openUrl(QUrl::fromUserInput(parameter));
    if (t == QLatin1String("notepad")) {
        if (parameter.isEmpty())
            return start_first_found(k_text_editors);
        if (!QFileInfo::exists(parameter))
            return false;
        if (desktop_opens_text())
            return open_local(parameter);
        return start_first_found(k_text_editors, {QFileInfo(parameter).absoluteFilePath()});
    }
    if (t == QLatin1String("calc.exe"))
        return start_first_found(k_calculators);
    return open_local(target);
}

} // namespace

// A set handler fully replaces the desktop route, return value included.
bool ShellOpen::open(const QString& target, const QString& parameter) {
    if (handler())
        return handler()(target, parameter);
    return desktop_open(target, parameter);
}

void ShellOpen::set_handler(Handler h) {
    handler() = std::move(h);
}

} // namespace rz
