#include "../support/local_http_server.h"
#include "cli.h"
#include "http_get.h"
#include "settings_store.h"
#include "util/gbk.h"
#include "web_update.h"
#include "workspace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace rz;

namespace {

// The server's text for the bundled history (last draw 2026115): a notice, then draw lines starting
// at a draw already stored, then the given new lines.
QByteArray draw_text(const QStringList& new_lines) {
    // The two numbered draw lines repeat draws the history already holds, so only the appended
    // lines are new. As the assertions below read them, each draw line is a seven-digit draw
    // number followed by eight two-digit numbers.
    QString text = QStringLiteral("17提示:新数据已发布。:17提示\r\n公共提示:祝您好运。:公共提示\r\n"
                                  "17下载地址:http://example.com/a$:17下载地址\r\n打开网页:否:打开网页\r\n"
                                  "启动时更新:是:启动时更新\r\n"
                                  "0000001:20261140305091217222601\r\n0000002:20261150104051324283002\r\n");
    // New lines continue the numbering after the two stored ones, zero-padded to seven digits: the
    // first gets 0000003, the third 0000005.
    for (int i = 0; i < new_lines.size(); ++i)
        text += QStringLiteral("%1:%2\r\n").arg(i + 3, 7, 10, QLatin1Char('0')).arg(new_lines[i]);
    // The server sends GBK bytes, so the text is converted before it becomes the body.
    const std::string gbk = utf8_to_gbk(text.toStdString());
    return QByteArray(gbk.data(), static_cast<qsizetype>(gbk.size()));
}

// Three consecutive new draws, 2026116 to 2026118, in the order they should be appended.
const QStringList k_three_new = {"20261160102030405060708", "20261171112131415161718", "20261182122232425262728"};

// Exit status and everything run_cli wrote to its output and error streams.
struct CliRun {
    int status = 0;
    QString out;
    QString err;
};

} // namespace

class TestWebUpdate : public QObject {
    Q_OBJECT

private:
    // Recreated by init before every test and removed by cleanup, so no test sees another's files
    // or settings.
    std::unique_ptr<QTemporaryDir> dir;

    QString app_dir() const { return dir->path() + '/'; }
    QString settings_file() const { return dir->path() + "/settings.ini"; }
    SettingsStore settings() const { return SettingsStore(settings_file()); }

    // mkpath comes first because QFile::copy does not create the target's folders. A missing
    // bundled file makes this return false, which fails init.
    bool copy_bundled(const QString& relative) const {
        QDir().mkpath(QFileInfo(app_dir() + relative).path());
        return QFile::copy(QStringLiteral(RORIREZ_BIN_DIR "/") + relative, app_dir() + relative);
    }

    // Size in bytes of the history file, compared against the record count times 204.
    qint64 history_size() const { return QFileInfo(app_dir() + "database/basedata0.rec").size(); }

