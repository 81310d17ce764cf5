#pragma once

#include "views/distribution_chart.h"
#include "views/fxd/fxd_tab.h"

class QComboBox;
class QPushButton;
class QRadioButton;

namespace rz {

class GridView;

// "主号分布图": the draws as balls on a grid of numbers, marked by their relations to neighbouring
// draws (关联分布) or coloured by cold/warm/hot class (冷温热分布), with a pick row after the last draw.
class FxdDistributionTab : public FxdTab {
    Q_OBJECT
public:
    explicit FxdDistributionTab(FxdShared& shared, QWidget* parent = nullptr);

    void show_tab() override;
    bool scroll_by(int step) override;
    void restyle() override { show_tab(); }
    std::vector<bool> picks() const override;
    void clear_picks() override;

    GridView* view() const { return i_fbd_; }
    // The grid row of the pick row at the last fill, -1 when it is out of the window.
    int pick_row() const { return pick_row_; }

private:
    void fill(t_s_grid& grid, const Rect& bounds);
    void i_fbdMouseDown(int column, int row, Qt::MouseButton button, const QPoint& global_pos);
    void rb_modeClick();
    void b_coldhotClick();

    GridView* i_fbd_;
    QRadioButton* rb_gl_;
    QRadioButton* rb_lwr_;
    QComboBox* cb_fbd_;
    QPushButton* b_coldhot_;
    QPushButton* b_update_;
    int pick_row_ = -1;
};

} // namespace rz
