#pragma once

#include "settings_store.h"
#include "util/status.h"

#include <QString>
#include <functional>

namespace rz {

class Workspace;

// How long the web update waits for the server.
constexpr int k_web_update_timeout_ms = 5000;

// The address of the active type's draw text on host ("example.com", "example.com:8080" or with
// "http://" / "https://" in front). Empty when the host is empty or the type has no path.
QString web_update_url(const QString& host, int type);

struct WebUpdateResult {
    bool fetched = false;        // false: no host, no path for the type, no connection or an error status
    QString failure;             // why nothing was fetched
    int appended = 0;            // draws added to the history
    Status draws = Status::ok(); // a draw line that failed, or a failed save
};

// The web update: one GET of the active type's draw text on host. When it arrives, the notice
// sections are kept in ws.web_notice and written to the settings, notice_ready runs (the program
// shows its notice window there), and the new draws are appended to the history, which is saved
// after each one. Nothing changes when the text does not arrive.
WebUpdateResult run_web_update(Workspace& ws, const SettingsStore& settings, const QString& host,
                               int timeout_ms = k_web_update_timeout_ms,
                               const std::function<void()>& notice_ready = {});

} // namespace rz
