#include "combination/zh_ticket_model.h"

#include "combination/result_files.h"
#include "combination/zh_result_model.h"

#include <QBrush>
#include <QColor>

namespace rz {

void ZhTicketModel::refresh(bool prizes_shown) {
    beginResetModel();
    prizes_shown_ = prizes_shown;
    endResetModel();
}

int ZhTicketModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(tickets_->size());
}

int ZhTicketModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : main_count_ + (prizes_shown_ ? 2 : 1);
}

QVariant ZhTicketModel::data(const QModelIndex& index, int role) const {
    const int row = index.row();
    const int col = index.column();
    switch (role) {
    case Qt::DisplayRole: {
        if (row < 0 || row >= rowCount())
            return {};
        const Ticket& t = (*tickets_)[static_cast<size_t>(row)];
        if (col == 0)
            return QStringLiteral("第%1条").arg(row + 1);
        if (col <= main_count_) {
            if (col > static_cast<int>(t.main.size()))
                return {};
            const int32_t n = t.main[static_cast<size_t>(col - 1)];
            return n >= 0 && n < 10 ? QStringLiteral("0%1").arg(n) : QString::number(n);
        }
        return QString::fromUtf8(prize_text(t.level));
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

QVariant ZhTicketModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        if (section == 0)
            return QStringLiteral("序号");
        return section <= main_count_ ? main_label_ + QString::number(section) : QStringLiteral("中奖情况");
    case Qt::BackgroundRole:
        return QBrush(ZhResultModel::header_colour());
    case Qt::ForegroundRole:
        return QBrush(QColor(Qt::black));
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    default:
        return {};
    }
}

} // namespace rz
