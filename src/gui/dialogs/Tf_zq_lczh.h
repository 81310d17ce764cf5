#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QPlainTextEdit;

namespace rz {

class Tf_hint;

// "滤除组号": the list of combinations to remove from the results, one per line as two-digit
// numbers separated by single blanks; it can be loaded from and saved to a text file.
class Tf_zq_lczh : public QDialog {
    Q_OBJECT
public:
    explicit Tf_zq_lczh(QWidget* parent = nullptr);

    // The number count of a combination (for the hint) and the folder the file dialogs start in.
    void prepare(int main_count, const QString& start_dir);

    // The memo's text as typed.
    QString lines() const;
    // The memo's lines, each trimmed, without the empty one after a final line end.
    QStringList trimmed_lines() const;

    // The text of "提示" for a combination of main_count numbers.
    static QString hint_text(int main_count);

    // The hint window "提示" shows in; without one the dialog makes its own.
    void set_hint_window(Tf_hint* hint) { hint_ = hint; }

    QPlainTextEdit* m_delete() const { return m_delete_; }

private:
    void load();
    void save();
    void show_hint();

    QPlainTextEdit* m_delete_;
    Tf_hint* hint_ = nullptr;
    int main_count_ = 7;
    QString start_dir_;
};

} // namespace rz
