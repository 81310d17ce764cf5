#include "views/zbpxz/value_table_view.h"

#include "widgets/drawing_painter.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace rz {
namespace {

class BallDelegate : public QStyledItemDelegate {
public:
    BallDelegate(const ValueTableView& view) : QStyledItemDelegate(const_cast<ValueTableView*>(&view)), view_(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        painter->save();
        painter->fillRect(option.rect, index.data(Qt::BackgroundRole).value<QColor>());
        const QString text = index.data(Qt::DisplayRole).toString();
        if (index.data(ValueTableView::marked_role).toBool()) {
            const BallStyle style = view_.page().ball_style();
            const int side = std::min(option.rect.width(), option.rect.height()) - 2;
            QRect r(0, 0, side, side);
            r.moveCenter(option.rect.center());
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(Qt::NoPen);
            painter->setBrush(ball_colour(index.data(ValueTableView::ball_role).toInt()));
            if (style == BallStyle::ball || style == BallStyle::ball_number)
                painter->drawEllipse(r);
            else
                painter->drawRect(r);
            if (style == BallStyle::ball_number || style == BallStyle::square_number) {
                painter->setPen(index.data(ValueTableView::label_colour_role).value<QColor>());
                painter->drawText(option.rect, Qt::AlignCenter, text);
            }
        } else {
            painter->setPen(index.data(Qt::ForegroundRole).value<QColor>());
            painter->drawText(option.rect, Qt::AlignCenter, text);
        }
        painter->restore();
    }

private:
    const ValueTableView& view_;
};

} // namespace

QColor ball_colour(int index) {
    static const QColor colours[9] = {QColor(220, 20, 20),  QColor(30, 90, 220),  QColor(20, 150, 60),
                                      QColor(230, 130, 0),  QColor(150, 40, 190), QColor(0, 150, 160),
                                      QColor(200, 60, 130), QColor(110, 110, 30), QColor(90, 90, 90)};
    return colours[((index % 9) + 9) % 9];
}

ValueTableView::ValueTableView(const IndicatorPage& page, QWidget* parent) : QTableWidget(parent), page_(page) {
    setItemDelegate(new BallDelegate(*this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(20);
}

void ValueTableView::set_cell(int row, int column, const QString& text, Colour background, Colour text_colour,
                              bool marked, int ball_index, Colour label_colour) {
    auto* item = new QTableWidgetItem(text);
    item->setData(Qt::BackgroundRole, qt_colour(background));
    item->setData(Qt::ForegroundRole, qt_colour(text_colour));
    item->setData(marked_role, marked);
    item->setData(ball_role, ball_index);
    item->setData(label_colour_role, qt_colour(label_colour));
    setItem(row, column, item);
}

void ValueTableView::paintEvent(QPaintEvent* event) {
    QTableWidget::paintEvent(event);
    if (!lines_)
        return;
    QPainter painter(viewport());
    painter.setPen(QPen(Qt::black, 1));
    for (size_t r = 1; r < mark_columns_.size(); ++r) {
        const int above = mark_columns_[r - 1];
        const int here = mark_columns_[r];
        if (above < 0 || here < 0)
            continue;
        const QRect a = visualRect(model()->index(static_cast<int>(r) - 1, above));
        const QRect b = visualRect(model()->index(static_cast<int>(r), here));
        painter.drawLine(a.center(), b.center());
    }
}

} // namespace rz
