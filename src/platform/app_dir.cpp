/*
 * Decides where the program reads its bundled files and which folder is its data folder, and seeds
 * a fresh user data folder from the installed data. resolve_app_dir tries a --home option first,
 * then the RORIREZ_HOME variable, then checks whether the program is installed. prepare_app_dir
 * adds the copying step, but only when the chosen folder is the user's data folder of an installed
 * program. Every folder path passes through with_slash, so results are absolute, use '/'
 * separators and end in '/'. Callers can therefore append file names directly, and folders can be
 * compared as plain strings.
 */
#include "app_dir.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace rz {
namespace {

// QFileInfo makes a relative path absolute against the current directory, so "data" becomes
// "<cwd>/data/". A path that already ends in '/' does not get a second one.
QString with_slash(QString dir) {
    dir = QDir::fromNativeSeparators(QFileInfo(dir).absoluteFilePath());
    if (!dir.endsWith('/'))
        dir += '/';
    return dir;
}

// cleanPath folds any '.' or '..' segments of the joined path before with_slash adds the trailing
// '/'.
QString installed_data_dir(const QString& program_dir) {
    // The build passes where the data is installed relative to the program.
    return with_slash(QDir::cleanPath(program_dir + '/' + QStringLiteral(RORIREZ_INSTALLED_DATA)));
}

// The folders of the data folder that belong to the user; the guide and the icon stay behind.
const char* const k_user_folders[] = {"database", "pic", "save"};

} // namespace

// The installed layout is recognised by one marker file in the installed data folder. A build tree
// without that file counts as not installed.
bool is_installed(const QString& program_dir) {
    return QFileInfo::exists(installed_data_dir(program_dir) + QStringLiteral("database/cps.typ"));
}

QString bundled_data_dir(const QString& program_dir) {
    return is_installed(program_dir) ? installed_data_dir(program_dir) : with_slash(program_dir);
}

// writableLocation returns no trailing slash, hence the leading '/' before rorirez.
QString user_data_dir() {
    return with_slash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                      QStringLiteral("/rorirez"));
}

// The first --home among args wins, in either form. A bare "--home" as the last argument matches
// neither test, so the search goes on to the environment. For example, {"--home", "/tmp/x"} gives
// "/tmp/x/" whatever RORIREZ_HOME holds.
QString resolve_app_dir(const QStringList& args, const QString& program_dir) {
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--home") && i + 1 < args.size())
            return with_slash(args[i + 1]);
        // mid(7) drops the seven characters of "--home=", leaving only the folder.
        if (args[i].startsWith(QLatin1String("--home=")))
            return with_slash(args[i].mid(7));
    }
    const QString env = qEnvironmentVariable("RORIREZ_HOME");
    if (!env.isEmpty())
        return with_slash(env);
    if (is_installed(program_dir))
        return user_data_dir();
    return with_slash(program_dir);
}

QString home_option_error(const QStringList& args) {
    for (qsizetype i = 0; i < args.size(); ++i) {
        // For a separate "--home", the error is a missing or blank next argument. For any other
        // argument, only a "--home=" with blank text counts. So "--home=/d" and unrelated
        // arguments give false.
        const bool empty = args[i] == QLatin1String("--home")
                               ? i + 1 >= args.size() || args[i + 1].trimmed().isEmpty()
                               : args[i].startsWith(QLatin1String("--home=")) && args[i].mid(7).trimmed().isEmpty();
        if (empty)
            return QStringLiteral("--home 后面要写数据文件夹的路径");
    }
    return {};
}

// Walks only the three user folders of source, recursively and including hidden files. Each file's
// path is rebuilt under target from its part after source, so ".../database/a.dat" lands at target
// + "database/a.dat". Files already at the destination are skipped, so a second run copies only
// what is still missing.
QStringList fill_missing_files(const QString& from, const QString& to) {
    QStringList failures;
    const QString source = with_slash(from);
    const QString target = with_slash(to);
    for (const char* folder : k_user_folders) {
        QDirIterator it(source + QLatin1String(folder), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            // This works because source ends in '/' and the iterator yields paths that start with
            // source.
            const QString relative = file.mid(source.size());
            const QString dest = target + relative;
            if (QFileInfo::exists(dest))
                continue;
            // mkpath creates every missing parent folder. When it or the copy fails, the
            // permission step is skipped for that file and the loop goes on.
            if (!QDir().mkpath(QFileInfo(dest).path()) || !QFile::copy(file, dest)) {
                failures << QStringLiteral("无法复制数据文件 %1 到 %2").arg(relative, QDir::toNativeSeparators(target));
                continue;
            }
            // Installed files are read-only; the user's copies are the user's to change.
            QFile::setPermissions(dest, QFile::permissions(dest) | QFile::WriteOwner | QFile::ReadOwner);
        }
    }
    return failures;
}

QString prepare_app_dir(const QStringList& args, const QString& program_dir, QStringList& notices) {
    const QString dir = resolve_app_dir(args, program_dir);
    // Seeding happens only when the chosen folder equals user_data_dir() as a string. A --home or
    // RORIREZ_HOME folder is not filled unless it names that same folder.
    if (is_installed(program_dir) && dir == user_data_dir())
        notices << fill_missing_files(installed_data_dir(program_dir), dir);
    return dir;
}

// Drops "--home" together with the argument after it, and any "--home=..." argument, while the
// other arguments keep their order. A bare "--home" at the end simply disappears, because ++i runs
// past the end.
QStringList strip_home_option(const QStringList& args) {
    QStringList out;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--home")) {
            ++i;
            continue;
        }
        if (args[i].startsWith(QLatin1String("--home=")))
            continue;
        out << args[i];
    }
    return out;
}

} // namespace rz
