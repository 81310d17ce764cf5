/*
 * Drives the formula-collecting window Tf_collectgs through its own buttons, list and edit, and
 * also checks the result window Tf_resultjq. init gives each test a new GuiFixture, a Workspace
 * whose app_dir is the fixture's directory, and a shown window built on that workspace, so saves
 * and loads happen in that directory. The helpers find child widgets by object name, so renaming a
 * widget in the window breaks them. File and message dialogs are steered with
 * FileDialog::set_next_file_name and read back through FileDialog::titles and MessageBox::shown.
 */
#include "banker/Tf_collectgs.h"
#include "banker/Tf_resultjq.h"
#include "gui_test_support.h"
#include "workspace.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace rz;

class TestCollectgs : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::GuiFixture> fx;
    std::unique_ptr<Workspace> ws;
    // w is built from *ws, so cleanup resets w first and the window never outlives the workspace.
    std::unique_ptr<Tf_collectgs> w;

    // Looked up on every call rather than cached, so they always follow the current window w.
    QListWidget* list() const { return w->findChild<QListWidget*>("l_gs"); }
    QLineEdit* edit() const { return w->findChild<QLineEdit*>("e_add"); }

    void click(const char* button) {
        auto* b = w->findChild<QPushButton*>(QString::fromLatin1(button));
        // The button name is passed as the failure message, so a failed check names the missing
        // button.
        QVERIFY2(b, button);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Goes through the edit and the add button, the same path a user takes, so trimming and
    // clearing the edit are left to the window.
    void add(const QString& text) {
        edit()->setText(text);
        click("b_add");
    }
    void click_item(int row) {
        QListWidget* l = list();
        // Clicks the centre of the row's visual rect in viewport coordinates. This relies on the
        // row being within the visible area, which holds for the few rows used here.
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(row)).center());
    }
    // Reads the texts straight from the list, so tests compare what the user sees rather than the
    // window's own formulas().
    QStringList items() const {
        QStringList out;
        for (int i = 0; i < list()->count(); ++i)
            out << list()->item(i)->text();
        return out;
    }
    QString file(const QString& name) const { return fx->app_dir() + name; }
    // Returns the marker "<missing>" instead of empty bytes, so a file that was never written
    // cannot compare equal to expected content, even empty content.
    static QByteArray bytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

