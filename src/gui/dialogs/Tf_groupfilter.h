#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QListWidget;

namespace rz {

// "批量过滤": a list of condition-set files to run one after the other.
class Tf_groupfilter : public QDialog {
    Q_OBJECT
public:
    explicit Tf_groupfilter(QString app_dir, QWidget* parent = nullptr);

    // The files of the list, in order.
    QStringList files() const;
    // Shows the dialog modally; true when closed with "开始过滤".
    bool ask();

    QListWidget* lb_cond() const { return lb_cond_; }

private:
    void add_condition();
    void delete_condition();

    QString app_dir_;
    QListWidget* lb_cond_;
};

} // namespace rz
