#pragma once

#include "views/data_tables.h"
#include "views/fxd/fxd_tab.h"

#include <array>

class QTabWidget;
class QTableView;

namespace rz {

class SheetModel;

// "常规数据表": three tables of per-draw properties over the whole history. Each table page builds
// its table when it is shown; "刷新" rebuilds the table of the active page.
class FxdDataTablesTab : public FxdTab {
    Q_OBJECT
public:
    explicit FxdDataTablesTab(FxdShared& shared, QWidget* parent = nullptr);

    void show_tab() override;
    const TextTable& table(int index) const { return tables_[static_cast<size_t>(index)]; }
    // Builds table index (0..2) from the history and shows it.
    void build(int index);

private:
    QTabWidget* pc_cgd_ = nullptr;
    std::array<QTableView*, 3> grids_{};
    std::array<SheetModel*, 3> models_{};
    std::array<TextTable, 3> tables_;
};

} // namespace rz
