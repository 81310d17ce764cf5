#pragma once

#include "views/signal_chart.h"
#include "views/zbpxz/indicator_tab.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTableWidget;

namespace rz {

class ChartCanvas;
class Tf_filter_zbpxz;

// "信号图": a series derived from the analysed value as a line chart over 45 draws from the history
// cursor, and its O/X signal table; a signal can be exported as a custom condition of the ticket page.
class FtcTab : public IndicatorTab {
    Q_OBJECT
public:
    explicit FtcTab(IndicatorPage& page, QWidget* parent = nullptr);

    void analyse() override;
    void tab_shown() override;
    void range_changed() override;
    void image_scroll_step(int direction) override;

    SeriesKind series_kind() const;
    SignalKind signal_kind() const;
    int32_t threshold() const;
    const std::vector<int32_t>& series() const { return series_; }
    const SignalTable& table() const { return table_; }
    ChartCanvas* chart() const { return i_ftc_; }
    QTableWidget* sg_ftc_signal() const { return sg_ftc_signal_; }
    Tf_filter_zbpxz* filter_dialog() const { return filter_; }

    // "过滤设置".
    void b_ftc_filterClick();

private:
    void build_series();
    void rebuild();
    void show_table();
    void series_kindClick();
    void signal_kindClick();
    void cb_ftc_limitClick();
    void sb_ftc_kxdChange(int position);
    void render(QPainter& painter, const QSize& size) const;

    std::vector<int32_t> series_;
    SeriesRange range_;
    SignalTable table_;

    ChartCanvas* i_ftc_;
    QScrollBar* sb_ftc_kxd_;
    std::vector<QRadioButton*> series_radios_;
    std::vector<QRadioButton*> signal_radios_;
    QComboBox* cb_ftc_ysd_;
    QComboBox* cb_ftc_dxd_;
    QComboBox* cb_ftc_showstyle_;
    QCheckBox* cb_ftc_limit_;
    QComboBox* cb_ftc_y_max_;
    QPlainTextEdit* m_ftc_help_;
    QTableWidget* sg_ftc_signal_;
    Tf_filter_zbpxz* filter_;
};

} // namespace rz
