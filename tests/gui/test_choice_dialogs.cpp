#include "combination/group_condition_lines.h"
#include "dialogs/Tf_getchoiceextend.h"
#include "dialogs/Tf_getchoiceextend_plus.h"
#include "dialogs/Tf_selfcond.h"
#include "dialogs/Tf_wsset.h"
#include "gui_test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace rz;

namespace {

const QColor k_normal(53, 191, 202);
const QColor k_picked(227, 28, 199);

ChoiceRequest request(int start, int end, ValueSet selected = {}, bool helpers = false) {
    ChoiceRequest r;
    r.start = start;
    r.end = end;
    r.helpers = helpers;
    r.selected = std::move(selected);
    return r;
}

template <typename T = QWidget> T* child(const QWidget* parent, const QString& name) {
    return test::find_child<T>(parent, name);
}

void check(const QWidget* parent, const QString& name, bool on = true) {
    auto* box = child<QAbstractButton>(parent, name);
    QVERIFY2(box, qPrintable(name));
    box->setChecked(on);
}

void type(const QWidget* parent, const QString& name, const QString& text) {
    auto* edit = child<QLineEdit>(parent, name);
    QVERIFY2(edit, qPrintable(name));
    edit->setText(text);
}

QColor colour(const QLabel* label) {
    return label->palette().color(QPalette::Window);
}

void set_item(QListWidget* list, int row, bool on) {
    list->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

ValueSet checked_texts(const QListWidget* list) {
    ValueSet out;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            out.push_back(list->item(i)->text().toInt());
    return out;
}

} // namespace

class TestChoiceDialogs : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::GuiFixture> fx;
    std::unique_ptr<Tf_getchoiceextend> grid;
    std::unique_ptr<Tf_getchoiceextend_plus> plus;

    void click_value(int v) {
        QLabel* label = grid->value_label(v);
        QVERIFY(label);
        QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
    }

private slots:
    void init() {
        fx = std::make_unique<test::GuiFixture>();
        grid = std::make_unique<Tf_getchoiceextend>();
        plus = std::make_unique<Tf_getchoiceextend_plus>();
    }
    void cleanup() {
        plus.reset();
        grid.reset();
        fx.reset();
    }

    void gridShowsOnlyTheRangeInRowsOfTwenty() {
        grid->prepare(request(3, 45, {2, 5, 45, 46}));
        grid->show();
        QCOMPARE(grid->windowTitle(), QStringLiteral("取值选择"));
        for (int v = 0; v <= 180; ++v) {
            QLabel* label = grid->value_label(v);
            QVERIFY(label);
            QCOMPARE(label->objectName(), QStringLiteral("lbl_%1").arg(v));
            QCOMPARE(label->text(), QString::number(v));
            QCOMPARE(label->isHidden(), v < 3 || v > 45);
        }
        QVERIFY(!grid->value_label(181));
        QVERIFY(!grid->value_label(-1));
        const struct {
            int v;
            QPoint at;
        } places[] = {{3, {5, 5}}, {4, {35, 5}}, {22, {575, 5}}, {23, {5, 35}}, {45, {65, 65}}};
        for (const auto& p : places) {
            QLabel* label = grid->value_label(p.v);
            QCOMPARE(label->pos(), p.at);
            QCOMPARE(label->size(), QSize(25, 25));
            QVERIFY(label->alignment() & Qt::AlignHCenter);
            QVERIFY(label->alignment() & Qt::AlignVCenter);
        }
        // Values outside the range are not taken over.
        QCOMPARE(grid->selection(), (ValueSet{5, 45}));
    }

    void gridHeightFollowsTheRows() {
        grid->prepare(request(0, 19));
        const int one_row = grid->height();
        grid->prepare(request(0, 180));
        QCOMPARE(grid->height(), one_row + 9 * 30);
        grid->prepare(request(100, 120));
        QCOMPARE(grid->height(), one_row + 30);
    }

