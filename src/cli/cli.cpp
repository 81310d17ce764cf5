#include "cli.h"

#include "app_dir.h"
#include "history/draw_text.h"
#include "util/num_text.h"
#include "workspace.h"

namespace rz {
namespace {

const char* const k_usage = "usage: rorirez-cli [--home DIR] draws list\n"
                            "       rorirez-cli [--home DIR] draws import FILE [--overlay] [--no-special]\n"
                            "       rorirez-cli [--home DIR] draws export FILE [--no-special]\n";

int draws_list(const Workspace& ws, QTextStream& out) {
    const t_s_dm& dm = ws.hist_dm;
    for (int32_t r = 1; r <= dm.record_count(); ++r) {
        const DrawRecord& rec = dm.record(r);
        QString line = QString::number(rec[0]);
        for (int f = 1; f <= ws.shape.number_count() && f < k_field_count; ++f)
            line += ' ' + QString::fromStdString(two_digit(rec[f]));
        out << line << '\n';
    }
    return 0;
}

int draws_command(Workspace& ws, const QStringList& args, QTextStream& out, QTextStream& err) {
    const QString verb = args.value(1);
    QStringList positional;
    bool overlay = false;
    bool with_special = true;
    for (qsizetype i = 2; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--overlay"))
            overlay = true;
        else if (args[i] == QLatin1String("--no-special"))
            with_special = false;
        else if (args[i].startsWith(QLatin1String("--"))) {
            err << "error: unknown option " << args[i] << '\n' << k_usage;
            return 2;
        } else
            positional << args[i];
    }
    if (verb == QLatin1String("list") && positional.isEmpty())
        return draws_list(ws, out);
    if (positional.size() != 1) {
        err << k_usage;
        return 2;
    }
    const std::string path = positional[0].toStdString();
    if (verb == QLatin1String("import")) {
        ImportResult result;
        Status s = import_draws(ws.hist_dm, ws.shape, path, ImportOptions{overlay, with_special}, &result);
        if (!s) {
            err << "error: " << QString::fromStdString(s.message()) << '\n';
            return 1;
        }
        out << "read=" << result.read << " added=" << result.added << " total=" << ws.hist_dm.record_count() << '\n';
        return 0;
    }
    if (verb == QLatin1String("export")) {
        Status s = export_draws(ws.hist_dm, ws.shape, path, with_special);
        if (!s) {
            err << "error: " << QString::fromStdString(s.message()) << '\n';
            return 1;
        }
        out << "written=" << ws.hist_dm.record_count() << '\n';
        return 0;
    }
    err << k_usage;
    return 2;
}

} // namespace

int run_cli(const QStringList& all_args, const QString& program_dir, QTextStream& out, QTextStream& err) {
    const QStringList args = strip_home_option(all_args);
    if (args.value(0) != QLatin1String("draws")) {
        err << k_usage;
        return 2;
    }
    Workspace ws;
    ws.open(resolve_app_dir(all_args, program_dir).toStdString());
    for (const std::string& notice : ws.notices())
        err << "notice: " << QString::fromStdString(notice) << '\n';
    return draws_command(ws, args, out, err);
}

} // namespace rz
