#pragma once

#include "combination/condition_set.h"
#include "combination/filter_engine.h"
#include "combination/filter_session.h"
#include "combination/zh_condition_tabs.h"
#include "shell/condition_receiver.h"

#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QTableView;

namespace rz {

class CustomConditionBox;
class Tf_condchoice;
class Tf_fzsr;
class Tf_getchoiceextend;
class Tf_getchoiceextend_plus;
class Tf_groupfilter;
class Tf_qh;
class Tf_selfcond;
class Tf_wsset;
class Tf_xgzh;
class Tf_zq_lczh;
class Workspace;
class ZhResultModel;
class ZhConditionRows;
class ZhGroupList;
class ZhResultPane;
class Zh_ticket_tab;
class Zh_special_single_tab;
class Zh_special_pair_tab;

// The 超强组号 page: the condition set of the main numbers, the filter runs and the result list.
// The page keeps the value sets and the lists of custom, self and tail conditions; the check boxes
// and edits hold the rest, and condition_set() reads them together.
class Tf_zh : public QWidget, public ConditionReceiver {
    Q_OBJECT
public:
    Tf_zh(Workspace& ws, Tf_fzsr& fzsr, QWidget* parent = nullptr);
    ~Tf_zh() override;

    // The condition set the controls show.
    ConditionSet condition_set() const;
    // Shows a set as a file read does: reset first, then every part that is set.
    void apply_set(const ConditionSet& set);
    // "重置".
    void reset();

    // Runs ("常规过滤 " and the wheel and random modes of the same button, "过滤后旋转"/"过滤后机选",
    // "继续过滤"); false when refused or failed (the message has been shown).
    bool b_filterClick();
    bool b_xzsglClick();
    bool b_contfilterClick();
    void group_filter();

    // Condition-set files of the menu "过滤操作".
    bool save_set(const QString& path);
    bool load_set(const QString& path);
    // Called when the main window closes: the set in force goes to "exitset.zh".
    void write_exit_set();

    // Hand-overs from other pages.
    void addforselfzb(const QString& formula, const ValueSet& values, const QString& text) override;
    void addforselfcond(const GroupCondition& entry, const QString& text) override;
    void addforselfcond_ws(const GroupCondition& entry, const QString& text) override;
    bool add_custom_condition(const CustomCondition& entry) override;
    void edit_custom_formula(const QString& formula) override;

    // The result list.
    const ResultTable& results() const { return session_.results(); }
    ZhResultModel* result_model() const { return model_; }
    void display();
    const FilterStats& last_stats() const { return stats_; }

