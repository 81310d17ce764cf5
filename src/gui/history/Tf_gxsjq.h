#pragma once

#include "history/draw_text.h"
#include "settings_store.h"

#include <QDialog>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace rz {

class Workspace;
class Tf_addsj;
class Tf_informdownload;
class Tf_xgzh;
class SjkModel;

// "数据更新": the draw history in a grid, with adding a draw by typing or by clicking numbers,
// changing, deleting and emptying, importing and exporting text files, and the online update. Every
// change is saved at once; a refused one leaves the history and its file as they were.
class Tf_gxsjq : public QDialog {
    Q_OBJECT
public:
    Tf_gxsjq(Workspace& ws, SettingsStore settings, Tf_informdownload& notice, QWidget* parent = nullptr);
    ~Tf_gxsjq() override;

    QTableView* sg_sjk() const { return sg_sjk_; }
    Tf_addsj* addsj() const { return addsj_; }
    Tf_xgzh* xgzh() const { return xgzh_; }
    // Rows the grid shows below its header, and the text of a cell.
    QString cell_text(int row, int column) const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill_grid();
    // The history record of the grid's current row, or 0 when the header or nothing is selected.
    int32_t selected_record() const;
    // The draw of an issue and two number edits, or nothing after telling the user what is missing.
    std::optional<DrawLine> typed_draw(const QString& issue_text, const QString& main_text, const QString& spec_text);
    void refuse(const QString& text);

    void Button2Click();
    void b_picaddClick();
    void b_adddrClick(bool overlay);
    void b_dcClick();
    void b_modifyClick();
    void b_deleteClick();
    void Button4Click();
    void Button1Click();

    Workspace& ws_;
    SettingsStore settings_;
    Tf_informdownload& notice_;
    SjkModel* model_;
    QTableView* sg_sjk_;
    QGroupBox* group_;
    QLabel* l_zh_;
    QLabel* l_spec_;
    QLineEdit* e_qs_;
    QLineEdit* e_zh_;
    QLineEdit* e_spec_;
    QPushButton* b_picadd_;
    Tf_addsj* addsj_;
    Tf_xgzh* xgzh_;
};

} // namespace rz
