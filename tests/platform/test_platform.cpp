/*
 * Tests the choice and filling of the data folder, the opening of text files, the settings store
 * and each command of run_cli. Every command runs in this process against a temporary data folder.
 * The cli helper captures the command's output and error text into strings and gives it a program
 * folder that does not exist, so each test names its folder with --home. Most tests first import a
 * small history with --overlay, then run one command. They check its exit status (0 done, 1 a
 * failed operation, 2 a wrong command line), its exact text and the bytes of basedata0.rec, which
 * holds 204 bytes per draw.
 */
#include "app_dir.h"
#include "cli.h"
#include "cli_test_files.h"
#include "combination/condition_file.h"
#include "settings_store.h"
#include "shell_open.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace rz;

namespace {

// The outcome of one in-process run: the exit status and everything written to the output and
// error streams.
struct CliRun {
    int status = 0;
    QString out;
    QString err;
};

// Runs one command line through run_cli with both streams writing into the returned strings.
CliRun cli(const QStringList& args) {
    CliRun r;
    QTextStream out(&r.out);
    QTextStream err(&r.err);
    r.status = run_cli(args, QStringLiteral("/nonexistent"), out, err);
    // QTextStream buffers its text, so without these flushes the last part of the output could
    // still be missing from r.out and r.err when they are returned.
    out.flush();
    err.flush();
    return r;
}

// One record of the history file, the fields given from field 0 on.
QByteArray record(std::initializer_list<int32_t> fields) {
    // Each field goes in as four bytes, lowest first. For example 2026001 is 0x1EEA11, giving the
    // bytes 11 EA 1E 00, and a negative value such as -1 gives FF FF FF FF through the unsigned
    // cast.
    QByteArray bytes;
    for (int32_t v : fields)
        for (int b = 0; b < 4; ++b)
            bytes += static_cast<char>((static_cast<uint32_t>(v) >> (8 * b)) & 0xff);
    // Pads the record with zero bytes to its 204 bytes; more than 51 fields (204 / 4) would be cut
    // off here.
    bytes.resize(204, '\0');
    return bytes;
}

// The shape every condition file in these tests is written with, and the one ConditionSet::reset
// starts from.
const LotteryShape k_six_of_33{6, 1, 33, 1, 1, 16, true};

// A data folder at home with two draws of six numbers of 1..33.
void import_two_draws(const QString& home) {
    // One draw a line: the issue, six main numbers, then the special number, with CRLF line ends.
    write_file(home + "/draws.txt", "2026001 01 02 03 08 15 22 08\r\n2026002 02 04 09 16 21 23 05\r\n");
    // --overlay makes these two draws the whole history, so no earlier draw of the folder stays in
    // front of them.
    QCOMPARE(cli({"--home", home, "draws", "import", home + "/draws.txt", "--overlay"}).status, 0);
}

// Candidates 1..8 with the banker 2, six of 1..33.
ConditionSet one_to_eight_with_banker_two() {
    ConditionSet set = ConditionSet::reset(k_six_of_33);
    // Clears every candidate that reset turned on, so only 1..8 remain; the arrays are indexed by
    // the number itself, and index 0 is never set.
    set.candidate.fill(false);
    for (int n = 1; n <= 8; ++n)
        set.candidate[static_cast<size_t>(n)] = true;
    set.banker[2] = true;
    return set;
}

// The two draws and, beside them, the condition set of 21 tickets.
void write_small_set(const QString& home) {
    import_two_draws(home);
    ConditionFileImage image;
    // The condition file set.zh sits in the data folder beside the database folder, where the
    // filter tests name it.
    QVERIFY(image.write((home + "/set.zh").toStdString(), one_to_eight_with_banker_two(), k_six_of_33));
}

// Four draws of the default type (six of 1..33 and one of 1..16) imported as the whole history.
void import_four_draws(const QString& home) {
    // The second half of the literal continues on the next line; the four draws run from 2026001
    // to 2026004 in order.
    write_file(home + "/draws.txt", "2026001 01 02 03 10 11 20 05\r\n2026002 02 03 04 15 16 25 05\r\n"
                                    "2026003 01 05 09 13 17 21 12\r\n2026004 06 07 08 09 10 28 01\r\n");
    QCOMPARE(cli({"--home", home, "draws", "import", home + "/draws.txt", "--overlay"}).status, 0);
}

} // namespace

