/*
 * Performs one blocking HTTP GET by running a local event loop until the reply finishes or a
 * single-shot timer aborts it. The address is checked first. Redirects are followed only when they
 * do not go from https to http. The outcome is sorted into time-out, network error, non-2xx status
 * or success, in that order.
 */
#include "http_get.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace rz {

HttpResult http_get(const QString& address, int timeout_ms) {
    HttpResult result;
    // StrictMode makes a malformed address invalid instead of letting Qt repair it.
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // Only the web: a file:, data: or other address must never be read in place of the draw text.
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        result.error = QStringLiteral("“%1”不是http或https地址").arg(address);
        return result;
    }
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    // The transfer timeout aborts a stalled transfer. The QTimer below caps the whole wait.
    request.setTransferTimeout(timeout_ms);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = manager.get(request);
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    bool timed_out = false;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Aborting makes the reply finish, which quits the loop through the first connection.
    // timed_out lets the result tell this case apart from other errors.
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timed_out = true;
        reply->abort();
    });
    deadline.start(timeout_ms);
    // A reply that has already finished will not emit finished again, so the loop would otherwise
    // wait out the deadline.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    deadline.stop();

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The time-out is tested first because the abort also leaves an error on the reply.
    if (timed_out) {
        result.error = QStringLiteral("连接%1超时").arg(address);
    } else if (reply->error() != QNetworkReply::NoError) {
        result.error = QStringLiteral("无法下载%1：%2").arg(address, reply->errorString());
    } else if (status < 200 || status > 299) {
        result.error = QStringLiteral("无法下载%1：服务器回答%2").arg(address).arg(status);
    } else {
        result.ok = true;
        result.body = reply->readAll();
    }
    // The reply is deleted here, while its manager is still alive.
    delete reply;
    return result;
}

} // namespace rz
