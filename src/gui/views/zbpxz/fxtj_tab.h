#pragma once

#include "views/value_stats.h"
#include "views/zbpxz/indicator_tab.h"

class QComboBox;
class QPlainTextEdit;
class QRadioButton;

namespace rz {

class ChartCanvas;
class RangeBox;
class Tf_fqfw;

// "分项统计": the values of a range of draws split into classes (奇偶, 质合, zones of the page range,
// remainders), as counts or percentages.
class FxtjTab : public IndicatorTab {
    Q_OBJECT
public:
    explicit FxtjTab(IndicatorPage& page, QWidget* parent = nullptr);

    void analyse() override;
    void tab_shown() override;
    void range_changed() override;

    const ItemCounts& items() const { return items_; }
    ChartCanvas* chart() const { return i_fxtj_; }
    Tf_fqfw* fqfw() const { return fqfw_; }

private:
    ValueItem item() const;
    int32_t parameter() const;
    void recount();
    void b_fqfwClick();
    void render(QPainter& painter, const QSize& size) const;

    ItemCounts items_;
    RangeBox* range_;
    ChartCanvas* i_fxtj_;
    QRadioButton* rb_jo_;
    QRadioButton* rb_zh_;
    QRadioButton* rb_fq_;
    QRadioButton* rb_ys_;
    QComboBox* combo_fq_;
    QComboBox* combo_ys_;
    QRadioButton* rb_fxtj_cs_;
    QRadioButton* rb_fxtj_bfb_;
    QPlainTextEdit* m_fxtj_;
    Tf_fqfw* fqfw_;
};

} // namespace rz
