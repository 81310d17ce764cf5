#include "dialogs/Tf_condchoice.h"
#include "dialogs/Tf_groupfilter.h"
#include "dialogs/Tf_qh.h"
#include "dialogs/Tf_xgzh.h"
#include "dialogs/Tf_zq_lczh.h"
#include "gui_test_support.h"
#include "history/t_s_dm.h"
#include "shell/Tf_hint.h"
#include "util/atomic_file.h"
#include "util/gbk.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace rz;

Q_DECLARE_METATYPE(std::optional<std::vector<int32_t>>)

namespace {

// Runs `act` on the dialog once its modal loop is running. Every act closes the dialog; one still
// open afterwards fails the test and is rejected, so the test never blocks.
void when_shown(QDialog* dlg, std::function<void()> act) {
    QTimer::singleShot(0, dlg, [dlg, act = std::move(act)] {
        QVERIFY(dlg->isVisible());
        act();
        if (dlg->isVisible()) {
            dlg->reject();
            QFAIL("the dialog was left open");
        }
    });
}

} // namespace

class TestZhDialogs : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::GuiFixture> fx;

private slots:
    void init() { fx = std::make_unique<test::GuiFixture>(); }
    void cleanup() { fx.reset(); }

    void issuePickerListsEveryIssueAndLeavesTheCursor() {
        t_s_dm hist;
        const int32_t issues[] = {2024001, 2024002, 2024010, 2025001};
        for (int32_t issue : issues) {
            hist.append();
            QVERIFY(hist.set_field(0, issue).is_ok());
            QVERIFY(hist.set_field(1, 5).is_ok());
        }
        hist.go_to(2);

        Tf_qh dlg;
        QCOMPARE(dlg.windowTitle(), QStringLiteral("选择期号"));
        QCOMPARE(dlg.findChild<QLabel*>("Label1")->text(), QStringLiteral("期号"));
        QCOMPARE(dlg.findChild<QPushButton*>("b_ok")->text(), QStringLiteral("确定"));

        // Preselected last issue, taken with 确定.
        when_shown(&dlg, [&] {
            QComboBox* cb = dlg.cb_qh();
            QCOMPARE(cb->count(), 4);
            for (int i = 0; i < 4; ++i)
                QCOMPARE(cb->itemText(i), QString::number(issues[i]));
            QCOMPARE(cb->currentIndex(), 3);
            test::click_button(&dlg, "b_ok");
        });
        QCOMPARE(dlg.choose(hist), std::optional<int32_t>(2025001));
        QCOMPARE(hist.rec_no(), 2);

        // Another issue chosen; the list is refilled, not appended to.
        when_shown(&dlg, [&] {
            QCOMPARE(dlg.cb_qh()->count(), 4);
            QCOMPARE(dlg.cb_qh()->currentIndex(), 3);
            dlg.cb_qh()->setCurrentIndex(1);
            test::click_button(&dlg, "b_ok");
        });
        QCOMPARE(dlg.choose(hist), std::optional<int32_t>(2024002));

        when_shown(&dlg, [&] { dlg.reject(); });
        QCOMPARE(dlg.choose(hist), std::nullopt);
        QCOMPARE(hist.rec_no(), 2);
        QCOMPARE(hist.record_count(), 4);

        t_s_dm empty;
        when_shown(&dlg, [&] {
            QCOMPARE(dlg.cb_qh()->count(), 0);
            test::click_button(&dlg, "b_ok");
        });
        QCOMPARE(dlg.choose(empty), std::nullopt);
    }

    void editDialogMasksFollowTheShape_data() {
        QTest::addColumn<int>("main_count");
        QTest::addColumn<int>("spec_count");
        QTest::addColumn<QString>("main_mask");
        QTest::addColumn<QString>("spec_mask");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::newRow("seven and one") << 7 << 1 << "00-00-00-00-00-00-00;_"
                                       << "00;_"
                                       << "01051218222730"
                                       << "01-05-12-18-22-27-30";
        QTest::newRow("six and two") << 6 << 2 << "00-00-00-00-00-00;_"
                                     << "00-00;_"
                                     << "030912202633"
                                     << "03-09-12-20-26-33";
    }

    void editDialogMasksFollowTheShape() {
        QFETCH(int, main_count);
        QFETCH(int, spec_count);
        QFETCH(QString, main_mask);
        QFETCH(QString, spec_mask);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QCOMPARE(number_mask(main_count), main_mask);

        Tf_xgzh dlg;
        LotteryShape shape;
        shape.main_count = main_count;
        shape.spec_count = spec_count;
        dlg.e_zh()->setText(QStringLiteral("left over"));
        dlg.prepare(QStringLiteral("添加组号"), shape, QStringLiteral("红号"), QStringLiteral("蓝号"), false, false);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("添加组号"));
        QCOMPARE(dlg.e_zh()->inputMask(), main_mask);
        QCOMPARE(dlg.e_spec()->inputMask(), spec_mask);
        QCOMPARE(dlg.e_qs()->inputMask(), QStringLiteral("0000000;_"));
        QCOMPARE(dlg.l_zh()->text(), QStringLiteral("红号"));
        QCOMPARE(dlg.l_spec()->text(), QStringLiteral("蓝号"));
        QCOMPARE(dlg.l_qs()->text(), QStringLiteral("期数"));
        QCOMPARE(parse_dash_numbers(dlg.e_zh()->text(), main_count), std::nullopt);

        when_shown(&dlg, [&] {
            QVERIFY(!dlg.e_qs()->isVisible());
            QVERIFY(!dlg.e_spec()->isVisible());
            QCOMPARE(dlg.focusWidget(), dlg.e_zh());
            QTest::keyClicks(dlg.e_zh(), typed);
            test::click_button(&dlg, "b_ok");
        });
        QCOMPARE(dlg.exec(), int(QDialog::Accepted));
        QCOMPARE(dlg.e_zh()->text(), text);
        const auto numbers = parse_dash_numbers(dlg.e_zh()->text(), main_count);
        QVERIFY(numbers);
        QCOMPARE(int(numbers->size()), main_count);
        QCOMPARE(numbers->front(), text.left(2).toInt());
        QCOMPARE(numbers->back(), text.right(2).toInt());
    }

    void editDialogFocusesTheFirstVisibleEdit() {
        struct Case {
            bool qs, spec, zh;
            const char* focused;
        };
        const Case cases[] = {
            {true, true, true, "e_qs"},
            {false, true, true, "e_zh"},
            {false, true, false, "e_spec"},
        };
        tcpstyle type;
        type.main_count = 7;
        type.spec_count = 1;
        type.main_label = "红号";
        type.spec_label = "特别号";
        for (const Case& c : cases) {
            Tf_xgzh dlg;
            dlg.prepare(QStringLiteral("修改开奖号"), type, c.qs, c.spec, c.zh);
            QCOMPARE(dlg.l_spec()->text(), QStringLiteral("特别号"));
            when_shown(&dlg, [&] {
                QCOMPARE(dlg.e_qs()->isVisible(), c.qs);
                QCOMPARE(dlg.l_qs()->isVisible(), c.qs);
                QCOMPARE(dlg.e_spec()->isVisible(), c.spec);
                QCOMPARE(dlg.e_zh()->isVisible(), c.zh);
                QVERIFY(dlg.focusWidget());
                QCOMPARE(dlg.focusWidget()->objectName(), QString::fromLatin1(c.focused));
                test::click_button(&dlg, "b_cancel");
            });
            QCOMPARE(dlg.exec(), int(QDialog::Rejected));
        }
    }

    void parseDashNumbers_data() {
        using Numbers = std::optional<std::vector<int32_t>>;
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::addColumn<Numbers>("expected");
        QTest::newRow("masked seven") << "01-05-12-18-22-27-30" << 7
                                      << Numbers(std::vector<int32_t>{1, 5, 12, 18, 22, 27, 30});
        QTest::newRow("blanks around") << " 3 - 9 -12" << 3 << Numbers(std::vector<int32_t>{3, 9, 12});
        QTest::newRow("one number") << "07" << 1 << Numbers(std::vector<int32_t>{7});
        QTest::newRow("too few") << "01-02-03" << 4 << Numbers();
        QTest::newRow("too many") << "01-02-03-04" << 3 << Numbers();
        QTest::newRow("empty part") << "01--03" << 3 << Numbers();
        QTest::newRow("blank part") << "01- -03" << 3 << Numbers();
        QTest::newRow("letters") << "01-0x-03" << 3 << Numbers();
        QTest::newRow("empty text") << "" << 1 << Numbers();
        QTest::newRow("unfilled mask") << "--" << 3 << Numbers();
        QTest::newRow("no count") << "" << 0 << Numbers();
    }

    void parseDashNumbers() {
        using Numbers = std::optional<std::vector<int32_t>>;
        QFETCH(QString, text);
        QFETCH(int, count);
        QFETCH(Numbers, expected);
        QCOMPARE(parse_dash_numbers(text, count), expected);
    }

    void filterOutListLoadsAndSavesTrimmedLines() {
        Tf_zq_lczh dlg;
        QCOMPARE(dlg.windowTitle(), QStringLiteral("滤除组号"));
        dlg.prepare(7, fx->app_dir());
        dlg.show();
        const QString in = fx->app_dir() + "in.txt";
        QVERIFY(write_file_atomic(in.toStdString(), "  01 02 05 07 09 13 14 \r\n03 04 05 06 07 08 09\t\r\n"));

        dlg.m_delete()->setPlainText(QStringLiteral("old"));
        FileDialog::set_next_file_name(QString()); // cancelled
        test::click_button(&dlg, "b_load");
        QCOMPARE(dlg.lines(), QStringLiteral("old"));

        FileDialog::set_next_file_name(in);
        test::click_button(&dlg, "b_load");
        QCOMPARE(dlg.lines(), QStringLiteral("01 02 05 07 09 13 14\n03 04 05 06 07 08 09"));

        dlg.m_delete()->setPlainText(QStringLiteral(" 01 02 05 07 09 13 14\n11 12 13 14 15 16 17  \n"));
        FileDialog::set_next_file_name(fx->app_dir() + "out");
        test::click_button(&dlg, "b_save");
        QCOMPARE(test::file_bytes(fx->app_dir() + "out.txt"),
                 QByteArray("01 02 05 07 09 13 14\r\n11 12 13 14 15 16 17\r\n"));

        test::click_button(&dlg, "b_clear");
        QCOMPARE(dlg.lines(), QString());
        FileDialog::set_next_file_name(fx->app_dir() + "out.txt");
        test::click_button(&dlg, "b_load");
        QCOMPARE(dlg.lines(), QStringLiteral("01 02 05 07 09 13 14\n11 12 13 14 15 16 17"));
        QCOMPARE(FileDialog::titles(), QStringList({" 打开要滤除的组号存储文件", " 打开要滤除的组号存储文件",
                                                    "保存要滤除的组号", " 打开要滤除的组号存储文件"}));

        // A file that cannot be read: a message, the list kept.
        FileDialog::set_next_file_name(fx->app_dir() + "missing.txt");
        test::click_button(&dlg, "b_load");
        QCOMPARE(dlg.lines(), QStringLiteral("01 02 05 07 09 13 14\n11 12 13 14 15 16 17"));
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY(MessageBox::shown().first().startsWith(QStringLiteral("滤除组号|")));
    }

    void filterOutListKeepsGbkText() {
        Tf_zq_lczh dlg;
        dlg.prepare(7, fx->app_dir());
        dlg.show();
        dlg.m_delete()->setPlainText(QStringLiteral("号码 01"));
        FileDialog::set_next_file_name(fx->app_dir() + "gbk.txt");
        test::click_button(&dlg, "b_save");
        QCOMPARE(test::file_bytes(fx->app_dir() + "gbk.txt"),
                 QByteArray::fromStdString(utf8_to_gbk("号码 01") + "\r\n"));
    }

    void filterOutHintPerCount_data() {
        QTest::addColumn<int>("main_count");
        QTest::addColumn<QString>("example");
        QTest::newRow("5") << 5 << "01 03 06 07 09";
        QTest::newRow("6") << 6 << "01 03 04 08 09 12";
        QTest::newRow("7") << 7 << "01 02 05 07 09 13 14";
    }

    void filterOutHintPerCount() {
        QFETCH(int, main_count);
        QFETCH(QString, example);
        const QString expected = "号码组格式如：" + example +
                                 "，当输完一条组号，可按回车键换行输入下一条组号（不能留空行,号码间只能一个空格）";
        QCOMPARE(Tf_zq_lczh::hint_text(main_count), expected);

        Tf_zq_lczh dlg;
        Tf_hint hint(&dlg);
        dlg.set_hint_window(&hint);
        dlg.prepare(main_count, fx->app_dir());
        dlg.show();
        QString title, text;
        when_shown(&hint, [&] {
            title = hint.windowTitle();
            text = hint.m_hint()->toPlainText();
            hint.accept();
        });
        test::click_button(&dlg, "b_hint");
        QCOMPARE(title, QStringLiteral("滤除组号输入提示"));
        QCOMPARE(text, expected);
        QCOMPARE(hint.windowTitle(), QStringLiteral("提示"));
        QVERIFY(!hint.isVisible());
    }

    void groupFilterKeepsAListOfFiles() {
        Tf_groupfilter dlg(fx->app_dir());
        QCOMPARE(dlg.windowTitle(), QStringLiteral("批量过滤"));
        QListWidget* list = dlg.lb_cond();
        QCOMPARE(list, dlg.findChild<QListWidget*>("lb_cond"));
        dlg.show();

        const QString a = fx->app_dir() + "save/a.zh";
        const QString b = fx->app_dir() + "save/b.zh";
        const QString c = fx->app_dir() + "save/c.zh";
        for (const QString& name : {a, QString(), b, c}) {
            FileDialog::set_next_file_name(name);
            test::click_button(&dlg, "b_add");
        }
        QCOMPARE(dlg.files(), QStringList({a, b, c}));
        QCOMPARE(test::list_texts(list), dlg.files());
        QCOMPARE(FileDialog::titles().size(), 4);
        QCOMPARE(FileDialog::titles().first(), QStringLiteral(" 加入过滤条件文件"));

        list->setCurrentRow(1);
        test::click_button(&dlg, "b_delete");
        QCOMPARE(dlg.files(), QStringList({a, c}));
        list->clearSelection();
        list->setCurrentItem(nullptr);
        test::click_button(&dlg, "b_delete");
        QCOMPARE(dlg.files(), QStringList({a, c}));

        when_shown(&dlg, [&] { test::click_button(&dlg, "b_start"); });
        QVERIFY(dlg.ask());
        when_shown(&dlg, [&] { test::click_button(&dlg, "b_return"); });
        QVERIFY(!dlg.ask());
        QCOMPARE(dlg.files(), QStringList({a, c}));

        test::click_button(&dlg, "b_clear");
        QVERIFY(dlg.files().isEmpty());
    }

    void conditionChoiceReturnsTheLineMode() {
        Tf_condchoice dlg;
        QCOMPARE(dlg.windowTitle(), QStringLiteral("选择"));
        QVERIFY(dlg.rb_all()->isChecked());
        QCOMPARE(dlg.rb_all()->text(), QStringLiteral("全部显示"));
        QCOMPARE(dlg.rb_right()->text(), QStringLiteral("只显示对"));
        QCOMPARE(dlg.rb_wrong()->text(), QStringLiteral("只显示错"));

        when_shown(&dlg, [&] { test::click_button(&dlg, "b_ok"); });
        QCOMPARE(dlg.ask(), 1);

        struct Case {
            QRadioButton* radio;
            int mode;
        };
        const Case cases[] = {{dlg.rb_right(), 2}, {dlg.rb_wrong(), 3}, {dlg.rb_all(), 1}};
        for (const Case& c : cases) {
            when_shown(&dlg, [&] {
                c.radio->click();
                test::click_button(&dlg, "b_ok");
            });
            QCOMPARE(dlg.ask(), c.mode);
        }

        when_shown(&dlg, [&] {
            dlg.rb_right()->click();
            dlg.reject();
        });
        QCOMPARE(dlg.ask(), 0);
    }
};

QTEST_MAIN(TestZhDialogs)
#include "test_zh_dialogs.moc"
