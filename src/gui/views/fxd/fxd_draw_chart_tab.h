#pragma once

#include "views/drawing.h"
#include "views/fxd/fxd_tab.h"

#include <QSize>

class QBoxLayout;
class QComboBox;
class QRadioButton;
class QScrollBar;

namespace rz {

class ChartCanvas;
class TextMeasure;

// A chart tab of the 综合分析 page that shows a window of draws from the history cursor's draw on:
// a strip of options, the window length list, the picture and a scroll bar over the records. Moving
// the scroll bar puts the cursor on that record; showing the tab starts the scroll bar at the
// cursor. The picture is built from the history in memory at every change and kept by the canvas,
// so plain repaints and the crosshair never rebuild it.
class FxdDrawChartTab : public FxdTab {
    Q_OBJECT
public:
    // canvas_name, period_name and scroll_name are the controls' object names.
    FxdDrawChartTab(FxdShared& shared, const char* canvas_name, const char* period_name, const char* scroll_name,
                    QWidget* parent = nullptr);

    ChartCanvas* canvas() const { return canvas_; }
    QScrollBar* scroll_bar() const { return scroll_; }
    // The draws a window shows ("显示36期" .. "显示66期").
    int32_t period() const;
    // The record the window starts at (the cursor's record when the tab was shown or scrolled).
    int32_t first_record() const { return first_record_; }
    // The chart's picture at a size and device pixel ratio.
    QImage chart_image(const QSize& size, qreal ratio) const;

    // The show handler: scroll range and position from the history, then the picture.
    void show_tab() override;
    // Builds the picture again from the current options.
    void redraw();

protected:
    // The chart of the window, for the options the subclass holds.
    virtual DrawList build(int32_t r0, int32_t n, QSize size, const TextMeasure& measure) const = 0;
    // Where the subclass puts its option controls, left of the window list.
    QBoxLayout* options_row() const { return options_; }
    // A radio button of the options strip that redraws when it is chosen.
    QRadioButton* option_radio(const char* text, const char* name);

private:
    void scrolled(int position);

    ChartCanvas* canvas_ = nullptr;
    QComboBox* period_ = nullptr;
    QScrollBar* scroll_ = nullptr;
    QBoxLayout* options_ = nullptr;
    int32_t first_record_ = 1;
};

} // namespace rz