private slots:
    void init() {
        fx = std::make_unique<test::GuiFixture>();
        ws = std::make_unique<Workspace>();
        ws->app_dir = fx->app_dir().toStdString();
        w = std::make_unique<Tf_collectgs>(*ws);
        w->show();
    }
    void cleanup() {
        // Runs in the reverse order of init: the window, then the workspace it was built from,
        // then the fixture.
        w.reset();
        ws.reset();
        fx.reset();
    }

    void buttonsSitInOneGroup() {
        auto* group = w->findChild<QGroupBox*>();
        QVERIFY(group);
        const struct {
            const char* name;
            const char* text;
        } buttons[] = {{"b_add", "添加"},   {"b_modify", "修改"}, {"b_delete", "删除"},
                       {"b_clear", "清空"}, {"b_save", "保存"},   {"b_load", "载入"}};
        for (const auto& b : buttons) {
            auto* button = group->findChild<QPushButton*>(QString::fromLatin1(b.name));
            QVERIFY2(button, b.name);
            QCOMPARE(button->text(), QString::fromUtf8(b.text));
        }
        // A non-modal window leaves other windows usable while it is open.
        QVERIFY(!w->isModal());
    }

    void addTrimsClearsTheEditAndCounts() {
        add(QStringLiteral("  z_hz+1 "));
        QCOMPARE(items(), QStringList{"z_hz+1"});
        QCOMPARE(edit()->text(), QString());
        QCOMPARE(w->windowTitle(), QStringLiteral("已收集公式1条"));

        // A text of only spaces is still added, as an empty item: it is trimmed, but nothing
        // checks for emptiness. The title count goes from 1 to 2, and formulas() matches the
        // visible list.
        add(QStringLiteral("   "));
        QCOMPARE(items(), (QStringList{"z_hz+1", ""}));
        QCOMPARE(w->windowTitle(), QStringLiteral("已收集公式2条"));
        QCOMPARE(w->formulas(), items());
    }

    void clickingAnItemCopiesItAndModifyReplacesIt() {
        add(QStringLiteral("a"));
        add(QStringLiteral("b"));
        add(QStringLiteral("c"));

        // With nothing selected, modify shows exactly one message and leaves the list alone; the
        // edit text x is ignored.
        edit()->setText(QStringLiteral("x"));
        click("b_modify");
        QCOMPARE(MessageBox::shown(), QStringList{"rorirez|请先选中上面列表要修改的公式项"});
        QCOMPARE(items(), (QStringList{"a", "b", "c"}));

        // Selecting row 1 copies its text into the edit. The edited text is trimmed before it
        // replaces that row, and the message count stays at 1.
        click_item(1);
        QCOMPARE(edit()->text(), QStringLiteral("b"));
        edit()->setText(QStringLiteral(" b*2 "));
        click("b_modify");
        QCOMPARE(items(), (QStringList{"a", "b*2", "c"}));
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(w->windowTitle(), QStringLiteral("已收集公式3条"));

        // Keys move through the list just like clicks.
        list()->setFocus();
        // Down moves the current row from 1 to 2, and the edit follows the current item, giving c.
        QTest::keyClick(list(), Qt::Key_Down);
        QCOMPARE(edit()->text(), QStringLiteral("c"));
    }

    void deleteAndClear() {
        for (const char* f : {"a", "b", "c"})
            add(QString::fromLatin1(f));
        // Delete with no selection leaves the list as it was.
        click("b_delete");
        QCOMPARE(items(), (QStringList{"a", "b", "c"}));

        click_item(1);
        click("b_delete");
        QCOMPARE(items(), (QStringList{"a", "c"}));
        QCOMPARE(w->windowTitle(), QStringLiteral("已收集公式2条"));
        // The edit keeps the deleted text, and nothing is selected afterwards.
        QCOMPARE(edit()->text(), QStringLiteral("b"));
        QVERIFY(list()->selectedItems().isEmpty());

        // Clear empties the list, and the title reports 0.
        click("b_clear");
        QCOMPARE(items(), QStringList());
        QCOMPARE(w->windowTitle(), QStringLiteral("已收集公式0条"));
    }

    void saveAppendsTxtUnlessTheNameHoldsIt() {
        add(QStringLiteral("z_hz"));
        add(QStringLiteral("公式"));
        // Every save writes these bytes: each formula on its own line, each line ended by CRLF.
        const QByteArray gbk("z_hz\r\n\xB9\xAB\xCA\xBD\r\n");
        const struct {
            QString chosen;
            QString written;
        } cases[] = {
            {file("set"), file("set.txt")},
            {file("set.txt"), file("set.txt")},
            {file("my.txt.bak"), file("my.txt.bak")},
        };
        // Each case primes the file dialog with a chosen name and checks which file is written.
        // .txt is appended only when the name does not already contain it anywhere, so my.txt.bak
        // is kept as is.
        for (const auto& c : cases) {
            // Removing the target first means a file left by an earlier case cannot pass the
            // comparison.
            QFile::remove(c.written);
            FileDialog::set_next_file_name(c.chosen);
            click("b_save");
            QCOMPARE(bytes(c.written), gbk);
        }
        QCOMPARE(FileDialog::titles().first(), QStringLiteral("保存公式集"));
        QVERIFY(!QFile::exists(file("my.txt.bak.txt")));

        // An empty name from the dialog writes nothing and shows no message, so the directory
        // still holds just the two files written by the cases.
        FileDialog::set_next_file_name(QString());
        click("b_save");
        QCOMPARE(QDir(fx->app_dir()).entryList(QDir::Files), (QStringList{"my.txt.bak", "set.txt"}));
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void saveFailureIsShown() {
        add(QStringLiteral("a"));
        // Saving into a directory that does not exist shows exactly one message, and that message
        // contains the path.
        FileDialog::set_next_file_name(file("no/such/dir/set.txt"));
        click("b_save");
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY(MessageBox::shown().first().contains(QStringLiteral("no/such/dir/set.txt")));
    }

    void loadReplacesTheList() {
        add(QStringLiteral("old"));
        QFile f(file("three.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The lines end with LF and with CRLF; both split lines, and neither line end reaches the
        // item texts.
        f.write("f1\n\xB6\xA8\xB5\xA8\r\nf3\n");
        f.close();

        FileDialog::set_next_file_name(file("three.txt"));
        click("b_load");
        // The dialog title starts with a space, and the comparison keeps it.
        QCOMPARE(FileDialog::titles(), QStringList{" 打开公式集文件"});
        // Loading replaces the earlier item old instead of appending to it, and the title count
        // becomes 3.
        QCOMPARE(items(), (QStringList{"f1", "定胆", "f3"}));
        QCOMPARE(w->windowTitle(), QStringLiteral("已收集公式3条"));
    }

    void cancelledOrFailedLoadKeepsTheList() {
        add(QStringLiteral("kept"));
        // An empty name leaves the list unchanged and shows nothing. A file that cannot be opened
        // shows one message containing its name, and the list and count stay as they were.
        FileDialog::set_next_file_name(QString());
        click("b_load");
        QCOMPARE(items(), QStringList{"kept"});
        QVERIFY(MessageBox::shown().isEmpty());

        FileDialog::set_next_file_name(file("missing.txt"));
        click("b_load");
        QCOMPARE(items(), QStringList{"kept"});
        QCOMPARE(w->windowTitle(), QStringLiteral("已收集公式1条"));
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY(MessageBox::shown().first().contains(QStringLiteral("missing.txt")));
    }

    void collectShowsTheWindowAndAddsTheFormula() {
        w->hide();
        edit()->setText(QStringLiteral("typed"));
        // collect works while the window is hidden: it shows the window, trims the text, adds it
        // as an item, and clears whatever was typed in the edit.
        w->collect(QStringLiteral(" getzb(z_hz)%10 "));
        QVERIFY(w->isVisible());
        QCOMPARE(items(), QStringList{"getzb(z_hz)%10"});
        QCOMPARE(edit()->text(), QString());
        QCOMPARE(w->windowTitle(), QStringLiteral("已收集公式1条"));
    }

    // show_result runs modally, so the checks made while it is open are queued with a zero-delay
    // timer that fires inside its event loop. That callback records visibility and modality, then
    // clicks Button1, which ends the dialog with Accepted.
    void resultWindowShowsWhatTheCallerGives() {
        Tf_resultjq r;
        const QStringList labels = {r.findChild<QLabel*>("Label1")->text(), r.findChild<QLabel*>("Label2")->text()};
        QCOMPARE(labels, (QStringList{"按数字序：", "按公式序："}));
        QCOMPARE(r.findChild<QPushButton*>("Button1")->text(), QStringLiteral("返回"));
        QVERIFY(r.memo_by_number()->isReadOnly());
        QVERIFY(r.memo_by_count()->isReadOnly());

        // Stale text put in first shows that show_result replaces the memo contents rather than
        // appending to them.
        r.memo_by_number()->setPlainText(QStringLiteral("stale"));
        bool shown = false;
        QTimer::singleShot(0, &r, [&] {
            shown = r.isVisible() && r.isModal();
            QTest::mouseClick(r.findChild<QPushButton*>("Button1"), Qt::LeftButton);
        });
        const int result = r.show_result(QStringLiteral("第2026115期　　　　多公式运算结果交集统计"),
                                         QStringLiteral("1（0）；2（2）；"), QStringLiteral("2（2）；1（0）；"));
        QVERIFY(shown);
        QCOMPARE(result, int(QDialog::Accepted));
        // The caller's three strings land unchanged as the window title, memo_by_number and
        // memo_by_count.
        QCOMPARE(r.windowTitle(), QStringLiteral("第2026115期　　　　多公式运算结果交集统计"));
        QCOMPARE(r.memo_by_number()->toPlainText(), QStringLiteral("1（0）；2（2）；"));
        QCOMPARE(r.memo_by_count()->toPlainText(), QStringLiteral("2（2）；1（0）；"));
    }
};

QTEST_MAIN(TestCollectgs)
#include "test_collectgs.moc"
