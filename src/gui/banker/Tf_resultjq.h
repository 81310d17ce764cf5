#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace rz {

// The result window of the intersection statistics (modal): how often each number was produced by
// a set of formulas, in number order and in order of count. The caller fills it and shows it.
class Tf_resultjq : public QDialog {
    Q_OBJECT
public:
    explicit Tf_resultjq(QWidget* parent = nullptr);

    // Replaces the caption and both memos.
    void set_result(const QString& caption, const QString& by_number, const QString& by_count);
    // set_result, then shows the window modally; returns its result (OK from "返回").
    int show_result(const QString& caption, const QString& by_number, const QString& by_count);

    QPlainTextEdit* memo_by_number() const { return Memo1_; }
    QPlainTextEdit* memo_by_count() const { return Memo2_; }

private:
    QPlainTextEdit* Memo1_;
    QPlainTextEdit* Memo2_;
};

} // namespace rz
