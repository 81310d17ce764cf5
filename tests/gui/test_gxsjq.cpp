/*
 * Tests the history update window Tf_gxsjq. init builds it on a workspace opened over a fresh copy
 * of the bundle with its 2995 draws, and hands it the download notice. Each slot presses buttons
 * by object name, then checks three views of the history. These are the records in ws->hist_dm,
 * the bytes of database/basedata0.rec at 204 bytes per record, and the grid, whose row 0 is a
 * header, so it has one row more than there are records. Message boxes and file dialogs get their
 * next answers set beforehand, and the texts they showed are read back. Child dialogs are worked
 * by QTimer::singleShot lambdas that act once they are open, and the online update reads from a
 * local HTTP server set as the update host.
 */
#include "../support/local_http_server.h"
#include "dialogs/Tf_xgzh.h"
#include "gui_test_support.h"
#include "history/Tf_addsj.h"
#include "history/Tf_gxsjq.h"
#include "history/Tf_informdownload.h"
#include "services/status_line.h"
#include "util/gbk.h"
#include "workspace.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace rz;

namespace {

// Gives a text's bytes in GBK, the encoding the served update reply is written in.
QByteArray gbk(const QString& text) {
    const std::string bytes = utf8_to_gbk(text.toStdString());
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace

class TestGxsjq : public QObject {
    Q_OBJECT

private:
    // Reset in cleanup in reverse order of creation, so the window goes before the notice and
    // workspace it was built from.
    std::unique_ptr<test::GuiFixture> fx;
    std::unique_ptr<Workspace> ws;
    std::unique_ptr<Tf_informdownload> notice;
    std::unique_ptr<Tf_gxsjq> w;

    // The copied bundle's history file: 2995 records at 204 bytes each, 2995 × 204 bytes in all.
    QString history_file() const { return fx->app_dir() + "database/basedata0.rec"; }
    // Builds a new store over the fixture's settings file on every call.
    SettingsStore settings() const { return SettingsStore(fx->settings_file()); }

    // A missing child ends the whole run through qFatal instead of returning null.
    template <typename T = QWidget> T* find(QObject* in, const char* name) const {
        auto* child = in->findChild<T*>(QString::fromLatin1(name));
        if (!child)
            qFatal("no child %s", name);
        return child;
    }

    void click(const char* name) { find<QPushButton>(w.get(), name)->click(); }

    // Fills the issue, main-number and special-number edits; the main and special edits have input
    // masks, which shape the text set here.
    void type(const QString& issue, const QString& main, const QString& spec) {
        find<QLineEdit>(w.get(), "e_qs")->setText(issue);
        find<QLineEdit>(w.get(), "e_zh")->setText(main);
        find<QLineEdit>(w.get(), "e_spec")->setText(spec);
    }

    // Column 1 is the first main number; row 0 is the header, which modify and delete treat as no
    // selection.
    void select_row(int row) {
        QTableView* grid = w->sg_sjk();
        grid->setCurrentIndex(grid->model()->index(row, 1));
    }

    int grid_rows() const { return w->sg_sjk()->model()->rowCount(); }

    QStringList grid_row(int row) const {
        QStringList out;
        for (int c = 0; c < w->sg_sjk()->model()->columnCount(); ++c)
            out << w->cell_text(row, c);
        return out;
    }

    // Checks that a refused action left the history, its file and the grid as they were.
    void expect_unchanged(const QByteArray& file_before, int count_before) {
        QCOMPARE(ws->hist_dm.record_count(), count_before);
        QCOMPARE(test::file_bytes(history_file()), file_before);
        // The grid has a header row above the records.
        QCOMPARE(grid_rows(), count_before + 1);
    }

private slots:
    void init() {
        fx = std::make_unique<test::GuiFixture>();
        QVERIFY(fx->copy_bundle());
        ws = std::make_unique<Workspace>();
        // The workspace opens the copied app folder before the windows are built on it.
        ws->open(fx->app_dir().toStdString());
        notice = std::make_unique<Tf_informdownload>(*ws, settings());
        w = std::make_unique<Tf_gxsjq>(*ws, settings(), *notice);
        w->show();
    }
    void cleanup() {
        w.reset();
        notice.reset();
        ws.reset();
        fx.reset();
    }

    void gridListsEveryDrawUnderItsHeader() {
        QCOMPARE(w->windowTitle(),
                 QStringLiteral("更新数据库（本数据仅供参考，请以福彩、体彩官方网站的开奖数据为准）"));
        // 2996 rows are the header and 2995 draws, and the current cell starts on the last draw's
        // first main number.
        QCOMPARE(grid_rows(), 2996);
        QCOMPARE(grid_row(0),
                 (QStringList{"期数", "主号1", "主号2", "主号3", "主号4", "主号5", "主号6", "主号7", "特别号"}));
        QCOMPARE(grid_row(2995), (QStringList{"2026115", "01", "04", "05", "13", "24", "28", "30", "02"}));
        QCOMPARE(w->sg_sjk()->currentIndex().row(), 2995);
        QCOMPARE(w->sg_sjk()->currentIndex().column(), 1);
        QAbstractItemModel* m = w->sg_sjk()->model();
        // The header, the issue column and the number cells each have their own colours; row 5 is
        // just a data row.
        QCOMPARE(m->index(0, 3).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 203, 179));
        QCOMPARE(m->index(5, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(251, 232, 210));
        QCOMPARE(m->index(5, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
        QCOMPARE(m->index(5, 4).data(Qt::BackgroundRole).value<QColor>(), QColor(206, 255, 255));
        QCOMPARE(find<QLabel>(w.get(), "l_zh")->text(), QStringLiteral("主号"));
        QCOMPARE(find<QLabel>(w.get(), "l_spec")->text(), QStringLiteral("特别号"));
        // The masks hold seven two-digit main numbers and one two-digit special number.
        QCOMPARE(find<QLineEdit>(w.get(), "e_zh")->inputMask(), QStringLiteral("00-00-00-00-00-00-00;_"));
        QCOMPARE(find<QLineEdit>(w.get(), "e_spec")->inputMask(), QStringLiteral("00;_"));

        // The forecast row is named, not numbered.
        DrawRecord forecast{};
        forecast[0] = k_forecast_issue;
        ws->hist_dm.append_record(forecast);
        // Hiding and showing again refreshes the grid from memory, which now ends with the
        // forecast record at row 2996.
        w->hide();
        w->show();
        QCOMPARE(w->cell_text(2996, 0), QStringLiteral("预测区"));
    }

    void typedDrawIsAddedAndSaved() {
        // Button2 adds the typed draw, and the grid keeps the numbers in the order they were
        // typed.
        type("2026116", "03-01-17-22-09-30-11", "08");
        click("Button2");

        QCOMPARE(MessageBox::shown(), QStringList());
        QCOMPARE(ws->hist_dm.record_count(), 2996);
        // The file grows by one 204-byte record, to 2996 × 204 bytes.
        QCOMPARE(QFileInfo(history_file()).size(), 2996 * 204);
        QCOMPARE(grid_row(2996), (QStringList{"2026116", "03", "01", "17", "22", "09", "30", "11", "08"}));
        QCOMPARE(find<QLineEdit>(w.get(), "e_qs")->text(), QString());
        // After saving, the issue edit is empty and the main edit shows only its mask's six
        // dashes.
        QCOMPARE(find<QLineEdit>(w.get(), "e_zh")->text(), QStringLiteral("------"));
    }

    // Each row gives the typed values, the message expected and whether the issue edit is emptied
    // afterwards, which only the stored-issue row expects.
    void everyRefusedTypedDrawChangesNothing_data() {
        QTest::addColumn<QString>("issue");
        QTest::addColumn<QString>("main");
        QTest::addColumn<QString>("spec");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("short issue") << "202611"
                                     << "01-02-03-04-05-06-07"
                                     << "08"
                                     << "期数必须是七位比如2009001" << false;
        QTest::newRow("no special number") << "2026116"
                                           << "01-02-03-04-05-06-07"
                                           << ""
                                           << "请输入特别号" << false;
        QTest::newRow("numbers missing") << "2026116"
                                         << "01-02-03"
                                         << "08"
                                         << "请输入完整的主号" << false;
        // 2026115 is already the last stored draw.
        QTest::newRow("issue stored") << "2026115"
                                      << "01-02-03-04-05-06-07"
                                      << "08"
                                      << "数据库中已经存在此期的记录" << true;
        QTest::newRow("number out of range") << "2026116"
                                             << "01-02-03-04-05-06-31"
                                             << "08"
                                             << "第 7 个号码 31 不在 1 到 30 之间" << false;
        QTest::newRow("number 00") << "2026116"
                                   << "00-02-03-04-05-06-07"
                                   << "08"
                                   << "第 1 个号码 0 不在 1 到 30 之间" << false;
        QTest::newRow("repeated number") << "2026116"
                                         << "01-02-03-04-05-06-02"
                                         << "08"
                                         << "号码 2 重复" << false;
        QTest::newRow("special out of range") << "2026116"
                                              << "01-02-03-04-05-06-07"
                                              << "31"
                                              << "第 8 个号码 31 不在 1 到 30 之间" << false;
        // 9999999 is the issue the forecast row uses, so it cannot be typed as a draw.
        QTest::newRow("reserved issue") << "9999999"
                                        << "01-02-03-04-05-06-07"
                                        << "08"
                                        << "期数 9999999 是程序保留的期数" << false;
    }
    void everyRefusedTypedDrawChangesNothing() {
        QFETCH(QString, issue);
        QFETCH(QString, main);
        QFETCH(QString, spec);
        QFETCH(QString, message);
        QFETCH(bool, cleared);
        const QByteArray before = test::file_bytes(history_file());

        type(issue, main, spec);
        click("Button2");

        // Each message is recorded as caption|text.
        QCOMPARE(MessageBox::shown(), QStringList{"rorirez|" + message});
        expect_unchanged(before, 2995);
        QCOMPARE(find<QLineEdit>(w.get(), "e_qs")->text().isEmpty(), cleared);
    }

    void pickerAddsADrawInAscendingOrder() {
        auto* picadd = find<QPushButton>(w.get(), "b_picadd");
        QVERIFY(picadd->isHidden());
        // The pick-to-add button stays hidden until GroupBox2 is double-clicked.
        QTest::mouseDClick(find<QGroupBox>(w.get(), "GroupBox2"), Qt::LeftButton);
        QVERIFY(!picadd->isHidden());

        Tf_addsj* picker = w->addsj();
        QStringList slots_seen;
        QColor refused_colour;
        bool still_open = false;
        // The lambda is queued before the click below opens the picker and runs from the event
        // loop while it is open; it fills the captured locals that are checked after the click
        // returns.
        QTimer::singleShot(0, picker, [&] {
            for (int v : {30, 7, 1, 19, 12, 25, 3})
                QTest::mouseClick(picker->number_label(v), Qt::LeftButton);
            // Too few numbers yet.
            picker->e_qs()->setText("2026116");
            QTest::mouseClick(find<QPushButton>(picker, "b_add"), Qt::LeftButton);
            // 31 is no special number of this game: refused, its colour kept.
            QTest::mouseClick(picker->number_label(31), Qt::LeftButton);
            refused_colour = picker->number_label(31)->palette().color(QPalette::Window);
            // 14 goes into the eighth slot, the special number.
            QTest::mouseClick(picker->number_label(14), Qt::LeftButton);
            // The slots show the main numbers sorted ascending, then the special number.
            for (int s = 1; s <= 8; ++s)
                slots_seen << picker->slot_label(s)->text();
            // A stored issue is refused and the picker stays open.
            picker->e_qs()->setText("2026115");
            QTest::mouseClick(find<QPushButton>(picker, "b_add"), Qt::LeftButton);
            still_open = picker->isVisible();
            picker->e_qs()->setText("2026116");
            // With a new issue the add goes through and the picker closes, which lets the click
            // below return.
            QTest::mouseClick(find<QPushButton>(picker, "b_add"), Qt::LeftButton);
        });
        picadd->click();

        QCOMPARE(slots_seen, (QStringList{"01", "03", "07", "12", "19", "25", "30", "14"}));
        QCOMPARE(refused_colour, Tf_addsj::k_normal);
        QCOMPARE(MessageBox::shown(),
                 (QStringList{"rorirez|本彩票中，添加的开奖数据不能少于8个", "rorirez|数据库中已经存在此期的记录"}));
        QVERIFY(still_open);
        QCOMPARE(ws->hist_dm.record_count(), 2996);
        QCOMPARE(QFileInfo(history_file()).size(), 2996 * 204);
        QCOMPARE(grid_row(2996), (QStringList{"2026116", "01", "03", "07", "12", "19", "25", "30", "14"}));
    }

    void pickerColoursFollowTheMouse() {
        Tf_addsj* picker = w->addsj();
        picker->show();
        QLabel* five = picker->number_label(5);
        QCOMPARE(five->palette().color(QPalette::Window), Tf_addsj::k_normal);
        // Enter and Leave are sent by hand. A number shows the hover colour only while unpicked,
        // and once picked it keeps the picked colour even under the mouse.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(five, &enter);
        QCOMPARE(five->palette().color(QPalette::Window), Tf_addsj::k_hover);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(five, &leave);
        QCOMPARE(five->palette().color(QPalette::Window), Tf_addsj::k_normal);
        QTest::mouseClick(five, Qt::LeftButton);
        QApplication::sendEvent(five, &enter);
        QCOMPARE(five->palette().color(QPalette::Window), Tf_addsj::k_picked);
        QCOMPARE(picker->slot_label(1)->palette().color(QPalette::Window), Tf_addsj::k_main_slot);
        QCOMPARE(picker->slot_label(8)->palette().color(QPalette::Window), Tf_addsj::k_spec_slot);
        // This game shows eight slots, seven main numbers and one special, so slot 9 stays hidden.
        QVERIFY(picker->slot_label(8)->isVisible());
        QVERIFY(!picker->slot_label(9)->isVisible());
        // Reset restores the number colours and empties the slot texts.
        find<QPushButton>(picker, "b_reset")->click();
        QCOMPARE(five->palette().color(QPalette::Window), Tf_addsj::k_normal);
        QCOMPARE(picker->slot_label(1)->text(), QString());
        picker->reject();
    }

    void modifyFixesADrawAndRefusesADuplicateIssue() {
        Tf_xgzh* dialog = w->xgzh();
        QStringList shown;
        // Queues a lambda that records what the dialog shows, types the answer and presses OK.
        // main and issue are captured by copy because the lambda runs after answer has returned.
        auto answer = [&](const QString& main, const QString& issue) {
            QTimer::singleShot(0, dialog, [=, this, &shown] {
                shown = QStringList{dialog->windowTitle(), dialog->e_qs()->text(), dialog->e_zh()->text(),
                                    dialog->e_spec()->text()};
                dialog->e_qs()->setText(issue);
                dialog->e_zh()->setText(main);
                find<QPushButton>(dialog, "b_ok")->click();
            });
        };

        select_row(2995);
        answer("01-04-05-13-24-28-29", "2026115");
        // b_modify opens the dialog, and the queued lambda runs in it; the dialog starts with the
        // selected draw's values.
        click("b_modify");
        QCOMPARE(shown, (QStringList{"修改开奖号", "2026115", "01-04-05-13-24-28-30", "02"}));
        QCOMPARE(MessageBox::shown(), QStringList());
        // Number 7 of the last draw becomes 29, and the other fields stay as they were.
        QCOMPARE(ws->hist_dm.record(2995)[7], 29);
        QCOMPARE(grid_row(2995).at(7), QStringLiteral("29"));
        const QByteArray fixed = test::file_bytes(history_file());
        // The last record starts at byte 2994 × 204 and field 7 at 7 × 4 bytes into it; the four
        // bytes hold 29 as a little-endian 32-bit value.
        QCOMPARE(fixed.mid(2994 * 204 + 7 * 4, 4), QByteArray("\x1d\0\0\0", 4));

        select_row(2995);
        // Renumbering the last draw to the stored issue 2026114 is refused, and file and grid stay
        // as they were after the first change.
        answer("01-04-05-13-24-28-30", "2026114");
        click("b_modify");
        QCOMPARE(MessageBox::shown(), QStringList{"rorirez|数据库中已经存在此期的记录"});
        expect_unchanged(fixed, 2995);

        MessageBox::clear();
        // Row 0 is the header, so no draw is selected.
        select_row(0);
        click("b_modify");
        QCOMPARE(MessageBox::shown(), QStringList{"rorirez|请先在上边的列表中选择一期需要修改的号码"});
    }

    void deleteAndClearAskFirst() {
        const QByteArray before = test::file_bytes(history_file());
        select_row(2995);
        // The confirmation will be answered no, so nothing is deleted.
        MessageBox::set_next_answer(false);
        click("b_delete");
        QCOMPARE(MessageBox::shown(), QStringList{"删除|是否删除当前记录？"});
        expect_unchanged(before, 2995);

        select_row(2995);
        MessageBox::set_next_answer(true);
        click("b_delete");
        QCOMPARE(ws->hist_dm.record_count(), 2994);
        // Deleting the last draw cuts the file to its first 2994 records, which are unchanged.
        QCOMPARE(test::file_bytes(history_file()), before.left(2994 * 204));

        MessageBox::clear();
        select_row(0);
        click("b_delete");
        QCOMPARE(MessageBox::shown(), QStringList{"rorirez|请先在上边的列表中选择一期需要删除的号码"});

        MessageBox::clear();
        MessageBox::set_next_answer(false);
        // Button4 empties the history after a confirmation. Declined, 2994 records remain;
        // accepted, the file is emptied and only the header row is left.
        click("Button4");
        QCOMPARE(MessageBox::shown(), QStringList{"确认|清空数据库后，数据库里的数据都将被删除，是否继续?"});
        QCOMPARE(ws->hist_dm.record_count(), 2994);
        MessageBox::set_next_answer(true);
        click("Button4");
        QVERIFY(ws->hist_dm.is_empty());
        QCOMPARE(QFileInfo(history_file()).size(), 0);
        QCOMPARE(grid_rows(), 1);
    }

    void importWithOneBadLineIsRefusedWhole() {
        const QString file = fx->app_dir() + "new.txt";
        test::write_file_bytes(file, "2026116 01 02 03 04 05 06 07 08\r\n2026117 11 12 13 14 15 16 17 18\r\n"
                                     "2026118 21 22 23 24 25 26 27 28\r\n2026119 01 02 03 04 05 06 31 08\r\n");
        const QByteArray before = test::file_bytes(history_file());
        // Both append and overlay import check every line before storing any, so each is refused
        // as a whole.
        for (const char* button : {"b_adddr", "b_overlapdr"}) {
            MessageBox::clear();
            // The file name and the answer to the special-number question are set before each
            // click.
            FileDialog::set_next_file_name(file);
            MessageBox::set_next_answer(true);
            click(button);
            QCOMPARE(MessageBox::shown(),
                     (QStringList{"选择|是否有特别号?",
                                  "rorirez|第 4 行的第 7 个号码 31 不在 1 到 30 之间，没有导入任何数据"}));
            expect_unchanged(before, 2995);
        }
        // The titles of the two file dialogs, in the order they were opened.
        QCOMPARE(FileDialog::titles(), (QStringList{" 追加方式导入文件", " 覆盖方式导入文件"}));

        // Mended, the same file goes in.
        test::write_file_bytes(file, "2026116 01 02 03 04 05 06 07 08\r\n2026117 11 12 13 14 15 16 17 18\r\n"
                                     "2026118 21 22 23 24 25 26 27 28\r\n2026119 01 02 03 04 05 06 30 08\r\n");
        // Appending the four new draws gives 2995 + 4 = 2999 records.
        FileDialog::set_next_file_name(file);
        MessageBox::set_next_answer(true);
        click("b_adddr");
        QCOMPARE(ws->hist_dm.record_count(), 2999);
        QCOMPARE(QFileInfo(history_file()).size(), 2999 * 204);
        QCOMPARE(grid_row(2999).first(), QStringLiteral("2026119"));
    }

    void exportThenReimportGivesTheSameHistory() {
        const QByteArray original = test::file_bytes(history_file());
        // The export adds .txt to the chosen name, and each line ends with a space and CRLF.
        FileDialog::set_next_file_name(fx->app_dir() + "all");
        MessageBox::set_next_answer(true);
        click("b_dc");
        QCOMPARE(FileDialog::titles(), QStringList{"导出到文本文件"});
        QCOMPARE(MessageBox::shown(), QStringList{"选择|是否有特别号？"});
        const QByteArray text = test::file_bytes(fx->app_dir() + "all.txt");
        QVERIFY(text.startsWith("2007001 04 14 19 22 26 29 30 11 \r\n"));
        QVERIFY(text.endsWith("2026115 01 04 05 13 24 28 30 02 \r\n"));

        // The last draw is deleted, then the whole export is appended. That brings back 2995
        // records and the original file byte for byte, so the 2994 draws already stored are not
        // added twice.
        select_row(2995);
        MessageBox::set_next_answer(true);
        click("b_delete");
        QCOMPARE(ws->hist_dm.record_count(), 2994);

        FileDialog::set_next_file_name(fx->app_dir() + "all.txt");
        MessageBox::set_next_answer(true);
        click("b_adddr");
        QCOMPARE(ws->hist_dm.record_count(), 2995);
        QCOMPARE(test::file_bytes(history_file()), original);

        // Without special numbers an overlay gives every draw special number 1.
        FileDialog::set_next_file_name(fx->app_dir() + "mains");
        // Answering no to the special-number question exports the main numbers only; on overlay
        // import that answer sets every special number to 1.
        MessageBox::set_next_answer(false);
        click("b_dc");
        QVERIFY(test::file_bytes(fx->app_dir() + "mains.txt").startsWith("2007001 04 14 19 22 26 29 30 \r\n"));
        FileDialog::set_next_file_name(fx->app_dir() + "mains.txt");
        MessageBox::set_next_answer(false);
        click("b_overlapdr");
        QCOMPARE(ws->hist_dm.record_count(), 2995);
        QCOMPARE(grid_row(2995), (QStringList{"2026115", "01", "04", "05", "13", "24", "28", "30", "01"}));
    }

    void onlineUpdateAppendsTheServersNewDrawsAndShowsItsNotice() {
        // The server lives for this slot only; its host is stored as the update host.
        test::LocalHttpServer server;
        // The first data line repeats the stored last draw, 2026115, so three draws are new: 2995
        // + 3 = 2998. Marked fields before the data lines carry the notice text and a download
        // address list split by $.
        server.serve("/cpdata/dad.txt",
                     gbk(QStringLiteral("17提示:三期新开奖数据。:17提示公共提示:<b>不是网页</b>:公共提示"
                                        "17下载地址:http://example.com/news$file:///etc/passwd$:17下载地址\r\n"
                                        "0000001:20261150104051324283002\r\n0000002:20261160102030405060708\r\n"
                                        "0000003:20261171112131415161718\r\n0000004:20261182122232425262728\r\n")));
        settings().set_update_host(server.host());

        click("Button1");

        // The busy notice's text is recorded while the update runs.
        QCOMPARE(BusyNotice::shown(), QStringList{"在线更新中，请稍候."});
        QCOMPARE(ws->hist_dm.record_count(), 2998);
        QCOMPARE(QFileInfo(history_file()).size(), 2998 * 204);
        QCOMPARE(grid_rows(), 2999);
        QCOMPARE(grid_row(2998), (QStringList{"2026118", "21", "22", "23", "24", "25", "26", "27", "28"}));
        QVERIFY(notice->isVisible());
        // The notice joins the two tip fields, and the button's label uses plain text, so the
        // markup shows literally.
        QCOMPARE(notice->notice(), QStringLiteral("三期新开奖数据。<b>不是网页</b>"));
        auto* text = notice->button1()->findChild<QLabel*>();
        QCOMPARE(text->textFormat(), Qt::PlainText);

        // A click closes the notice and opens only the web address.
        notice->button1()->click();
        QVERIFY(!notice->isVisible());
        // Of the two addresses only the http one is opened.
        QCOMPARE(fx->opened, QStringList{"explorer|http://example.com/news"});
    }

    void onlineUpdateStopsAtABadLineAndSaysSo() {
        test::LocalHttpServer server;
        server.serve("/cpdata/dad.txt", "0000001:20261160102030405060708\r\n0000002:20261171112131415161718\r\n"
                                        "0000003:20261182122232425262799\r\n0000004:20261193132333435363738\r\n");
        settings().set_update_host(server.host());

        click("Button1");

        QCOMPARE(ws->hist_dm.record_count(), 2997);
        QCOMPARE(QFileInfo(history_file()).size(), 2997 * 204);
        QCOMPARE(StatusLine::text(),
                 QStringLiteral("下载的第3行开奖数据有误：第 8 个号码 99 不在 1 到 30 之间，更新已停止"));
        QCOMPARE(grid_rows(), 2998);
    }

    void onlineUpdateWithoutServerFailsSilently() {
        // No update host is set here, so the update gives no message and no notice and changes
        // nothing.
        const QByteArray before = test::file_bytes(history_file());
        click("Button1");
        QCOMPARE(MessageBox::shown(), QStringList());
        QVERIFY(!notice->isVisible());
        expect_unchanged(before, 2995);
    }
};

QTEST_MAIN(TestGxsjq)
#include "test_gxsjq.moc"
