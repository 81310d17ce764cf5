#pragma once

#include <QDialog>
#include <vector>

class QComboBox;
class QMenu;
class QRadioButton;
class QTableView;

namespace rz {

class Workspace;
class BhModel;

// "数据变换": the history as a number distribution grid, the choice of a transform that relabels
// the main numbers in memory, and a selection row whose numbers go into the forecast row.
class Tf_bh : public QDialog {
    Q_OBJECT
public:
    explicit Tf_bh(Workspace& ws, QWidget* parent = nullptr);
    ~Tf_bh() override;

    // The window takes the place of this widget (the 综合分析 page area) when shown.
    void set_place(QWidget* place) { place_ = place; }

    QTableView* sg_bhdb() const { return sg_bhdb_; }
    QComboBox* cb_bhstyle() const { return cb_bhstyle_; }
    QComboBox* cb_fq() const { return cb_fq_; }
    QMenu* pm2() const { return pm2_; }
    // The selection row's flags by number (index 0 unused).
    const std::vector<bool>& selection() const { return selected_; }
    QString cell_text(int row, int column) const;

signals:
    // A transform (0 = the stored history) is now in force.
    void transform_applied(int state);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill_grid();
    void cb_bhstyleChange(int index);
    void n_clearxhClick();
    void n_xhtoycClick();
    void n_clearycClick();

    Workspace& ws_;
    std::vector<bool> selected_;
    QWidget* place_ = nullptr;
    BhModel* model_;
    QTableView* sg_bhdb_;
    QComboBox* cb_bhstyle_;
    QComboBox* cb_fq_;
    QRadioButton* rb_show_zh_;
    QRadioButton* rb_show_zhspec_;
    QMenu* pm2_;
};

} // namespace rz
