#include "indicator_pages/Tf_zbpx.h"

#include "indicator_pages/Tf_addselfzb.h"
#include "indicator_pages/Tf_fzsr.h"
#include "indicator_pages/saved_formula_lists.h"
#include "indicators/assist_lists.h"
#include "indicators/formula_engine.h"
#include "indicators/indicator_engine.h"
#include "services/message_box.h"
#include "widgets/controls.h"
#include "workspace.h"

#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace rz {
namespace {

// The system lists in tab order, each filled from the assist dialog's tab of the given caption.
struct SystemList {
    const char* name;
    const char* caption;
    const char* assist_caption;
};

constexpr std::array<SystemList, 9> k_system_lists = {{
    {"lb_cgxl", "常规系列", "常规"},
    {"lb_hzxl", "和值系列", "和值系列"},
    {"lb_zfxl", "振幅系列", "振幅系列"},
    {"lb_ylxl", "遗漏系列", "遗漏系列"},
    {"lb_ylzf", "遗漏振幅", "遗漏振幅"},
    {"lb_zfyl", "振幅遗漏", "振幅遗漏"},
    {"lb_xhxc", "线和线差", "线和线差"},
    {"lb_wsxl", "尾数系列", "尾数系列"},
    {"lb_lhxl", "特别号系列", "特别号系列"},
}};

QLineEdit* make_edit(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

QLineEdit* make_range_edit(QWidget* parent, const char* name) {
    QLineEdit* e = make_edit(parent, name);
    e->setInputMask(QStringLiteral("999;_"));
    e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
    return e;
}

QListWidget* make_list(QWidget* parent, const char* name) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    // The codes and their explanations line up in columns only in a fixed-pitch font.
    list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    list->setUniformItemSizes(true);
    return list;
}

} // namespace

Tf_zbpx::Tf_zbpx(Workspace& ws, Tf_fzsr& fzsr, Tf_addselfzb& addselfzb, QWidget* parent)
    : QWidget(parent), ws_(ws), fzsr_(fzsr), addselfzb_(addselfzb),
      rb_yyzb_(new QRadioButton(QStringLiteral("选择系统已有指标"), this)),
      rb_selfzb_(new QRadioButton(QStringLiteral("自定义指标(公式)"), this)), e_yyzb_(make_edit(this, "e_yyzb")),
      e_selfzb_(make_edit(this, "e_selfzb")),
      b_fzsr_(button(QStringLiteral("b_fzsr"), QStringLiteral(" 辅助输入"), this)), pagecontrol1_(new QTabWidget(this)),
      me_zbqzfrom_(make_range_edit(this, "me_zbqzfrom")), me_zbqzto_(make_range_edit(this, "me_zbqzto")),
      e_zbmm_(make_edit(this, "e_zbmm")), b_ok_(button(QStringLiteral("b_ok"), QStringLiteral("开始剖析"), this)),
      b_cancel_(button(QStringLiteral("b_cancel"), QStringLiteral("取消"), this)) {
    setObjectName(QStringLiteral("Tf_zbpx"));
    setWindowTitle(QStringLiteral("指标管理"));
    rb_yyzb_->setObjectName(QStringLiteral("rb_yyzb"));
    rb_selfzb_->setObjectName(QStringLiteral("rb_selfzb"));
    pagecontrol1_->setObjectName(QStringLiteral("pagecontrol1"));

    e_yyzb_->setReadOnly(true);
    e_yyzb_->setText(QStringLiteral("z_num1"));
    e_zbmm_->setText(QStringLiteral("红号一"));
    rb_yyzb_->setChecked(true);
    e_selfzb_->setEnabled(false);
    b_fzsr_->setEnabled(false);

    build_lists();

    auto* choice = new QGridLayout;
    choice->addWidget(rb_yyzb_, 0, 0);
    choice->addWidget(e_yyzb_, 0, 1);
    choice->addWidget(rb_selfzb_, 1, 0);
    choice->addWidget(e_selfzb_, 1, 1);
    choice->addWidget(b_fzsr_, 1, 2);
    choice->setColumnStretch(1, 1);

    auto* naming = new QLabel(QStringLiteral("指标命名："), this);
    naming->setBuddy(e_zbmm_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(me_zbqzfrom_);
    bottom->addWidget(new QLabel(QStringLiteral("<=指标取值范围<="), this));
    bottom->addWidget(me_zbqzto_);
    bottom->addSpacing(24);
    bottom->addWidget(naming);
    bottom->addWidget(e_zbmm_);
    bottom->addStretch();
    bottom->addWidget(b_ok_);
    bottom->addWidget(b_cancel_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addWidget(pagecontrol1_, 1);
    layout->addLayout(bottom);

    connect(rb_yyzb_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rb_yyzbClick();
    });
    connect(rb_selfzb_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rb_yyzbClick();
    });
    connect(b_fzsr_, &QPushButton::clicked, this, &Tf_zbpx::b_fzsrClick);
    connect(b_ok_, &QPushButton::clicked, this, &Tf_zbpx::b_okClick);
    connect(b_cancel_, &QPushButton::clicked, this, &Tf_zbpx::close_requested);

    set_dissection_available(false);
    load_saved_formulas(ws_, lb_save_, this);
}

