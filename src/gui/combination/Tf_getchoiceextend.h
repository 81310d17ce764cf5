#pragma once

#include "combination/choice_helpers.h"
#include "combination/condition_set.h"

#include <QDialog>
#include <QGroupBox>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace rz {

// What a value-choice dialog is asked for.
struct ChoiceRequest {
    int start = 0, end = 0;            // shown range
    bool helpers = false;              // show the "按条件选择" group (grid+ / list+)
    bool number_mode = false;          // candidates/bankers: "过滤助手", "振幅" and "二期均值" disabled
    std::optional<int32_t> last_value; // latest draw's value for 振幅 / 二期均值
    ValueSet selected;                 // preselected values
    std::function<void()> assist;      // "过滤助手": shows the condition's history; none: disabled
};

// The "按条件选择" controls shared by both value-choice dialogs. The extended group of the check
// list adds the remainders by 6..9 and "尾数".
class ChoiceHelperGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit ChoiceHelperGroup(bool extended, QWidget* parent = nullptr);

    ChoiceHelpers helpers() const;
    // "重置": every helper unchecked; the typed bounds stay.
    void uncheck_all();
    // Without a last value (or for numbers) there is nothing to measure 振幅 and 二期均值 from.
    void set_last_value_helpers(bool enabled);

    QPushButton* select_button() const { return b_atjxz_; }

private:
    struct Remainder {
        int modulus = 0;
        QCheckBox* box = nullptr;
        std::vector<QCheckBox*> rests;
    };
    struct Bounds {
        QCheckBox* box = nullptr;
        QLineEdit* from = nullptr;
        QLineEdit* to = nullptr;
    };

    Bounds add_bounds(QGridLayout* grid, int row, const char* stem, const char* caption);

    QCheckBox* cb_jo_;
    QRadioButton* rb_js_;
    QCheckBox* cb_zh_;
    QRadioButton* rb_zs_;
    std::vector<Remainder> remainders_;
    QCheckBox* cb_ws_ = nullptr;
    QLineEdit* e_ws_ = nullptr;
    Bounds zf_, qzfw_, eqjz_;
    QPushButton* b_atjxz_;
};

// "取值选择" as a grid of value labels 0..180; a call shows only its range. Clicking a label
// toggles it.
class Tf_getchoiceextend : public QDialog {
    Q_OBJECT
public:
    static constexpr int k_first_value = 0;
    static constexpr int k_last_value = 180;

    explicit Tf_getchoiceextend(QWidget* parent = nullptr);

    // Resets, shows only the range (clamped to 0..180) and preselects the request's values in it.
    void prepare(const ChoiceRequest& request);
    // Selected values of the shown range, ascending.
    ValueSet selection() const;
    // prepare + exec(); true on "确定" with out set to the selection, false (out untouched) else.
    bool choose(const ChoiceRequest& request, ValueSet& out);
    // The label of value v (objectName "lbl_<v>"), nullptr outside 0..180.
    QLabel* value_label(int v) const;
    bool is_selected(int v) const;

    static QColor normal_colour();
    static QColor selected_colour();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void b_qxClick();
    void b_qbxClick();
    void b_fxClick();
    void b_czClick();
    void b_atjxzClick();

    void set_selected(int v, bool on);
    bool shown(int v) const { return v >= start_ && v <= end_; }

    std::array<QLabel*, k_last_value + 1> labels_{};
    std::array<bool, k_last_value + 1> selected_{};
    QWidget* panel_;
    ChoiceHelperGroup* helpers_;
    QPushButton* b_glzs_;
    std::function<void()> assist_;
    int start_ = 0;
    int end_ = -1;
    std::optional<int32_t> last_value_;
};

// The candidate and banker choice: the label grid over first..last in number mode, with the flagged
// numbers preselected. True on "确定", chosen then holding the choice.
bool choose_numbers(Tf_getchoiceextend& dialog, int first, int last, const std::array<bool, 50>& flags,
                    ValueSet& chosen);

// "出现个数选择" of the group dialogs: the label grid over the hit counts 0..main_count, preset with
// counts. True on "确定", counts then replaced by the choice.
bool choose_counts(Tf_getchoiceextend& dialog, int main_count, ValueSet& counts);

// Centres a dialog on the screen it is shown on.
void centre_on_screen(QWidget* dialog);

} // namespace rz
