#pragma once

#include "combination/condition_set.h"
#include "combination/result_table.h"
#include "combination/special_filter.h"

#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QTableView;
class QToolButton;

namespace rz {

class CustomConditionBox;
class Tf_fzsr;
class Tf_getchoiceextend;
class Tf_getchoiceextend_plus;
class Tf_xgzh;
class Workspace;
class ZhResultModel;

// A condition of a special tab with a value set: check box, read-only edit, "..." button and
// tolerance box. The value set lives here; the edit only shows it.
struct SpecialValueRow {
    const char* code = nullptr; // indicator whose history the value dialog looks at
    int start = 0;
    int end = 0;
    bool check_list = false; // the check list instead of the label grid
    bool helpers = false;    // "按条件选择"
    QCheckBox* enable = nullptr;
    QLineEdit* values_edit = nullptr;
    QToolButton* choose = nullptr;
    QCheckBox* tolerant = nullptr;
    ValueSet values;
};

// The tab "蓝号过滤" (spec_label + "过滤") of the 超强组号 page for lottery types with one special
// number: every special number is tested as the coming draw's, and the survivors form the special
// result table.
class Zh_special_single_tab : public QWidget {
    Q_OBJECT
public:
    Zh_special_single_tab(Workspace& ws, Tf_getchoiceextend& choice, Tf_getchoiceextend_plus& choice_plus,
                          Tf_fzsr& fzsr, QWidget* parent = nullptr);
    ~Zh_special_single_tab() override;

    // The settings the controls show. A bound of an average that is not a number reads as NaN.
    SpecialNumberSettings settings() const;
    // Shows settings as a file read does: the conditions are reset first; the survivors stay.
    void apply(const SpecialNumberSettings& settings);
    // "重置": the conditions, the survivors and their count.
    void reset();

    // "开始过滤 "; false when refused or failed (the message has been shown).
    bool b_bluefilterClick();
    // ".lzh" files; false when refused or failed (the message has been shown, nothing changed).
    bool save_conditions(const QString& path);
    bool load_conditions(const QString& path);

    // The survivors, one number per record, ascending after a run.
    ResultTable special_results() const { return results_; }

    QMenu* pm_bluefilter() const { return pm_bluefilter_; }
    QListWidget* lb_bluefilter() const { return lb_bluefilter_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct ChoiceRow {
        QCheckBox* enable = nullptr;
        QComboBox* combo = nullptr;
        QCheckBox* tolerant = nullptr;
    };
    struct AverageRow {
        QString caption;
        QCheckBox* enable = nullptr;
        QLineEdit* from = nullptr;
        QLineEdit* to = nullptr;
        QCheckBox* tolerant = nullptr;
    };

    QWidget* build_conditions_page();
    QWidget* build_result_box();
    void reset_conditions();
    void choose_values(SpecialValueRow& row);
    bool refuse_blank_bounds() const;
    void show_results();
    void fill_spec_add();
    void save_dialog();
    void load_dialog();
    void add_number();
    void delete_number();
    void add_to_forecast();
    void clear_forecast();
    void refuse(const QString& text) const; // the user can put it right: a warning
    void fail(const QString& text) const;   // a run or a file failed: an error

    Workspace& ws_;
    Tf_getchoiceextend& choice_;
    Tf_getchoiceextend_plus& choice_plus_;
    ResultTable results_{1};

    std::array<ChoiceRow, 3> choices_;    // 奇偶, 质数合数, 大小区
    std::array<SpecialValueRow, 5> rows_; // 除三, 除四, 除五余数, 绝对振幅, 遗漏值
    std::array<AverageRow, 5> averages_;  // 二, 三, 四, 五, 十期均值
    QCheckBox* cb_bluercnum_ = nullptr;
    QComboBox* combo_bluercnum_from_ = nullptr;
    QComboBox* combo_bluercnum_to_ = nullptr;
    CustomConditionBox* custom_ = nullptr;
    QListWidget* lb_bluefilter_ = nullptr;
    QLabel* l_lhgl_tzresult_ = nullptr;
    QComboBox* cb_spec_add_ = nullptr;
    QMenu* pm_bluefilter_ = nullptr;
};

// The tab "副区过滤" of the 超强组号 page for lottery types with two special numbers: pairs of
// special candidates are enumerated and filtered, and the survivors form the special result table.
class Zh_special_pair_tab : public QWidget {
    Q_OBJECT
public:
    Zh_special_pair_tab(Workspace& ws, Tf_getchoiceextend& choice, Tf_getchoiceextend_plus& choice_plus, Tf_fzsr& fzsr,
                        QWidget* parent = nullptr);
    ~Zh_special_pair_tab() override;

    // The settings the controls show ("副区偏度" is not part of them).
    SpecialPairSettings settings() const;
    // Shows settings as a file read does: the conditions are reset first; the results stay.
    void apply(const SpecialPairSettings& settings);
    // "重置": every special number a candidate, no banker, nothing checked.
    void reset();

    // "开始过滤 "; false when refused or failed (the message has been shown).
    bool b_fqgl_startClick();
    // ".fzh" files; false when refused or failed (the message has been shown, nothing changed).
    bool save_conditions(const QString& path);
    bool load_conditions(const QString& path);

    // The surviving pairs, smaller number first, in the order the run visited them.
    ResultTable special_results() const { return results_; }

    QTableView* sg_fqresult() const { return sg_fqresult_; }
    QMenu* pm_fqresult() const { return pm_fqresult_; }
    Tf_xgzh* xgzh_dialog() const { return xgzh_; }

private:
    QWidget* build_numbers_box();
    QWidget* build_conditions_page();
    QWidget* build_result_box();
    void build_menu();
    void reset_conditions();
    void choose_values(SpecialValueRow& row);
    void b_fqkxhmClick();
    void b_fqdmClick();
    void show_numbers(QPlainTextEdit* memo, const std::array<bool, 50>& flags, bool two_digits);
    void display();
    void save_dialog();
    void load_dialog();
    int64_t selected_result() const;
    std::optional<std::vector<uint8_t>> ask_pair(const QString& caption, const QString& text);
    void add_to_forecast();
    void clear_forecast();
    void save_results();
    void load_results();
    void add_result();
    void delete_result();
    void modify_result();
    void set_page_caption(const QString& text);
    void refuse(const QString& text) const; // the user can put it right: a warning
    void fail(const QString& text) const;   // a run or a file failed: an error

    Workspace& ws_;
    Tf_getchoiceextend& choice_;
    Tf_getchoiceextend_plus& choice_plus_;
    ResultTable results_{2};
    std::array<bool, 50> candidate_{};
    std::array<bool, 50> banker_{};

    // 副号一, 副号二, 副区平均值, 副区偏度, 副区和值, 副区差值, 副号一遗漏, 副号二遗漏.
    std::array<SpecialValueRow, 8> rows_;
    QPlainTextEdit* m_fqkxhm_ = nullptr;
    QPlainTextEdit* m_fqdm_ = nullptr;
    QCheckBox* cb_fqgl_rcnum_ = nullptr;
    QComboBox* combo_fqgl_rcnum_from_ = nullptr;
    QComboBox* combo_fqgl_rcnum_to_ = nullptr;
    CustomConditionBox* custom_ = nullptr;
    QLabel* l_fqgl_tzresult_ = nullptr;
    QTableView* sg_fqresult_ = nullptr;
    ZhResultModel* model_ = nullptr;
    QMenu* pm_fqresult_ = nullptr;
    Tf_xgzh* xgzh_ = nullptr;
};

} // namespace rz
