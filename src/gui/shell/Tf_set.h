#pragma once

#include <QWidget>

class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace rz {

class Workspace;

// The 设置 page: explains the zone partitions of the main numbers and the values of the pattern
// codes. Read-only; the texts are rebuilt from the workspace whenever a tab is shown.
class Tf_set : public QWidget {
    Q_OBJECT
public:
    explicit Tf_set(Workspace& ws, QWidget* parent = nullptr);

    QTabWidget* page_control() const { return PageControl1_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ts_fqsmShow();
    void TabSheet1Show();
    void Button1Click();
    void PageControl1Change(int index);

    Workspace& ws_;
    QTabWidget* PageControl1_;
    QWidget* ts_fqsm_;
    QWidget* TabSheet1_;
    QPlainTextEdit* Memo1_;
    QPlainTextEdit* m_xtsm_;
    QPushButton* Button1_;
};

} // namespace rz
