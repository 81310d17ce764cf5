#include "services/message_box.h"

#include <QMessageBox>
#include <deque>

namespace rz {
namespace {

struct State {
    bool test_mode = false;
    std::deque<bool> answers;
    QStringList shown;
    QList<MessageBox::Kind> kinds;
};

State& state() {
    static State s;
    return s;
}

struct Look {
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton yes; // the button that answers true
};

Look look(MessageBox::Kind kind) {
    switch (kind) {
    case MessageBox::Kind::warning:
        return {QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok};
    case MessageBox::Kind::error:
        return {QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok};
    case MessageBox::Kind::question:
        return {QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes};
    case MessageBox::Kind::confirm:
        return {QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok};
    case MessageBox::Kind::information:
        break;
    }
    return {QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok};
}

// Shows the box (or records it in test mode); true when the answer is yes or OK.
bool show(MessageBox::Kind kind, QWidget* parent, const QString& title, const QString& text) {
    State& s = state();
    if (s.test_mode) {
        s.shown << title + '|' + text;
        s.kinds << kind;
        // Only a box that asks takes a queued answer.
        if ((kind != MessageBox::Kind::question && kind != MessageBox::Kind::confirm) || s.answers.empty())
            return false;
        const bool yes = s.answers.front();
        s.answers.pop_front();
        return yes;
    }
    const Look l = look(kind);
    QMessageBox box(l.icon, title, text, l.buttons, parent);
    box.setDefaultButton(l.yes);
    return box.exec() == l.yes;
}

} // namespace

void MessageBox::information(QWidget* parent, const QString& title, const QString& text) {
    show(Kind::information, parent, title, text);
}

void MessageBox::warning(QWidget* parent, const QString& title, const QString& text) {
    show(Kind::warning, parent, title, text);
}

void MessageBox::error(QWidget* parent, const QString& title, const QString& text) {
    show(Kind::error, parent, title, text);
}

bool MessageBox::question(QWidget* parent, const QString& title, const QString& text) {
    return show(Kind::question, parent, title, text);
}

bool MessageBox::confirm(QWidget* parent, const QString& title, const QString& text) {
    return show(Kind::confirm, parent, title, text);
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

QList<MessageBox::Kind> MessageBox::kinds() {
    return state().kinds;
}

void MessageBox::clear() {
    state().shown.clear();
    state().kinds.clear();
    state().answers.clear();
}

} // namespace rz
