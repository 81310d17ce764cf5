#pragma once

#include "banker/backtest.h"
#include "banker/plan_file.h"

#include <QString>
#include <QWidget>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableView;

namespace rz {

class TdshGridModel;
class Workspace;
struct ScfaRequest;

// What a tab needs from its page: the shared dialogs it opens.
class TdshServices {
public:
    virtual ~TdshServices() = default;
    // The assist dialog: true with its text on OK.
    virtual bool assist(QString& formula) = 0;
    // Shows the formula collection window and adds formula to it.
    virtual void collect(const QString& formula) = 0;
    // Shows the intersection statistics of one draw modally.
    virtual void show_intersection(const QString& caption, const QString& by_number, const QString& by_count) = 0;
    // Runs the optimizer; true with the formulas it found on OK.
    virtual bool optimise(const ScfaRequest& request, QStringList& formulas) = 0;
};

// One tab of the banker and kill page: a member's ten plans, the back-test of the formulas in use
// and everything done with its grid. Controls carry the member's name (cb_hmsh_gsgs, e_hmsh ..).
class TdshTab : public QWidget {
    Q_OBJECT
public:
    TdshTab(Workspace& ws, BankerMember member, TdshServices& services, QWidget* parent = nullptr);

    BankerMember member() const { return member_; }
    const MemberInfo& info() const { return member_info(member_); }

    // Loads the member's plan file (creating a missing one) and shows formula 1 of plan 1. Returns
    // what the user should know about the file (empty when it was whole).
    QString load_plans();
    // Refills the start issue list with the draws of the history and selects the 50th from the
    // end (the first when there are fewer).
    void fill_start_issues();
    // Shows the "单个公式搜索" button, hidden at start.
    void show_single_search() const;

    const PlanStore& plans() const { return plans_; }
    int32_t plan() const;
    int32_t formula_count() const;
    int32_t formula_number() const;
    const BacktestGrid& grid() const;
    QTableView* table() const { return sg_; }

    // The labels whose double click reveals the hidden single-formula search buttons.
    QList<QLabel*> reveal_labels() const { return reveal_labels_; }

private:
    QString name(const char* suffix) const;
    QPushButton* button(const char* suffix, const QString& text, void (TdshTab::*handler)());
    void build();
    void size_columns();

    // Events of the controls.
    void b_startClick();
    void cb_gsgsChange();
    void cb_shgsChange();
    void cb_faChange();
    void b_saveClick();
    void b_fzsrClick();
    void sgClick(int row);
    void b_jqClick();
    void b_dcshsjClick();
    void b_savegszClick();
    void b_drClick();
    void b_collectClick();
    void b_gsssClick();
    void b_rebuildfaClick();
    void b_selfsh_loadClick();

    void run_backtest();
    void show_current_formula();
    // Stores the edit as the current formula and rewrites the plan file; false when writing failed.
    bool store_current_formula();
    bool write_plans();
    ScfaRequest search_request(bool plan_mode) const;
    QString save_dir() const;
    std::pair<int32_t, int32_t> value_range() const;

    Workspace& ws_;
    BankerMember member_;
    TdshServices& services_;
    PlanStore plans_;
    std::string plan_path_; // where the plans are kept; empty for the custom kill until a file is loaded
    bool keep_copy_ = false;
    std::optional<CustomKillFile> custom_;

    QTableView* sg_ = nullptr;
    TdshGridModel* model_ = nullptr;
    QGroupBox* gb_ = nullptr;
    QComboBox* cb_gsgs_ = nullptr;
    QComboBox* cb_shgs_ = nullptr;
    QLineEdit* e_formula_ = nullptr;
    QComboBox* cb_qsq_ = nullptr;
    QComboBox* cb_fa_ = nullptr;
    QComboBox* cb_lbxs_ = nullptr;
    QPlainTextEdit* m_hm_ = nullptr;
    QProgressBar* pb_ = nullptr;
    QPushButton* b_gsss_ = nullptr;
    QLineEdit* e_selfsh_zb_ = nullptr;
    QLineEdit* e_qzfrom_ = nullptr;
    QLineEdit* e_qzto_ = nullptr;
    QList<QLabel*> reveal_labels_;
};

} // namespace rz
