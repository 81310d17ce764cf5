#include "services/message_box.h"

#include <QMessageBox>
#include <deque>

namespace rz {
namespace {

struct State {
    bool test_mode = false;
    std::deque<bool> answers;
    QStringList shown;
};

State& state() {
    static State s;
    return s;
}

bool record(const QString& title, const QString& text) {
    State& s = state();
    if (!s.test_mode)
        return false;
    s.shown << title + '|' + text;
    return true;
}

} // namespace

void MessageBox::information(QWidget* parent, const QString& title, const QString& text) {
    if (!record(title, text))
        QMessageBox::information(parent, title, text);
}

void MessageBox::warning(QWidget* parent, const QString& title, const QString& text) {
    if (!record(title, text))
        QMessageBox::warning(parent, title, text);
}

bool MessageBox::question(QWidget* parent, const QString& title, const QString& text) {
    if (record(title, text)) {
        State& s = state();
        if (s.answers.empty())
            return false;
        bool yes = s.answers.front();
        s.answers.pop_front();
        return yes;
    }
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void MessageBox::set_test_mode(bool on) {
    state().test_mode = on;
}

void MessageBox::set_next_answer(bool yes) {
    state().answers.push_back(yes);
}

QStringList MessageBox::shown() {
    return state().shown;
}

void MessageBox::clear() {
    state().shown.clear();
    state().answers.clear();
}

} // namespace rz