    // Every run points the CLI at the temporary folder with --home and hands it the same settings
    // file, so its effects can be checked through history_size and settings().
    CliRun cli(const QStringList& args) const {
        CliRun r;
        QTextStream out(&r.out);
        QTextStream err(&r.err);
        r.status =
            run_cli(QStringList{"--home", app_dir()} + args, QStringLiteral("/nonexistent"), out, err, settings());
        // The streams buffer their text, and flushing puts it into r.out and r.err before r is
        // returned.
        out.flush();
        err.flush();
        return r;
    }

private slots:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(copy_bundled("database/cps.typ"));
        QVERIFY(copy_bundled("database/basedata0.rec"));
    }
    void cleanup() { dir.reset(); }

    void getReturnsTheServedBytes() {
        test::LocalHttpServer server;
        server.serve("/a.txt", "abc\r\n");

        // The second argument is the time limit in milliseconds; 3000 leaves a local server ample
        // time.
        const HttpResult hit = http_get(server.host() + "/a.txt", 3000);
        QVERIFY2(hit.ok, qPrintable(hit.error));
        QCOMPARE(hit.body, QByteArray("abc\r\n"));

        // A 404 counts as a failure, and the error names the path that was asked for.
        const HttpResult missing = http_get(server.host() + "/b.txt", 3000);
        QVERIFY(!missing.ok);
        QVERIFY2(missing.error.contains("/b.txt"), qPrintable(missing.error));
        // Both requests reach the server, in order.
        QCOMPARE(server.requests(), (QStringList{"GET /a.txt", "GET /b.txt"}));
    }

    void getRefusesWhatIsNotTheWeb() {
        // Other schemes, a bare path and an http address without a host are all rejected with the
        // same message, which quotes the address.
        for (const QString& address :
             {QStringLiteral("file:///etc/passwd"), QStringLiteral("data:text/plain,x"),
              QStringLiteral("ftp://127.0.0.1/x"), QStringLiteral("/etc/passwd"), QStringLiteral("http://")}) {
            const HttpResult r = http_get(address, 1000);
            QVERIFY2(!r.ok, qPrintable(address));
            QCOMPARE(r.error, QStringLiteral("“%1”不是http或https地址").arg(address));
        }
    }

    void getGivesUpOnASilentServerAndAClosedPort() {
        test::LocalHttpServer silent;
        silent.set_silent(true);
        // The silent server accepts the connection but never answers, so the 300 ms limit runs out
        // and the error mentions the timeout.
        const HttpResult waited = http_get(silent.host() + "/x.txt", 300);
        QVERIFY(!waited.ok);
        QVERIFY2(waited.error.contains(QStringLiteral("超时")), qPrintable(waited.error));

        QString closed;
        {
            // The server is destroyed at the end of the block, leaving an address whose port no
            // longer listens.
            test::LocalHttpServer gone;
            closed = gone.host();
        }
        QVERIFY(!http_get(closed + "/x.txt", 3000).ok);
    }

    void urlOfEachTypeAndHost() {
        QCOMPARE(web_update_url("example.com", 0), QStringLiteral("http://example.com/cpdata/dad.txt"));
        QCOMPARE(web_update_url(" https://example.com:8443/ ", 1),
                 QStringLiteral("https://example.com:8443/cpdata/29x7.txt"));
        QCOMPARE(web_update_url("http://127.0.0.1:81", 0), QStringLiteral("http://127.0.0.1:81/cpdata/dad.txt"));
        QCOMPARE(web_update_url("example.com", 2), QString());
        QCOMPARE(web_update_url("  ", 0), QString());
    }

    void updateAppendsNewDrawsAndKeepsTheNotice() {
        test::LocalHttpServer server;
        server.serve("/cpdata/dad.txt", draw_text(k_three_new));
        Workspace ws;
        ws.open(app_dir().toStdString());
        bool notice_ready = false;
        int draws_when_notice_ready = 0;

        // The callback fires once the notice is parsed. It records the draw count at that moment
        // to show that it runs before any draw is appended.
        const WebUpdateResult r = run_web_update(ws, settings(), server.host(), 3000, [&] {
            notice_ready = true;
            draws_when_notice_ready = ws.hist_dm.record_count();
        });

        QVERIFY2(r.fetched, qPrintable(r.failure));
        QVERIFY(r.draws.is_ok());
        QCOMPARE(r.appended, 3);
        QVERIFY(notice_ready);
        // The count is 2995 at notice time and 2998 afterwards: the two repeated draws are
        // skipped, and the three new ones are appended, the last with number 2026118.
        QCOMPARE(draws_when_notice_ready, 2995);
        QCOMPARE(ws.hist_dm.record_count(), 2998);
        QCOMPARE(ws.hist_dm.record(2998)[0], 2026118);
        QCOMPARE(history_size(), 2998 * 204);
        // The notice joins the two notice fields in order. The settings receive it along with the
        // 启动时更新 value and the download address.
        QCOMPARE(QString::fromStdString(ws.web_notice.notice), QStringLiteral("新数据已发布。祝您好运。"));
        QCOMPARE(QString::fromStdString(ws.web_notice.open_pages), QStringLiteral("否"));
        QSettings s(settings_file(), QSettings::IniFormat);
        QCOMPARE(s.value("inform").toString(), QStringLiteral("新数据已发布。祝您好运。"));
        QCOMPARE(s.value("readieonrun").toString(), QStringLiteral("是"));
        QCOMPARE(s.value("downloadie").toString(), QStringLiteral("http://example.com/a$"));
        QCOMPARE(server.requests(), QStringList{"GET /cpdata/dad.txt"});
    }

    void failedDownloadChangesNothing() {
        test::LocalHttpServer server; // serves nothing: 404
        Workspace ws;
        ws.open(app_dir().toStdString());
        bool notice_ready = false;

        // An empty host and a host that answers 404 both fail without calling the callback,
        // touching the history or writing the notice.
        for (const QString& host : {QString(), server.host()}) {
            const WebUpdateResult r = run_web_update(ws, settings(), host, 3000, [&] { notice_ready = true; });
            QVERIFY(!r.fetched);
            QVERIFY(!r.failure.isEmpty());
        }
        QVERIFY(!notice_ready);
        QCOMPARE(ws.hist_dm.record_count(), 2995);
        QCOMPARE(history_size(), 2995 * 204);
        QVERIFY(!QSettings(settings_file(), QSettings::IniFormat).contains("inform"));
        // Without a host nothing is asked.
        QCOMPARE(server.requests(), QStringList{"GET /cpdata/dad.txt"});
    }

    void storedNoticeOfANewerVersionWins() {
        // With no stored notice there is nothing to return. A stored notice comes back, with its
        // text and address list, only once newbbh is raised from 17 to 18.
        QVERIFY(!settings().newer_notice());
        QSettings s(settings_file(), QSettings::IniFormat);
        s.setValue("inform", QStringLiteral("旧通知"));
        s.setValue("downloadie", "http://example.com/b$");
        s.setValue("newbbh", 17);
        s.sync();
        QVERIFY(!settings().newer_notice());
        s.setValue("newbbh", 18);
        s.sync();
        const auto stored = settings().newer_notice();
        QVERIFY(stored);
        QCOMPARE(stored->notice, QStringLiteral("旧通知"));
        QCOMPARE(stored->address_list, QStringLiteral("http://example.com/b$"));
    }

    void cliUpdateAppendsAndCounts() {
        test::LocalHttpServer server;
        server.serve("/cpdata/dad.txt", draw_text(k_three_new));

        // --host supplies the server for this run only.
        const CliRun r = cli({"update", "--host", server.host()});

        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QStringLiteral("appended=3 total=2998\n"));
        QCOMPARE(history_size(), 2998 * 204);

        // The host kept in the settings serves as well; nothing new the second time.
        settings().set_update_host(server.host());
        // The second run fetches the same three draws and appends nothing.
        const CliRun again = cli({"update"});
        QCOMPARE(again.status, 0);
        QCOMPARE(again.out, QStringLiteral("appended=0 total=2998\n"));
    }

    void cliUpdateFailuresExitNonZero() {
        test::LocalHttpServer server;
        // The second new line starts its numbers with 31, outside the 1 to 30 range.
        server.serve("/cpdata/dad.txt",
                     draw_text({"20261160102030405060708", "20261173112131415161718", "20261182122232425262728"}));

        const CliRun bad_line = cli({"update", "--host", server.host()});
        // The first new line is appended and stays written before the bad line stops the update.
        // The output still reports it, and the exit status is 1.
        QCOMPARE(bad_line.status, 1);
        QCOMPARE(bad_line.out, QStringLiteral("appended=1 total=2996\n"));
        QCOMPARE(bad_line.err,
                 QStringLiteral("error: 下载的第4行开奖数据有误：第 1 个号码 31 不在 1 到 30 之间，更新已停止\n"));
        QCOMPARE(history_size(), 2996 * 204);

        // With no --host and no stored host, the run fails before any request is made.
        const CliRun no_host = cli({"update"});
        QCOMPARE(no_host.status, 1);
        QCOMPARE(no_host.err, QStringLiteral("error: 没有设置更新服务器地址\n"));

        // The path after the host is kept, and the error names the full address that was tried.
        const CliRun not_found = cli({"update", "--host", server.host() + "/elsewhere"});
        QCOMPARE(not_found.status, 1);
        QVERIFY2(not_found.err.startsWith("error: ") && not_found.err.contains("/elsewhere/cpdata/dad.txt"),
                 qPrintable(not_found.err));

        // --host without a value exits with 2 and leaves the history as it was.
        const CliRun no_value = cli({"update", "--host"});
        QCOMPARE(no_value.status, 2);
        QCOMPARE(history_size(), 2996 * 204);
    }
};

QTEST_GUILESS_MAIN(TestWebUpdate)
#include "test_web_update.moc"
