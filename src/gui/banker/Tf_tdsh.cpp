/*
 * Builds the banker-and-kill page as a tab widget with one TdshTab for each member listed by
 * banker_members(). The page also serves those tabs as their TdshServices: assist, collect,
 * intersection display and optimise each go to the shared dialog or window it was given or owns.
 * Plan files are read while the tabs are built, and any notices they return are held until
 * form_show. form_show runs when a hidden page is shown: it refills every tab's start issues and
 * hides the tabs the current shape cannot use.
 */
#include "banker/Tf_tdsh.h"

#include "banker/Tf_collectgs.h"
#include "banker/Tf_resultjq.h"
#include "banker/Tf_scfa.h"
#include "indicator_pages/Tf_fzsr.h"
#include "services/message_box.h"
#include "workspace.h"

#include <QEvent>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace rz {

Tf_tdsh::Tf_tdsh(Workspace& ws, Tf_fzsr& fzsr, Tf_collectgs& collectgs, QWidget* parent)
    : QWidget(parent), ws_(ws), fzsr_(fzsr), collectgs_(collectgs), scfa_(new Tf_scfa(ws, this)),
      resultjq_(new Tf_resultjq(this)), pagecontrol_(new QTabWidget(this)) {
    setObjectName(QStringLiteral("Tf_tdsh"));
    setWindowTitle(QStringLiteral("提胆与杀号"));
    pagecontrol_->setObjectName(QStringLiteral("PageControl1"));
    for (const MemberInfo& m : banker_members()) {
        auto* tab = new TdshTab(ws_, m.member, *this, pagecontrol_);
        // tabs_ is indexed by the member's enum value, so tab() relies on each listed member
        // having a value below the array's six slots.
        tabs_[static_cast<size_t>(m.member)] = tab;
        pagecontrol_->addTab(tab, QString::fromUtf8(m.caption));
        // The page watches every label a tab marks as a reveal label, so a double-click on any of
        // them reaches eventFilter.
        for (QLabel* label : tab->reveal_labels())
            label->installEventFilter(this);
        if (const QString notice = tab->load_plans(); !notice.isEmpty())
            notices_ << notice;
    }
    pagecontrol_->setCurrentWidget(tab(BankerMember::hmsh));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pagecontrol_);
}

void Tf_tdsh::setVisible(bool visible) {
    // Opening the page, not switching back to its tab, is what refills it.
    const bool opening = visible && isHidden();
    // isHidden() is read before this call because the call itself clears it.
    QWidget::setVisible(visible);
    if (opening)
        form_show();
}

void Tf_tdsh::form_show() {
    for (TdshTab* t : tabs_)
        t->fill_start_issues();
    const int spec_count = ws_.shape.spec_count;
    // fqtd shows only with at least two special numbers and lmsh with at least one; with a
    // spec_count of 0 both are hidden.
    pagecontrol_->setTabVisible(pagecontrol_->indexOf(tab(BankerMember::fqtd)), spec_count >= 2);
    pagecontrol_->setTabVisible(pagecontrol_->indexOf(tab(BankerMember::lmsh)), spec_count >= 1);
    if (!notices_.isEmpty()) {
        const QString text = notices_.join('\n');
        // The list is cleared before the warning, so the notices from construction are shown once,
        // on the first opening.
        notices_.clear();
        MessageBox::warning(this, QStringLiteral("rorirez"), text);
    }
}

bool Tf_tdsh::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick && qobject_cast<QLabel*>(watched)) {
        // Whichever label was double-clicked, the search button is revealed on these three tabs
        // and the event is consumed.
        for (BankerMember m : {BankerMember::hmsh, BankerMember::lmsh, BankerMember::hmtd})
            tab(m)->show_single_search();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool Tf_tdsh::assist(QString& formula) {
    return fzsr_.ask(formula);
}

void Tf_tdsh::collect(const QString& formula) {
    collectgs_.collect(formula);
}

void Tf_tdsh::show_intersection(const QString& caption, const QString& by_number, const QString& by_count) {
    resultjq_->show_result(caption, by_number, by_count);
}

bool Tf_tdsh::optimise(const ScfaRequest& request, QStringList& formulas) {
    return scfa_->ask(request, formulas);
}

} // namespace rz
