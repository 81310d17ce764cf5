#pragma once

#include "settings_store.h"

#include <QStringList>
#include <QTextStream>

namespace rz {

// Runs one rorirez-cli command (args without the program name). Writes results to out and
// messages to err; returns the exit status.
// The settings store holds the update server of "update" and receives its notice.
int run_cli(const QStringList& args, const QString& program_dir, QTextStream& out, QTextStream& err,
            const SettingsStore& settings = SettingsStore());

} // namespace rz
