#pragma once

#include <QString>
#include <functional>

namespace rz {

// The main window's status panel, as the pages write to it. Without a window (tests) the text is
// only kept.
class StatusLine {
public:
    static void set_sink(std::function<void(const QString&)> sink);
    static void set(const QString& text);
    static QString text();
};

} // namespace rz
