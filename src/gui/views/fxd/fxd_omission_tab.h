#pragma once

#include "views/fxd/fxd_tab.h"
#include "views/grid_model.h"
#include "views/omission_table.h"

#include <vector>

class QComboBox;
class QPushButton;
class QRadioButton;

namespace rz {

class GridView;

// "主号遗漏图表" and "尾数遗漏图表": the omission table of the main numbers or of their last digits over
// a range of draws, with a pick row and the five summary rows. The table is built once per change of
// range or option; scrolling and the ball style repaint from it.
class FxdOmissionTab : public FxdTab {
    Q_OBJECT
public:
    FxdOmissionTab(FxdShared& shared, bool tails, QWidget* parent = nullptr);

    void page_shown() override;
    void show_tab() override;
    bool scroll_by(int step) override;
    void restyle() override;
    std::vector<bool> picks() const override;
    void clear_picks() override;
    void forecast_changed(bool added) override;

    // Builds the table from the controls; false (message shown) when the range is not usable.
    bool build();

    const OmissionTable& table() const { return table_; }
    GridView* view() const { return grid_; }
    QComboBox* from_list() const { return cb_from_; }
    QComboBox* to_list() const { return cb_to_; }
    // The tail table's pick states (0..3 per digit); the main table's flags as 0 or 1.
    const std::vector<int>& pick_states() const { return picks_; }

private:
    void fill(t_s_grid& grid, const Rect& bounds);
    void fill_issue_lists();
    void gridMouseDown(int column, int row, Qt::MouseButton button, const QPoint& global_pos);
    // The table row shown in a grid row: 1..d draws, d + 1 the pick row, d + 2 .. d + 6 the summary.
    int table_row(int grid_row);

    bool tails_;
    GridView* grid_;
    QComboBox* cb_from_;
    QComboBox* cb_to_;
    QPushButton* b_refresh_;
    QComboBox* cb_filter_;
    QComboBox* cb_blocks_;
    QComboBox* cb_order_;
    QRadioButton* rb_main_;
    QRadioButton* rb_special_ = nullptr;
    QRadioButton* rb_both_;

    OmissionTable table_;
    bool built_ = false;
    bool scroll_to_end_ = false;
    std::vector<int> picks_; // per number (or digit) of its column: 0 none, else the state
};

} // namespace rz