class TestPlatform : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the program's arguments, the RORIREZ_HOME value (empty meaning unset) and the
    // folder expected, always with a trailing slash. The last row shows that a --home with nothing
    // after it falls back to the program folder.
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
        // The variable is unset rather than left alone, so that a value in the test runner's own
        // environment cannot change the program-folder rows.
        if (env.isEmpty())
            qunsetenv("RORIREZ_HOME");
        else
            qputenv("RORIREZ_HOME", env.toUtf8());
        QCOMPARE(resolve_app_dir(args, QStringLiteral("/opt/rorirez")), expected);
        // Cleared again so that later tests start without it.
        qunsetenv("RORIREZ_HOME");
    }

    // An installed program (<prefix>/bin beside <prefix>/share/rorirez) keeps its data in the user's
    // data folder, filled from the installed data, and never writes below the prefix.
    void installedProgramUsesTheUsersDataFolder() {
        QTemporaryDir prefix;
        QTemporaryDir home;
        // The installed data lives in <prefix>/share/rorirez/, which is what is_installed and
        // bundled_data_dir look for beside <prefix>/bin.
        const QString installed = prefix.path() + "/share/rorirez/";
        QVERIFY(QDir().mkpath(prefix.path() + "/bin"));
        QVERIFY(QDir().mkpath(installed + "database"));
        QVERIFY(QDir().mkpath(installed + "pic"));
        QVERIFY(QDir().mkpath(installed + "help"));
        write_file(installed + "database/cps.typ", "types");
        write_file(installed + "database/basedata0.rec", "draws");
        write_file(installed + "pic/pic1.bmp", "ball");
        write_file(installed + "help/index.html", "guide");
        // A read-only installed file, to show below that its copy can still be written.
        QVERIFY(QFile::setPermissions(installed + "database/basedata0.rec", QFile::ReadOwner | QFile::ReadGroup));
        // Points the user's data folder into the temporary home, so user_data_dir becomes
        // <home>/rorirez/.
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        qunsetenv("RORIREZ_HOME");
        const QString program_dir = prefix.path() + "/bin";
        const QString user = home.path() + "/rorirez/";

        QVERIFY(is_installed(program_dir));
        QCOMPARE(bundled_data_dir(program_dir), installed);
        QCOMPARE(user_data_dir(), user);
        QCOMPARE(resolve_app_dir({"prog"}, program_dir), user);
        // --home and RORIREZ_HOME still choose the folder, and such a folder is not filled.
        QCOMPARE(resolve_app_dir({"prog", "--home", home.path() + "/other"}, program_dir), home.path() + "/other/");
        // The same list collects notices through every later call; the empty comparison further
        // down shows that those calls added none.
        QStringList notices;
        QCOMPARE(prepare_app_dir({"prog", "--home", home.path() + "/other"}, program_dir, notices),
                 home.path() + "/other/");
        // A folder chosen by --home is returned as given but not created or filled.
        QVERIFY(!QFileInfo::exists(home.path() + "/other"));

        // The first start fills the user's folder; the guide stays where it was installed.
        QVERIFY(QDir().mkpath(user + "pic"));
        // A file already in the user's folder, to show that filling the folder does not overwrite
        // it.
        write_file(user + "pic/pic1.bmp", "my own ball");
        QCOMPARE(prepare_app_dir({"prog"}, program_dir, notices), user);
        QCOMPARE(notices, QStringList());
        QCOMPARE(read_file(user + "database/cps.typ"), QByteArray("types"));
        QCOMPARE(read_file(user + "database/basedata0.rec"), QByteArray("draws"));
        QCOMPARE(read_file(user + "pic/pic1.bmp"), QByteArray("my own ball"));
        // The help folder is left out of the copy, since the guide is read where it was installed.
        QVERIFY(!QFileInfo::exists(user + "help"));
        // The copies are the user's to change, even of files installed read-only.
        QVERIFY(QFileInfo(user + "database/basedata0.rec").isWritable());

        // A later start keeps what the user changed.
        write_file(user + "database/basedata0.rec", "my draws");
        // A second prepare on a filled folder copies nothing over the user's changed history.
        QCOMPARE(prepare_app_dir({"prog"}, program_dir, notices), user);
        QCOMPARE(read_file(user + "database/basedata0.rec"), QByteArray("my draws"));
        // The installed folder is unchanged: still exactly its two files, and the history still
        // holds its installed text.
        QCOMPARE(QDir(installed + "database").entryList(QDir::Files), (QStringList{"basedata0.rec", "cps.typ"}));
        QCOMPARE(read_file(installed + "database/basedata0.rec"), QByteArray("draws"));

        // A folder that cannot be made is reported file by file; the other files are still copied.
        QVERIFY(QDir(user + "database").removeRecursively());
        QVERIFY(QFile::remove(user + "pic/pic1.bmp"));
        write_file(user + "database", "a file where the folder belongs");
        QStringList failures;
        // The notices go into a fresh list here, so the count below covers only this start.
        prepare_app_dir({"prog"}, program_dir, failures);
        // Reset before the checks, since a failing QCOMPARE returns from the test at once and
        // would leave it set for later tests.
        qunsetenv("XDG_DATA_HOME");
        // One failure for each of the two files that belong in database/: cps.typ and
        // basedata0.rec.
        QCOMPARE(failures.size(), 2);
        QVERIFY2(failures[0].contains("database/"), qPrintable(failures[0]));
        QVERIFY2(failures[0].startsWith("无法复制数据文件"), qPrintable(failures[0]));
        // The file standing in the folder's place is left as it was.
        QCOMPARE(read_file(user + "database"), QByteArray("a file where the folder belongs"));
        QCOMPARE(read_file(user + "pic/pic1.bmp"), QByteArray("ball"));
    }

    void programFolderWithoutInstalledDataIsTheDataFolder() {
        QTemporaryDir build;
        qunsetenv("RORIREZ_HOME");
        QVERIFY(!is_installed(build.path()));
        // Without installed data beside it, the program folder itself is the data folder, with a
        // trailing slash added.
        QCOMPARE(bundled_data_dir(build.path()), build.path() + '/');
        QStringList notices;
        QCOMPARE(prepare_app_dir({"prog"}, build.path(), notices), build.path() + '/');
        // Preparing such a folder writes nothing into it.
        QCOMPARE(QDir(build.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

    // Without an editor the desktop names, the text editors the program knows are tried with the
    // file; with none at all, opening fails so the program can show the text itself.
    void textFilesOpenInAnEditorOrFail() {
        QTemporaryDir bin;
        QTemporaryDir files;
        const QString text = files.path() + "/showcond.txt";
        write_file(text, "可选红号：");
        const QByteArray path = qgetenv("PATH");
        // PATH now names only an empty folder, so no editor can be found and both opens below
        // fail, whether the file exists or not.
        qputenv("PATH", bin.path().toUtf8());
        QVERIFY(!ShellOpen::open("notepad", text));
        QVERIFY(!ShellOpen::open("notepad", files.path() + "/missing.txt"));

        // A stand-in editor that records what it was asked to open.
        const QString log = files.path() + "/opened.log";
        // A shell script under the name mousepad that writes its first argument, the path it was
        // given, into the log.
        write_file(bin.path() + "/mousepad", QStringLiteral("#!/bin/sh\necho \"$1\" > '%1'\n").arg(log).toUtf8());
        // Without the execute bit the script would not run as a program.
        QVERIFY(QFile::setPermissions(bin.path() + "/mousepad", QFile::ReadOwner | QFile::ExeOwner));
        const bool opened = ShellOpen::open("notepad", text);
        // PATH is put back before checking the result, because a failed QVERIFY returns at once
        // and would leave it changed.
        qputenv("PATH", path);
        QVERIFY(opened);
        // QTRY_COMPARE keeps polling until the log appears, since the script may run only after
        // open has returned.
        QTRY_COMPARE(read_file(log), text.toUtf8() + '\n');
    }

    void stripHomeOptionKeepsTheCommand() {
        // Both forms are removed wherever they stand, the separate "--home /x" and the joined
        // "--home=/x", and the other words keep their order.
        QCOMPARE(strip_home_option({"--home", "/x", "draws", "list"}), (QStringList{"draws", "list"}));
        QCOMPARE(strip_home_option({"draws", "--home=/x", "list"}), (QStringList{"draws", "list"}));
    }

    void settingsDefaultsAreWrittenOnce() {
        QTemporaryDir dir;
        const QString ini = dir.path() + "/s.ini";
        ColdHotSettings read;
        // A value other than the default, to show that loading replaces it.
        read.qs = 99;
        SettingsStore(ini).load_cold_hot(read);
        // A file with no settings loads as the defaults.
        QCOMPARE(read, ColdHotSettings{});
        QSettings s(ini, QSettings::IniFormat);
        // Loading also wrote the defaults into the file, for example qs as 30 and f_hotcs as 2.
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
        // Writes only the main-number window: qs, coldcs and hotcs.
        SettingsStore(ini).save_main_window(changed);
        {
            // Scoped so this QSettings is destroyed, and its change written to the file, before
            // the store reads it.
            QSettings s(ini, QSettings::IniFormat);
            // A value that is not a number, to test that the default is used in its place.
            s.setValue("f_hotcs", "many");
        }
        ColdHotSettings read;
        SettingsStore(ini).load_cold_hot(read);
        QCOMPARE(read.qs, 50);
        QCOMPARE(read.coldcs, 6);
        QCOMPARE(read.hotcs, 12);
        QCOMPARE(read.f_qs, 30);   // only the main-number window was saved
        QCOMPARE(read.f_hotcs, 2); // not a number: the default stands

        // Saving the special-number window then brings its f_qs of 40 into the file as well.
        SettingsStore(ini).save_spec_window(changed);
        SettingsStore(ini).load_cold_hot(read);
        QCOMPARE(read.f_qs, 40);
    }

    void cliImportsListsAndExports() {
        QTemporaryDir dir;
        const QString home = dir.path();
        const QString text = home + "/draws.txt";
        // The issues are out of order and the last line has no line end; both draws are still
        // read.
        write_file(text, "2026002 03 07 09 11 15 21 05\r\n2026001 01 02 03 04 05 06 07");

        CliRun r = cli({"--home", home, "draws", "import", text, "--overlay"});
        QCOMPARE(r.status, 0);
        QVERIFY2(r.out.contains("added=2"), qPrintable(r.out));

        // The default type has 6 main numbers and 1 special number.
        r = cli({"--home", home, "draws", "list"});
        QCOMPARE(r.status, 0);
        // The list is sorted by issue and uses plain \n line ends, with no trailing space.
        QCOMPARE(r.out, QStringLiteral("2026001 01 02 03 04 05 06 07\n2026002 03 07 09 11 15 21 05\n"));

        // Appending the same file adds nothing.
        r = cli({"--home", home, "draws", "import", text});
        QCOMPARE(r.status, 0);
        // Without --overlay the draws are appended, and issues already present are skipped, so
        // added=0 while the total stays 2.
        QVERIFY2(r.out.contains("added=0") && r.out.contains("total=2"), qPrintable(r.out));

        r = cli({"--home", home, "draws", "export", home + "/out.txt"});
        QCOMPARE(r.status, 0);
        // The exported file differs from list: each line ends in a space and CRLF.
        QCOMPARE(read_file(home + "/out.txt"),
                 QByteArray("2026001 01 02 03 04 05 06 07 \r\n2026002 03 07 09 11 15 21 05 \r\n"));
    }

    void cliBadTokenSavesNothing() {
        QTemporaryDir dir;
        const QString home = dir.path();
        // Whatever listing leaves in a new folder is the baseline the failed import must not
        // change.
        QVERIFY(cli({"--home", home, "draws", "list"}).status == 0);
        const QByteArray before = read_file(home + "/database/basedata0.rec");
        write_file(home + "/bad.txt", "2026001 01 02 03 04 05 06 07\n2026002 01 x2 03 04 05 06 07\n");

        // The import fails as a whole: the valid first line is not saved either.
        CliRun r = cli({"--home", home, "draws", "import", home + "/bad.txt"});
        QCOMPARE(r.status, 1);
        // The error names the line of the bad token.
        QVERIFY2(r.err.startsWith("error: ") && r.err.contains(QStringLiteral("第 2 行")), qPrintable(r.err));
        QCOMPARE(read_file(home + "/database/basedata0.rec"), before);
    }

    void cliComputesIndicators() {
        QTemporaryDir dir;
        const QString home = dir.path();
        // Three draws; 2026001 and 2026003 share the same six main numbers.
        write_file(home + "/draws.txt", "2026001 01 02 03 08 15 22 08\r\n2026002 02 04 09 16 21 23 05\r\n"
                                        "2026003 01 02 03 08 15 22 09\r\n");
        QCOMPARE(cli({"--home", home, "draws", "import", home + "/draws.txt", "--overlay"}).status, 0);

        // With no --issue the last draw is used; the expected 51 matches its main numbers,
        // 1+2+3+8+15+22.
        CliRun r = cli({"--home", home, "zb", "z_hz"});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QStringLiteral("51\n"));
        r = cli({"--home", home, "zb", "z_hzyl", "--issue", "2026002"});
        QCOMPARE(r.out, QStringLiteral("1\n"));
        r = cli({"--home", home, "zb", "z_hzyl", "--series"});
        QCOMPARE(r.out, QStringLiteral("2026001 0\n2026002 1\n2026003 1\n"));

        // An issue missing from the history is a failed operation, status 1, not a usage error.
        r = cli({"--home", home, "zb", "z_hz", "--issue", "2026009"});
        QCOMPARE(r.status, 1);
        QVERIFY(r.err.startsWith("error: "));
        // Indicator names are matched as written: the upper-case name is not found.
        r = cli({"--home", home, "zb", "Z_HZ"});
        QCOMPARE(r.status, 1);
        QVERIFY(r.err.startsWith("error: "));
        // --series and --issue cannot be given together, which makes it a usage error, status 2.
        QCOMPARE(cli({"--home", home, "zb", "z_hz", "--series", "--issue", "2026001"}).status, 2);

        // [-1] reads the value of the draw before. At 2026002 the main numbers add up to
        // 2+4+9+16+21+23 = 75, and 75 - 51 from 2026001 gives the expected 24.
        r = cli({"--home", home, "eval", "z_hz-[-1]z_hz", "--issue", "2026002"});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QStringLiteral("24\n"));
        // The same series as z_hzyl above: 0, 1, 1.
        r = cli({"--home", home, "eval", "getylz(z_hz%10)", "--series"});
        QCOMPARE(r.out, QStringLiteral("2026001 0\n2026002 1\n2026003 1\n"));
        // A malformed formula gives status 1 and the parser's message on stderr, not a usage
        // error.
        r = cli({"--home", home, "eval", "1+-2"});
        QCOMPARE(r.status, 1);
        QCOMPARE(r.err, QStringLiteral("error: 运算符号后只能接指标或数据或括号\n"));
    }

    void cliFiltersAndChecksResults() {
        QTemporaryDir dir;
        const QString home = dir.path();
        import_two_draws(home);

        // Six of 1..33 from the candidates 1..8, with 2 as a banker: C(7,5) = 21 tickets.
        ConditionFileImage image;
        QVERIFY(image.write((home + "/set.zh").toStdString(), one_to_eight_with_banker_two(), k_six_of_33));

        // The plain run, the --reference run and the three-thread run must all find the same 21
        // tickets.
        for (const QStringList& extra : {QStringList{}, QStringList{"--reference"}, QStringList{"--threads", "3"}}) {
            CliRun r = cli(QStringList{"--home", home, "filter", home + "/set.zh", "--out", home + "/out.txt"} + extra);
            QCOMPARE(r.status, 0);
            QVERIFY2(r.out.startsWith("count=21 ms="), qPrintable(r.out));
        }
        // Each run rewrites out.txt, so this is the last run's file; every ticket line ends in a
        // space and CRLF.
        QVERIFY(read_file(home + "/out.txt").startsWith("02 04 05 06 07 08 \r\n"));

        // Against 2026001 (1 2 3 8 15 22): every ticket holds 2, and three, two or one of 1, 3, 8
        // in 6, 12 and 3 tickets.
        CliRun r = cli({"--home", home, "results", "check", home + "/out.txt", "--issue", "2026001"});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QStringLiteral("hits=6 count=0\nhits=5 count=0\nhits=4 count=6\nhits=3 count=12\n"
                                       "hits=2 count=3\nhits=1 count=0\nhits=0 count=0\n"));

        // A missing condition file and a missing issue fail with status 1; filter with no file
        // named is a usage error.
        QCOMPARE(cli({"--home", home, "filter", home + "/missing.zh"}).status, 1);
        QCOMPARE(cli({"--home", home, "results", "check", home + "/out.txt", "--issue", "1999001"}).status, 1);
        QCOMPARE(cli({"--home", home, "filter"}).status, 2);
    }

    // Each draw judged as of the draw before it: the first with no history at all.
    void cliBacktestsAConditionSet() {
        QTemporaryDir dir;
        const QString home = dir.path();
        write_file(home + "/draws.txt", "2026001 01 02 03 08 15 22 08\r\n2026002 02 04 09 16 21 23 05\r\n"
                                        "2026003 01 02 03 04 05 06 07\r\n");
        QCOMPARE(cli({"--home", home, "draws", "import", home + "/draws.txt", "--overlay"}).status, 0);
        ConditionFileImage image;
        QVERIFY(image.write((home + "/set.zh").toStdString(), one_to_eight_with_banker_two(), k_six_of_33));

        // 21 tickets as of every draw (C(7,5), nothing else set); 2026001 and 2026002 hold numbers
        // beyond 1..8 and both hold the banker 2, so only the candidates fail.
        CliRun r = cli({"--home", home, "filter", home + "/set.zh", "--backtest", "2"});
        QCOMPARE(r.status, 0);
        // The summary counts the draws passed and the spread of ticket counts; weakest names the
        // condition failed most often, here once.
        QCOMPARE(r.out, QStringLiteral("2026002 0 21 可选红号\n2026003 1 21\n"
                                       "survived=1/2 average=21.0 min=21 max=21 weakest=可选红号:1\n"));
        // Asking for 9 draws when the history has 3 judges all three. --no-counts prints - in
        // place of every ticket count and statistic.
        r = cli({"--home", home, "filter", home + "/set.zh", "--backtest", "9", "--no-counts", "--threads", "2"});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QStringLiteral("2026001 0 - 可选红号\n2026002 0 - 可选红号\n2026003 1 -\n"
                                       "survived=1/3 average=- min=- max=- weakest=可选红号:2\n"));

        // Each is a usage error: a zero or non-numeric length, --backtest with --issue, --out or
        // --reference, and --no-counts without --backtest.
        for (const QStringList& bad : {QStringList{"--backtest", "0"}, QStringList{"--backtest", "x"},
                                       QStringList{"--backtest", "2", "--issue", "2026002"},
                                       QStringList{"--backtest", "2", "--out", home + "/o.txt"},
                                       QStringList{"--backtest", "2", "--reference"}, QStringList{"--no-counts"}})
            QCOMPARE(cli(QStringList{"--home", home, "filter", home + "/set.zh"} + bad).status, 2);
    }

    // Combinations on which a custom formula divides by zero are counted and named on stderr.
    void cliFilterReportsFormulaErrors() {
        QTemporaryDir dir;
        const QString home = dir.path();
        import_two_draws(home);
        // The six tickets without 1 divide by zero and are kept, the others fail the second formula.
        ConditionSet set = one_to_eight_with_banker_two();
        set.custom_enabled = true;
        set.custom = {{"min(100/(z_num1-2),500)", false, {-100}}, {"0", false, {1}}};
        ConditionFileImage image;
        QVERIFY(image.write((home + "/set.zh").toStdString(), set, k_six_of_33));
        // The division by zero does not fail the command: status 0, the six kept tickets, and a
        // single warning with their count.
        const CliRun r = cli({"--home", home, "filter", home + "/set.zh"});
        QCOMPARE(r.status, 0);
        QVERIFY2(r.out.startsWith("count=6 ms="), qPrintable(r.out));
        QCOMPARE(r.err, QStringLiteral("warning: 指标输入有误:除数不能为零（6个组合）\n"));
    }

    void cliStatsTalliesTheRangeWithTheSettingsWindows() {
        QTemporaryDir dir;
        const QString home = dir.path();
        // The settings the command reads, in a folder of this test.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path() + "/config");
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path() + "/config");
        {
            QSettings s(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("redavirozer"));
            // A main-number window of two draws, cold at 0 and hot from 2.
            s.setValue("qs", 2);
            s.setValue("coldcs", 0);
            s.setValue("hotcs", 2);
        }
        import_four_draws(home);

        CliRun r = cli({"--home", home, "stats", "--last", "3"});
        QCOMPARE(r.status, 0);
        const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
        // One line for each of the 33 main numbers, then one for each of the 16 special numbers.
        QCOMPARE(lines.size(), 33 + 16);
        // --last 3 covers 2026002..2026004. The second figure counts the number in that range and
        // the third gives the draws since it was last drawn. Number 1 appears once in the range
        // (2026003), one draw ago, and once in the two-draw window, so it is warm.
        QCOMPARE(lines[0], QStringLiteral("main 1 1 1 warm"));
        QCOMPARE(lines[8], QStringLiteral("main 9 2 0 hot"));    // in both of the last two draws
        QCOMPARE(lines[10], QStringLiteral("main 11 0 3 cold")); // last drawn before the range
        // Number 25 is counted once in the range (2026002) but is missing from the two-draw
        // window, which makes it cold at coldcs 0.
        QCOMPARE(lines[24], QStringLiteral("main 25 1 2 cold")); // not in the last two draws
        QCOMPARE(lines[32], QStringLiteral("main 33 0 0 cold")); // never drawn
        // Special numbers keep the default window: 30 draws, cold at 0, hot from 2.
        QCOMPARE(lines[33], QStringLiteral("spec 1 1 0 warm"));
        // Special 5 appears in 2026002, two draws ago. The default window of 30 takes in all four
        // draws, including 2026001's 05, so it counts 2 and is hot.
        QCOMPARE(lines[37], QStringLiteral("spec 5 1 2 hot"));
        QCOMPARE(lines[44], QStringLiteral("spec 12 1 1 warm"));
        QCOMPARE(lines[48], QStringLiteral("spec 16 0 0 cold"));

        // Over 2026002..2026003, number 9 counts once (2026003) with no omission at the end of the
        // range, and number 25 counts once with one draw since.
        r = cli({"--home", home, "stats", "--from", "2026002", "--to", "2026003"});
        QCOMPARE(r.status, 0);
        QVERIFY(r.out.contains(QStringLiteral("\nmain 9 1 0 ")));
        QVERIFY(r.out.contains(QStringLiteral("\nmain 25 1 1 ")));
        r = cli({"--home", home, "stats"}); // the page's default range: the last 100 draws
        // With fewer than 100 draws the default range is all four. Number 1 is in 2026001 and
        // 2026003, so it counts 2 with one draw since.
        QVERIFY(r.out.startsWith(QStringLiteral("main 1 2 1 ")));

        r = cli({"--home", home, "stats", "--from", "2026009", "--to", "2026010"});
        QCOMPARE(r.status, 1);
        QCOMPARE(r.err, QStringLiteral("error: 没有第 2026009 期的开奖数据\n"));
        // Each is a usage error: --from without --to, a zero or non-numeric --last, --last
        // together with --from/--to, and an unknown option.
        for (const QStringList& bad :
             {QStringList{"--from", "2026002"}, QStringList{"--last", "0"}, QStringList{"--last", "x"},
              QStringList{"--last", "3", "--from", "2026001", "--to", "2026002"}, QStringList{"--sum"}})
            QCOMPARE(cli(QStringList{"--home", home, "stats"} + bad).status, 2);
        // Reading the settings wrote nothing new into them.
        QSettings s(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("redavirozer"));
        // Unlike load_cold_hot in settingsDefaultsAreWrittenOnce, running stats added no missing
        // default to the settings.
        QVERIFY(!s.contains("f_qs"));
    }

    void cliOmissionPrintsTheTableAndItsSummaryRows() {
        QTemporaryDir dir;
        const QString home = dir.path();
        import_four_draws(home);

        CliRun r = cli({"--home", home, "omission", "--from", "2026002", "--to", "2026004"});
        QCOMPARE(r.status, 0);
        const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
        // One row per issue in the range, then five summary rows.
        QCOMPARE(lines.size(), 3 + 5);
        // Omissions count from draws before the range too: number 1, drawn in 2026001, shows 1 in
        // 2026002.
        QCOMPARE(lines[0], QStringLiteral("2026002 1 0 0 0 1 1 1 1 1 1 1 1 1 1 0 0 1 1 1 1 1 1 1 1 0 1 1 1 1 1 1 1 1"));
        QCOMPARE(lines[1], QStringLiteral("2026003 0 1 1 1 0 2 2 2 0 2 2 2 0 2 1 1 0 2 2 2 0 2 2 2 1 2 2 2 2 2 2 2 2"));
        QCOMPARE(lines[2], QStringLiteral("2026004 1 2 2 2 1 0 0 0 0 0 3 3 1 3 2 2 1 3 3 3 1 3 3 3 2 3 3 0 3 3 3 3 3"));
        // Per summary row the figures of numbers 1 (one closed omission), 2 (drawn only in the first
        // row), 9 (omissions 1 and 0, average 0.5 to the even 0) and 33 (never drawn).
        const QStringList captions = {"出现次数", "最大遗漏", "平均遗漏", "上次遗漏", "本次遗漏"};
        const QStringList want = {"1 1 2 0", "1 9999 1 9999", "1 9999 0 9999", "1 9999 0 9999", "1 2 0 3"};
        for (int i = 0; i < 5; ++i) {
            const QStringList f = lines[3 + i].split(' ');
            // The caption, then one figure for each of the 33 numbers.
            QCOMPARE(f.size(), 34);
            QCOMPARE(f[0], captions[i]);
            // Picks the figures of numbers 1, 2, 9 and 33 by their column, the number itself.
            QCOMPARE(QStringList({f[1], f[2], f[9], f[33]}).join(' '), want[i]);
        }

        // Last digits over the default range, which is every draw when there are fewer than 100.
        r = cli({"--home", home, "omission", "--tails"});
        QCOMPARE(r.status, 0);
        const QStringList tails = r.out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(tails.size(), 4 + 5);
        QCOMPARE(tails[0], QStringLiteral("2026001 0 0 0 0 1 1 1 1 1 1"));
        QCOMPARE(tails[1], QStringLiteral("2026002 1 1 0 0 0 0 0 2 2 2"));
        // Draws holding the digit are counted, not numbers. Digit 0 is in 10 and 20 of 2026001 and
        // in 10 of 2026004, yet counts 2.
        QCOMPARE(tails[4], QStringLiteral("出现次数 2 2 2 3 1 2 2 2 1 2"));
        // Only the caption and digit 0's figure are checked in this row.
        QCOMPARE(tails[5].section(' ', 0, 1), QStringLiteral("最大遗漏 2"));

        r = cli({"--home", home, "omission", "--from", "2026009", "--to", "2026010"});
        QCOMPARE(r.status, 1);
        QCOMPARE(r.err, QStringLiteral("error: 没有第 2026009 期的开奖数据\n"));
        // Each is a usage error: --from without --to, a non-numeric --to, and an unknown option.
        for (const QStringList& bad :
             {QStringList{"--from", "2026002"}, QStringList{"--to", "x", "--from", "2026001"}, QStringList{"--sum"}})
            QCOMPARE(cli(QStringList{"--home", home, "omission"} + bad).status, 2);
    }

    void cliBuildsWheels() {
        QTemporaryDir dir;
        const QString home = dir.path();
        CliRun r =
            cli({"--home", home, "wheel", "中六保五", "--candidates", "1,2,3,4,5,6,7,8", "--out", home + "/w.txt"});
        // Wheel commands need no history: the folder here has no imported draws.
        QCOMPARE(r.status, 0);
        QVERIFY2(r.out.startsWith("count="), qPrintable(r.out));
        // The default type has six main numbers: the first ticket is the first six-number set visited.
        QVERIFY(read_file(home + "/w.txt").startsWith("03 04 05 06 07 08 \r\n"));
        // Each is a usage error: a wheel name the command rejects, only three candidates where a
        // ticket takes six, and a candidate outside 1..33.
        QCOMPARE(cli({"--home", home, "wheel", "中九保九", "--candidates", "1,2,3,4,5,6"}).status, 2);
        QCOMPARE(cli({"--home", home, "wheel", "中五保五", "--candidates", "1,2,3"}).status, 2);
        QCOMPARE(cli({"--home", home, "wheel", "中五保五", "--candidates", "1,2,3,4,5,99"}).status, 2);
    }

    void cliBuildsOptimisedWheels() {
        QTemporaryDir dir;
        const QString home = dir.path();
        // Twelve candidates, passed as one comma-separated argument.
        const QString twelve = "1,2,3,4,5,6,7,8,9,10,11,12";
        // Six-number tickets: 中五保五 over twelve numbers has the perfect wheel of 132 tickets, the
        // plain wheel 184.
        CliRun r = cli({"--home", home, "wheel", "中五保五", "--candidates", twelve, "--optimise", "--seconds", "0.5",
                        "--out", home + "/w.txt"});
        QCOMPARE(r.status, 0);
        QVERIFY2(r.out.startsWith("count=132 plain=184 ms="), qPrintable(r.out));
        // The file holds one CRLF line for each of the 132 tickets the output reported.
        QCOMPARE(read_file(home + "/w.txt").count("\r\n"), qsizetype{132});
        // A move budget makes the wheel a function of the seed.
        const QStringList seeded = {"--home",  home,   "wheel",  "中六保五", "--candidates", twelve, "--optimise",
                                    "--moves", "3000", "--seed", "5",        "--out"};
        QCOMPARE(cli(seeded + QStringList{home + "/a.txt"}).status, 0);
        QCOMPARE(cli(seeded + QStringList{home + "/b.txt"}).status, 0);
        // Two runs with the same seed and move budget must write byte-for-byte the same wheel.
        QCOMPARE(read_file(home + "/a.txt"), read_file(home + "/b.txt"));
        // Each is a usage error: --seconds of zero or not a number, a negative --moves, and --seed
        // or --seconds without --optimise.
        for (const QStringList& bad :
             {QStringList{"--optimise", "--seconds", "0"}, QStringList{"--optimise", "--seconds", "x"},
              QStringList{"--optimise", "--moves", "-1"}, QStringList{"--seed", "3"}, QStringList{"--seconds", "5"}})
            QCOMPARE(cli(QStringList{"--home", home, "wheel", "中六保五", "--candidates", twelve} + bad).status, 2);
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
        // All seven prize levels and the losers are printed in one line, each with its count,
        // zeros included.
        QCOMPARE(r.out,
                 QStringLiteral(
                     "一等奖:0个;二等奖:0个;三等奖:1个;四等奖:1个;五等奖:0个;六等奖:0个;七等奖:0个;未中奖:1个\n"));
    }

    void cliBacktestsFormulaFiles() {
        QTemporaryDir dir;
        const QString home = dir.path();
        // The default type: six main numbers of 1..33 and one special number.
        write_file(home + "/draws.txt", "2026001 01 02 03 04 05 06 07\r\n2026002 05 10 15 20 25 30 08\r\n"
                                        "2026003 02 04 06 08 10 12 09\r\n");
        QCOMPARE(cli({"--home", home, "draws", "import", home + "/draws.txt", "--overlay"}).status, 0);
        // Four formulas, one a line: a constant, one that reads the draw before, one without an
        // offset, and one that divides by zero.
        write_file(home + "/f.txt", "5\r\n[-1]z_num1\r\nz_num1\r\n1/0\r\n");

        // --count 3 takes the first three of the four formulas, so 1/0 is never reached and stderr
        // stays empty. From 2026002 only two draws remain, which yields the two issue rows before
        // the two summary rows.
        CliRun r =
            cli({"--home", home, "backtest", home + "/f.txt", "--kind", "hmsh", "--from", "2026002", "--count", "3"});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QStringLiteral("2026002 5 0 1 1 5 0\n2026003 5 1 5 1 2 0\n预测期 5 2 0\n正确率 50 100 0\n"));
        QCOMPARE(r.err, QString());

        // Without --count all four formulas are used, so the division by zero in the fourth is
        // reported as a notice while the command still succeeds.
        r = cli({"--home", home, "backtest", home + "/f.txt", "--kind", "hmtd", "--from", "2026003"});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QStringLiteral("2026003 5 0 5 0 2 1 -1 0\n预测期 5 2 0 -1\n正确率 0 0 100 0\n"));
        QCOMPARE(r.err, QStringLiteral("notice: 第4条公式有误:除数不能为零\n"));

        const QString f = home + "/f.txt";
        // Each is a usage error: a kind the command rejects, an unknown kind, no --from, and a
        // zero --count.
        QCOMPARE(cli({"--home", home, "backtest", f, "--kind", "selfsh", "--from", "2026002"}).status, 2);
        QCOMPARE(cli({"--home", home, "backtest", f, "--kind", "zz", "--from", "2026002"}).status, 2);
        QCOMPARE(cli({"--home", home, "backtest", f, "--kind", "hmsh"}).status, 2);
        QCOMPARE(cli({"--home", home, "backtest", f, "--kind", "hmsh", "--from", "2026002", "--count", "0"}).status, 2);
        // Asking for more formulas than the file holds fails with status 1, naming the file and
        // its count of 4.
        r = cli({"--home", home, "backtest", f, "--kind", "hmsh", "--from", "2026002", "--count", "5"});
        QCOMPARE(r.status, 1);
        QCOMPARE(r.err, QStringLiteral("error: 公式文件 %1 只有 4 条公式\n").arg(f));
        // An issue before the history fails with status 1, as does a formula file that does not
        // exist.
        r = cli({"--home", home, "backtest", f, "--kind", "hmsh", "--from", "2025001"});
        QCOMPARE(r.status, 1);
        QCOMPARE(r.err, QStringLiteral("error: 没有第2025001期的开奖数据\n"));
        QCOMPARE(cli({"--home", home, "backtest", home + "/none.txt", "--kind", "hmsh", "--from", "2026002"}).status,
                 1);
    }

    void cliRejectsUnknownCommands() {
        QTemporaryDir dir;
        // An unknown command, an import without a file and an unknown option are usage errors. A
        // file that cannot be read is a failed operation.
        QCOMPARE(cli({"--home", dir.path(), "frobnicate"}).status, 2);
        QCOMPARE(cli({"--home", dir.path(), "draws", "import"}).status, 2);
        QCOMPARE(cli({"--home", dir.path(), "draws", "import", "x.txt", "--bogus"}).status, 2);
        const CliRun missing = cli({"--home", dir.path(), "draws", "import", dir.path() + "/none.txt"});
        QCOMPARE(missing.status, 1);
        QVERIFY(missing.err.startsWith("error: "));
    }

    void cliRefusesAHomeOptionWithoutAFolder_data() {
        QTest::addColumn<QStringList>("args");
        // The rows give --home as the last word, followed by an empty or blank folder, and as
        // --home= with nothing after it.
        QTest::newRow("last") << QStringList{"draws", "list", "--home"};
        QTest::newRow("empty") << QStringList{"--home", "", "draws", "list"};
        QTest::newRow("blank") << QStringList{"--home", "  ", "draws", "list"};
        QTest::newRow("equals nothing") << QStringList{"--home=", "draws", "list"};
    }
    void cliRefusesAHomeOptionWithoutAFolder() {
        QFETCH(QStringList, args);
        // A folder in the environment makes sure the empty option is refused rather than quietly
        // passed over for RORIREZ_HOME.
        qputenv("RORIREZ_HOME", "/nonexistent-home");
        const CliRun r = cli(args);
        qunsetenv("RORIREZ_HOME");
        QCOMPARE(r.status, 2);
        QVERIFY2(r.err.startsWith(QStringLiteral("error: --home 后面要写数据文件夹的路径\n")), qPrintable(r.err));
        // A usage error of this kind prints nothing on the output stream.
        QCOMPARE(r.out, QString());
    }

    void cliBoundsTheThreadCount_data() {
        QTest::addColumn<QString>("threads");
        QTest::newRow("zero") << "0";
        QTest::newRow("negative") << "-1";
        // The allowed range is 1..256, so 257 is the first value past it; the message repeats the
        // text exactly as given.
        QTest::newRow("one too many") << "257";
        QTest::newRow("absurd") << "100000";
        QTest::newRow("not a number") << "many";
    }
    void cliBoundsTheThreadCount() {
        QFETCH(QString, threads);
        QTemporaryDir dir;
        const QString home = dir.path();
        write_small_set(home);
        const CliRun r = cli({"--home", home, "filter", home + "/set.zh", "--threads", threads});
        QCOMPARE(r.status, 2);
        QCOMPARE(r.err, QStringLiteral("error: --threads 应为 1 到 256 之间的整数，不能是 %1\n").arg(threads));
        QCOMPARE(r.out, QString());
    }

    void cliFilterAsOfAMissingIssueSaysSo() {
        QTemporaryDir dir;
        const QString home = dir.path();
        write_small_set(home);
        // The issue is missing, so no output file may be created.
        CliRun r = cli({"--home", home, "filter", home + "/set.zh", "--issue", "2025999", "--out", home + "/o.txt"});
        QCOMPARE(r.status, 1);
        QCOMPARE(r.err, QStringLiteral("error: 没有第 2025999 期的开奖数据\n"));
        QVERIFY(!QFile::exists(home + "/o.txt"));
        // An issue in the history filters as of that draw, again with the 21 tickets.
        r = cli({"--home", home, "filter", home + "/set.zh", "--issue", "2026002"});
        QCOMPARE(r.status, 0);
        QVERIFY2(r.out.startsWith("count=21 "), qPrintable(r.out));
    }

    void cliOutputsNeverReplaceTheDataFiles() {
        QTemporaryDir dir;
        const QString home = dir.path();
        write_small_set(home);
        QTemporaryDir other;
        // A link in another folder that leads to the history, to show that the target is checked
        // and not just the path as written.
        QVERIFY(QFile::link(home + "/database/basedata0.rec", other.path() + "/link.txt"));
        const QByteArray history = read_file(home + "/database/basedata0.rec");
        const QByteArray types = read_file(home + "/database/cps.typ");
        const QString rec = home + "/database/basedata0.rec";
        // Each command targets a data file in its own way: the history itself, the type table, the
        // link, a path through .., and the --out of filter and wheel. The second entry is the name
        // its error must repeat.
        const QList<QPair<QStringList, QString>> commands = {
            {{"draws", "export", rec}, rec},
            {{"draws", "export", home + "/database/cps.typ"}, home + "/database/cps.typ"},
            {{"draws", "export", other.path() + "/link.txt"}, other.path() + "/link.txt"},
            {{"draws", "export", home + "/database/../database/basedata0.rec", "--no-special"},
             home + "/database/../database/basedata0.rec"},
            {{"filter", home + "/set.zh", "--out", rec}, rec},
            {{"wheel", "中六保五", "--candidates", "1,2,3,4,5,6,7,8", "--out", rec}, rec},
        };
        for (const auto& [command, named] : commands) {
            const CliRun r = cli(QStringList{"--home", home} + command);
            QCOMPARE(r.status, 1);
            QVERIFY2(r.err.startsWith("error: ") && r.err.contains(named), qPrintable(r.err));
            // After each refused command both data files must still hold their original bytes.
            QCOMPARE(read_file(rec), history);
            QCOMPARE(read_file(home + "/database/cps.typ"), types);
        }
        // An export to an ordinary file still works, and it holds the two imported draws.
        QCOMPARE(cli({"--home", home, "draws", "export", home + "/draws-out.txt"}).status, 0);
        QCOMPARE(read_file(home + "/draws-out.txt"),
                 QByteArray("2026001 01 02 03 08 15 22 08 \r\n2026002 02 04 09 16 21 23 05 \r\n"));
    }

    void cliNeverWritesAHistoryItCouldNotRead_data() {
        QTest::addColumn<bool>("folder");
        QTest::newRow("a folder in its place") << true;
        // Reading the process's own memory from address 0 fails with an input/output error.
        QTest::newRow("a read error") << false;
    }
    void cliNeverWritesAHistoryItCouldNotRead() {
        QFETCH(bool, folder);
        QTemporaryDir dir;
        const QString home = dir.path();
        const QString rec = home + "/database/basedata0.rec";
        QVERIFY(QDir().mkpath(home + "/database"));
        // Either a folder at the history's path, or a link to /proc/self/mem.
        QVERIFY(folder ? QDir().mkpath(rec) : QFile::link("/proc/self/mem", rec));
        write_file(home + "/draws.txt", "2026001 01 02 03 08 15 22 08\r\n");
        // Both the appending and the --overlay import must refuse a history they could not read,
        // rather than writing a new one over it.
        for (const QStringList& options : {QStringList{}, QStringList{"--overlay"}}) {
            const CliRun r = cli(QStringList{"--home", home, "draws", "import", home + "/draws.txt"} + options);
            QCOMPARE(r.status, 1);
            QVERIFY2(r.err.contains("error: ") && r.err.contains(rec), qPrintable(r.err));
            // The folder or the link is still in place after the failed import.
            QVERIFY(folder ? QFileInfo(rec).isDir() : QFileInfo(rec).symLinkTarget() == "/proc/self/mem");
        }
        const CliRun list = cli({"--home", home, "draws", "list"});
        QCOMPARE(list.status, 0);
        // Listing does not fail: it prints a notice naming the file and no draws.
        QVERIFY2(list.err.startsWith("notice: ") && list.err.contains(rec), qPrintable(list.err));
        QCOMPARE(list.out, QString());
    }

    void cliRefusesToReplaceAReadOnlyHistory() {
        QTemporaryDir dir;
        const QString home = dir.path();
        write_small_set(home);
        const QString rec = home + "/database/basedata0.rec";
        // Read-only for everyone, so the import cannot write the history.
        QVERIFY(QFile::setPermissions(rec, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        const QByteArray history = read_file(rec);
        write_file(home + "/more.txt", "2026003 01 02 03 08 15 22 08\r\n");

        const CliRun r = cli({"--home", home, "draws", "import", home + "/more.txt"});

        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.startsWith("error: ") && r.err.contains(QStringLiteral("只读")) && r.err.contains(rec),
                 qPrintable(r.err));
        QCOMPARE(read_file(rec), history);
        // The QFile::*User bits describe the current user and change with who runs the test, so
        // they are masked out before the owner, group and other bits are compared.
        const QFile::Permissions user = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
        QCOMPARE(QFile::permissions(rec) & ~user, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    }

    void cliKeepsTheHistoryReadOnlyWhileTheTypeTableIsDamaged() {
        QTemporaryDir dir;
        const QString home = dir.path();
        write_small_set(home);
        // An empty type table, which the command treats as damaged.
        write_file(home + "/database/cps.typ", QByteArray());
        const QByteArray history = read_file(home + "/database/basedata0.rec");
        // Six numbers a line, matching the --no-special used below.
        write_file(home + "/more.txt", "2026003 01 02 03 08 15 22\r\n");

        // Appending and --overlay are both refused while the type table is damaged, with an error
        // that names it and asks for it to be replaced.
        for (const QStringList& options : {QStringList{"--no-special"}, QStringList{"--overlay", "--no-special"}}) {
            const CliRun r = cli(QStringList{"--home", home, "draws", "import", home + "/more.txt"} + options);
            QCOMPARE(r.status, 1);
            QVERIFY2(r.err.contains("error: " + QStringLiteral("彩种文件 ") + home + "/database/cps.typ"),
                     qPrintable(r.err));
            QVERIFY2(r.err.contains(QStringLiteral("替换该文件")), qPrintable(r.err));
            QCOMPARE(read_file(home + "/database/basedata0.rec"), history);
        }
        // The damaged table itself is not rewritten either.
        QCOMPARE(read_file(home + "/database/cps.typ"), QByteArray());
        // In the default shape an export would drop a number of every draw.
        const CliRun exported = cli({"--home", home, "draws", "export", home + "/out.txt"});
        QCOMPARE(exported.status, 1);
        QVERIFY2(exported.err.contains("error: " + QStringLiteral("彩种文件 ")), qPrintable(exported.err));
        // The export is refused before any output file is created.
        QVERIFY(!QFile::exists(home + "/out.txt"));
        const CliRun list = cli({"--home", home, "draws", "list"});
        QCOMPARE(list.status, 0);
        // Listing still works, with a notice about the type table.
        QVERIFY2(list.err.contains(QStringLiteral("notice: 彩种文件 ")), qPrintable(list.err));
    }

    void cliListsAGarbageHistoryWithOneWarning() {
        QTemporaryDir dir;
        const QString home = dir.path();
        QVERIFY(QDir().mkpath(home + "/database"));
        // Record 2 has 34, outside 1..33; record 3 has the largest and smallest int32 values, a 0
        // and a special number of 99.
        write_file(home + "/database/basedata0.rec",
                   record({2026001, 1, 2, 3, 4, 5, 6, 7}) + record({2026002, 1, 2, 3, 4, 5, 34, 7}) +
                       record({2026003, 2147483647, -2147483647 - 1, 0, 4, 5, 6, 99}));

        const CliRun r = cli({"--home", home, "draws", "list"});

        QCOMPARE(r.status, 0);
        // A single notice, naming the first record out of range, covers every bad value in the
        // history.
        QCOMPARE(r.err,
                 QStringLiteral(
                     "notice: 历史数据中有超出号码范围的数据（第一处在第 2026002 期），有关的指标和统计不可信\n"));
        // The stored values are printed as they are, with numbers below 10, 0 included, padded to
        // two digits.
        QCOMPARE(r.out, QStringLiteral("2026001 01 02 03 04 05 06 07\n2026002 01 02 03 04 05 34 07\n"
                                       "2026003 2147483647 -2147483648 00 04 05 06 99\n"));
        // Every indicator of such a history is computed without a fault.
        const CliRun hz = cli({"--home", home, "zb", "z_hz", "--series"});
        QCOMPARE(hz.status, 0);
        // The figures match the six main fields added up: 21 = 1+...+6 and 49 = 1+2+3+4+5+34. For
        // 2026003, 2147483647 + (-2147483648) = -1, plus 0+4+5+6, gives 14.
        QCOMPARE(hz.out, QStringLiteral("2026001 21\n2026002 49\n2026003 14\n"));
    }

    void cliImportWritesThroughALinkedHistory() {
        QTemporaryDir dir;
        const QString home = dir.path();
        write_small_set(home);
        // Moves the history out of the folder and puts a relative link in its place.
        QVERIFY(QFile::rename(home + "/database/basedata0.rec", home + "/real.rec"));
        QVERIFY(QFile::link("../real.rec", home + "/database/basedata0.rec"));
        write_file(home + "/more.txt", "2026003 01 02 03 08 15 22 08\r\n");

        const CliRun r = cli({"--home", home, "draws", "import", home + "/more.txt"});

        QCOMPARE(r.status, 0);
        // The link is still a link after the import; it was not replaced by a plain file.
        QCOMPARE(QFileInfo(home + "/database/basedata0.rec").symLinkTarget(), home + "/real.rec");
        // The real file now holds the two earlier draws plus the new one, 3 records of 204 bytes.
        QCOMPARE(read_file(home + "/real.rec").size(), 3 * 204);
        // QDir::System also lists a link whose target is gone, so the link is counted even if the
        // import had broken it.
        QCOMPARE(QDir(home + "/database").entryList(QDir::Files | QDir::System).size(), 2); // cps.typ, the link
    }

    void cliChecksTicketFilesLineByLine() {
        QTemporaryDir dir;
        const QString home = dir.path();
        write_small_set(home);
        // Six numbers a line where the default type's tickets hold seven: read across lines, they
        // would be checked as other tickets without a word.
        write_file(home + "/t.txt", "01 02 03 08 15 22\r\n02 04 09 16 21 23\r\n01 02 03 04 05 06\r\n");
        CliRun r = cli({"--home", home, "tickets", "check", home + "/t.txt", "--issue", "2026001"});
        QCOMPARE(r.status, 1);
        // The error names the first line and both counts, and no ticket is loaded.
        QCOMPARE(r.err, QStringLiteral("error: 组号文件第 1 行有 6 个号码，应为 7 个，没有载入组号\n"));
        write_file(home + "/r.txt", "01 02 03 08 15 22\r02 04 09 16 21 23 05\r");
        r = cli({"--home", home, "results", "check", home + "/r.txt", "--issue", "2026001"});
        QCOMPARE(r.status, 1);
        QCOMPARE(r.err, QStringLiteral("error: 组号文件第 2 行有 7 个号码，应为 6 个，没有载入组号\n"));
    }
};

QTEST_GUILESS_MAIN(TestPlatform)
#include "test_platform.moc"