    QTabWidget* PageControl1() const { return pages_; }
    Zh_ticket_tab* ticket_tab() const { return ticket_tab_; }
    Zh_special_single_tab* single_tab() const { return single_tab_; }
    Zh_special_pair_tab* pair_tab() const { return pair_tab_; }
    QTabWidget* PageControl2() const { return tabs_.page_control; }
    const ZhConditionTabs& condition_tabs() const { return tabs_; }
    QMenu* pm_gl() const { return pm_gl_; }
    QMenu* pm_result() const { return pm_result_; }
    QTableView* sg_zqresult() const { return sg_zqresult_; }
    Tf_getchoiceextend* choice() const { return choice_; }
    Tf_getchoiceextend_plus* choice_plus() const { return choice_plus_; }
    Tf_selfcond* selfcond_dialog() const { return selfcond_; }
    Tf_wsset* wsset_dialog() const { return wsset_; }
    Tf_qh* qh_dialog() const { return qh_; }
    Tf_xgzh* xgzh_dialog() const { return xgzh_; }
    Tf_zq_lczh* lczh_dialog() const { return lczh_; }
    Tf_groupfilter* groupfilter_dialog() const { return groupfilter_; }
    Tf_condchoice* condchoice_dialog() const { return condchoice_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Layout.
    QWidget* build_numbers_box();
    QWidget* build_run_box();
    QWidget* build_result_box();
    void build_selfzb_tab();
    void build_group_lists();
    void build_menus();

    // Conditions.
    // The 过滤助手 of the self-condition and tail dialogs; empty without an analysis page.
    std::function<void(const GroupCondition&)> group_assist(bool tail);
    void b_zqkxhmClick();
    void b_zqdmClick();
    void show_numbers(QPlainTextEdit* memo, const std::array<bool, 50>& flags, bool two_digits);

    // Runs.
    bool refuse_forecast_row();
    // "标准差还未确定范围" or "离散系数还未确定范围" for a checked range with a blank bound, the
    // message for a bound or total-tolerance text that is no integer, else empty.
    QString bad_bound_message() const;
    bool refuse_bad_bounds(const ConditionSet& set) const;
    int32_t filter_issue() const;
    bool run(RunKind kind);
    void mode_changed();
    void show_stats();
    void fill_filter_issues();

    // Menu pm_gl.
    void save_set_dialog();
    void load_set_dialog();
    // Shows the set read fills, or the reader's message with the page unchanged.
    void apply_stored_set(const std::function<Status(ConditionSet&)>& read);
    void load_regular_set();
    void save_regular_set();
    void load_exit_set();
    void step_back();
    void show_conditions(bool check);
    // Asks for an issue ("选择期号") and gives its record; nothing when cancelled or not in the history.
    std::optional<int32_t> chosen_record();

    // Menu pm_result.
    void save_results();
    void load_results();
    void add_to_forecast();
    void clear_forecast();
    void add_result();
    void delete_result();
    void modify_result();
    void filter_out_results();
    void print_results();
    void restore_original();
    void check_prizes();
    std::optional<std::vector<uint8_t>> ask_numbers(const QString& caption, const QString& text);

    void set_page(int page);
    void refuse(const QString& text) const; // the user can put it right: a warning
    void fail(const QString& text) const;   // a run or a file failed: an error

    Workspace& ws_;
    Tf_fzsr& fzsr_;
    QString app_dir_;
    ConditionSet set_; // the number flags
    FilterSession session_;
    ResultTable shown_; // what the grid shows while a run replaces the results
    FilterStats stats_;

    QTabWidget* pages_ = nullptr;
    QSplitter* split_ = nullptr;
    bool split_sized_ = false;
    QWidget* ts_zqgl_ = nullptr;
    ZhConditionTabs tabs_;
    ZhConditionRows* rows_ = nullptr;
    QPlainTextEdit* m_zqkxhm_ = nullptr;
    QPlainTextEdit* m_zqdm_ = nullptr;
    QCheckBox* cb_nothistory_ = nullptr;
    QCheckBox* cb_notequaldist_ = nullptr;
    QCheckBox* cb_specnext_ = nullptr;
    QCheckBox* cb_rcnumlimit_ = nullptr;
    QComboBox* combo_rcnum_from_ = nullptr;
    QComboBox* combo_rcnum_to_ = nullptr;

    CustomConditionBox* custom_ = nullptr;
    ZhGroupList* self_list_ = nullptr;
    ZhGroupList* tail_list_ = nullptr;

    QRadioButton* rb_cgzh_ = nullptr;
    QRadioButton* rb_xzjz_ = nullptr;
    QRadioButton* rb_jxzh_ = nullptr;
    QComboBox* cb_glqh_ = nullptr;
    QComboBox* cb_xzjz_ = nullptr;
    QCheckBox* cb_yhzh_ = nullptr;
    QSpinBox* e_yhsj_ = nullptr;
    QLineEdit* me_jxzh_ = nullptr;
    QPushButton* b_filter_ = nullptr;
    QPushButton* b_xzsgl_ = nullptr;
    QPushButton* b_contfilter_ = nullptr;
    QPushButton* b_gl_ = nullptr;
    QPushButton* b_result_ = nullptr;
    ZhResultPane* result_pane_ = nullptr;
    QTableView* sg_zqresult_ = nullptr;
    ZhResultModel* model_ = nullptr;
    QPlainTextEdit* m_glstat_ = nullptr;
    QMenu* pm_gl_ = nullptr;
    QMenu* pm_result_ = nullptr;

    Tf_getchoiceextend* choice_ = nullptr;
    Tf_getchoiceextend_plus* choice_plus_ = nullptr;
    Tf_selfcond* selfcond_ = nullptr;
    Tf_wsset* wsset_ = nullptr;
    Tf_qh* qh_ = nullptr;
    Tf_xgzh* xgzh_ = nullptr;
    Tf_zq_lczh* lczh_ = nullptr;
    Tf_groupfilter* groupfilter_ = nullptr;
    Tf_condchoice* condchoice_ = nullptr;
    Zh_ticket_tab* ticket_tab_ = nullptr;
    Zh_special_single_tab* single_tab_ = nullptr;
    Zh_special_pair_tab* pair_tab_ = nullptr;
};

} // namespace rz
