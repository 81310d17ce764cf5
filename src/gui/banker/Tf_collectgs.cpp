/*
 * A non-modal window keeps a FormulaCollection and shows it in a list widget. Each button handler
 * changes the collection first, then rebuilds the list from it with show_items and, where the
 * contents may have changed, resets the title from the collection's caption. The line edit is the
 * input for adding and modifying, and it also takes a copy of an item's text when that item is
 * picked by click or by keys. collect drives the same add path from outside, and save and load
 * work on formula set files, with their dialogs starting in the data folder's save directory.
 */
#include "banker/Tf_collectgs.h"

#include "services/file_dialog.h"
#include "services/message_box.h"
#include "workspace.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace rz {
namespace {

// Description and pattern are separated by '|', the form this file passes to FileDialog.
constexpr const char* k_filter = "公式集文件(*.txt)|*.txt";

QString title() {
    return QStringLiteral("rorirez");
}

} // namespace

Tf_collectgs::Tf_collectgs(Workspace& ws, QWidget* parent)
    : QDialog(parent), ws_(ws), l_gs_(new QListWidget(this)), e_add_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("Tf_collectgs"));
    setModal(false);
    l_gs_->setObjectName(QStringLiteral("l_gs"));
    l_gs_->setSelectionMode(QAbstractItemView::SingleSelection);
    e_add_->setObjectName(QStringLiteral("e_add"));

    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto* grid = new QGridLayout(group);
    // Each button comes from one row of this table: its object name, its caption and the member
    // handler its clicked signal calls.
    struct ButtonInfo {
        const char* name;
        const char* text;
        void (Tf_collectgs::*handler)();
    };
    const ButtonInfo buttons[] = {
        {"b_add", "添加", &Tf_collectgs::b_addClick},       {"b_modify", "修改", &Tf_collectgs::b_modifyClick},
        {"b_delete", "删除", &Tf_collectgs::b_deleteClick}, {"b_clear", "清空", &Tf_collectgs::b_clearClick},
        {"b_save", "保存", &Tf_collectgs::b_saveClick},     {"b_load", "载入", &Tf_collectgs::b_loadClick},
    };
    // Buttons fill a three-column grid in table order: 添加, 修改, 删除 in row 0, and 清空, 保存, 载入 in row
    // 1.
    int at = 0;
    for (const ButtonInfo& b : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(b.text), group);
        button->setObjectName(QString::fromLatin1(b.name));
        // Auto-default is turned off, so no button becomes the dialog's default when Enter is
        // pressed in the edit.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, b.handler);
        grid->addWidget(button, at / 3, at % 3);
        ++at;
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(l_gs_, 1);
    layout->addWidget(e_add_);
    layout->addWidget(group);

    connect(l_gs_, &QListWidget::itemClicked, this, &Tf_collectgs::l_gsClick);
    // Moving through the list with the keys picks items just as clicks do.
    connect(l_gs_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* current, QListWidgetItem*) {
        // A list that only takes the focus marks an item current without selecting it.
        if (current && current->isSelected())
            l_gsClick(current);
    });

    set_caption();
    resize(520, 420);
}

// The formula goes through the edit, so it takes exactly the add path a user's click takes.
void Tf_collectgs::collect(const QString& formula) {
    show();
    raise();
    e_add_->setText(formula);
    b_addClick();
    e_add_->clear();
}

QStringList Tf_collectgs::formulas() const {
    QStringList out;
    for (const std::string& f : collection_.items())
        out << QString::fromStdString(f);
    return out;
}

// The dialogs start in app_dir + "save"; after Workspace::open, app_dir ends in '/'.
QString Tf_collectgs::save_dir() const {
    return QString::fromStdString(ws_.app_dir) + QStringLiteral("save");
}

// A selected value of -1 leaves no current row. The list is rebuilt, not patched, so it always
// shows the collection's own order.
void Tf_collectgs::show_items(int selected) {
    // Rebuilt from the collection; no selection change may copy an item into the edit meanwhile.
    const QSignalBlocker block(l_gs_);
    l_gs_->clear();
    l_gs_->addItems(formulas());
    l_gs_->setCurrentRow(selected);
}

void Tf_collectgs::set_caption() {
    setWindowTitle(QString::fromStdString(collection_.caption()));
}

void Tf_collectgs::b_addClick() {
    collection_.add(e_add_->text().toStdString());
    // The current row is kept across the rebuild; where the new item appears is up to the
    // collection.
    show_items(l_gs_->currentRow());
    e_add_->clear();
    set_caption();
}

void Tf_collectgs::b_modifyClick() {
    // A row counts only when its item is selected, not merely current, so a list that only has the
    // focus gives -1. A failing status is shown as a warning, and the list is left as it was.
    const int row = l_gs_->currentItem() && l_gs_->currentItem()->isSelected() ? l_gs_->currentRow() : -1;
    if (Status s = collection_.modify(row, e_add_->text().toStdString()); !s) {
        MessageBox::warning(this, title(), QString::fromStdString(s.message()));
        return;
    }
    // After a successful change, the modified row is made current again.
    show_items(row);
}

void Tf_collectgs::b_deleteClick() {
    // This uses the same selection rule as modify. No result of remove is checked, and the caption
    // is refreshed because the item count may change.
    const int row = l_gs_->currentItem() && l_gs_->currentItem()->isSelected() ? l_gs_->currentRow() : -1;
    collection_.remove(row);
    show_items(-1);
    set_caption();
}

void Tf_collectgs::b_clearClick() {
    collection_.clear();
    show_items(-1);
    set_caption();
}

void Tf_collectgs::b_saveClick() {
    const QString name = FileDialog::get_save_file_name(this, QStringLiteral("保存公式集"), save_dir(),
                                                        QString::fromUtf8(k_filter), QStringLiteral(".txt"));
    // Cancelling the dialog gives an empty name and does nothing; a failed save leaves the list
    // untouched.
    if (name.isEmpty())
        return;
    if (Status s = collection_.save(name.toStdString()); !s)
        MessageBox::error(this, title(), QString::fromStdString(s.message()));
}

void Tf_collectgs::b_loadClick() {
    const QString name = FileDialog::get_open_file_name(this, QStringLiteral(" 打开公式集文件"), save_dir(),
                                                        QString::fromUtf8(k_filter));
    if (name.isEmpty())
        return;
    // On failure, neither the list nor the caption is refreshed.
    if (Status s = collection_.load(name.toStdString()); !s) {
        MessageBox::error(this, title(), QString::fromStdString(s.message()));
        return;
    }
    show_items(-1);
    set_caption();
}

// The picked text goes into the edit, so 修改 starts from it.
void Tf_collectgs::l_gsClick(QListWidgetItem* item) {
    if (item)
        e_add_->setText(item->text());
}

} // namespace rz
