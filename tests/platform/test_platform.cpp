#include "app_dir.h"
#include "cli.h"
#include "combination/condition_file.h"
#include "settings_store.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace rz;

namespace {

struct CliRun {
    int status = 0;
    QString out;
    QString err;
};

CliRun cli(const QStringList& args) {
    CliRun r;
    QTextStream out(&r.out);
    QTextStream err(&r.err);
    r.status = run_cli(args, QStringLiteral("/nonexistent"), out, err);
    out.flush();
    err.flush();
    return r;
}

void write_file(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray read_file(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Four draws of the default type (six of 1..33 and one of 1..16) imported as the whole history.
void import_four_draws(const QString& home) {
    write_file(home + "/draws.txt", "2026001 01 02 03 10 11 20 05\r\n2026002 02 03 04 15 16 25 05\r\n"
                                    "2026003 01 05 09 13 17 21 12\r\n2026004 06 07 08 09 10 28 01\r\n");
    QCOMPARE(cli({"--home", home, "draws", "import", home + "/draws.txt", "--overlay"}).status, 0);
}

} // namespace

class TestPlatform : public QObject {
    Q_OBJECT

private slots:
    void appDirPrefersOptionThenEnvironment_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("env");
        QTest::addColumn<QString>("expected");
        QTest::newRow("program folder") << QStringList{"prog"} << QString() << "/opt/rorirez/";
        QTest::newRow("environment") << QStringList{"prog"} << "/data/env"
                                     << "/data/env/";
        QTest::newRow("option beats environment") << QStringList{"prog", "--home", "/data/opt/"} << "/data/env"
                                                  << "/data/opt/";
        QTest::newRow("option with equals") << QStringList{"prog", "--home=/data/eq"} << QString() << "/data/eq/";
        QTest::newRow("option without value") << QStringList{"prog", "--home"} << QString() << "/opt/rorirez/";
    }
    void appDirPrefersOptionThenEnvironment() {
        QFETCH(QStringList, args);
        QFETCH(QString, env);
        QFETCH(QString, expected);
        if (env.isEmpty())
            qunsetenv("RORIREZ_HOME");
        else
            qputenv("RORIREZ_HOME", env.toUtf8());
        QCOMPARE(resolve_app_dir(args, QStringLiteral("/opt/rorirez")), expected);
        qunsetenv("RORIREZ_HOME");
    }

    void stripHomeOptionKeepsTheCommand() {
        QCOMPARE(strip_home_option({"--home", "/x", "draws", "list"}), (QStringList{"draws", "list"}));
        QCOMPARE(strip_home_option({"draws", "--home=/x", "list"}), (QStringList{"draws", "list"}));
    }

    void settingsDefaultsAreWrittenOnce() {
        QTemporaryDir dir;
        const QString ini = dir.path() + "/s.ini";
        ColdHotSettings read;
        read.qs = 99;
        SettingsStore(ini).load_cold_hot(read);
        QCOMPARE(read, ColdHotSettings{});
        QSettings s(ini, QSettings::IniFormat);
        QCOMPARE(s.value("qs").toInt(), 30);
        QCOMPARE(s.value("f_hotcs").toInt(), 2);
    }

    void settingsKeepTheUsersValues() {
        QTemporaryDir dir;
        const QString ini = dir.path() + "/s.ini";
        ColdHotSettings changed;
        changed.qs = 50;
        changed.coldcs = 6;
        changed.hotcs = 12;
        changed.f_qs = 40;
        SettingsStore(ini).save_main_window(changed);
        {
            QSettings s(ini, QSettings::IniFormat);
            s.setValue("f_hotcs", "many");
        }
        ColdHotSettings read;
        SettingsStore(ini).load_cold_hot(read);
        QCOMPARE(read.qs, 50);
        QCOMPARE(read.coldcs, 6);
        QCOMPARE(read.hotcs, 12);
        QCOMPARE(read.f_qs, 30);   // only the main-number window was saved
        QCOMPARE(read.f_hotcs, 2); // not a number: the default stands

        SettingsStore(ini).save_spec_window(changed);
        SettingsStore(ini).load_cold_hot(read);
        QCOMPARE(read.f_qs, 40);
    }

    void cliImportsListsAndExports() {
        QTemporaryDir dir;
        const QString home = dir.path();
        const QString text = home + "/draws.txt";
        write_file(text, "2026002 03 07 09 11 15 21 30 05\r\n2026001 01 02 03 04 05 06 07 08");

        CliRun r = cli({"--home", home, "draws", "import", text, "--overlay"});
        QCOMPARE(r.status, 0);
        QVERIFY2(r.out.contains("added=2"), qPrintable(r.out));

        // The default type has 6 main numbers and 1 special number.
        r = cli({"--home", home, "draws", "list"});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QStringLiteral("2026001 01 02 03 04 05 06 07\n2026002 03 07 09 11 15 21 30\n"));

        // Appending the same file adds nothing.
        r = cli({"--home", home, "draws", "import", text});
        QCOMPARE(r.status, 0);
        QVERIFY2(r.out.contains("added=0") && r.out.contains("total=2"), qPrintable(r.out));

        r = cli({"--home", home, "draws", "export", home + "/out.txt"});
        QCOMPARE(r.status, 0);
        QCOMPARE(read_file(home + "/out.txt"),
                 QByteArray("2026001 01 02 03 04 05 06 07 \r\n2026002 03 07 09 11 15 21 30 \r\n"));
    }

