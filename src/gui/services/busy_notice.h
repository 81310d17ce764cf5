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

    // Sets the text, shows the notice and paints it at once, since the run that follows does not
    // return to the event loop.
    static void show(const QString& text);
    static void hide();

    static QStringList shown(); // texts shown since the last clear
    static void clear();
};

} // namespace rz
