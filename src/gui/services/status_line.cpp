/*
 * Keeps the last status text in a function-local static and passes each new text to the sink the
 * main window installs, when one is set.
 */
#include "services/status_line.h"

namespace rz {
namespace {

struct State {
    std::function<void(const QString&)> sink;
    QString text;
};

State& state() {
    static State s;
    return s;
}

} // namespace

void StatusLine::set_sink(std::function<void(const QString&)> sink) {
    state().sink = std::move(sink);
}

void StatusLine::set(const QString& text) {
    State& s = state();
    s.text = text;
    if (s.sink)
        s.sink(text);
}

QString StatusLine::text() {
    return state().text;
}

} // namespace rz
