#pragma once

#include <QString>
#include <QStringList>

namespace rz {

// The data folder: the folder given by "--home DIR" (or "--home=DIR") among args, else the
// RORIREZ_HOME environment variable, else program_dir. The result always ends in '/'.
QString resolve_app_dir(const QStringList& args, const QString& program_dir);

// The message for a "--home" option without a folder ("--home" last, "--home ''", "--home="), or an
// empty text when the option is absent or names a folder. Such an option is refused rather than
// read as the program folder or the root.
QString home_option_error(const QStringList& args);

// args without the "--home DIR" option, for the commands that follow it.
QStringList strip_home_option(const QStringList& args);

} // namespace rz
