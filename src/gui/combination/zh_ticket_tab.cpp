#include "combination/zh_ticket_tab.h"

#include "combination/condition_tests.h"
#include "combination/result_files.h"
#include "combination/zh_ticket_model.h"
#include "dialogs/Tf_checkreward.h"
#include "dialogs/Tf_xgzh.h"
#include "services/file_dialog.h"
#include "services/message_box.h"
#include "services/status_line.h"
#include "shell/text_window.h"
#include "widgets/controls.h"
#include "workspace.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace rz {
namespace {

const QString k_title = QStringLiteral("超强组号");
const QString k_ticket_filter = QStringLiteral("组号结果文件(*.txt)|*.txt");

QString dash_text(const std::vector<int32_t>& numbers) {
    QStringList parts;
    for (int32_t n : numbers)
        parts << (n >= 0 && n < 10 ? QStringLiteral("0%1").arg(n) : QString::number(n));
    return parts.join('-');
}

} // namespace

Zh_ticket_tab::Zh_ticket_tab(Workspace& ws, std::function<const ResultTable&()> main_results,
                             std::function<ResultTable()> special_results, QWidget* parent)
    : QWidget(parent), ws_(ws), main_results_(std::move(main_results)), special_results_(std::move(special_results)) {
    setObjectName(QStringLiteral("ts_sqzh"));
    checkreward_ = new Tf_checkreward(this);
    xgzh_ = new Tf_xgzh(this);

    model_ = new ZhTicketModel(tickets_, ws_.shape.main_count, this);
    model_->set_main_label(u8(ws_.main_label));
    model_->set_special(ws_.shape.has_spec ? ws_.shape.spec_count : 0, u8(ws_.spec_label));
    sg_sqzh_ = result_grid(QStringLiteral("sg_sqzh"), model_, this);
    sg_sqzh_->setToolTip(QStringLiteral("按右键弹出组号操作菜单"));
    // Up to 50,000 rows: fixed heights keep the view from measuring every one.
    sg_sqzh_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    build_menu();
    connect(sg_sqzh_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pm_sqgl_->popup(sg_sqzh_->viewport()->mapToGlobal(at)); });

    m_reward_ = new QPlainTextEdit(this);
    m_reward_->setObjectName(QStringLiteral("m_reward"));
    m_reward_->setReadOnly(true);
    m_reward_->setMaximumHeight(m_reward_->fontMetrics().height() * 3 + 12);

    l_sqzh_zs_ = new QLabel(this);
    l_sqzh_zs_->setObjectName(QStringLiteral("l_sqzh_zs"));
    l_sqzh_zs_->setMinimumWidth(l_sqzh_zs_->fontMetrics().horizontalAdvance(QStringLiteral("投注结果：共50000注")));
    cb_sqzh_style_ = new QComboBox(this);
    cb_sqzh_style_->setObjectName(QStringLiteral("cb_sqzh_style"));
    cb_sqzh_style_->addItems({QStringLiteral("顺序匹配"), QStringLiteral("随机匹配"), QStringLiteral("全组合匹配")});
    me_zh_jxzh_ = new QLineEdit(this);
    me_zh_jxzh_->setObjectName(QStringLiteral("me_zh_jxzh"));
    me_zh_jxzh_->setInputMask(QStringLiteral("0000"));
    me_zh_jxzh_->setText(QStringLiteral("10"));
    me_zh_jxzh_->setMaximumWidth(me_zh_jxzh_->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(l_sqzh_zs_);
    bottom->addStretch();
    bottom->addWidget(cb_sqzh_style_);
    auto add_button = [&](const char* name, const QString& caption, void (Zh_ticket_tab::*handler)()) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, handler);
        bottom->addWidget(b);
    };
    add_button("b_sqzh_match", QStringLiteral("开始匹配"), &Zh_ticket_tab::match);
    add_button("b_sqzh_check", QStringLiteral("对奖"), &Zh_ticket_tab::check);
    add_button("b_sqzh_print", QStringLiteral("打印"), &Zh_ticket_tab::print);
    add_button("b_sqzh_jxzh", QStringLiteral("机选组号"), &Zh_ticket_tab::random_pick);
    bottom->addWidget(me_zh_jxzh_);
    add_button("b_sqzh_import", QStringLiteral("导入过滤结果"), &Zh_ticket_tab::import_main_results);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sg_sqzh_, 1);
    layout->addWidget(m_reward_);
    layout->addLayout(bottom);
    display();
}

