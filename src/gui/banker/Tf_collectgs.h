#pragma once

#include "banker/formula_collection.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace rz {

class Workspace;

// The formula collection window (non-modal): gathers formula texts into a list that can be edited
// and saved to or loaded from a formula set file. The list lives as long as the window.
class Tf_collectgs : public QDialog {
    Q_OBJECT
public:
    explicit Tf_collectgs(Workspace& ws, QWidget* parent = nullptr);

    // What the banker page's "收集当前公式" does: shows the window, adds formula through the entry
    // edit as "添加" does, and leaves the edit empty.
    void collect(const QString& formula);

    QStringList formulas() const;
    const FormulaCollection& collection() const { return collection_; }

private:
    void b_addClick();
    void b_modifyClick();
    void b_deleteClick();
    void b_clearClick();
    void b_saveClick();
    void b_loadClick();
    void l_gsClick(QListWidgetItem* item);

    void show_items(int selected);
    void set_caption();
    QString save_dir() const;

    Workspace& ws_;
    FormulaCollection collection_;
    QListWidget* l_gs_;
    QLineEdit* e_add_;
};

} // namespace rz
