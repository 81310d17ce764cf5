#include "shell_open.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace rz {
namespace {

ShellOpen::Handler& handler() {
    static ShellOpen::Handler h;
    return h;
}

bool start_first_found(std::initializer_list<const char*> programs) {
    for (const char* p : programs) {
        const QString exe = QStandardPaths::findExecutable(QString::fromLatin1(p));
        if (!exe.isEmpty() && QProcess::startDetached(exe, {}))
            return true;
    }
    return false;
}

bool open_local(const QString& path) {
    return QFileInfo::exists(path) && QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

bool desktop_open(const QString& target, const QString& parameter) {
    const QString t = target.toLower();
    if (t == QLatin1String("explorer"))
        return !parameter.isEmpty() && QDesktopServices::openUrl(QUrl::fromUserInput(parameter));
    if (t == QLatin1String("notepad")) {
        if (!parameter.isEmpty())
            return open_local(parameter);
        return start_first_found({"gnome-text-editor", "gedit", "kate", "kwrite", "mousepad", "xed", "pluma",
                                  "leafpad", "featherpad", "notepad"});
    }
    if (t == QLatin1String("calc.exe"))
        return start_first_found({"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "xcalc",
                                  "calc.exe"});
    return open_local(target);
}

} // namespace

bool ShellOpen::open(const QString& target, const QString& parameter) {
    if (handler())
        return handler()(target, parameter);
    return desktop_open(target, parameter);
}

void ShellOpen::set_handler(Handler h) {
    handler() = std::move(h);
}

} // namespace rz