void Zh_ticket_tab::build_menu() {
    pm_sqgl_ = new QMenu(this);
    pm_sqgl_->setObjectName(QStringLiteral("pm_sqgl"));
    auto add = [this](const char* name, const QString& caption, void (Zh_ticket_tab::*handler)()) {
        QAction* a = pm_sqgl_->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, handler);
    };
    add("mi_sqaddyc", QStringLiteral("加到预测区"), &Zh_ticket_tab::add_to_forecast);
    add("mi_sqclearyc", QStringLiteral("清除预测区"), &Zh_ticket_tab::clear_forecast);
    pm_sqgl_->addSeparator();
    add("mi_sqsavezh", QStringLiteral("保存组号"), &Zh_ticket_tab::save_tickets_dialog);
    add("mi_sqloadzh", QStringLiteral("载入组号"), &Zh_ticket_tab::load_tickets_dialog);
    pm_sqgl_->addSeparator();
    add("mi_sqaddzh", QStringLiteral("添加组号"), &Zh_ticket_tab::add_ticket);
    add("mi_sqdeletezh", QStringLiteral("删除组号"), &Zh_ticket_tab::delete_ticket);
    add("mi_sqmodifyzh", QStringLiteral("修改组号"), &Zh_ticket_tab::modify_ticket);
}

void Zh_ticket_tab::display(bool prizes_shown) {
    model_->refresh(prizes_shown);
    l_sqzh_zs_->setText(QStringLiteral("投注结果：共%1注").arg(tickets_.size()));
    const QFontMetrics fm = sg_sqzh_->fontMetrics();
    sg_sqzh_->setColumnWidth(0, fm.horizontalAdvance(QStringLiteral("第50000条")) + 12);
    const int width = fm.horizontalAdvance(QStringLiteral(" 红号一 ")) + 8;
    for (int c = 1; c <= ws_.shape.main_count; ++c)
        sg_sqzh_->setColumnWidth(c, width);
    if (prizes_shown)
        sg_sqzh_->setColumnWidth(ws_.shape.main_count + 1, fm.horizontalAdvance(QStringLiteral(" 中奖情况 ")) + 8);
}

void Zh_ticket_tab::refuse(const QString& text) {
    MessageBox::warning(this, k_title, text);
}

void Zh_ticket_tab::fail(const QString& text) {
    MessageBox::error(this, k_title, text);
}

int Zh_ticket_tab::selected_ticket() const {
    const QModelIndexList rows = sg_sqzh_->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return -1;
    const int row = rows.front().row();
    return row >= 0 && row < static_cast<int>(tickets_.size()) ? row : -1;
}

void Zh_ticket_tab::match() {
    static constexpr MatchStyle styles[] = {MatchStyle::in_order, MatchStyle::random, MatchStyle::all_pairs};
    const MatchStyle style = styles[std::clamp(cb_sqzh_style_->currentIndex(), 0, 2)];
    const ResultTable special = special_results_();
    if (const Status s = match_tickets(main_results_(), special, style, ws_.spec_label, random_, tickets_); !s) {
        refuse(u8(s.message()));
        return;
    }
    StatusLine::set(QStringLiteral("超强组号  已得到双区组合数有%1个").arg(tickets_.size()));
    display();
}

void Zh_ticket_tab::import_main_results() {
    // The old tickets go before the checks, so a refused import leaves an empty list.
    tickets_.clear();
    display();
    if (const Status s = import_results(main_results_(), tickets_); !s) {
        refuse(u8(s.message()));
        return;
    }
    display();
}

void Zh_ticket_tab::random_pick() {
    const QString text = me_zh_jxzh_->text().trimmed();
    const int64_t count = text.isEmpty() ? 10 : text.toLongLong();
    tickets_ = random_complete_tickets(count, ws_.shape, random_);
    display();
}

void Zh_ticket_tab::print() {
    ResultTable mains(ws_.shape.main_count);
    for (const Ticket& t : tickets_) {
        std::vector<uint8_t> row(static_cast<size_t>(ws_.shape.main_count), 0);
        std::copy_n(t.main.begin(), std::min(t.main.size(), row.size()), row.begin());
        mains.add(row.data());
    }
    // The ticket print has no header line; the rows are those of the result print.
    std::string text = print_text(mains);
    if (const size_t end = text.find("\r\n"); end != std::string::npos)
        text.erase(0, end + 2);
    std::string path;
    if (const Status s = write_print_file(ws_.app_dir, text, path); !s) {
        fail(u8(s.message()));
        return;
    }
    TextWindow::open_file(this, u8(path));
}

void Zh_ticket_tab::check() {
    std::vector<int32_t> drawn_main;
    std::vector<int32_t> drawn_spec;
    if (!checkreward_->ask(ws_, drawn_main, drawn_spec))
        return;
    const std::array<int64_t, 8> counts = check_prizes(tickets_, drawn_main, drawn_spec);
    display(true);
    m_reward_->setPlainText(u8(prize_summary(counts)));
}

