#include "history/web_update_step.h"

#include "history/Tf_informdownload.h"
#include "services/status_line.h"

namespace rz {

WebUpdateResult run_program_web_update(Workspace& ws, const SettingsStore& settings, Tf_informdownload& notice) {
    const WebUpdateResult result = run_web_update(ws, settings, settings.update_host(), k_web_update_timeout_ms,
                                                  [&notice] { notice.show_notice(); });
    if (!result.draws)
        StatusLine::set(QString::fromStdString(result.draws.message()));
    return result;
}

} // namespace rz
