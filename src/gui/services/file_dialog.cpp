#include "services/file_dialog.h"

#include <QFileDialog>
#include <deque>

namespace rz {
namespace {

struct State {
    bool test_mode = false;
    std::deque<QString> names;
    QStringList titles;
};

// Qt's own dialog speaks the program's language; a desktop's dialog speaks the desktop's.
constexpr QFileDialog::Options k_options = QFileDialog::DontUseNativeDialog;

State& state() {
    static State s;
    return s;
}

bool take_queued(const QString& title, QString& name) {
    State& s = state();
    if (!s.test_mode)
        return false;
    s.titles << title;
    name = s.names.empty() ? QString() : s.names.front();
    if (!s.names.empty())
        s.names.pop_front();
    return true;
}

} // namespace

QString FileDialog::qt_filter(const QString& filter) {
    const QStringList parts = filter.split('|');
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString label = parts[i].trimmed();
        const QString patterns = QString(parts[i + 1]).replace(';', ' ');
        // Labels such as "文本文件(*.txt)" already carry their patterns, which is where Qt reads them.
        if (!label.contains('('))
            label += " (" + patterns + ")";
        out << label;
    }
    return out.join(QStringLiteral(";;"));
}

QString FileDialog::get_open_file_name(QWidget* parent, const QString& title, const QString& dir,
                                       const QString& filter) {
    QString name;
    if (take_queued(title, name))
        return name;
    return QFileDialog::getOpenFileName(parent, title, dir, qt_filter(filter), nullptr, k_options);
}

QString FileDialog::get_save_file_name(QWidget* parent, const QString& title, const QString& dir,
                                       const QString& filter, const QString& extension) {
    QString name;
    if (!take_queued(title, name))
        name = QFileDialog::getSaveFileName(parent, title, dir, qt_filter(filter), nullptr, k_options);
    if (!name.isEmpty() && !extension.isEmpty() && !name.contains(extension))
        name += extension;
    return name;
}

void FileDialog::set_test_mode(bool on) {
    state().test_mode = on;
}

void FileDialog::set_next_file_name(const QString& name) {
    state().names.push_back(name);
}

QStringList FileDialog::titles() {
    return state().titles;
}

void FileDialog::clear() {
    state().names.clear();
    state().titles.clear();
}

} // namespace rz