void Tf_zbpx::build_lists() {
    const std::vector<AssistTab> tabs = assist_tabs(ws_.spec_label);
    for (const SystemList& spec : k_system_lists) {
        QListWidget* list = make_list(pagecontrol1_, spec.name);
        const auto tab = std::find_if(tabs.begin(), tabs.end(),
                                      [&](const AssistTab& t) { return t.caption == spec.assist_caption; });
        if (tab != tabs.end()) {
            // Same column as the assist dialog, so a line reads the same in both places.
            const size_t column = assist_column(tab->items);
            for (const AssistItem& item : tab->items)
                if (!item.code.empty())
                    list->addItem(QString::fromStdString(assist_item_text(item, column)));
        }
        pagecontrol1_->addTab(list, QString::fromUtf8(spec.caption));
        lists_.push_back(list);
    }

    auto* saved = new QWidget(pagecontrol1_);
    saved->setObjectName(QStringLiteral("ts_save"));
    lb_save_ = make_list(saved, "lb_save");
    QPushButton* add = button(QStringLiteral("b_add"), QStringLiteral("添加"), saved);
    QPushButton* remove = button(QStringLiteral("b_delete"), QStringLiteral("删除"), saved);
    QPushButton* modify = button(QStringLiteral("b_mod"), QStringLiteral("修改"), saved);
    connect(add, &QPushButton::clicked, this, &Tf_zbpx::b_addClick);
    connect(remove, &QPushButton::clicked, this, &Tf_zbpx::b_deleteClick);
    connect(modify, &QPushButton::clicked, this, &Tf_zbpx::b_modClick);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addWidget(modify);
    buttons->addStretch();
    auto* row = new QHBoxLayout(saved);
    row->addWidget(lb_save_, 1);
    row->addLayout(buttons);
    pagecontrol1_->addTab(saved, QStringLiteral("已保存的自定义指标"));
    lists_.push_back(lb_save_);

    for (QListWidget* list : lists_) {
        connect(list, &QListWidget::itemClicked, this, &Tf_zbpx::choose_line);
        list->viewport()->installEventFilter(this);
    }
}

void Tf_zbpx::set_dissection_available(bool available) {
    b_ok_->setEnabled(available);
    b_ok_->setToolTip(available ? QString() : QStringLiteral("指标剖析页随后提供"));
}

bool Tf_zbpx::eventFilter(QObject* watched, QEvent* event) {
    // A double-click anywhere in a list counts, also below its last line, where the user learns
    // that a line has to be chosen.
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (QListWidget* list : lists_) {
            if (watched == list->viewport()) {
                lb_cgxlDblClick(list);
                break;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Tf_zbpx::lb_cgxlDblClick(QListWidget* list) {
    const QList<QListWidgetItem*> chosen = list->selectedItems();
    if (chosen.isEmpty()) {
        rb_yyzb_->setChecked(true);
        MessageBox::warning(this, QString::fromLatin1(k_custom_indicator_box_title),
                            QStringLiteral("请在列表框中单击你要输入的内容"));
        return;
    }
    choose_line(chosen.first());
}

void Tf_zbpx::choose_line(const QListWidgetItem* item) {
    rb_yyzb_->setChecked(true);
    const QString line = item->text();
    const QString code = QString::fromStdString(assist_insert_text(line.toStdString()));
    e_yyzb_->setText(code);
    e_zbmm_->setText(line.mid(code.size()).trimmed());
    me_zbqzfrom_->clear();
    me_zbqzto_->clear();
}

void Tf_zbpx::rb_yyzbClick() {
    const bool own = rb_selfzb_->isChecked();
    if (own) {
        e_zbmm_->setText(QStringLiteral("自定义指标"));
        me_zbqzfrom_->clear();
        me_zbqzto_->clear();
    }
    e_yyzb_->setEnabled(!own);
    e_selfzb_->setEnabled(own);
    b_fzsr_->setEnabled(own);
}

void Tf_zbpx::b_fzsrClick() {
    QString formula;
    if (fzsr_.ask(formula))
        e_selfzb_->setText(formula);
}

void Tf_zbpx::b_addClick() {
    addselfzb_.add_selfzb(lb_save_);
}

void Tf_zbpx::b_deleteClick() {
    addselfzb_.delete_selfzb(lb_save_);
}

void Tf_zbpx::b_modClick() {
    addselfzb_.modify_selfzb(lb_save_);
}

void Tf_zbpx::b_okClick() {
    const bool own = rb_selfzb_->isChecked();
    const QString text = (own ? e_selfzb_ : e_yyzb_)->text().trimmed();
    Dissection d;
    {
        const IndicatorEngine engine = ws_.indicators();
        const FormulaEngine formulas(engine, ws_.number_matrix);
        d = dissect_indicator(formulas, text.toStdString(), me_zbqzfrom_->text().toStdString(),
                              me_zbqzto_->text().toStdString(), ws_.shape.main_count);
    }
    if (!d.status) {
        MessageBox::warning(this, QString::fromLatin1(k_custom_indicator_box_title),
                            QString::fromStdString(d.status.message()));
        return;
    }

    // The working value is the analysed indicator's slot; it lives in memory only.
    store_dissection(ws_.hist_dm, d);

    DissectionRequest request;
    (own ? request.formula : request.expression) = text.toStdString();
    request.low = d.low;
    request.high = d.high;
    request.name = e_zbmm_->text().toStdString();
    emit dissect(request);
}

} // namespace rz
