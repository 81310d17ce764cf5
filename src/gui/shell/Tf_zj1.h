#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

namespace rz {

class Workspace;

// The component dialog: moves number partitions between the used and the usable list. However it
// ends, the workspace's component table is rebuilt from the used list and the result is OK.
class Tf_zj1 : public QDialog {
    Q_OBJECT
public:
    explicit Tf_zj1(Workspace& ws, QWidget* parent = nullptr);

    QListWidget* lb_using() const { return lb_using_; }
    QListWidget* lb_usable() const { return lb_usable_; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void b_leftClick();
    void b_rightClick();

    Workspace& ws_;
    QListWidget* lb_using_;
    QListWidget* lb_usable_;
};

} // namespace rz
