#include "indicator_pages/Tf_fzsr.h"

#include "indicator_pages/saved_formula_lists.h"
#include "indicators/assist_lists.h"
#include "services/message_box.h"
#include "workspace.h"

#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <array>

namespace rz {
namespace {

// objectNames of the lists, in the order of assist_tabs().
constexpr std::array<const char*, 11> k_list_names = {"lb_cgxl", "lb_hzxl", "lb_zfxl", "lb_ylxl", "lb_xhxc", "lb_ysf",
                                                      "lb_save", "lb_ylzf", "lb_zfyl", "lb_lhxl", "lb_wsxl"};

} // namespace

Tf_fzsr::Tf_fzsr(Workspace& ws, QWidget* parent)
    : QDialog(parent), ws_(ws), e_fzsr_(new QLineEdit(this)), pages_(new QTabWidget(this)) {
    setObjectName(QStringLiteral("Tf_fzsr"));
    setWindowTitle(QStringLiteral("辅助输入"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(true);
    e_fzsr_->setObjectName(QStringLiteral("e_fzsr"));
    pages_->setObjectName(QStringLiteral("PageControl1"));

    // The codes and explanations line up in columns only in a fixed-pitch font.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const std::vector<AssistTab> tabs = assist_tabs(ws_.spec_label);
    for (size_t t = 0; t < tabs.size(); ++t) {
        auto* list = new QListWidget(pages_);
        list->setObjectName(QString::fromLatin1(t < k_list_names.size() ? k_list_names[t] : "lb_assist"));
        list->setFont(fixed);
        list->setUniformItemSizes(true);
        const size_t column = assist_column(tabs[t].items);
        for (const AssistItem& item : tabs[t].items)
            list->addItem(QString::fromStdString(assist_item_text(item, column)));
        list->viewport()->installEventFilter(this);
        pages_->addTab(list, QString::fromStdString(tabs[t].caption));
        lists_.push_back(list);
        if (tabs[t].saved_formulas)
            lb_save_ = list;
        if (tabs[t].caption == k_assist_operators_caption)
            lb_operators_ = list;
    }

    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("b_ok"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("b_cancel"));
    connect(ok, &QPushButton::clicked, this, &Tf_fzsr::b_okClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* label = new QLabel(QStringLiteral("公式输入："), this);
    label->setBuddy(e_fzsr_);
    auto* top = new QHBoxLayout;
    top->addWidget(label);
    top->addWidget(e_fzsr_, 1);
    top->addWidget(ok);
    top->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(pages_, 1);
    resize(980, 560);
}

bool Tf_fzsr::ask(QString& formula) {
    e_fzsr_->clear();
    if (exec() != QDialog::Accepted)
        return false;
    formula = e_fzsr_->text();
    return true;
}

void Tf_fzsr::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (lb_save_)
        load_saved_formulas(ws_, lb_save_, this);
    if (lb_operators_)
        pages_->setCurrentWidget(lb_operators_);
    e_fzsr_->setFocus();
}

bool Tf_fzsr::eventFilter(QObject* watched, QEvent* event) {
    // A double-click anywhere in a list counts, also below its last line, where the user learns
    // that a line has to be chosen.
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (QListWidget* list : lists_) {
            if (watched == list->viewport()) {
                lbDblClick(list);
                break;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Tf_fzsr::lbDblClick(QListWidget* list) {
    const QList<QListWidgetItem*> chosen = list->selectedItems();
    if (chosen.isEmpty()) {
        MessageBox::warning(this, QString::fromLatin1(k_custom_indicator_box_title),
                            QStringLiteral("请在列表框中双击你要输入的内容"));
        return;
    }
    e_fzsr_->setText(e_fzsr_->text() +
                     QString::fromStdString(assist_insert_text(chosen.first()->text().toStdString())));
    e_fzsr_->setFocus();
    e_fzsr_->end(false);
}

void Tf_fzsr::b_okClick() {
    e_fzsr_->setText(e_fzsr_->text().trimmed());
    if (check_custom_formula(this, e_fzsr_->text()))
        accept();
}

} // namespace rz
