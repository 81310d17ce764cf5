#include "dialogs/Tf_coldhotset.h"

#include "indicators/cold_hot.h"
#include "services/message_box.h"
#include "views/cold_hot_window.h"
#include "widgets/controls.h"
#include "workspace.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace rz {
namespace {

QLineEdit* number_edit(const char* name, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setFixedWidth(60);
    e->setAlignment(Qt::AlignRight);
    return e;
}

} // namespace

Tf_coldhotset::Tf_coldhotset(Workspace& ws, SettingsStore settings, QWidget* parent)
    : QDialog(parent), ws_(ws), settings_(std::move(settings)), e_qsfield_(number_edit("e_qsfield", this)),
      e_cold_(number_edit("e_cold", this)), e_hot_(number_edit("e_hot", this)) {
    setObjectName(QStringLiteral("Tf_coldhotset"));
    setWindowTitle(QStringLiteral("冷热号设置"));

    auto* rows = new QGridLayout;
    rows->setHorizontalSpacing(8);
    rows->setVerticalSpacing(10);
    const struct {
        const char* before;
        QLineEdit* edit;
        const char* after;
    } lines[] = {
        {"设定期数范围 :   最近", e_qsfield_, "期以内"},
        {"冷号的定义:   在规定期数内出现次数", e_cold_, "次以下"},
        {"热号的定义:   在规定期数内出现次数", e_hot_, "次以上"},
    };
    int row = 0;
    for (const auto& l : lines) {
        rows->addWidget(new QLabel(QString::fromUtf8(l.before), this), row, 0);
        rows->addWidget(l.edit, row, 1);
        rows->addWidget(new QLabel(QString::fromUtf8(l.after), this), row, 2);
        ++row;
    }
    rows->addWidget(new QLabel(QStringLiteral("温号介于冷号与热号之间"), this), row, 0, 1, 3);

    QHBoxLayout* buttons = ok_cancel_row(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 12);
    layout->addLayout(rows);
    layout->addSpacing(8);
    layout->addLayout(buttons);
}

bool Tf_coldhotset::edit(bool special, int32_t end_issue) {
    special_ = special;
    end_issue_ = end_issue;
    const ColdHotWindow w = window_of(ws_.cold_hot, special);
    e_qsfield_->setText(QString::number(w.qs));
    e_cold_->setText(QString::number(w.cold));
    e_hot_->setText(QString::number(w.hot));
    e_qsfield_->setFocus();
    e_qsfield_->selectAll();
    return exec() == QDialog::Accepted;
}

void Tf_coldhotset::accept() {
    ColdHotWindow w;
    const Status s = read_cold_hot_window(e_qsfield_->text().toStdString(), e_cold_->text().toStdString(),
                                          e_hot_->text().toStdString(), w);
    if (!s) {
        // Nothing is stored; the dialog stays open for a correction.
        MessageBox::warning(this, windowTitle(), QString::fromStdString(s.message()));
        return;
    }
    set_window(ws_.cold_hot, special_, w);
    if (special_)
        settings_.save_spec_window(ws_.cold_hot);
    else
        settings_.save_main_window(ws_.cold_hot);
    classify_cold_hot(ws_.hist_dm, end_issue_, ws_.shape, ws_.cold_hot, ws_.cold_hot_lists);
    QDialog::accept();
    emit windows_changed(special_);
}

} // namespace rz
