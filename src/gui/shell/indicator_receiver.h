#pragma once

#include "indicators/dissection.h"

namespace rz {

// The indicator analysis page as other pages and dialogs see it: they write the values of an
// indicator into field 10 of every draw and hand over its range and name.
class IndicatorReceiver {
public:
    virtual ~IndicatorReceiver() = default;
    // Shows the analysis in the main window's tab "指标剖析" ("蓝号分析" for the name "蓝号").
    virtual void show_in_tab(const DissectionRequest& request) = 0;
    // Shows the analysis as a modal window ("过滤助手"); returns when the user closes it.
    virtual void show_modal(const DissectionRequest& request) = 0;
};

} // namespace rz
