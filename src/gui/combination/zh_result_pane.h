#pragma once

#include "combination/result_table.h"
#include "history/t_s_dm.h"

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QTableView;

namespace rz {

class ZhResultModel;

// The object names of a pane's controls; a pane without page_label has no paging controls.
struct ResultPaneNames {
    QString count_label; // "投注结果：共N注"
    QString grid;
    QString page_label; // "第N页/ M页", with the buttons 首页, 上页, 下页, 尾页
};

// A list of tickets as the ticket pages show it: the count, the grid in pages of the model and the
// list operations of its menu (save, load, add, delete, modify). The table belongs to the page; the
// pane shows it and changes it only through these operations.
class ZhResultPane : public QWidget {
    Q_OBJECT
public:
    // Asks for the numbers of one ticket under caption, text filled in; nothing when cancelled or
    // refused (the message has been shown).
    using AskTicket = std::function<std::optional<std::vector<uint8_t>>(const QString& caption, const QString& text)>;

    // model shows table and becomes the pane's; column_sample sizes the number columns.
    ZhResultPane(ResultTable& table, ZhResultModel* model, const ResultPaneNames& names, const QString& column_sample,
                 QWidget* parent = nullptr);

    ZhResultModel* model() const { return model_; }
    QTableView* grid() const { return grid_; }

    // Redisplays the count, the page and the grid after any change of the table.
    void refresh();
    // The table index of the selected row, or -1.
    int64_t selected() const;

    // "保存组号" / "载入组号" through the file dialog under caption, starting in dir; a failure is
    // shown and changes nothing. load returns whether the table was replaced (then on page 1,
    // without hits).
    void save(const QString& caption, const QString& dir);
    bool load(const QString& caption, const QString& dir);
    // "添加组号", "删除组号", "修改组号"; each returns whether the table changed.
    bool add(const AskTicket& ask);
    bool remove();
    bool modify(const AskTicket& ask);
    // The numbers of the selected ticket; nothing without a selection.
    std::optional<std::vector<int32_t>> selected_numbers() const;
    // "滤除组号": removes the tickets equal to one of the lines. A bad line is shown and changes
    // nothing; returns whether the tickets were filtered (then without hits).
    bool filter_out(const std::string& lines);
    // "打印投注结果": writes the print file into app_dir and opens it; a failed write is shown.
    void print(const std::string& app_dir);
    // "恢复到原始投注结果": maps the tickets back through the last record of the transform's table;
    // returns whether they changed (a missing table or a failure is shown).
    bool restore_original(const t_s_dm& mapping);
    // "对奖": marks each ticket's hits among the first main_count numbers of draw and shows them.
    void check_prizes(const DrawRecord& draw, int main_count);

signals:
    // A paging button asks for this page (already within 1..page count).
    void pageWanted(int page);

private:
    void refuse(const QString& text);
    void fail(const QString& text);

    ResultTable& table_;
    ZhResultModel* model_;
    QString column_sample_;
    QLabel* count_label_ = nullptr;
    QLabel* page_label_ = nullptr;
    QTableView* grid_ = nullptr;
};

} // namespace rz
