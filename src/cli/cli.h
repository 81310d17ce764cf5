#pragma once

#include <QStringList>
#include <QTextStream>

namespace rz {

// Runs one rorirez-cli command (args without the program name). Writes results to out and
// messages to err; returns the exit status.
int run_cli(const QStringList& args, const QString& program_dir, QTextStream& out, QTextStream& err);

} // namespace rz
