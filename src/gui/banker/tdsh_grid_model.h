#pragma once

#include "banker/backtest.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QStyledItemDelegate>

namespace rz {

// The grid of a back-test as its table shows it: every row of the grid is a row of the table
// (the two header rows included), painted with the page's colours.
class TdshGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void set_grid(BacktestGrid grid);
    const BacktestGrid& grid() const { return grid_; }

    static QColor header_colour() { return QColor(251, 183, 166); }
    static QColor accuracy_colour() { return QColor(255, 162, 255); }
    static QColor held_colour() { return QColor(139, 248, 145); }
    // Whether the row's kill predictions all held (kill grids only).
    bool row_all_held(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    bool is_formula_column(int column) const;

    BacktestGrid grid_;
};

// Draws the list column value by value, in red the values that occur among the draw's numbers.
class TdshListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace rz
