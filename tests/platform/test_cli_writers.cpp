#include "cli_test_files.h"
#include "util/file_lock.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace rz;

namespace {

// n draws of the default type (six of 1..33 and one of 1..16) from the given first issue on.
QByteArray draws_text(int first_issue, int n) {
    QByteArray text;
    for (int i = 0; i < n; ++i)
        text += QByteArray::number(first_issue + i) + " 01 02 03 04 05 06 07\r\n";
    return text;
}

std::unique_ptr<QProcess> start_cli(const QStringList& args) {
    auto p = std::make_unique<QProcess>();
    p->start(QStringLiteral(RORIREZ_CLI), args);
    return p;
}

struct Finished {
    int status = -1;
    QString err;
};

Finished finish(QProcess& p) {
    Finished f;
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return f;
    f.status = p.exitCode();
    f.err = QString::fromUtf8(p.readAllStandardError());
    return f;
}

} // namespace

// The program and the command line are separate processes on one data folder: these tests run the
// command line as such.
class TestCliWriters : public QObject {
    Q_OBJECT

private slots:
    // Two imports at once: the second waits for the first and then adds to what it saved.
    void twoImportsAtOnceKeepEveryDraw() {
        for (int round = 0; round < 6; ++round) {
            QTemporaryDir dir;
            const QString home = dir.path();
            write_file(home + "/a.txt", draws_text(2026001, 40));
            write_file(home + "/b.txt", draws_text(2027001, 40));
            auto first = start_cli({"--home", home, "draws", "import", home + "/a.txt"});
            auto second = start_cli({"--home", home, "draws", "import", home + "/b.txt"});
            const Finished a = finish(*first);
            const Finished b = finish(*second);
            QCOMPARE(a.status, 0);
            QCOMPARE(b.status, 0);

            // The default draw of a new folder, and both files.
            const QByteArray history = read_file(home + "/database/basedata0.rec");
            QCOMPARE(history.size(), (1 + 40 + 40) * 204);
            QCOMPARE(QDir(home + "/database").entryList(QDir::Files).size(), 2); // cps.typ, the history
        }
    }

    // A writer that keeps the lock longer than the wait: the command gives up, says so and
    // changes nothing.
    void aWriterHoldingTheLockTooLongMakesTheOtherGiveUp() {
        QTemporaryDir dir;
        const QString home = dir.path();
        write_file(home + "/a.txt", draws_text(2026001, 3));
        write_file(home + "/b.txt", draws_text(2027001, 3));
        auto setup = start_cli({"--home", home, "draws", "import", home + "/a.txt", "--overlay"});
        QCOMPARE(finish(*setup).status, 0);
        const QString rec = home + "/database/basedata0.rec";
        const QByteArray before = read_file(rec);

        FileLock held;
        QVERIFY(held.acquire(rec.toStdString()));
        QElapsedTimer timer;
        timer.start();
        auto waiting = start_cli({"--home", home, "draws", "import", home + "/b.txt"});
        const Finished w = finish(*waiting);
        const qint64 waited = timer.elapsed();
        held.release();

        QCOMPARE(w.status, 1);
        QVERIFY2(w.err.startsWith("error: ") && w.err.contains(rec) && w.err.contains(QStringLiteral("另一个程序")),
                 qPrintable(w.err));
        QVERIFY2(waited >= 5000, qPrintable(QString::number(waited)));
        QCOMPARE(read_file(rec), before);

        auto again = start_cli({"--home", home, "draws", "import", home + "/b.txt"});
        QCOMPARE(finish(*again).status, 0);
        QCOMPARE(read_file(rec).size(), 6 * 204);
    }
};

QTEST_GUILESS_MAIN(TestCliWriters)
#include "test_cli_writers.moc"
