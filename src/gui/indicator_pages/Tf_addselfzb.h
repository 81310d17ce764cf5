#pragma once

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QListWidget;

namespace rz {

class Tf_fzsr;
class Workspace;

// The dialog that enters or changes one custom indicator: a formula and its name. The caller sets
// the caption and both edits before showing it. It also carries the operations on a list of saved
// formulas that the indicator management page runs for its add, modify and delete buttons; each
// change is written to the saved-formula file at once.
class Tf_addselfzb : public QDialog {
    Q_OBJECT
public:
    // The assist dialog is shared with the other formula boxes and must outlive this dialog.
    Tf_addselfzb(Workspace& ws, Tf_fzsr& fzsr, QWidget* parent = nullptr);

    QLineEdit* Edit1() const { return edit1_; }
    QLineEdit* Edit2() const { return edit2_; }

    // Shows the dialog empty, captioned "添加自定义指标"; on OK appends the new line to list and
    // saves the list. True when a line was added and saved.
    bool add_selfzb(QListWidget* list);
    // Shows the selected line in the dialog, captioned "修改自定义指标"; on OK replaces the line and
    // saves. Without a selection it says so. True when the line was changed and saved.
    bool modify_selfzb(QListWidget* list);
    // Deletes the selected line and saves. Without a selection it says so.
    bool delete_selfzb(QListWidget* list);

private:
    void b_fzsrClick();
    void b_okClick();
    // Runs the dialog and returns the line to store, or an empty text on Cancel.
    QString run(const QString& caption, const QString& formula, const QString& name);
    // Saves the list; on failure puts back the lines and the current row it had before the change.
    bool save_or_restore(QListWidget* list, const QStringList& before, int before_row);

    Workspace& ws_;
    Tf_fzsr& fzsr_;
    QLineEdit* edit1_;
    QLineEdit* edit2_;
};

} // namespace rz
