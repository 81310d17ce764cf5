/*
 * Passes the command-line arguments, minus the program name, to run_cli with stdout, stderr and
 * the program's directory, and returns its exit status.
 */
#include "cli.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    return rz::run_cli(args, QCoreApplication::applicationDirPath(), out, err);
}
