#pragma once

#include "combination/tickets.h"

#include <QAbstractTableModel>
#include <QString>

#include <vector>

namespace rz {

// The ticket table as the grid of the "对奖" tab shows it: "第N条", the main and the special
// numbers as two-digit texts and, right after a prize check, the prize text. The model reads the
// tickets in place; call refresh after any change.
class ZhTicketModel : public QAbstractTableModel {
    Q_OBJECT
public:
    ZhTicketModel(const std::vector<Ticket>& tickets, int main_count, QObject* parent = nullptr)
        : QAbstractTableModel(parent), tickets_(&tickets), main_count_(main_count) {}

    void set_main_label(const QString& label) { main_label_ = label; }
    // The special numbers get columns of their own after the main numbers.
    void set_special(int spec_count, const QString& label) {
        spec_count_ = spec_count;
        spec_label_ = label;
    }
    // Redisplays from the tickets; prizes_shown adds the "中奖情况" column.
    void refresh(bool prizes_shown);
    bool prizes_shown() const { return prizes_shown_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const std::vector<Ticket>* tickets_;
    int main_count_;
    int spec_count_ = 0;
    QString main_label_ = QStringLiteral("红号");
    QString spec_label_;
    bool prizes_shown_ = false;
};

} // namespace rz
