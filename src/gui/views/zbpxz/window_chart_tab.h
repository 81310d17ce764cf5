#pragma once

#include "views/drawing.h"
#include "views/value_series.h"
#include "views/zbpxz/indicator_tab.h"

#include <QStringList>

class QComboBox;
class QHBoxLayout;
class QScrollBar;

namespace rz {

class ChartCanvas;

// The chart tabs of the analysis page that follow a window of draws from the history cursor: a
// strip of options, the picture and a scroll bar over the records (large change 10) that puts the
// cursor on its record. Subclasses build their models in rebuild() and lay out the picture in
// picture(); painting only replays it.
class WindowChartTab : public IndicatorTab {
    Q_OBJECT
public:
    WindowChartTab(IndicatorPage& page, const char* image_name, const char* scroll_name, QWidget* parent = nullptr);

    void analyse() override;
    void tab_shown() override;
    void range_changed() override;
    void image_scroll_step(int direction) override;

    ChartCanvas* canvas() const { return canvas_; }
    QScrollBar* scroll() const { return scroll_; }
    // The first record of the window.
    int32_t window_start() const { return r0_; }

    // "显示36期" .. "显示66期".
    static QStringList window_items();
    // The draw count of a window list ("显示45期" gives 45).
    static int32_t window_length(const QComboBox* combo);

protected:
    // Recomputes the models from the history and the options, then repaints.
    void redraw();
    virtual void rebuild() = 0;
    virtual DrawList picture(int32_t width, int32_t height, const TextMeasure& measure) const = 0;
    // Fresh models and scroll bar (shown, new indicator): the records' bar at the cursor, then the
    // models of that window.
    virtual void reset();
    // The scroll bar's range; the records by default.
    virtual void set_scroll_range();
    // The scroll bar moved to position (already in range).
    virtual void scrolled(int position);
    QComboBox* add_window_combo(const char* name);
    QHBoxLayout* options() const { return options_; }

    int32_t r0_ = 1;
    // The values of the window, copied from the history at each redraw.
    ValueWindow window_;

private:
    QHBoxLayout* options_;
    QComboBox* window_combo_ = nullptr;
    ChartCanvas* canvas_;
    QScrollBar* scroll_;
};

} // namespace rz
