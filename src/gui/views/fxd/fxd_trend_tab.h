#pragma once

#include "views/fxd/fxd_tab.h"
#include "views/trend_chart.h"
#include "views/trend_feature.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace rz {

class Tf_zsdset;
class TrendChartView;

// "指标走势": the upper chart plots an indicator of the tree (or an own formula) per draw, the lower
// chart a feature of it; the memo holds their run statistics.
class FxdTrendTab : public FxdTab {
    Q_OBJECT
public:
    explicit FxdTrendTab(FxdShared& shared, QWidget* parent = nullptr);

    void page_shown() override { rebuild_tree(); }
    void show_tab() override;
    bool scroll_by(int step) override;
    void forecast_changed(bool) override {
        if (filled_)
            show_tab();
    }

    // Refills the tree from the indicator lists and the saved custom indicators.
    void rebuild_tree();
    // Charts an own formula under a name, as if it were a node of the tree.
    void chart_formula(const QString& formula, const QString& name);

    const t_s_zsd& upper() const { return upper_; }
    const t_s_zsd& lower() const { return lower_; }
    TrendChartView* view() const { return i_zbzs_; }

private:
    void render(QPainter& painter, const QSize& size);
    void lay_out_charts(const QSize& size);
    // Fills both charts from the history; false (message shown) when the expression failed.
    bool fill_charts();
    void show_statistics();
    void update_bar();
    bool feature_choice(TrendFeatureChoice& choice);

    void tv_zbzsChange();
    void sb_zbzs_hChange(int position);
    void b_zoom_inClick();
    void b_zoom_outClick();
    void b_extendClick();
    void mi_propertiesClick();
    void b_self_drawClick();
    void b_dissectClick();

    QTreeWidget* tv_zbzs_;
    TrendChartView* i_zbzs_;
    QScrollBar* sb_zbzs_h_;
    QPlainTextEdit* m_zbzs_tj_;
    QComboBox* cb_zbzs_showzbtz_;
    QRadioButton* rb_zbzs_tz_;
    QComboBox* cb_zbzs_tz_;
    QRadioButton* rb_zbzs_dx_;
    QComboBox* cb_zbzs_zjz_;
    QRadioButton* rb_zbzs_c_;
    QComboBox* cb_zbzs_ys_;
    QLineEdit* e_zbzs_self_;
    QPushButton* b_zbzs_self_;
    QWidget* panel_;
    Tf_zsdset* zsdset_;

    t_s_zsd upper_;
    t_s_zsd lower_;
    QString expression_;
    QString name_;
    bool filled_ = false;
    bool unreadable_ = false; // every value is the evaluator's 999
    bool updating_bar_ = false;
};

} // namespace rz
