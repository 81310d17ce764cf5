#include "combination/zh_result_model.h"

#include <QBrush>
#include <QColor>
#include <algorithm>

namespace rz {
namespace {

QString two_digits(int n) {
    return n < 10 ? QStringLiteral("0%1").arg(n) : QString::number(n);
}

} // namespace

void ZhResultModel::set_table(const ResultTable& results) {
    beginResetModel();
    results_ = &results;
    endResetModel();
}

void ZhResultModel::refresh() {
    beginResetModel();
    page_ = std::clamp(page_, 1, std::max(1, page_count()));
    endResetModel();
}

void ZhResultModel::set_page(int page) {
    beginResetModel();
    page_ = std::clamp(page, 1, std::max(1, page_count()));
    endResetModel();
}

int ZhResultModel::page_count() const {
    return static_cast<int>((results_->count() + k_page_size - 1) / k_page_size);
}

void ZhResultModel::set_hits_shown(bool shown) {
    beginResetModel();
    hits_shown_ = shown;
    endResetModel();
}

int64_t ZhResultModel::result_index(int row) const {
    if (row < 0 || row >= rowCount())
        return -1;
    return first() + row;
}

int ZhResultModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    return static_cast<int>(std::clamp<int64_t>(results_->count() - first(), 0, k_page_size));
}

int ZhResultModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    return results_->main_count() + (hits_shown_ ? 2 : 1);
}

QVariant ZhResultModel::data(const QModelIndex& index, int role) const {
    const int row = index.row();
    const int col = index.column();
    const int k = results_->main_count();
    switch (role) {
    case Qt::DisplayRole: {
        const int64_t i = result_index(row);
        if (i < 0)
            return {};
        if (col == 0)
            return QStringLiteral("第%1条").arg(i + 1);
        if (col <= k)
            return two_digits(results_->numbers(i)[col - 1]);
        return QString::number(results_->hits(i));
    }
    case Qt::BackgroundRole:
        return QBrush(col == 0 ? QColor(251, 232, 210) : QColor(206, 255, 255));
    case Qt::ForegroundRole:
        return QBrush(col == 0 ? QColor(Qt::blue) : QColor(Qt::black));
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    default:
        return {};
    }
}

QVariant ZhResultModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return {};
    const int k = results_->main_count();
    switch (role) {
    case Qt::DisplayRole:
        if (section == 0)
            return QStringLiteral("序号");
        return section <= k ? main_label_ + QString::number(section) : QStringLiteral("中奖号个数");
    case Qt::BackgroundRole:
        return QBrush(header_colour());
    case Qt::ForegroundRole:
        return QBrush(QColor(Qt::black));
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    default:
        return {};
    }
}

} // namespace rz
