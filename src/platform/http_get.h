#pragma once

#include <QByteArray>
#include <QString>

namespace rz {

// What one HTTP GET brought back.
struct HttpResult {
    bool ok = false; // a 2xx answer arrived in time
    QByteArray body; // the answer's bytes when ok
    QString error;   // why not, when not ok
};

// One GET of an http:// or https:// address. Waits at most timeout_ms, running a local event loop
// meanwhile so windows keep painting (callers block input with the busy notice). Any other scheme,
// no connection, an error status or the time-out give a result that is not ok.
HttpResult http_get(const QString& url, int timeout_ms);

} // namespace rz
