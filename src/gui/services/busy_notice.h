#pragma once

#include <QString>
#include <QStringList>

namespace rz {

class Tf_showpic;

// Shows and hides the busy notice around a long run. Without a window (tests) the texts are only
// recorded.
class BusyNotice {
public:
    // The window the notice uses; the main window sets it at start-up.
    static void set_window(Tf_showpic* window);

    // Sets the text, shows the notice and paints it at once, since the run that follows may not
    // return to the event loop. A blocking notice takes every window's input until it is hidden.
    static void show(const QString& text, bool blocking = false);
    static void hide();
    // How far the run is, in percent; -1 hides the bar.
    static void set_progress(int percent);
    static int progress(); // the last percentage set, -1 when none

    static QStringList shown(); // texts shown since the last clear
    static void clear();
};

} // namespace rz
