#include "services/chinese_ui.h"
#include "services/file_dialog.h"
#include "services/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractFileIconProvider>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace rz;
using Kind = MessageBox::Kind;

namespace {

// A button's caption as the user reads it: without the mnemonic marker ("是(&Y)" reads "是").
QString readable(QString text) {
    text.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    text.remove('&');
    return text.trimmed();
}

} // namespace

class TestMessageBox : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Qt's Chinese translations are part of what the program needs (scripts/deps.sh).
        QVERIFY(load_chinese_ui());
    }
    void init() {
        MessageBox::set_test_mode(false);
        FileDialog::set_test_mode(false);
    }
    void cleanup() {
        MessageBox::set_test_mode(true);
        FileDialog::set_test_mode(true);
    }

    void eachKindHasItsIconAndChineseButtons_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("press");
        QTest::addColumn<bool>("answer");
        const auto k = [](Kind kind) { return static_cast<int>(kind); };
        QTest::newRow("information") << k(Kind::information) << int(QMessageBox::Information) << QStringList{"确定"}
                                     << "确定" << true;
        QTest::newRow("warning") << k(Kind::warning) << int(QMessageBox::Warning) << QStringList{"确定"} << "确定"
                                 << true;
        QTest::newRow("error") << k(Kind::error) << int(QMessageBox::Critical) << QStringList{"确定"} << "确定" << true;
        QTest::newRow("question, yes") << k(Kind::question) << int(QMessageBox::Question) << QStringList{"否", "是"}
                                       << "是" << true;
        QTest::newRow("question, no") << k(Kind::question) << int(QMessageBox::Question) << QStringList{"否", "是"}
                                      << "否" << false;
        QTest::newRow("confirm, ok") << k(Kind::confirm) << int(QMessageBox::Question) << QStringList{"取消", "确定"}
                                     << "确定" << true;
        QTest::newRow("confirm, cancel") << k(Kind::confirm) << int(QMessageBox::Question)
                                         << QStringList{"取消", "确定"} << "取消" << false;
    }
    void eachKindHasItsIconAndChineseButtons() {
        QFETCH(int, kind);
        QFETCH(int, icon);
        QFETCH(QStringList, buttons);
        QFETCH(QString, press);
        QFETCH(bool, answer);

        QWidget parent;
        parent.show();
        // What the box showed, read before it is answered; checked once it is gone.
        bool seen = false;
        QString title_seen;
        QString text_seen;
        int icon_seen = -1;
        QStringList captions;
        bool pressed = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen = true;
            title_seen = box->windowTitle();
            text_seen = box->text();
            icon_seen = int(box->icon());
            for (QAbstractButton* b : box->buttons())
                captions << readable(b->text());
            captions.sort();
            for (QAbstractButton* b : box->buttons())
                if (readable(b->text()) == press) {
                    pressed = true;
                    QTest::mouseClick(b, Qt::LeftButton);
                    return;
                }
            box->done(-1);
        });
        bool got = true;
        const QString title = QStringLiteral("提示");
        const QString text = QStringLiteral("是否退出本软件");
        switch (Kind(kind)) {
        case Kind::information:
            MessageBox::information(&parent, title, text);
            break;
        case Kind::warning:
            MessageBox::warning(&parent, title, text);
            break;
        case Kind::error:
            MessageBox::error(&parent, title, text);
            break;
        case Kind::question:
            got = MessageBox::question(&parent, title, text);
            break;
        case Kind::confirm:
            got = MessageBox::confirm(&parent, title, text);
            break;
        }
        QVERIFY(seen);
        QCOMPARE(title_seen, title);
        QCOMPARE(text_seen, text);
        QCOMPARE(icon_seen, icon);
        QCOMPARE(captions, buttons);
        QVERIFY(pressed);
        QCOMPARE(got, answer);
    }

    void testModeRecordsTheKindAndAnswersOnlyQuestions() {
        MessageBox::set_test_mode(true);
        MessageBox::clear();
        MessageBox::set_next_answer(true);
        MessageBox::error(nullptr, "t", "failed");
        MessageBox::warning(nullptr, "t", "refused");
        // The queued answer was left for the box that asks.
        QVERIFY(MessageBox::confirm(nullptr, "t", "go on?"));
        QVERIFY(!MessageBox::question(nullptr, "t", "again?"));
        QCOMPARE(MessageBox::shown(), (QStringList{"t|failed", "t|refused", "t|go on?", "t|again?"}));
        QCOMPARE(MessageBox::kinds(), (QList<Kind>{Kind::error, Kind::warning, Kind::confirm, Kind::question}));
    }

    void fileDialogsSpeakChinese() {
        QTemporaryDir dir;
        QWidget parent;
        parent.show();
        // A desktop's own dialog is no widget of the program and would speak the desktop's language.
        bool own_dialog = false;
        QString title;
        QStringList labels;
        QStringList buttons;
        QTimer::singleShot(0, [&] {
            QWidget* w = QApplication::activeModalWidget();
            auto* dialog = qobject_cast<QFileDialog*>(w);
            own_dialog = dialog != nullptr;
            if (!dialog) {
                if (w)
                    w->close();
                return;
            }
            title = dialog->windowTitle();
            for (QLabel* l : dialog->findChildren<QLabel*>())
                if (l->isVisible())
                    labels << readable(l->text());
            for (QAbstractButton* b : dialog->findChild<QDialogButtonBox*>()->buttons())
                buttons << readable(b->text());
            buttons.sort();
            dialog->reject();
        });
        const QString name =
            FileDialog::get_save_file_name(&parent, QStringLiteral("保存组号结果"), dir.path(),
                                           QStringLiteral("组号结果文件(*.txt)|*.txt"), QStringLiteral(".txt"));
        QVERIFY(own_dialog);
        QVERIFY(name.isEmpty());
        QCOMPARE(title, QString("保存组号结果"));
        for (const char* label : {"查找范围：", "文件名称：", "文件类型："})
            QVERIFY2(labels.contains(QString::fromUtf8(label)), qPrintable(labels.join('|')));
        QCOMPARE(buttons, (QStringList{"保存", "取消"}));
    }

    void fileListNamesFoldersInChinese() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("save"));
        QCOMPARE(QAbstractFileIconProvider().type(QFileInfo(dir.path() + "/save")), QString("文件夹"));
        QCOMPARE(QAbstractFileIconProvider().type(QFileInfo("/")), QString("驱动器"));
    }
};

QTEST_MAIN(TestMessageBox)
#include "test_message_box.moc"
