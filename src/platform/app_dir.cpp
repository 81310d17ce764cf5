#include "app_dir.h"

#include <QDir>
#include <QFileInfo>

namespace rz {
namespace {

QString with_slash(QString dir) {
    dir = QDir::fromNativeSeparators(QFileInfo(dir).absoluteFilePath());
    if (!dir.endsWith('/'))
        dir += '/';
    return dir;
}

} // namespace

QString resolve_app_dir(const QStringList& args, const QString& program_dir) {
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--home") && i + 1 < args.size())
            return with_slash(args[i + 1]);
        if (args[i].startsWith(QLatin1String("--home=")))
            return with_slash(args[i].mid(7));
    }
    const QString env = qEnvironmentVariable("RORIREZ_HOME");
    if (!env.isEmpty())
        return with_slash(env);
    return with_slash(program_dir);
}

QString home_option_error(const QStringList& args) {
    for (qsizetype i = 0; i < args.size(); ++i) {
        const bool empty = args[i] == QLatin1String("--home")
                               ? i + 1 >= args.size() || args[i + 1].trimmed().isEmpty()
                               : args[i].startsWith(QLatin1String("--home=")) && args[i].mid(7).trimmed().isEmpty();
        if (empty)
            return QStringLiteral("--home 后面要写数据文件夹的路径");
    }
    return {};
}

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
