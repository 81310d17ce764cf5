#include "combination/zh_result_pane.h"

#include "combination/result_files.h"
#include "combination/zh_result_model.h"
#include "services/busy_notice.h"
#include "services/file_dialog.h"
#include "services/message_box.h"
#include "services/status_line.h"
#include "shell/text_window.h"
#include "util/num_text.h"
#include "widgets/controls.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTableView>
#include <QVBoxLayout>
#include <array>
#include <utility>

namespace rz {

namespace {

const QString k_title = QStringLiteral("超强组号");
const QString k_filter = QStringLiteral("组号结果文件(*.txt)|*.txt");

} // namespace

ZhResultPane::ZhResultPane(ResultTable& table, ZhResultModel* model, const ResultPaneNames& names,
                           const QString& column_sample, QWidget* parent)
    : QWidget(parent), table_(table), model_(model), column_sample_(column_sample) {
    model_->setParent(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* info = new QHBoxLayout;
    count_label_ = new QLabel(this);
    count_label_->setObjectName(names.count_label);
    info->addWidget(count_label_);
    info->addStretch();
    if (!names.page_label.isEmpty()) {
        page_label_ = new QLabel(this);
        page_label_->setObjectName(names.page_label);
        info->addWidget(page_label_);
    }
    // Long counts must not widen the pane and push the conditions aside.
    for (QLabel* l : {count_label_, page_label_})
        if (l)
            l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("投注结果：共2035800注")) + 8);
    layout->addLayout(info);

    grid_ = result_grid(names.grid, model_, this);
    layout->addWidget(grid_, 1);

    if (!page_label_)
        return;
    auto* paging_row = new QHBoxLayout;
    paging_row->addStretch();
    const std::array<std::pair<const char*, QString>, 4> paging = {{{"b_firstpage", QStringLiteral("首页")},
                                                                    {"b_priorpage", QStringLiteral("上页")},
                                                                    {"b_nextpage", QStringLiteral("下页")},
                                                                    {"b_lastpage", QStringLiteral("尾页")}}};
    for (size_t i = 0; i < paging.size(); ++i) {
        QPushButton* b = button(QString::fromLatin1(paging[i].first), paging[i].second, this);
        paging_row->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, i] {
            const int page = model_->page();
            const int count = model_->page_count();
            const std::array<int, 4> wanted = {1, page > 1 ? page - 1 : page, page < count ? page + 1 : page, count};
            emit pageWanted(wanted[i]);
        });
    }
    layout->addLayout(paging_row);
}

void ZhResultPane::refresh() {
    count_label_->setText(QStringLiteral("投注结果：共%1注").arg(table_.count()));
    model_->refresh();
    if (page_label_) {
        // Without results there is no page to be on.
        const int pages = model_->page_count();
        page_label_->setText(QStringLiteral("第%1页/ %2页").arg(pages == 0 ? 0 : model_->page()).arg(pages));
    }
    const int width = grid_->fontMetrics().horizontalAdvance(column_sample_) + 8;
    for (int c = 1; c < model_->columnCount(); ++c)
        grid_->setColumnWidth(c, width);
    grid_->setColumnWidth(0, grid_->fontMetrics().horizontalAdvance(QStringLiteral("第2035800条")) + 12);
}

int64_t ZhResultPane::selected() const {
    const QModelIndexList rows = grid_->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return -1;
    return model_->result_index(rows.front().row());
}

void ZhResultPane::save(const QString& caption, const QString& dir) {
    const QString path = FileDialog::get_save_file_name(this, caption, dir, k_filter, QStringLiteral(".txt"));
    if (path.isEmpty())
        return;
    if (const Status s = save_results_text(table_, path.toStdString()); !s)
        fail(u8(s.message()));
}

bool ZhResultPane::load(const QString& caption, const QString& dir) {
    const QString path = FileDialog::get_open_file_name(this, caption, dir, k_filter);
    if (path.isEmpty())
        return false;
    ResultTable loaded(table_.main_count());
    if (const Status s = load_results_text(path.toStdString(), table_.main_count(), loaded); !s) {
        fail(u8(s.message()));
        return false;
    }
    table_ = std::move(loaded);
    model_->set_hits_shown(false);
    model_->set_page(1);
    refresh();
    return true;
}

bool ZhResultPane::add(const AskTicket& ask) {
    const auto numbers = ask(QStringLiteral("添加组号"), QString());
    if (!numbers)
        return false;
    table_.add(numbers->data());
    refresh();
    return true;
}

bool ZhResultPane::remove() {
    const int64_t i = selected();
    if (i < 0) {
        refuse(QStringLiteral("请先在上边的列表中选择一组需要删除的号码"));
        return false;
    }
    table_.erase(i);
    refresh();
    return true;
}

bool ZhResultPane::modify(const AskTicket& ask) {
    const int64_t i = selected();
    if (i < 0) {
        refuse(QStringLiteral("请先在上边的列表中选择一组需要修改的号码"));
        return false;
    }
    QStringList parts;
    for (int j = 0; j < table_.main_count(); ++j)
        parts << u8(two_digit(table_.numbers(i)[j]));
    const auto numbers = ask(QStringLiteral("修改组号"), parts.join('-'));
    if (!numbers)
        return false;
    table_.set_numbers(i, numbers->data());
    refresh();
    return true;
}

std::optional<std::vector<int32_t>> ZhResultPane::selected_numbers() const {
    const int64_t i = selected();
    if (i < 0)
        return std::nullopt;
    const uint8_t* numbers = table_.numbers(i);
    return std::vector<int32_t>(numbers, numbers + table_.main_count());
}

bool ZhResultPane::filter_out(const std::string& lines) {
    if (const Status s = rz::filter_out(table_, lines); !s) {
        refuse(u8(s.message()));
        return false;
    }
    model_->set_hits_shown(false);
    return true;
}

void ZhResultPane::print(const std::string& app_dir) {
    std::string path;
    if (const Status s = write_print_file(app_dir, print_text(table_), path); !s) {
        fail(u8(s.message()));
        return;
    }
    TextWindow::open_file(this, u8(path));
}

bool ZhResultPane::restore_original(const t_s_dm& mapping) {
    if (mapping.is_empty()) {
        refuse(QStringLiteral("没有数据变换的对照记录，无法恢复原始投注结果"));
        return false;
    }
    if (const Status s = restore_transformed(table_, mapping.record(mapping.record_count())); !s) {
        fail(u8(s.message()));
        return false;
    }
    return true;
}

void ZhResultPane::check_prizes(const DrawRecord& draw, int main_count) {
    BusyNotice::show(QStringLiteral("正在对奖中，请稍候..."));
    StatusLine::set(QStringLiteral("正在对奖中，请稍候..."));
    check_hits(table_, draw, main_count);
    BusyNotice::hide();
    model_->set_hits_shown(true);
}

void ZhResultPane::refuse(const QString& text) {
    MessageBox::warning(this, k_title, text);
}

void ZhResultPane::fail(const QString& text) {
    MessageBox::error(this, k_title, text);
}

} // namespace rz