void Zh_ticket_tab::add_to_forecast() {
    const int i = selected_ticket();
    if (i < 0) {
        refuse(QStringLiteral("请先在上边的列表中选择一组号码"));
        return;
    }
    const Ticket& t = tickets_[static_cast<size_t>(i)];
    const int k = ws_.shape.main_count;
    std::vector<int32_t> main(t.main.begin(), t.main.begin() + std::min<size_t>(t.main.size(), static_cast<size_t>(k)));
    main.resize(static_cast<size_t>(k), 0);
    // A ticket without special numbers gets the placeholders the result list uses.
    const std::vector<int32_t> spec = {t.spec.size() > 0 ? t.spec[0] : 1, t.spec.size() > 1 ? t.spec[1] : 2};
    put_forecast_row(ws_.hist_dm, main, spec);
}

void Zh_ticket_tab::clear_forecast() {
    (void)remove_forecast_row(ws_.hist_dm);
}

void Zh_ticket_tab::save_tickets_dialog() {
    const QString path = FileDialog::get_save_file_name(this, QStringLiteral("保存组号结果"), u8(ws_.app_dir),
                                                        k_ticket_filter, QStringLiteral(".txt"));
    if (path.isEmpty())
        return;
    // Every line holds main_count + spec_count numbers, so tickets without special numbers are
    // written with 0 there and the file reads back line by line.
    std::vector<Ticket> rows = tickets_;
    for (Ticket& t : rows)
        t.spec.resize(static_cast<size_t>(std::max(ws_.shape.spec_count, 0)), 0);
    if (const Status s = save_tickets(rows, path.toStdString()); !s)
        fail(u8(s.message()));
}

void Zh_ticket_tab::load_tickets_dialog() {
    const QString path =
        FileDialog::get_open_file_name(this, QStringLiteral(" 打开组号结果存储文件"), u8(ws_.app_dir), k_ticket_filter);
    if (path.isEmpty())
        return;
    std::vector<Ticket> loaded;
    if (const Status s = load_tickets(path.toStdString(), ws_.shape, loaded); !s) {
        fail(u8(s.message()));
        return;
    }
    for (Ticket& t : loaded)
        if (std::all_of(t.spec.begin(), t.spec.end(), [](int32_t n) { return n == 0; }))
            t.spec.clear();
    tickets_ = std::move(loaded);
    display();
}

bool Zh_ticket_tab::ask_ticket(const QString& caption, Ticket& ticket) {
    const LotteryShape& shape = ws_.shape;
    const bool with_spec = shape.spec_count > 0;
    xgzh_->prepare(caption, shape, u8(ws_.main_label), u8(ws_.spec_label), false, with_spec);
    if (!ticket.main.empty())
        xgzh_->e_zh()->setText(dash_text(ticket.main));
    if (!ticket.spec.empty())
        xgzh_->e_spec()->setText(dash_text(ticket.spec));
    if (xgzh_->exec() != QDialog::Accepted)
        return false;
    const auto main = parse_dash_numbers(xgzh_->e_zh()->text(), shape.main_count);
    if (!main || !fit_in_bytes(*main)) {
        refuse(QStringLiteral("请输入%1个%2，号码之间用“-”分隔").arg(shape.main_count).arg(u8(ws_.main_label)));
        return false;
    }
    std::vector<int32_t> spec;
    const QString spec_text = xgzh_->e_spec()->text();
    // An empty special edit gives a ticket of main numbers only, as imported results are.
    if (with_spec && spec_text.contains(QRegularExpression(QStringLiteral("\\d")))) {
        const auto parsed = parse_dash_numbers(spec_text, shape.spec_count);
        if (!parsed || !fit_in_bytes(*parsed)) {
            refuse(QStringLiteral("请输入%1个%2，号码之间用“-”分隔").arg(shape.spec_count).arg(u8(ws_.spec_label)));
            return false;
        }
        spec = *parsed;
    }
    ticket.main = *main;
    ticket.spec = std::move(spec);
    return true;
}

void Zh_ticket_tab::add_ticket() {
    Ticket ticket;
    if (!ask_ticket(QStringLiteral("添加组号"), ticket))
        return;
    tickets_.push_back(std::move(ticket));
    display();
}

void Zh_ticket_tab::delete_ticket() {
    const int i = selected_ticket();
    if (i < 0) {
        refuse(QStringLiteral("请先在上边的列表中选择一组需要删除的号码"));
        return;
    }
    tickets_.erase(tickets_.begin() + i);
    display();
}

void Zh_ticket_tab::modify_ticket() {
    const int i = selected_ticket();
    if (i < 0) {
        refuse(QStringLiteral("请先在上边的列表中选择一组需要修改的号码"));
        return;
    }
    Ticket edited = tickets_[static_cast<size_t>(i)];
    if (!ask_ticket(QStringLiteral("修改组号"), edited))
        return;
    tickets_[static_cast<size_t>(i)] = std::move(edited);
    display();
}

} // namespace rz
