/*
 * Builds the address of the active type's draw text and runs the web update. The steps are fetch,
 * decode from GBK, store and announce the notice, then append draws. Because of this order, the
 * notice is saved and shown even when appending draws fails.
 */
#include "web_update.h"

#include "history/web_notice.h"
#include "http_get.h"
#include "util/gbk.h"
#include "workspace.h"

namespace rz {

QString web_update_url(const QString& host, int type) {
    QString base = host.trimmed();
    const std::string path = web_update_path(type);
    if (base.isEmpty() || path.empty())
        return {};
    if (!base.contains(QLatin1String("://")))
        base = QStringLiteral("http://") + base;
    while (base.endsWith('/'))
        base.chop(1);
    return base + QString::fromStdString(path);
}

WebUpdateResult run_web_update(Workspace& ws, const SettingsStore& settings, const QString& host, int timeout_ms,
                               const std::function<void()>& notice_ready) {
    WebUpdateResult result;
    const QString url = web_update_url(host, ws.cur_type);
    // An empty address has two causes, told apart by whether the host is blank.
    if (url.isEmpty()) {
        result.failure = host.trimmed().isEmpty() ? QStringLiteral("没有设置更新服务器地址")
                                                  : QStringLiteral("这个彩种没有在线更新的数据");
        return result;
    }
    const HttpResult fetched = http_get(url, timeout_ms);
    if (!fetched.ok) {
        result.failure = fetched.error;
        return result;
    }
    result.fetched = true;
    // The body is read as GBK and converted to UTF-8 before any parsing.
    const std::string text = gbk_to_utf8(std::string_view(fetched.body.constData(), fetched.body.size()));
    ws.web_notice = read_web_notice(text);
    settings.save_web_notice(ws.web_notice);
    if (notice_ready)
        notice_ready();
    result.draws = append_downloaded_draws(ws.hist_dm, ws.shape, text, result.appended);
    return result;
}

} // namespace rz