    void gridCentresOnTheScreen() {
        grid->prepare(request(1, 10));
        grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
        const QPoint centre = grid->screen()->availableGeometry().center();
        QVERIFY2((grid->frameGeometry().center() - centre).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1,%2")
                                .arg(grid->frameGeometry().center().x())
                                .arg(grid->frameGeometry().center().y())));
    }

    void clickTogglesAndColours() {
        grid->prepare(request(1, 10, {2}));
        grid->show();
        QCOMPARE(colour(grid->value_label(2)), k_picked);
        QCOMPARE(colour(grid->value_label(7)), k_normal);
        click_value(7);
        QCOMPARE(colour(grid->value_label(7)), k_picked);
        QCOMPARE(grid->selection(), (ValueSet{2, 7}));
        click_value(2);
        QCOMPARE(colour(grid->value_label(2)), k_normal);
        QCOMPARE(grid->selection(), (ValueSet{7}));
        // A fresh prepare forgets the clicks.
        grid->prepare(request(1, 10));
        QCOMPARE(colour(grid->value_label(7)), k_normal);
        QCOMPARE(grid->selection(), ValueSet{});
    }

    void rangeButtons() {
        const struct {
            const char* button;
            ValueSet expected;
        } cases[] = {{"b_fx", {10, 13, 14}}, {"b_qx", {10, 11, 12, 13, 14}}, {"b_qbx", {}}, {"b_cz", {}}};
        for (const auto& c : cases) {
            grid->prepare(request(10, 14, {11, 12}, true));
            grid->show();
            check(grid.get(), "cb_jo");
            test::click_button(grid.get(), QString::fromLatin1(c.button));
            QCOMPARE(grid->selection(), c.expected);
            QCOMPARE(colour(grid->value_label(10)),
                     c.expected.empty() || c.expected.front() != 10 ? k_normal : k_picked);
            // Only "重置" touches the helpers.
            QCOMPARE(child<QCheckBox>(grid.get(), "cb_jo")->isChecked(), QByteArray(c.button) != "b_cz");
        }
        const struct {
            const char* name;
            const char* caption;
        } captions[] = {{"b_qx", "全选"}, {"b_qbx", "全不选"},  {"b_fx", "反选"},       {"b_cz", "重置"},
                        {"b_ok", "确定"}, {"b_cancel", "取消"}, {"b_glzs", "过滤助手"}, {"b_atjxz", "按条件选择"}};
        for (const auto& c : captions)
            QCOMPARE(child<QPushButton>(grid.get(), QString::fromLatin1(c.name))->text(), QString::fromUtf8(c.caption));
    }

    void chooseReturnsTheSelectionOnlyOnOk() {
        ValueSet out{99};
        test::when_modal([this] {
            click_value(4);
            click_value(6);
            test::click_button(grid.get(), "b_ok");
        });
        QVERIFY(grid->choose(request(0, 8, {6, 8}), out));
        QCOMPARE(out, (ValueSet{4, 8}));

        test::when_modal([this] {
            click_value(1);
            test::click_button(grid.get(), "b_cancel");
        });
        QVERIFY(!grid->choose(request(0, 8, {2}), out));
        QCOMPARE(out, (ValueSet{4, 8}));
    }

    void helperGroupFollowsTheRequest() {
        auto* group = child<QGroupBox>(grid.get(), "gb_helpers");
        QVERIFY(group);
        grid->prepare(request(0, 10));
        QVERIFY(group->isHidden());

        ChoiceRequest r = request(1, 35, {}, true);
        r.number_mode = true;
        r.last_value = 5;
        grid->prepare(r);
        QVERIFY(!group->isHidden());
        for (const char* name : {"cb_zf", "e_zffrom", "e_zfto", "cb_eqjz", "e_eqjzfrom", "e_eqjzto"})
            QVERIFY2(!child(grid.get(), QString::fromLatin1(name))->isEnabled(), name);
        QVERIFY(child(grid.get(), "cb_qzfw")->isEnabled());
        QVERIFY(!child(grid.get(), "b_glzs")->isEnabled());
        // The check list's extra helpers are not on the grid.
        QVERIFY(!grid->findChild<QLineEdit*>("e_ws"));
        QVERIFY(!grid->findChild<QCheckBox*>("cb_mod6"));

        r.number_mode = false;
        grid->prepare(r);
        QVERIFY(child(grid.get(), "cb_zf")->isEnabled());
        QVERIFY(child(grid.get(), "e_eqjzto")->isEnabled());
        r.last_value.reset();
        grid->prepare(r);
        QVERIFY(!child(grid.get(), "cb_zf")->isEnabled());

        for (const char* name : {"cb_jo", "cb_mod3", "cb_mod5_4", "e_qzfwfrom", "e_zfto"})
            QCOMPARE(child(grid.get(), QString::fromLatin1(name))->toolTip(),
                     QStringLiteral("设置好条件后,请点击'按条件选择'按钮"));
    }

    void selectByConditionTakesOddValuesInTheRange() {
        grid->prepare(request(0, 20, {0, 2, 20}, true));
        grid->show();
        check(grid.get(), "cb_jo");
        check(grid.get(), "rb_js");
        check(grid.get(), "cb_qzfw");
        type(grid.get(), "e_qzfwfrom", "5");
        type(grid.get(), "e_qzfwto", "12");
        test::click_button(grid.get(), "b_atjxz");
        QCOMPARE(grid->selection(), (ValueSet{5, 7, 9, 11}));
        QCOMPARE(colour(grid->value_label(7)), k_picked);
        QCOMPARE(colour(grid->value_label(2)), k_normal);
        QVERIFY(MessageBox::shown().isEmpty());

        check(grid.get(), "rb_os");
        check(grid.get(), "cb_mod3");
        check(grid.get(), "cb_mod3_0");
        test::click_button(grid.get(), "b_atjxz");
        QCOMPARE(grid->selection(), (ValueSet{6, 12}));
    }

    void selectByConditionUsesTheLastValue() {
        ChoiceRequest r = request(0, 30, {}, true);
        r.last_value = 10;
        grid->prepare(r);
        grid->show();
        check(grid.get(), "cb_zf");
        type(grid.get(), "e_zffrom", "4");
        type(grid.get(), "e_zfto", "5");
        test::click_button(grid.get(), "b_atjxz");
        QCOMPARE(grid->selection(), (ValueSet{5, 6, 14, 15}));

        check(grid.get(), "cb_zf", false);
        check(grid.get(), "cb_eqjz");
        type(grid.get(), "e_eqjzfrom", "11.5");
        type(grid.get(), "e_eqjzto", "12");
        test::click_button(grid.get(), "b_atjxz");
        QCOMPARE(grid->selection(), (ValueSet{13, 14}));
    }

    void emptyBoundStopsWithItsMessage() {
        const struct {
            const char* box;
            const char* from;
            const char* message;
        } cases[] = {{"cb_qzfw", "e_qzfwfrom", "取值范围未输入数据"},
                     {"cb_zf", "e_zffrom", "变化量未输入数据"},
                     {"cb_eqjz", "e_eqjzfrom", "二期均值未输入数据"}};
        for (const auto& c : cases) {
            MessageBox::clear();
            ChoiceRequest r = request(0, 20, {3, 4}, true);
            r.last_value = 6;
            grid->prepare(r);
            grid->show();
            check(grid.get(), "cb_jo");
            check(grid.get(), QString::fromLatin1(c.box));
            type(grid.get(), QString::fromLatin1(c.from), "1");
            test::click_button(grid.get(), "b_atjxz");
            QCOMPARE(MessageBox::shown(), QStringList{QStringLiteral("rorirez|") + QString::fromUtf8(c.message)});
            // The range was cleared before the scan; nothing had passed when it stopped.
            QCOMPARE(grid->selection(), ValueSet{});
            QCOMPARE(colour(grid->value_label(3)), k_normal);
            QVERIFY(grid->isVisible());
        }
    }

    void checkListOffersOnlyTheRange() {
        QListWidget* list = plus->list();
        QCOMPARE(plus->windowTitle(), QStringLiteral("取值选择"));
        QCOMPARE(list->count(), 2001);
        QCOMPARE(list->item(0)->text(), QStringLiteral("0"));
        QCOMPARE(list->item(2000)->text(), QStringLiteral("2000"));
        plus->prepare(request(50, 100, {3, 50, 77, 150}, true));
        for (int v : {0, 49, 101, 2000}) {
            QVERIFY(!(list->item(v)->flags() & Qt::ItemIsEnabled));
            QVERIFY(list->item(v)->isHidden());
        }
        for (int v : {50, 100}) {
            QVERIFY(list->item(v)->flags() & Qt::ItemIsEnabled);
            QVERIFY(!list->item(v)->isHidden());
        }
        QCOMPARE(checked_texts(list), (ValueSet{50, 77}));
        QCOMPARE(plus->selection(), (ValueSet{50, 77}));

        // The next call starts from nothing checked.
        plus->prepare(request(0, 200, {120}));
        QCOMPARE(checked_texts(list), ValueSet{120});
        QVERIFY(!list->item(2000)->flags().testFlag(Qt::ItemIsEnabled));
        QVERIFY(!list->item(150)->isHidden());
        QVERIFY(child(plus.get(), "gb_helpers")->isHidden());
        QVERIFY(!child(plus.get(), "b_glzs")->isEnabled());
    }

    void checkListButtonsAndChoose() {
        plus->prepare(request(0, 4, {1}));
        plus->show();
        test::click_button(plus.get(), "b_fx");
        QCOMPARE(plus->selection(), (ValueSet{0, 2, 3, 4}));
        test::click_button(plus.get(), "b_qbx");
        QCOMPARE(plus->selection(), ValueSet{});
        test::click_button(plus.get(), "b_qx");
        QCOMPARE(plus->selection(), (ValueSet{0, 1, 2, 3, 4}));
        QCOMPARE(checked_texts(plus->list()), (ValueSet{0, 1, 2, 3, 4}));
        plus->hide();

        ValueSet out;
        test::when_modal([this] {
            set_item(plus->list(), 700, true);
            set_item(plus->list(), 5, false);
            test::click_button(plus.get(), "b_ok");
        });
        QVERIFY(plus->choose(request(0, 1000, {5, 9}), out));
        QCOMPARE(out, (ValueSet{9, 700}));
        test::when_modal([this] { test::click_button(plus.get(), "b_cancel"); });
        QVERIFY(!plus->choose(request(0, 1000, {1}), out));
        QCOMPARE(out, (ValueSet{9, 700}));
    }

    void checkListTailHelper() {
        plus->prepare(request(0, 40, {}, true));
        plus->show();
        QCOMPARE(child<QLineEdit>(plus.get(), "e_ws")->text(), QStringLiteral("0 1 2 3 4 5 6 7 8 9"));
        check(plus.get(), "cb_ws");
        test::click_button(plus.get(), "b_atjxz");
        QCOMPARE(plus->selection().size(), size_t(41));

        type(plus.get(), "e_ws", "3 7");
        test::click_button(plus.get(), "b_atjxz");
        QCOMPARE(plus->selection(), (ValueSet{3, 7, 13, 17, 23, 27, 33, 37}));

        check(plus.get(), "cb_mod6");
        check(plus.get(), "cb_mod6_1");
        test::click_button(plus.get(), "b_atjxz");
        QCOMPARE(plus->selection(), (ValueSet{7, 13, 37}));

        test::click_button(plus.get(), "b_cz");
        QCOMPARE(plus->selection(), ValueSet{});
        QVERIFY(!child<QCheckBox>(plus.get(), "cb_ws")->isChecked());
        QVERIFY(!child<QCheckBox>(plus.get(), "cb_mod6")->isChecked());
        QCOMPARE(child<QLineEdit>(plus.get(), "e_ws")->text(), QStringLiteral("3 7"));
    }

    void checkListRemaindersUpToNine() {
        plus->prepare(request(0, 100, {}, true));
        plus->show();
        for (int m = 3; m <= 9; ++m)
            for (int r = 0; r < m; ++r)
                QVERIFY(plus->findChild<QCheckBox*>(QStringLiteral("cb_mod%1_%2").arg(m).arg(r)));
        QVERIFY(!plus->findChild<QCheckBox*>("cb_mod9_9"));
        check(plus.get(), "cb_mod9");
        check(plus.get(), "cb_mod9_8");
        check(plus.get(), "cb_mod7");
        check(plus.get(), "cb_mod7_3");
        test::click_button(plus.get(), "b_atjxz");
        QCOMPARE(plus->selection(), (ValueSet{17, 80}));

        // Stops keep what was checked before the scan reached the empty bound: the range was
        // cleared first.
        check(plus.get(), "cb_qzfw");
        type(plus.get(), "e_qzfwfrom", "");
        type(plus.get(), "e_qzfwto", "90");
        test::click_button(plus.get(), "b_atjxz");
        QCOMPARE(MessageBox::shown(), QStringList{"rorirez|取值范围未输入数据"});
        QCOMPARE(plus->selection(), ValueSet{});
    }

    void selfConditionRefusals() {
        Tf_selfcond dialog(*grid);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("自设条件"));
        auto* list = child<QListWidget>(&dialog, "clb_selfcond");
        QVERIFY(list);
        const struct {
            ValueSet group;
            ValueSet counts;
            const char* message;
        } cases[] = {
            {{}, {}, "未选择号码组应出现的次数"}, {{3}, {}, "未选择号码组应出现的次数"}, {{}, {1}, "未选择号码"}};
        for (const auto& c : cases) {
            MessageBox::clear();
            GroupCondition entry;
            entry.group = c.group;
            entry.counts = c.counts;
            dialog.prepare(entry, 35, 7);
            dialog.setResult(QDialog::Rejected);
            dialog.show();
            test::click_button(&dialog, "b_ok");
            QCOMPARE(MessageBox::shown(), QStringList{QStringLiteral("rorirez|") + QString::fromUtf8(c.message)});
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
            QVERIFY(dialog.isVisible());
        }
        QVERIFY(!child(&dialog, "b_glzs")->isEnabled());
    }

    void selfConditionEntry() {
        Tf_selfcond dialog(*grid);
        GroupCondition entry;
        entry.group = {2, 30, 40};
        entry.counts = {1, 9};
        dialog.prepare(entry, 35, 7);
        dialog.show();
        auto* list = child<QListWidget>(&dialog, "clb_selfcond");
        QCOMPARE(list->count(), 35);
        QCOMPARE(list->item(0)->text(), QStringLiteral("01"));
        QCOMPARE(list->item(34)->text(), QStringLiteral("35"));
        // 40 and the count 9 lie outside this lottery's ranges.
        QCOMPARE(dialog.entry().group, (std::vector<int32_t>{2, 30}));
        QCOMPARE(dialog.entry().counts, ValueSet{1});
        QCOMPARE(child<QLineEdit>(&dialog, "e_choosegs")->text(), QStringLiteral("1  "));

        auto* quick = child<QComboBox>(&dialog, "cb_quickchoose");
        QCOMPARE(quick->count(), 12);
        QCOMPARE(quick->itemText(0), QStringLiteral("除三余零数"));
        QCOMPARE(quick->itemText(11), QStringLiteral("除五余四数"));
        quick->setCurrentIndex(6);
        emit quick->activated(6);
        QCOMPARE(dialog.entry().group, (std::vector<int32_t>{3, 7, 11, 15, 19, 23, 27, 31, 35}));

        test::click_button(&dialog, "b_qbx");
        QCOMPARE(dialog.entry().group, std::vector<int32_t>{});
        test::click_button(&dialog, "b_qx");
        QCOMPARE(dialog.entry().group.size(), size_t(35));

        set_item(list, 0, false);
        set_item(list, 2, false);
        test::click_button(&dialog, "b_fw");
        QCOMPARE(dialog.entry(), GroupCondition{});
        QCOMPARE(child<QLineEdit>(&dialog, "e_choosegs")->text(), QString());

        set_item(list, 4, true);
        set_item(list, 11, true);
        test::when_modal([this] {
            QVERIFY(grid->isVisible());
            QVERIFY(!grid->value_label(7)->isHidden());
            QVERIFY(grid->value_label(8)->isHidden());
            click_value(0);
            click_value(2);
            test::click_button(grid.get(), "b_ok");
        });
        test::click_button(&dialog, "b_choosegs");
        QCOMPARE(child<QLineEdit>(&dialog, "e_choosegs")->text(), QStringLiteral("0  2  "));
        check(&dialog, "cb_selfcondrc");
        test::click_button(&dialog, "b_ok");
        QCOMPARE(MessageBox::shown(), QStringList{});
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const GroupCondition got = dialog.entry();
        QCOMPARE(got.group, (std::vector<int32_t>{5, 12}));
        QCOMPARE(got.counts, (ValueSet{0, 2}));
        QVERIFY(got.tolerant);
        QVERIFY(!got.count_once);
        QCOMPARE(self_condition_line(got), QStringLiteral("号码组: 5  12  ;出现个数: 0  2  容错"));
    }

    void selfConditionEditLeavesTheEntryOnCancel() {
        Tf_selfcond dialog(*grid);
        GroupCondition entry;
        entry.group = {1, 2};
        entry.counts = {1};
        const GroupCondition before = entry;
        test::when_modal([&dialog] {
            set_item(dialog.findChild<QListWidget*>("clb_selfcond"), 5, true);
            test::click_button(&dialog, "b_cancel");
        });
        QVERIFY(!dialog.edit(entry, 35, 7));
        QCOMPARE(entry, before);

        test::when_modal([&dialog] {
            set_item(dialog.findChild<QListWidget*>("clb_selfcond"), 5, true);
            test::click_button(&dialog, "b_ok");
        });
        QVERIFY(dialog.edit(entry, 35, 7));
        QCOMPARE(entry.group, (std::vector<int32_t>{1, 2, 6}));
        QCOMPARE(entry.counts, ValueSet{1});
        QCOMPARE(self_condition_line(entry), QStringLiteral("号码组: 1  2  6  ;出现个数: 1  "));
    }

    void tailSettingRefusals() {
        Tf_wsset dialog(*grid);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("尾数设置"));
        const struct {
            ValueSet digits;
            ValueSet counts;
            const char* message;
        } cases[] = {{{}, {}, "未选择号码"}, {{}, {2}, "未选择号码"}, {{4}, {}, "未选择尾号组应出现的次数"}};
        for (const auto& c : cases) {
            MessageBox::clear();
            GroupCondition entry;
            entry.group = c.digits;
            entry.counts = c.counts;
            dialog.prepare(entry, 7);
            dialog.setResult(QDialog::Rejected);
            dialog.show();
            test::click_button(&dialog, "b_ok");
            QCOMPARE(MessageBox::shown(), QStringList{QStringLiteral("rorirez|") + QString::fromUtf8(c.message)});
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
        }
        QVERIFY(!child(&dialog, "b_glzs")->isEnabled());
    }

    void tailSettingEntry() {
        Tf_wsset dialog(*grid);
        auto* digits = child<QListWidget>(&dialog, "cb1");
        auto* once = child<QCheckBox>(&dialog, "cb_onlyone");
        QVERIFY(digits);
        QVERIFY(once);
        QCOMPARE(once->text(), QStringLiteral("相同尾数仅计算一次"));
        QCOMPARE(digits->count(), 10);
        QCOMPARE(digits->item(9)->text(), QStringLiteral("9"));

        GroupCondition old;
        old.group = {0, 8};
        old.counts = {3};
        dialog.prepare(old, 7);
        QVERIFY(!once->isChecked());
        QCOMPARE(dialog.entry(), old);

        dialog.prepare({}, 7);
        dialog.show();
        QVERIFY(once->isChecked());
        test::click_button(&dialog, "b_qx");
        QCOMPARE(dialog.entry().group.size(), size_t(10));
        test::click_button(&dialog, "b_fw");
        QCOMPARE(dialog.entry().group, std::vector<int32_t>{});

        set_item(digits, 1, true);
        set_item(digits, 3, true);
        test::when_modal([this] {
            QVERIFY(grid->value_label(8)->isHidden());
            click_value(2);
            test::click_button(grid.get(), "b_ok");
        });
        test::click_button(&dialog, "b_choosegs");
        check(&dialog, "cb_selfcond_ws_rc");
        test::click_button(&dialog, "b_ok");
        QCOMPARE(MessageBox::shown(), QStringList{});
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        GroupCondition got = dialog.entry();
        QCOMPARE(got.group, (std::vector<int32_t>{1, 3}));
        QCOMPARE(got.counts, ValueSet{2});
        QVERIFY(got.tolerant);
        QVERIFY(got.count_once);
        QCOMPARE(tail_setting_line(got), QStringLiteral("尾号组: 1  3  ;出现个数: 2  容错(相同尾数仅计算一次)"));
        got.tolerant = false;
        got.count_once = false;
        QCOMPARE(tail_setting_line(got), QStringLiteral("尾号组: 1  3  ;出现个数: 2  "));
    }
};

QTEST_MAIN(TestChoiceDialogs)
#include "test_choice_dialogs.moc"
