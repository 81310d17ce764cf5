#pragma once

#include <QDialog>

#include <cstdint>
#include <optional>

class QComboBox;

namespace rz {

class t_s_dm;

// The issue picker "选择期号": every issue of a history, the last one preselected.
class Tf_qh : public QDialog {
    Q_OBJECT
public:
    explicit Tf_qh(QWidget* parent = nullptr);

    // Fills the list and shows the dialog modally; the chosen issue on "确定", nothing on cancel or
    // when the history is empty. The history is only read.
    std::optional<int32_t> choose(const t_s_dm& hist);

    // Fills cb_qh with every issue of the history from the first record and selects the last one.
    void fill(const t_s_dm& hist);
    // The selected issue, if any.
    std::optional<int32_t> selected_issue() const;

    QComboBox* cb_qh() const { return cb_qh_; }

private:
    QComboBox* cb_qh_;
};

} // namespace rz
