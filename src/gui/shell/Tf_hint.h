#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace rz {

// The hint window: a read-only memo in red text. Callers fill m_hint and show the window.
class Tf_hint : public QDialog {
    Q_OBJECT
public:
    explicit Tf_hint(QWidget* parent = nullptr);
    QPlainTextEdit* m_hint() const { return m_hint_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPlainTextEdit* m_hint_;
};

} // namespace rz
