#pragma once

#include "indicators/dissection.h"

#include <QMetaType>
#include <QWidget>
#include <vector>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace rz {

class Tf_addselfzb;
class Tf_fzsr;
class Workspace;

// The 指标管理 page: the user picks a system indicator from ten lists or types an own formula,
// may narrow the value range and rename it, and starts its dissection. The page also keeps the
// list of saved custom indicators.
class Tf_zbpx : public QWidget {
    Q_OBJECT
public:
    // The two dialogs are shared with other pages and must outlive this one. The saved list is
    // loaded from the data folder here.
    Tf_zbpx(Workspace& ws, Tf_fzsr& fzsr, Tf_addselfzb& addselfzb, QWidget* parent = nullptr);

    // Whether "开始剖析" can run; until the analysis page is there it stays disabled and says so
    // in its tooltip. Unavailable on creation.
    void set_dissection_available(bool available);

    QTabWidget* pagecontrol1() const { return pagecontrol1_; }
    // The ten lists in tab order; the last is lb_save.
    const std::vector<QListWidget*>& lists() const { return lists_; }
    QListWidget* lb_save() const { return lb_save_; }

signals:
    // The working value (field 10) of every draw holds the indicator and the history cursor stands
    // 36 draws before the last when this is sent.
    void dissect(const rz::DissectionRequest& request);
    // "取消": the page's tab should be put away.
    void close_requested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build_lists();
    void lb_cgxlDblClick(QListWidget* list);
    void choose_line(const QListWidgetItem* item);
    void rb_yyzbClick();
    void b_fzsrClick();
    void b_addClick();
    void b_deleteClick();
    void b_modClick();
    void b_okClick();

    Workspace& ws_;
    Tf_fzsr& fzsr_;
    Tf_addselfzb& addselfzb_;

    QRadioButton* rb_yyzb_;
    QRadioButton* rb_selfzb_;
    QLineEdit* e_yyzb_;
    QLineEdit* e_selfzb_;
    QPushButton* b_fzsr_;
    QTabWidget* pagecontrol1_;
    std::vector<QListWidget*> lists_;
    QListWidget* lb_save_ = nullptr;
    QLineEdit* me_zbqzfrom_;
    QLineEdit* me_zbqzto_;
    QLineEdit* e_zbmm_;
    QPushButton* b_ok_;
    QPushButton* b_cancel_;
};

} // namespace rz

Q_DECLARE_METATYPE(rz::DissectionRequest)
