#include "widgets/controls.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace rz {

QPushButton* button(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

QCheckBox* check_box(const QString& name, const QString& caption, QWidget* parent) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    return c;
}

QPushButton* dialog_button(const QString& name, const QString& caption, QWidget* parent) {
    QPushButton* b = button(name, caption, parent);
    b->setAutoDefault(false);
    return b;
}

QList<QPushButton*> add_dialog_buttons(QBoxLayout* layout, QWidget* parent,
                                       std::initializer_list<DialogButtonDef> defs) {
    QList<QPushButton*> made;
    for (const DialogButtonDef& d : defs) {
        QPushButton* b = dialog_button(QString::fromLatin1(d.name), QString::fromUtf8(d.caption), parent);
        QObject::connect(b, &QPushButton::clicked, parent, d.clicked);
        layout->addWidget(b);
        made << b;
    }
    return made;
}

void add_menu_entries(QMenu* menu, QObject* owner, std::initializer_list<MenuEntryDef> entries) {
    for (const MenuEntryDef& e : entries) {
        if (!e.name) {
            menu->addSeparator();
            continue;
        }
        QAction* a = menu->addAction(QString::fromUtf8(e.caption));
        a->setObjectName(QString::fromLatin1(e.name));
        QObject::connect(a, &QAction::triggered, owner, e.triggered);
    }
}

QHBoxLayout* ok_cancel_row(QDialog* dialog) {
    QPushButton* ok = button(QStringLiteral("b_ok"), QStringLiteral("确定"), dialog);
    ok->setDefault(true);
    QPushButton* cancel = button(QStringLiteral("b_cancel"), QStringLiteral("取消"), dialog);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

QStringList list_lines(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

std::vector<std::string> list_lines_utf8(const QListWidget* list) {
    std::vector<std::string> lines;
    for (const QString& line : list_lines(list))
        lines.push_back(line.toStdString());
    return lines;
}

void set_list_lines(QListWidget* list, const std::vector<std::string>& lines) {
    list->clear();
    for (const std::string& line : lines)
        list->addItem(QString::fromStdString(line));
}

QPlainTextEdit* read_only_memo(const QString& name, QWidget* parent) {
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(name);
    m->setReadOnly(true);
    return m;
}

QPlainTextEdit* numbers_memo(const QString& name, QWidget* parent) {
    QPlainTextEdit* m = read_only_memo(name, parent);
    m->setFixedHeight(m->fontMetrics().height() * 2 + 14);
    return m;
}

QTableView* result_grid(const QString& name, QAbstractItemModel* model, QWidget* parent) {
    auto* grid = new QTableView(parent);
    grid->setObjectName(name);
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: rgb(255,203,179); color: black; "
                       "border: 1px solid rgb(200,160,140); }"));
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    return grid;
}

} // namespace rz
