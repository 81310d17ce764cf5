#include "services/busy_notice.h"

#include "shell/Tf_showpic.h"

#include <QCoreApplication>
#include <QPointer>

namespace rz {
namespace {

struct State {
    QPointer<Tf_showpic> window;
    QStringList shown;
};

State& state() {
    static State s;
    return s;
}

} // namespace

void BusyNotice::set_window(Tf_showpic* window) {
    state().window = window;
}

void BusyNotice::show(const QString& text) {
    State& s = state();
    s.shown << text;
    if (!s.window)
        return;
    s.window->set_text(text);
    s.window->show();
    s.window->raise();
    s.window->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void BusyNotice::hide() {
    if (state().window)
        state().window->hide();
}

QStringList BusyNotice::shown() {
    return state().shown;
}

void BusyNotice::clear() {
    state().shown.clear();
}

} // namespace rz
