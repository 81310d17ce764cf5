/*
 * Presents a BacktestGrid as a flat Qt table, and supplies a delegate that paints the grid's value
 * list. set_grid swaps the whole grid inside a model reset. data then picks colours from the row
 * kind, from whether the member is a banker and from whether a cell contains the 正确 marker. The
 * delegate reads the model's grid to find the list column, then colours each value there by
 * whether it occurs in the column-2 text of the same row.
 */
#include "banker/tdsh_grid_model.h"

#include <QApplication>
#include <QBrush>
#include <QPainter>

namespace rz {
namespace {

// A cell counts as held when its text contains 正确 anywhere, not only when it equals it.
bool holds(const std::string& cell) {
    return cell.find("正确") != std::string::npos;
}

} // namespace

void TdshGridModel::set_grid(BacktestGrid grid) {
    beginResetModel();
    grid_ = std::move(grid);
    endResetModel();
}

int TdshGridModel::rowCount(const QModelIndex& parent) const {
    // Any valid parent gets no rows, which keeps the model a flat table with no children.
    return parent.isValid() ? 0 : grid_.row_count();
}

int TdshGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : grid_.column_count();
}

bool TdshGridModel::is_formula_column(int column) const {
    return column >= grid_.first_formula_column && column < grid_.list_column;
}

bool TdshGridModel::row_all_held(int row) const {
    const int32_t column = grid_.all_held_column();
    // A negative column means the grid has no all-held column. Only draw rows can qualify, and
    // only when that cell reads exactly "0".
    return column >= 0 && grid_.row_kind(row) == BacktestGrid::RowKind::draw && grid_.cell(row, column) == "0";
}

QVariant TdshGridModel::data(const QModelIndex& index, int role) const {
    const int row = index.row();
    const int column = index.column();
    const std::string& text = grid_.cell(row, column);
    const BacktestGrid::RowKind kind = grid_.row_kind(row);
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(text);
    case Qt::BackgroundRole:
        if (kind == BacktestGrid::RowKind::header)
            return QBrush(header_colour());
        if (kind == BacktestGrid::RowKind::accuracy)
            return QBrush(accuracy_colour());
        // Banker grids colour each held formula cell on its own; kill grids colour a whole row,
        // and only when row_all_held says so.
        if (member_info(grid_.member).banker)
            return QBrush(is_formula_column(column) && holds(text) ? held_colour() : QColor(Qt::white));
        return QBrush(row_all_held(row) ? held_colour() : QColor(Qt::white));
    case Qt::ForegroundRole:
        if (kind == BacktestGrid::RowKind::header)
            return QBrush(QColor(Qt::black));
        // On non-header rows, columns 0 to 2 take fixed colours before the formula-column test is
        // reached.
        if (column == 0)
            return QBrush(QColor(Qt::blue));
        if (column == 1)
            return QBrush(QColor(204, 102, 219));
        if (column == 2)
            return QBrush(QColor(Qt::red));
        if (is_formula_column(column))
            return QBrush(holds(text) ? QColor(13, 4, 172) : QColor(194, 75, 24));
        return QBrush(QColor(Qt::black));
    case Qt::TextAlignmentRole:
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

void TdshListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // Only list-column cells of draw and forecast rows get the per-value drawing; other cells, or
    // a model that is not a TdshGridModel, use the default paint.
    const auto* model = qobject_cast<const TdshGridModel*>(index.model());
    const bool values = model && index.column() == model->grid().list_column &&
                        (model->grid().row_kind(index.row()) == BacktestGrid::RowKind::draw ||
                         model->grid().row_kind(index.row()) == BacktestGrid::RowKind::forecast);
    if (!values) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    // The style draws the background, selection and focus with the text removed, so the values
    // drawn afterwards are not doubled.
    opt.text.clear();
    QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

    // Each value is matched against the column-2 text of the same row.
    const QString drawn = index.siblingAtColumn(2).data().toString();
    painter->save();
    painter->setFont(opt.font);
    const QFontMetrics fm(opt.font);
    int x = opt.rect.left() + 3;
    const int blank = fm.horizontalAdvance(QLatin1Char(' '));
    // The text is values and blanks; each value is drawn in its own colour.
    for (const QString& piece : text.split(QLatin1Char(' '))) {
        if (!piece.isEmpty()) {
            painter->setPen(drawn.contains(piece) ? QColor(Qt::red) : QColor(Qt::black));
            painter->drawText(QRect(x, opt.rect.top(), opt.rect.right() - x, opt.rect.height()),
                              Qt::AlignLeft | Qt::AlignVCenter, piece);
            x += fm.horizontalAdvance(piece);
        }
        // The blank's width is added for every split piece, empty ones included, so runs of blanks
        // keep their width: "3  7" splits into "3", "" and "7", and the 7 starts two blanks after
        // the 3.
        x += blank;
    }
    painter->restore();
}

} // namespace rz
