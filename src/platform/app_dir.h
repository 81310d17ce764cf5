#pragma once

#include <QString>
#include <QStringList>

namespace rz {

// Whether program_dir is the folder of an installed program: the installed data folder
// (<prefix>/share/rorirez beside <prefix>/bin) holds the bundled type table.
bool is_installed(const QString& program_dir);

// Where the program's own files are read from: the bundled data and the user guide. The installed
// data folder for an installed program, else program_dir (a build tree, where they sit next to the
// program). The result always ends in '/'. The program never writes there.
QString bundled_data_dir(const QString& program_dir);

// The data folder of an installed program: "rorirez" in the user's data folder under the home
// directory (on Linux $XDG_DATA_HOME/rorirez, by default ~/.local/share/rorirez). Ends in '/'.
QString user_data_dir();

// The data folder: the folder given by "--home DIR" (or "--home=DIR") among args, else the
// RORIREZ_HOME environment variable, else user_data_dir() for an installed program, else
// program_dir. The result always ends in '/'.
QString resolve_app_dir(const QStringList& args, const QString& program_dir);

// The message for a "--home" option without a folder ("--home" last, "--home ''", "--home="), or an
// empty text when the option is absent or names a folder. Such an option is refused rather than
// read as the program folder or the root.
QString home_option_error(const QStringList& args);

// Copies each file below the user-data folders of from ("database", "pic", "save") to the same
// place below to, unless to already has it; creates the folders it needs and never replaces a file.
// Returns a message for each file that could not be copied (nothing else is changed then).
QStringList fill_missing_files(const QString& from, const QString& to);

// resolve_app_dir, and when that is the user's data folder of an installed program, fills it from
// the installed data first (fill_missing_files). The messages of files that could not be copied
// are appended to notices.
QString prepare_app_dir(const QStringList& args, const QString& program_dir, QStringList& notices);

// args without the "--home DIR" option, for the commands that follow it.
QStringList strip_home_option(const QStringList& args);

} // namespace rz
