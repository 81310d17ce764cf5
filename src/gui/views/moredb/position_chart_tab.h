#pragma once

#include "views/moredb/moredb_tab.h"
#include "views/position_chart.h"

#include <initializer_list>

class QBoxLayout;
class QGroupBox;

namespace rz {

class GridView;

// A chart tab of the 更多图表 page drawn as a position chart: the chart above, the tab's options in
// a group under it. The model of every draw is built when the tab is shown or an option changes;
// scrolling and clicks only refill the window from it.
class PositionChartTab : public MoredbTab {
    Q_OBJECT
public:
    PositionChartTab(MoredbShared& shared, int columns, const QString& image_name, QWidget* parent = nullptr);

    void show_tab() override;
    bool scroll_by(int step) override;
    void clear_picks() override;

    GridView* view() const { return view_; }
    const PositionChart& chart() const { return chart_; }
    // The grid row of the pick row at the last fill, -1 when it is out of the window.
    int pick_row() const { return pick_row_; }
    // How many times the model was built (tests see whether an option recomputed).
    int builds() const { return builds_; }

protected:
    // The options the tab's controls choose.
    virtual PositionChartOptions chart_options() const = 0;
    // A chart option changed: the grid starts afresh (window, selection and picks), the model is
    // built anew and drawn.
    void options_changed();
    // Where the tab puts its option controls.
    QBoxLayout* options_layout() const { return options_layout_; }
    // Radio buttons for a list of choices in the options group; choosing one stores its index in
    // choice and builds the chart anew.
    void add_choices(const char* name_prefix, std::initializer_list<const char*> texts, int& choice);

private:
    void rebuild();
    void imageMouseDown(int column, int row, Qt::MouseButton button, const QPoint& global_pos);

    GridView* view_;
    QGroupBox* options_;
    QBoxLayout* options_layout_;
    PositionChart chart_;
    int pick_row_ = -1;
    int builds_ = 0;
};

} // namespace rz
