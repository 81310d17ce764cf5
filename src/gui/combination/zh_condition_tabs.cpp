#include "combination/zh_condition_tabs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <initializer_list>
#include <vector>

namespace rz {
namespace {

// Which conditions each tab holds, in the order they are listed.
struct TabLayout {
    const char* caption;
    std::vector<int> members;
};

struct GroupLayout {
    const char* caption;
    std::vector<TabLayout> sub; // one entry without caption: no sub-tabs
};

const std::vector<GroupLayout>& layouts() {
    static const std::vector<GroupLayout> l = {
        {"常规1", {{nullptr, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 18}}}},
        {"常规2", {{nullptr, {14, 16, 17, 19, 20, 21, 22, 23, 34, 35}}}},
        {"常规3", {{nullptr, {24, 25, 26, 27, 95, 111, 37, 38, 39, 40, 41}}}},
        {"常规4", {{nullptr, {88, 89, 90, 91, 92, 93, 94}}}},
        {"振幅系列", {{"振幅系列一", {42, 43, 44, 45, 46, 47, 48}}, {"振幅系列二", {49, 50, 51}}}},
        {"自设条件", {}},
        {"尾数设置", {}},
        {"线和",
         {{"间隔一", {67, 68, 69, 70, 71, 72}},
          {"间隔二", {73, 74, 75, 76, 77}},
          {"间隔三", {78, 79, 80, 81}},
          {"间隔四", {82, 83, 84, 85, 86, 87}}}},
        {"线差",
         {{"间隔一", {28, 29, 30, 31, 32, 33}},
          {"间隔二", {52, 53, 54, 55, 56}},
          {"间隔三", {57, 58, 59, 60}},
          {"间隔四", {61, 62, 63, 64, 65, 66}}}},
        {"余数",
         {{"除三余数", {11, 12, 13, 105}},
          {"除四余数", {112, 113, 114, 115, 106}},
          {"除五余数", {116, 117, 118, 119, 120, 107}}}},
        {"和值系列",
         {{"和值系列一", {96, 97, 98, 99}},
          {"和值系列二", {100, 101, 102, 103, 104}},
          {"和值系列三", {108, 109, 110}}}},
        {"遗漏系列", {{"遗漏系列一", {121, 122, 123, 124, 125, 126, 127}}, {"遗漏系列二", {128, 129, 130, 131, 132, 133}}}},
        {"自定义指标", {}},
    };
    return l;
}

QString name(const char* prefix, const char* stem, const char* suffix = "") {
    return QString::fromLatin1(prefix) + QString::fromLatin1(stem) + QString::fromLatin1(suffix);
}

QLineEdit* bound_edit(const QString& object_name, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(object_name);
    e->setValidator(new QIntValidator(0, 9999, e));
    e->setMaxLength(4);
    e->setFixedWidth(56);
    e->setEnabled(false);
    return e;
}

// One tab of condition rows.
QWidget* condition_page(const std::vector<int>& members, ZhConditionTabs& tabs) {
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    auto* header = new QLabel(QStringLiteral("容错"), page);
    grid->addWidget(header, 0, 3, Qt::AlignCenter);
    int row = 1;
    for (int slot : members) {
        const ConditionSlot* s = find_condition_slot(slot);
        if (!s)
            continue;
        auto* enable = new QCheckBox(QString::fromUtf8(s->caption) + QStringLiteral("："), page);
        enable->setObjectName(name("cb_", s->stem));
        auto* tolerant = new QCheckBox(page);
        tolerant->setObjectName(name("cb_", s->stem, "rc"));
        tolerant->setEnabled(false);
        grid->addWidget(enable, row, 0);
        grid->addWidget(tolerant, row, 3, Qt::AlignCenter);
        if (s->dialog == ChoiceDialog::range) {
            RangeRow& r = slot == k_slot_sd ? tabs.sd : tabs.cv;
            r.enable = enable;
            r.tolerant = tolerant;
            r.from = bound_edit(name("me_", s->stem, "from"), page);
            r.to = bound_edit(name("me_", s->stem, "to"), page);
            auto* bounds = new QHBoxLayout;
            bounds->addWidget(r.from);
            bounds->addWidget(new QLabel(QStringLiteral("至"), page));
            bounds->addWidget(r.to);
            bounds->addStretch();
            grid->addLayout(bounds, row, 1, 1, 2);
        } else {
            ConditionRow& r = tabs.rows[static_cast<size_t>(slot)];
            r.slot = s;
            r.enable = enable;
            r.tolerant = tolerant;
            r.values = new QLineEdit(page);
            r.values->setObjectName(name("e_", s->stem));
            r.values->setReadOnly(true);
            r.values->setMinimumWidth(260);
            r.choose = new QToolButton(page);
            r.choose->setObjectName(name("b_", s->stem));
            r.choose->setText(QStringLiteral("..."));
            r.choose->setEnabled(false);
            grid->addWidget(r.values, row, 1);
            grid->addWidget(r.choose, row, 2);
        }
        ++row;
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(row, 1);
    scroll->setWidget(page);
    return scroll;
}

} // namespace

ZhConditionTabs build_condition_tabs(QWidget* parent) {
    ZhConditionTabs tabs;
    tabs.page_control = new QTabWidget(parent);
    tabs.page_control->setObjectName(QStringLiteral("PageControl2"));
    for (const GroupLayout& group : layouts()) {
        const QString caption = QString::fromUtf8(group.caption);
        QWidget* tab = nullptr;
        if (group.sub.empty()) {
            tab = new QWidget;
            if (caption == QStringLiteral("自设条件"))
                tabs.selfcond = tab;
            else if (caption == QStringLiteral("尾数设置"))
                tabs.wsset = tab;
            else
                tabs.selfzb = tab;
        } else if (!group.sub.front().caption) {
            tab = condition_page(group.sub.front().members, tabs);
        } else {
            auto* inner = new QTabWidget;
            for (const TabLayout& sub : group.sub)
                inner->addTab(condition_page(sub.members, tabs), QString::fromUtf8(sub.caption));
            tab = inner;
        }
        tabs.page_control->addTab(tab, caption);
    }
    tabs.selfzb->setObjectName(QStringLiteral("ts_zh_selfzb"));
    return tabs;
}

} // namespace rz
