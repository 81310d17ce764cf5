#include "views/fxd/sheet_model.h"

#include <QHeaderView>
#include <QTableView>

namespace rz {

QTableView* sheet_view(const char* name, SheetModel* model, QWidget* parent) {
    auto* v = new QTableView(parent);
    v->setObjectName(QString::fromLatin1(name));
    v->setModel(model);
    v->verticalHeader()->hide();
    v->verticalHeader()->setDefaultSectionSize(20);
    v->setSelectionBehavior(QAbstractItemView::SelectItems);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return v;
}

// Selects the last row's first non-fixed cell and gives the grid the focus, as after every build.
void select_last_row(QTableView* view, int column) {
    const int rows = view->model()->rowCount();
    if (rows == 0)
        return;
    const QModelIndex at = view->model()->index(rows - 1, column);
    view->setCurrentIndex(at);
    view->scrollTo(at);
    view->setFocus();
}

} // namespace rz
