#pragma once

#include "settings_store.h"

#include <QDialog>
#include <cstdint>

class QLineEdit;
class QPushButton;

namespace rz {

class Workspace;

// The shared dialog "冷热号设置" that edits one cold/hot window: the number of recent draws looked at
// and the cold and hot counts, of the main numbers or of the special numbers. On 确定 good values
// are kept in the workspace, written to the settings store and the numbers are classified again at
// once, so every page reads the new lists.
class Tf_coldhotset : public QDialog {
    Q_OBJECT
public:
    Tf_coldhotset(Workspace& ws, SettingsStore settings, QWidget* parent = nullptr);

    // Shows the main-number (special false) or special-number window modally; on 确定 the lists are
    // classified as of the draw with end_issue. True when the window was changed.
    bool edit(bool special, int32_t end_issue);

    void accept() override;

signals:
    // After a window was stored and the lists classified again.
    void windows_changed(bool special);

private:
    Workspace& ws_;
    SettingsStore settings_;
    bool special_ = false;
    int32_t end_issue_ = 0;
    QLineEdit* e_qsfield_;
    QLineEdit* e_cold_;
    QLineEdit* e_hot_;
};

} // namespace rz
