#pragma once

#include <QDialog>
#include <QString>
#include <vector>

class QLineEdit;
class QListWidget;
class QTabWidget;

namespace rz {

class Workspace;

// The formula assist dialog ("辅助输入"): double-clicking a line of one of its lists appends the
// line's code or formula to the edit. Every formula box of the program fills itself through ask().
class Tf_fzsr : public QDialog {
    Q_OBJECT
public:
    explicit Tf_fzsr(Workspace& ws, QWidget* parent = nullptr);

    // Clears the edit and shows the dialog modally. On OK formula receives the checked, trimmed
    // text and the result is true; on Cancel formula is left alone.
    bool ask(QString& formula);

    QLineEdit* e_fzsr() const { return e_fzsr_; }
    QTabWidget* PageControl1() const { return pages_; }
    // The list of each tab, in tab order; lb_save() is the tab of saved formulas.
    const std::vector<QListWidget*>& lists() const { return lists_; }
    QListWidget* lb_save() const { return lb_save_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void lbDblClick(QListWidget* list);
    void b_okClick();

    Workspace& ws_;
    QLineEdit* e_fzsr_;
    QTabWidget* pages_;
    std::vector<QListWidget*> lists_;
    QListWidget* lb_save_ = nullptr;
    QListWidget* lb_operators_ = nullptr;
};

} // namespace rz
