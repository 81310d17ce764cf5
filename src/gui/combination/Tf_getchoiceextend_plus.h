#pragma once

#include "combination/Tf_getchoiceextend.h"

#include <QDialog>

class QListWidget;

namespace rz {

// "取值选择" as a check list of the values 0..2000 for the wide ranges; a call offers only its
// range. The items are built once, so opening stays quick.
class Tf_getchoiceextend_plus : public QDialog {
    Q_OBJECT
public:
    static constexpr int k_first_value = 0;
    static constexpr int k_last_value = 2000;

    explicit Tf_getchoiceextend_plus(QWidget* parent = nullptr);

    // Unchecks everything, offers only the range (clamped to 0..2000) and checks the request's
    // values in it.
    void prepare(const ChoiceRequest& request);
    // Checked values of the offered range, ascending.
    ValueSet selection() const;
    // prepare + exec(); true on "确定" with out set to the selection, false (out untouched) else.
    bool choose(const ChoiceRequest& request, ValueSet& out);

    QListWidget* list() const { return clb_value_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void b_qxClick();
    void b_qbxClick();
    void b_fxClick();
    void b_czClick();
    void b_atjxzClick();

    void set_checked(int v, bool on);
    bool checked(int v) const;

    QListWidget* clb_value_;
    ChoiceHelperGroup* helpers_;
    QPushButton* b_glzs_;
    std::function<void()> assist_;
    int start_ = 0;
    int end_ = -1;
    std::optional<int32_t> last_value_;
};

} // namespace rz
