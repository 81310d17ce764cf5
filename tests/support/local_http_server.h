#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QMap>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

namespace rz::test {

// A tiny HTTP server on 127.0.0.1 for tests: answers GET requests for the paths it was given with
// 200 and their bytes, anything else with 404. When silent it accepts connections and never answers.
class LocalHttpServer : public QObject {
public:
    LocalHttpServer() {
        // Port 0 lets the system pick a free port, which host() reads back.
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                // Parented to the server, so sockets still open are deleted with it.
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
            }
        });
    }

    void serve(const QString& path, const QByteArray& body) { bodies_[path] = body; }
    void set_silent(bool silent) { silent_ = silent; }

    // "http://127.0.0.1:<port>"
    QString host() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }
    QStringList requests() const { return requests_; } // "GET /path" of each request

private:
    void answer(QTcpSocket* socket) {
        QByteArray& buffer = pending_[socket];
        buffer += socket->readAll();
        // Waits for the blank line that ends the headers, accumulating partial reads in pending_.
        if (!buffer.contains("\r\n\r\n"))
            return;
        const QList<QByteArray> request_line = buffer.left(buffer.indexOf("\r\n")).split(' ');
        const QString method = QString::fromLatin1(request_line.value(0));
        const QString path = QString::fromLatin1(request_line.value(1));
        requests_ << method + ' ' + path;
        pending_.remove(socket);
        if (silent_)
            return;
        // Anything other than a GET of a served path gets a 404 with a short body.
        const bool found = method == QLatin1String("GET") && bodies_.contains(path);
        const QByteArray body = found ? bodies_.value(path) : QByteArray("not found");
        socket->write((found ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n") +
                      QByteArray("Content-Type: text/plain\r\nContent-Length: ") + QByteArray::number(body.size()) +
                      "\r\nConnection: close\r\n\r\n" + body);
        // Connection: close plus the disconnect end each connection after one reply.
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    QMap<QString, QByteArray> bodies_;
    QMap<QTcpSocket*, QByteArray> pending_;
    QStringList requests_;
    bool silent_ = false;
};

} // namespace rz::test
