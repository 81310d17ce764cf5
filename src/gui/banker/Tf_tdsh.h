#pragma once

#include "banker/banker_members.h"
#include "banker/tdsh_tab.h"

#include <QWidget>
#include <array>

class QTabWidget;

namespace rz {

class Tf_collectgs;
class Tf_fzsr;
class Tf_resultjq;
class Tf_scfa;
class Workspace;

// The 定胆杀号 page ("提胆与杀号"): one tab per kind of banker and kill prediction, each with its ten
// plans of formulas, the back-test of the plan in use and the optimizer.
class Tf_tdsh : public QWidget, private TdshServices {
    Q_OBJECT
public:
    // The assist dialog and the formula collection window are shared and must outlive the page.
    // The plan files are read (and missing ones created) here.
    Tf_tdsh(Workspace& ws, Tf_fzsr& fzsr, Tf_collectgs& collectgs, QWidget* parent = nullptr);

    QTabWidget* pagecontrol() const { return pagecontrol_; }
    TdshTab* tab(BankerMember member) const { return tabs_[static_cast<size_t>(member)]; }
    Tf_scfa* scfa() const { return scfa_; }
    Tf_resultjq* resultjq() const { return resultjq_; }

    // Showing the page after it was hidden refills the start issues and sets which tabs show.
    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void form_show();

    bool assist(QString& formula) override;
    void collect(const QString& formula) override;
    void show_intersection(const QString& caption, const QString& by_number, const QString& by_count) override;
    bool optimise(const ScfaRequest& request, QStringList& formulas) override;

    Workspace& ws_;
    Tf_fzsr& fzsr_;
    Tf_collectgs& collectgs_;
    Tf_scfa* scfa_;
    Tf_resultjq* resultjq_;
    QTabWidget* pagecontrol_;
    std::array<TdshTab*, 6> tabs_{};
    QStringList notices_; // about the plan files, shown when the page first shows
};

} // namespace rz
