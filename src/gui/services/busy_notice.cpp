#include "services/busy_notice.h"

#include "shell/Tf_showpic.h"

#include <QCoreApplication>
#include <QPointer>

namespace rz {
namespace {

struct State {
    QPointer<Tf_showpic> window;
    QStringList shown;
    int progress = -1;
};

State& state() {
    static State s;
    return s;
}

} // namespace

void BusyNotice::set_window(Tf_showpic* window) {
    state().window = window;
}

void BusyNotice::show(const QString& text, bool blocking) {
    State& s = state();
    s.shown << text;
    if (!s.window)
        return;
    s.window->hide();
    s.window->setWindowModality(blocking ? Qt::ApplicationModal : Qt::NonModal);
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

void BusyNotice::set_progress(int percent) {
    State& s = state();
    s.progress = percent;
    if (s.window)
        s.window->set_progress(percent);
}

int BusyNotice::progress() {
    return state().progress;
}

QStringList BusyNotice::shown() {
    return state().shown;
}

void BusyNotice::clear() {
    state().shown.clear();
}

} // namespace rz