    void cliBadTokenSavesNothing() {
        QTemporaryDir dir;
        const QString home = dir.path();
        QVERIFY(cli({"--home", home, "draws", "list"}).status == 0);
        const QByteArray before = read_file(home + "/database/basedata0.rec");
        write_file(home + "/bad.txt", "2026001 01 02 03 04 05 06 07\n2026002 01 x2 03 04 05 06 07\n");

        CliRun r = cli({"--home", home, "draws", "import", home + "/bad.txt"});
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.startsWith("error: ") && r.err.contains(QStringLiteral("第 2 行")), qPrintable(r.err));
        QCOMPARE(read_file(home + "/database/basedata0.rec"), before);
    }

    void cliComputesIndicators() {
        QTemporaryDir dir;
        const QString home = dir.path();
        write_file(home + "/draws.txt", "2026001 01 02 03 08 15 22 08\r\n2026002 02 04 09 16 21 23 05\r\n"
                                        "2026003 01 02 03 08 15 22 09\r\n");
        QCOMPARE(cli({"--home", home, "draws", "import", home + "/draws.txt", "--overlay"}).status, 0);

        CliRun r = cli({"--home", home, "zb", "z_hz"});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QStringLiteral("51\n"));
        r = cli({"--home", home, "zb", "z_hzyl", "--issue", "2026002"});
        QCOMPARE(r.out, QStringLiteral("1\n"));
        r = cli({"--home", home, "zb", "z_hzyl", "--series"});
        QCOMPARE(r.out, QStringLiteral("2026001 0\n2026002 1\n2026003 1\n"));

        r = cli({"--home", home, "zb", "z_hz", "--issue", "2026009"});
        QCOMPARE(r.status, 1);
        QVERIFY(r.err.startsWith("error: "));
        r = cli({"--home", home, "zb", "Z_HZ"});
        QCOMPARE(r.status, 1);
        QVERIFY(r.err.startsWith("error: "));
        QCOMPARE(cli({"--home", home, "zb", "z_hz", "--series", "--issue", "2026001"}).status, 2);

        r = cli({"--home", home, "eval", "z_hz-[-1]z_hz", "--issue", "2026002"});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QStringLiteral("24\n"));
        r = cli({"--home", home, "eval", "getylz(z_hz%10)", "--series"});
        QCOMPARE(r.out, QStringLiteral("2026001 0\n2026002 1\n2026003 1\n"));
        r = cli({"--home", home, "eval", "1+-2"});
        QCOMPARE(r.status, 1);
        QCOMPARE(r.err, QStringLiteral("error: 运算符号后只能接指标或数据或括号\n"));
    }

    void cliFiltersAndChecksResults() {
        QTemporaryDir dir;
        const QString home = dir.path();
        write_file(home + "/draws.txt", "2026001 01 02 03 08 15 22 08\r\n2026002 02 04 09 16 21 23 05\r\n");
        QCOMPARE(cli({"--home", home, "draws", "import", home + "/draws.txt", "--overlay"}).status, 0);

        // Six of 1..33 from the candidates 1..8, with 2 as a banker: C(7,5) = 21 tickets.
        const LotteryShape shape{6, 1, 33, 1, 1, 16, true};
        ConditionSet set = ConditionSet::reset(shape);
        set.candidate.fill(false);
        for (int n = 1; n <= 8; ++n)
            set.candidate[static_cast<size_t>(n)] = true;
        set.banker[2] = true;
        ConditionFileImage image;
        QVERIFY(image.write((home + "/set.zh").toStdString(), set, shape));

        for (const QStringList& extra : {QStringList{}, QStringList{"--reference"}, QStringList{"--threads", "3"}}) {
            CliRun r = cli(QStringList{"--home", home, "filter", home + "/set.zh", "--out", home + "/out.txt"} + extra);
            QCOMPARE(r.status, 0);
            QVERIFY2(r.out.startsWith("count=21 ms="), qPrintable(r.out));
        }
        QVERIFY(read_file(home + "/out.txt").startsWith("02 04 05 06 07 08 \r\n"));

        // Against 2026001 (1 2 3 8 15 22): every ticket holds 2, and three, two or one of 1, 3, 8
        // in 6, 12 and 3 tickets.
        CliRun r = cli({"--home", home, "results", "check", home + "/out.txt", "--issue", "2026001"});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QStringLiteral("hits=6 count=0\nhits=5 count=0\nhits=4 count=6\nhits=3 count=12\n"
                                       "hits=2 count=3\nhits=1 count=0\nhits=0 count=0\n"));

        QCOMPARE(cli({"--home", home, "filter", home + "/missing.zh"}).status, 1);
        QCOMPARE(cli({"--home", home, "results", "check", home + "/out.txt", "--issue", "1999001"}).status, 1);
        QCOMPARE(cli({"--home", home, "filter"}).status, 2);
    }

    void cliStatsTalliesTheRangeWithTheSettingsWindows() {
        QTemporaryDir dir;
        const QString home = dir.path();
        // The settings the command reads, in a folder of this test.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path() + "/config");
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path() + "/config");
        {
            QSettings s(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("redavirozer"));
            s.setValue("qs", 2);
            s.setValue("coldcs", 0);
            s.setValue("hotcs", 2);
        }
        import_four_draws(home);

        CliRun r = cli({"--home", home, "stats", "--last", "3"});
        QCOMPARE(r.status, 0);
        const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 33 + 16);
        QCOMPARE(lines[0], QStringLiteral("main 1 1 1 warm"));
        QCOMPARE(lines[8], QStringLiteral("main 9 2 0 hot"));    // in both of the last two draws
        QCOMPARE(lines[10], QStringLiteral("main 11 0 3 cold")); // last drawn before the range
        QCOMPARE(lines[24], QStringLiteral("main 25 1 2 cold")); // not in the last two draws
        QCOMPARE(lines[32], QStringLiteral("main 33 0 0 cold")); // never drawn
        // Special numbers keep the default window: 30 draws, cold at 0, hot from 2.
        QCOMPARE(lines[33], QStringLiteral("spec 1 1 0 warm"));
        QCOMPARE(lines[37], QStringLiteral("spec 5 1 2 hot"));
        QCOMPARE(lines[44], QStringLiteral("spec 12 1 1 warm"));
        QCOMPARE(lines[48], QStringLiteral("spec 16 0 0 cold"));

        r = cli({"--home", home, "stats", "--from", "2026002", "--to", "2026003"});
        QCOMPARE(r.status, 0);
        QVERIFY(r.out.contains(QStringLiteral("\nmain 9 1 0 ")));
        QVERIFY(r.out.contains(QStringLiteral("\nmain 25 1 1 ")));
        r = cli({"--home", home, "stats"}); // the page's default range: the last 100 draws
        QVERIFY(r.out.startsWith(QStringLiteral("main 1 2 1 ")));

        r = cli({"--home", home, "stats", "--from", "2026009", "--to", "2026010"});
        QCOMPARE(r.status, 1);
        QCOMPARE(r.err, QStringLiteral("error: 没有第 2026009 期的开奖数据\n"));
        for (const QStringList& bad :
             {QStringList{"--from", "2026002"}, QStringList{"--last", "0"}, QStringList{"--last", "x"},
              QStringList{"--last", "3", "--from", "2026001", "--to", "2026002"}, QStringList{"--sum"}})
            QCOMPARE(cli(QStringList{"--home", home, "stats"} + bad).status, 2);
        // Reading the settings wrote nothing new into them.
        QSettings s(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("redavirozer"));
        QVERIFY(!s.contains("f_qs"));
    }

    void cliOmissionPrintsTheTableAndItsSummaryRows() {
        QTemporaryDir dir;
        const QString home = dir.path();
        import_four_draws(home);

        CliRun r = cli({"--home", home, "omission", "--from", "2026002", "--to", "2026004"});
        QCOMPARE(r.status, 0);
        const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3 + 5);
        QCOMPARE(lines[0], QStringLiteral("2026002 1 0 0 0 1 1 1 1 1 1 1 1 1 1 0 0 1 1 1 1 1 1 1 1 0 1 1 1 1 1 1 1 1"));
        QCOMPARE(lines[1], QStringLiteral("2026003 0 1 1 1 0 2 2 2 0 2 2 2 0 2 1 1 0 2 2 2 0 2 2 2 1 2 2 2 2 2 2 2 2"));
        QCOMPARE(lines[2], QStringLiteral("2026004 1 2 2 2 1 0 0 0 0 0 3 3 1 3 2 2 1 3 3 3 1 3 3 3 2 3 3 0 3 3 3 3 3"));
        // Per summary row the figures of numbers 1 (one closed omission), 2 (drawn only in the first
        // row), 9 (omissions 1 and 0, average 0.5 to the even 0) and 33 (never drawn).
        const QStringList captions = {"出现次数", "最大遗漏", "平均遗漏", "上次遗漏", "本次遗漏"};
        const QStringList want = {"1 1 2 0", "1 9999 1 9999", "1 9999 0 9999", "1 9999 0 9999", "1 2 0 3"};
        for (int i = 0; i < 5; ++i) {
            const QStringList f = lines[3 + i].split(' ');
            QCOMPARE(f.size(), 34);
            QCOMPARE(f[0], captions[i]);
            QCOMPARE(QStringList({f[1], f[2], f[9], f[33]}).join(' '), want[i]);
        }

        // Last digits over the default range, which is every draw when there are fewer than 100.
        r = cli({"--home", home, "omission", "--tails"});
        QCOMPARE(r.status, 0);
        const QStringList tails = r.out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(tails.size(), 4 + 5);
        QCOMPARE(tails[0], QStringLiteral("2026001 0 0 0 0 1 1 1 1 1 1"));
        QCOMPARE(tails[1], QStringLiteral("2026002 1 1 0 0 0 0 0 2 2 2"));
        QCOMPARE(tails[4], QStringLiteral("出现次数 2 2 2 3 1 2 2 2 1 2"));
        QCOMPARE(tails[5].section(' ', 0, 1), QStringLiteral("最大遗漏 2"));

        r = cli({"--home", home, "omission", "--from", "2026009", "--to", "2026010"});
        QCOMPARE(r.status, 1);
        QCOMPARE(r.err, QStringLiteral("error: 没有第 2026009 期的开奖数据\n"));
        for (const QStringList& bad :
             {QStringList{"--from", "2026002"}, QStringList{"--to", "x", "--from", "2026001"}, QStringList{"--sum"}})
            QCOMPARE(cli(QStringList{"--home", home, "omission"} + bad).status, 2);
    }

    void cliBuildsWheels() {
        QTemporaryDir dir;
        const QString home = dir.path();
        CliRun r =
            cli({"--home", home, "wheel", "中六保五", "--candidates", "1,2,3,4,5,6,7,8", "--out", home + "/w.txt"});
        QCOMPARE(r.status, 0);
        QVERIFY2(r.out.startsWith("count="), qPrintable(r.out));
        // The default type has six main numbers: the first ticket is the first six-number set visited.
        QVERIFY(read_file(home + "/w.txt").startsWith("03 04 05 06 07 08 \r\n"));
        QCOMPARE(cli({"--home", home, "wheel", "中九保九", "--candidates", "1,2,3,4,5,6"}).status, 2);
        QCOMPARE(cli({"--home", home, "wheel", "中五保五", "--candidates", "1,2,3"}).status, 2);
        QCOMPARE(cli({"--home", home, "wheel", "中五保五", "--candidates", "1,2,3,4,5,99"}).status, 2);
    }

    void cliChecksTicketPrizes() {
        QTemporaryDir dir;
        const QString home = dir.path();
        write_file(home + "/draws.txt", "2026001 01 02 03 04 05 06 07\r\n");
        QCOMPARE(cli({"--home", home, "draws", "import", home + "/draws.txt", "--overlay"}).status, 0);
        // Six main numbers and one special (the default type): 6 hits; 5 hits with the special.
        write_file(home + "/t.txt", "01 02 03 04 05 06 09 \r\n01 02 03 04 05 07 10 \r\n20 21 22 23 24 25 01 \r\n");
        CliRun r = cli({"--home", home, "tickets", "check", home + "/t.txt", "--issue", "2026001"});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out,
                 QStringLiteral("一等奖:0个;二等奖:0个;三等奖:1个;四等奖:1个;五等奖:0个;六等奖:0个;未中奖:1个\n"));
    }

    void cliBacktestsFormulaFiles() {
        QTemporaryDir dir;
        const QString home = dir.path();
        // The default type: six main numbers of 1..33 and one special number.
        write_file(home + "/draws.txt", "2026001 01 02 03 04 05 06 07\r\n2026002 05 10 15 20 25 30 08\r\n"
                                        "2026003 02 04 06 08 10 12 09\r\n");
        QCOMPARE(cli({"--home", home, "draws", "import", home + "/draws.txt", "--overlay"}).status, 0);
        write_file(home + "/f.txt", "5\r\n[-1]z_num1\r\nz_num1\r\n1/0\r\n");

        CliRun r = cli({"--home", home, "backtest", home + "/f.txt", "--kind", "hmsh", "--from", "2026002", "--count", "3"});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QStringLiteral("2026002 5 0 1 1 5 0\n2026003 5 1 5 1 2 0\n预测期 5 2 0\n正确率 50 100 0\n"));
        QCOMPARE(r.err, QString());

        r = cli({"--home", home, "backtest", home + "/f.txt", "--kind", "hmtd", "--from", "2026003"});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QStringLiteral("2026003 5 0 5 0 2 1 -1 0\n预测期 5 2 0 -1\n正确率 0 0 100 0\n"));
        QCOMPARE(r.err, QStringLiteral("notice: 第4条公式有误:除数不能为零\n"));

        const QString f = home + "/f.txt";
        QCOMPARE(cli({"--home", home, "backtest", f, "--kind", "selfsh", "--from", "2026002"}).status, 2);
        QCOMPARE(cli({"--home", home, "backtest", f, "--kind", "zz", "--from", "2026002"}).status, 2);
        QCOMPARE(cli({"--home", home, "backtest", f, "--kind", "hmsh"}).status, 2);
        QCOMPARE(cli({"--home", home, "backtest", f, "--kind", "hmsh", "--from", "2026002", "--count", "0"}).status, 2);
        r = cli({"--home", home, "backtest", f, "--kind", "hmsh", "--from", "2026002", "--count", "5"});
        QCOMPARE(r.status, 1);
        QCOMPARE(r.err, QStringLiteral("error: 公式文件 %1 只有 4 条公式\n").arg(f));
        r = cli({"--home", home, "backtest", f, "--kind", "hmsh", "--from", "2025001"});
        QCOMPARE(r.status, 1);
        QCOMPARE(r.err, QStringLiteral("error: 没有第2025001期的开奖数据\n"));
        QCOMPARE(cli({"--home", home, "backtest", home + "/none.txt", "--kind", "hmsh", "--from", "2026002"}).status, 1);
    }

    void cliRejectsUnknownCommands() {
        QTemporaryDir dir;
        QCOMPARE(cli({"--home", dir.path(), "frobnicate"}).status, 2);
        QCOMPARE(cli({"--home", dir.path(), "draws", "import"}).status, 2);
        QCOMPARE(cli({"--home", dir.path(), "draws", "import", "x.txt", "--bogus"}).status, 2);
        const CliRun missing = cli({"--home", dir.path(), "draws", "import", dir.path() + "/none.txt"});
        QCOMPARE(missing.status, 1);
        QVERIFY(missing.err.startsWith("error: "));
    }
};

QTEST_GUILESS_MAIN(TestPlatform)
#include "test_platform.moc"
